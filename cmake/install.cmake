# Installation (GNU layout) and the Debian package; on Windows one flat folder
# (cmake/install_windows.cmake), which tools/windows/package.sh packs; on the web
# the site's folder (cmake/install_web.cmake).
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/install_${LABWORKS_OS}.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/install_${LABWORKS_OS}.cmake)
    return()
endif()
include(GNUInstallDirs)

set(LABWORKS_APP_ID io.github.labworks.Labworks)
set(LABWORKS_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/labworks)
set(LABWORKS_INSTALLED_EXECUTABLE ${CMAKE_INSTALL_FULL_LIBEXECDIR}/labworks/labworks)
set(LABWORKS_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})

install(TARGETS labworks RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/labworks)
# The sound module is loaded from beside the program on the first sound.
install(TARGETS labworks_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/labworks)
# The launcher and the desktop entry name absolute folders, so they are written
# when installing, for the prefix in effect then: CPack installs under /usr
# whatever prefix the build folder was configured with.
install(CODE "
    set(LABWORKS_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/labworks\")
    set(LABWORKS_INSTALLED_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/labworks/labworks\")
    set(LABWORKS_DOC_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
    configure_file(${CMAKE_SOURCE_DIR}/dist/labworks.in ${CMAKE_BINARY_DIR}/dist/installed/labworks @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/dist/${LABWORKS_APP_ID}.desktop
                   ${CMAKE_BINARY_DIR}/dist/installed/${LABWORKS_APP_ID}.desktop @ONLY)
")
install(PROGRAMS ${CMAKE_BINARY_DIR}/dist/installed/labworks DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(f IN LISTS LABWORKS_RUNTIME_FILES)
    install(FILES ${LABWORKS_GENERATED_DIR}/${f} DESTINATION ${CMAKE_INSTALL_DATADIR}/labworks)
endforeach()

install(FILES ${CMAKE_BINARY_DIR}/dist/installed/${LABWORKS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${LABWORKS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES dist/${LABWORKS_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS LABWORKS_ICON_SIZES)
    install(FILES ${LABWORKS_GENERATED_DIR}/icon_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${LABWORKS_APP_ID}.png)
endforeach()

# The package's machine-readable copyright file: the licence of every file it
# installs (tests/packages/check_deb_tree.sh checks it against them).
install(FILES dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The teacher's guide as written and as a page for the browser (rendered by
# tools/guidehtml; the desktop entry's action opens it), with the screenshots it
# shows, in the same places relative to it as in the sources.
install(FILES docs/uk/teachers-guide.md ${CMAKE_BINARY_DIR}/docs/uk/teachers-guide.html
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/uk)
install(FILES docs/screenshots/1-main-menu.png docs/screenshots/2-sets.png docs/screenshots/3-circuit.png
              docs/screenshots/3-circuit-diagram.png docs/screenshots/3-circuit-simulation.png
              docs/screenshots/4-quiz.png docs/screenshots/5-route.png docs/screenshots/6-combinatorics.png
              docs/screenshots/7-about.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots)

# The desktop entry and the metainfo are checked by the test suite, with the
# validators that setup.sh installs (desktop-file-utils, appstream). CTest looks
# each one up on the PATH when the test runs: where it is missing, the test fails
# ("Not Run", counted as failed) instead of disappearing from the suite. Both
# validators pass files that menus still show wrongly: desktop-file-validate ends
# with 0 after a hint (two main categories put the program into two menus), and
# appstreamcli prints warnings it may not fail on in every version. So any line
# of desktop-file-validate's, and any warning or error of appstreamcli's, fails.
if(BUILD_TESTING)
    configure_file(dist/${LABWORKS_APP_ID}.desktop ${CMAKE_BINARY_DIR}/dist/${LABWORKS_APP_ID}.desktop @ONLY)
    add_test(NAME desktop_entry_valid
             COMMAND desktop-file-validate ${CMAKE_BINARY_DIR}/dist/${LABWORKS_APP_ID}.desktop)
    set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION ".")
    add_test(NAME metainfo_valid
             COMMAND appstreamcli validate --no-net ${CMAKE_SOURCE_DIR}/dist/${LABWORKS_APP_ID}.metainfo.xml)
    set_tests_properties(metainfo_valid PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[WE]: ")
    # What the Debian package installs, each file under a licence its copyright
    # file names (tools/check_deb.sh checks the package itself).
    add_test(NAME deb_licences
             COMMAND ${CMAKE_SOURCE_DIR}/tests/packages/check_deb_tree.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
endif()

set(CPACK_PACKAGE_NAME labworks)
set(CPACK_PACKAGE_VENDOR "The Labworks team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Laboratory works in discrete mathematics and digital logic")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Labworks team <labworks@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program carries its pictures raw (most of its size); its debugging
# information would add half as much again to every classroom machine.
set(CPACK_STRIP_FILES ON)
# Run-time needs that no shared library reveals: the platform and media plug-ins,
# the fonts with Cyrillic glyphs the windows ask for, Qt's Ukrainian strings, and
# xdg-open, through which the desktop entry opens the teacher's guide.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-liberation, fonts-dejavu-core, fonts-urw-base35, fonts-sjfonts, qt6-translations-l10n, xdg-utils")
include(CPack)
