# Installation on Windows: one flat folder that runs as it stands, from Program
# Files (tools/windows/package.sh makes the MSI of it) or unpacked from the zip.
#
#   labworks.exe, labworks_sound.dll      the program and its sound module
#   Qt6Core/Gui/Widgets.dll, platforms/   Qt and its Windows platform plug-in
#   libstdc++-6.dll, libgcc_s_seh-1.dll,  the MinGW-w64 run-time
#   libwinpthread-1.dll
#   0.bmp 11.bmp ding.wav tada.wav        the quiz's files, read from the working
#   chord.wav                             folder (the shortcut starts it here)
#   fonts/                                the stand-ins for the designed fonts, asked
#                                         for first, and DejaVu Sans, with their licences
#   translations/qtbase_uk.qm             Qt's own texts in Ukrainian
#   doc/uk/teachers-guide.html            the teacher's guide, its pictures in doc/screenshots/
#   LICENSE.txt, NOTICES.txt, licenses/   the program's licence; the notices, which name
#                                         every file's licence; the copyright files and
#                                         licence texts they refer to
#
# Everything the folder holds comes from this build or from Debian's packages
# (fonts-liberation, fonts-urw-base35, fonts-sjfonts, qt6-translations-l10n:
# cmake/windows_runtime.cmake stops the configuration where one is missing). Every
# binary is stripped of what it does not need to run (--strip-unneeded): the
# debugging information would triple the download.

# The version the MSI and the zip are named by and the MSI carries.
file(WRITE ${CMAKE_BINARY_DIR}/dist/windows/version "${PROJECT_VERSION}")

install(TARGETS labworks RUNTIME DESTINATION .)
# A module is a LIBRARY for CMake, also where the file is a DLL.
install(TARGETS labworks_sound LIBRARY DESTINATION . RUNTIME DESTINATION .)

# Qt's libraries and its platform plug-in, from the imported targets of the Qt
# this build uses (their locations are the DLLs).
foreach(_qt Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${_qt}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

# The Debian package a file of this machine comes from, and its version.
function(_labworks_owner path out_package out_version)
    execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE _owner RESULT_VARIABLE _rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "${path} belongs to no Debian package (dpkg-query -S)")
    endif()
    string(REGEX REPLACE "[:,].*" "" _package "${_owner}")
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${_package} OUTPUT_VARIABLE _version)
    set(${out_package} ${_package} PARENT_SCOPE)
    set(${out_version} ${_version} PARENT_SCOPE)
endfunction()
# The version of an installed Debian package.
function(_labworks_version package out_version)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${package} OUTPUT_VARIABLE _version RESULT_VARIABLE _rc
                    ERROR_QUIET)
    if(NOT _rc EQUAL 0 OR _version STREQUAL "")
        message(FATAL_ERROR "Debian's ${package} is not installed")
    endif()
    set(${out_version} ${_version} PARENT_SCOPE)
endfunction()

# The copyright files that go into licenses/ ("name|file"), each named by the
# Debian package or source it comes from.
set(_copyrights)

# The compiler's run-time, where the compiler itself finds it, with the copyright
# file of the Debian package it comes from.
set(LABWORKS_RUNTIME_NOTICES)
foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll}
                    OUTPUT_VARIABLE _path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
        message(FATAL_ERROR "${_dll}: ${CMAKE_CXX_COMPILER} does not know where it is "
                            "(g++-mingw-w64-x86-64-posix ships it)")
    endif()
    install(FILES ${_path} DESTINATION .)
    file(REAL_PATH "${_path}" _real)
    _labworks_owner("${_real}" _package _version)
    list(APPEND _copyrights "${_package}|/usr/share/doc/${_package}/copyright")
    if(_dll STREQUAL libwinpthread-1.dll)
        set(LABWORKS_WINPTHREAD_PACKAGE ${_package})
        set(_licence Expat)
        set(_copyright "2011-2016 mingw-w64 project")
    else()
        set(LABWORKS_GCC_PACKAGE ${_package})
        set(_licence "GPL-3.0-or-later WITH GCC-exception-3.1")
        set(_copyright "Free Software Foundation, Inc.")
    endif()
    string(APPEND LABWORKS_RUNTIME_NOTICES
           "Files: ${_dll}\nCopyright: ${_copyright}\nLicense: ${_licence}\n"
           "Comment: The MinGW-w64 run-time, from Debian's package ${_package} ${_version};\n"
           " its copyright file: licenses/${_package}.txt.\n\n")
endforeach()

foreach(_f IN LISTS LABWORKS_RUNTIME_FILES)
    install(FILES ${LABWORKS_GENERATED_DIR}/${_f} DESTINATION .)
endforeach()

# The stand-ins for the designed fonts and the route drawing's DejaVu Sans, their
# licences as Debian states them (each package's copyright file) and Qt's
# translation, as cmake/windows_runtime.cmake found them on the build machine.
# The program adds every font as an application font and asks for the stand-in
# ahead of the design's family, which Windows may have in another cut (its "MS
# Sans Serif" is a bitmap font of other widths): the windows are laid out as
# the tests and the screenshots have them.
install(FILES ${LABWORKS_WINDOWS_FONTS} DESTINATION fonts)
foreach(_row IN LISTS LABWORKS_WINDOWS_FONT_LICENCES)
    string(REPLACE "|" ";" _row "${_row}")
    list(GET _row 0 _package)
    list(GET _row 1 _path)
    install(FILES ${_path} DESTINATION fonts RENAME LICENSE-${_package}.txt)
