# The site: one folder, build/site/ (and installed as it stands), that a school
# puts on any static web server: the page and its scripts (dist/web/), Qt's
# loader, the program (labworks.js and labworks.wasm), the quiz's five files,
# the icon, and the notices for what it holds. Nothing in it is fetched from
# anywhere else. LABWORKS_SITE_DIR is set in cmake/os/web.cmake.
set(_site_files)
# _labworks_site_file(source name [target]): the file, or the file a target
# makes beside its own (the linker's .wasm beside the .js), copied into the site.
function(_labworks_site_file source name)
    if(ARGN)
        set(_depends ${ARGN})
    else()
        set(_depends ${source})
    endif()
    add_custom_command(OUTPUT ${LABWORKS_SITE_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${LABWORKS_SITE_DIR}/${name}
        DEPENDS ${_depends} VERBATIM)
    set(_site_files ${_site_files} ${LABWORKS_SITE_DIR}/${name} PARENT_SCOPE)
endfunction()

foreach(_file index.html labworks.css start.js)
    _labworks_site_file(${PROJECT_SOURCE_DIR}/dist/web/${_file} ${_file})
endforeach()
_labworks_site_file(${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js qtloader.js)
foreach(_file labworks.js labworks.wasm)
    _labworks_site_file(${CMAKE_BINARY_DIR}/${_file} ${_file} labworks)
endforeach()
foreach(_file IN LISTS LABWORKS_RUNTIME_FILES)
    _labworks_site_file(${CMAKE_BINARY_DIR}/${_file} ${_file})
endforeach()
_labworks_site_file(${LABWORKS_GENERATED_DIR}/icon_64.png icon.png)
_labworks_site_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)

# The notices: what each file is under, and Debian's copyright file of each
# package a part of the program comes from.
_labworks_debian_file(/usr/share/doc/qt6-base-dev-tools/copyright qt6-base-dev-tools)
set(_copyrights
    "qt6-base|/usr/share/doc/qt6-base-dev-tools/copyright"
    "qt6-translations-l10n|/usr/share/doc/qt6-translations-l10n/copyright"
    "libzstd|${LABWORKS_ZSTD_SOURCE_DIR}/debian/copyright"
    "zstd-LICENSE|${LABWORKS_ZSTD_SOURCE_DIR}/LICENSE"
    "emscripten|/usr/share/doc/emscripten/copyright"
    ${LABWORKS_BROUGHT_FONT_LICENCES})
foreach(_row IN LISTS _copyrights)
    string(REPLACE "|" ";" _row "${_row}")
    list(GET _row 0 _package)
    list(GET _row 1 _path)
    _labworks_site_file(${_path} licenses/${_package}.txt)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/dist/web/NOTICES.txt.in ${CMAKE_BINARY_DIR}/NOTICES-web.txt @ONLY)
_labworks_site_file(${CMAKE_BINARY_DIR}/NOTICES-web.txt NOTICES.txt)

add_custom_target(labworks_site ALL DEPENDS ${_site_files})
install(DIRECTORY ${LABWORKS_SITE_DIR}/ DESTINATION .)

# The program as a page runs it: the error dialog and the quiz's message open
# inside their handlers, in a loop of their own, which the browser's one thread
# allows only through asyncify (Qt's dialogs check for it); main() returns when
# the main window closes, and the page's loader is told (it says so).
# No code is made from strings at run time (embind would otherwise compile its
# call wrappers with new Function), so the page's policy can forbid eval.
target_link_options(labworks PRIVATE -sASYNCIFY -sEXIT_RUNTIME=1 -sDYNAMIC_EXECUTION=0)