endforeach()
install(FILES ${LABWORKS_QT_TRANSLATION} DESTINATION translations)

# The program's licence, and the notices for every file of the folder: Debian's
# copyright file of each package or source a file comes from, the licence texts
# those refer to in /usr/share/common-licenses (which Windows lacks), and
# NOTICES.txt, which names the licence of every file (tools/check_licences.py
# checks the packages against it).
_labworks_version(qt6-base-dev-tools LABWORKS_QT_DEBIAN_VERSION)
_labworks_version(qt6-translations-l10n LABWORKS_QT_L10N_DEBIAN_VERSION)
_labworks_version(libzstd-dev LABWORKS_ZSTD_DEBIAN_VERSION)
list(APPEND _copyrights
     "qt6-base|/usr/share/doc/qt6-base-dev-tools/copyright"
     "qt6-translations-l10n|/usr/share/doc/qt6-translations-l10n/copyright"
     "libzstd|${LABWORKS_ZSTD_SOURCE_DIR}/debian/copyright"
     "zstd-LICENSE|${LABWORKS_ZSTD_SOURCE_DIR}/LICENSE")
list(REMOVE_DUPLICATES _copyrights)
# LGPL-3 and GPL-2 the notices name themselves (Qt's licence, the GPL SteveHand's
# exception adds to).
set(_texts LGPL-3 GPL-2)
foreach(_row IN LISTS _copyrights LABWORKS_WINDOWS_FONT_LICENCES)
    string(REPLACE "|" ";" _row "${_row}")
    list(GET _row 1 _path)
    if(NOT EXISTS "${_path}")
        message(FATAL_ERROR "${_path} is missing")
    endif()
    file(READ "${_path}" _text)
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+-]+(\\.[0-9]+)*" _refs "${_text}")
    foreach(_ref IN LISTS _refs)
        string(REPLACE "/usr/share/common-licenses/" "" _name "${_ref}")
        list(APPEND _texts ${_name})
    endforeach()
endforeach()
list(REMOVE_DUPLICATES _texts)
foreach(_row IN LISTS _copyrights)
    string(REPLACE "|" ";" _row "${_row}")
    list(GET _row 0 _name)
    list(GET _row 1 _path)
    file(REAL_PATH "${_path}" _path)
    install(FILES ${_path} DESTINATION licenses RENAME ${_name}.txt)
endforeach()
foreach(_name IN LISTS _texts)
    # Some are links (GPL to GPL-3): the text itself goes into the folder.
    file(REAL_PATH /usr/share/common-licenses/${_name} _path)
    if(NOT EXISTS "${_path}")
        message(FATAL_ERROR "/usr/share/common-licenses/${_name} is missing (base-files)")
    endif()
    install(FILES ${_path} DESTINATION licenses RENAME ${_name}.txt)
endforeach()
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
configure_file(dist/windows/NOTICES.txt.in ${CMAKE_BINARY_DIR}/dist/windows/NOTICES.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/windows/NOTICES.txt DESTINATION .)

# The teacher's guide as a page for the browser, with the screenshots it shows
# in the same places relative to it as in the sources (the pupil's help is
# compiled into the program).
install(FILES ${CMAKE_BINARY_DIR}/docs/uk/teachers-guide.html DESTINATION doc/uk)
install(FILES docs/screenshots/1-main-menu.png docs/screenshots/2-sets.png docs/screenshots/3-circuit.png
              docs/screenshots/3-circuit-diagram.png docs/screenshots/3-circuit-simulation.png
              docs/screenshots/4-quiz.png docs/screenshots/5-route.png docs/screenshots/6-combinatorics.png
              docs/screenshots/7-about.png
        DESTINATION doc/screenshots)

# Last: strip every binary installed above (install rules run in order), by
# name, so that nothing else in the prefix is touched.
find_program(LABWORKS_MINGW_STRIP NAMES x86_64-w64-mingw32-strip ${CMAKE_STRIP})
if(NOT LABWORKS_MINGW_STRIP)
    message(FATAL_ERROR "x86_64-w64-mingw32-strip is missing: install Debian's binutils-mingw-w64-x86-64")
endif()
set(_stripped $<TARGET_FILE_NAME:labworks> $<TARGET_FILE_NAME:labworks_sound>
    $<TARGET_FILE_NAME:Qt6::Core> $<TARGET_FILE_NAME:Qt6::Gui> $<TARGET_FILE_NAME:Qt6::Widgets>
    platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
install(CODE "
    foreach(_b ${_stripped})
        execute_process(COMMAND \"${LABWORKS_MINGW_STRIP}\" --strip-unneeded
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${_b}\" RESULT_VARIABLE _rc)
        if(NOT _rc EQUAL 0)
            message(FATAL_ERROR \"strip --strip-unneeded failed on \${_b}\")
        endif()
    endforeach()
")
