# Files a Windows build brings along from the build machine's Debian packages:
# the stand-ins for the designed fonts, which the program puts ahead of Windows'
# own, and the route drawing's DejaVu Sans (with their licences), and Qt's
# Ukrainian translation. At run time the program looks for them beside itself,
# in fonts/ and translations/ (platform/os/windows/system_fonts.cpp); the
# build folder gets the same layout, so that the tests run under Wine find them
# there. The install rules take the same lists.
#
#   LABWORKS_WINDOWS_FONTS          the font files
#   LABWORKS_WINDOWS_FONT_LICENCES  "package|copyright file" for each font package
#   LABWORKS_QT_TRANSLATION         qtbase_uk.qm
include(${CMAKE_CURRENT_LIST_DIR}/brought_along.cmake)
set(LABWORKS_WINDOWS_FONTS ${LABWORKS_BROUGHT_FONTS})
set(LABWORKS_WINDOWS_FONT_LICENCES ${LABWORKS_BROUGHT_FONT_LICENCES})

# The same layout in the build folder.
set(_copies)
foreach(_font IN LISTS LABWORKS_WINDOWS_FONTS)
    get_filename_component(_name ${_font} NAME)
    list(APPEND _copies ${CMAKE_BINARY_DIR}/fonts/${_name})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fonts/${_name}
        COMMAND ${CMAKE_COMMAND} -E copy ${_font} ${CMAKE_BINARY_DIR}/fonts/${_name}
        DEPENDS ${_font} VERBATIM)
endforeach()
list(APPEND _copies ${CMAKE_BINARY_DIR}/translations/qtbase_uk.qm)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/translations/qtbase_uk.qm
    COMMAND ${CMAKE_COMMAND} -E copy ${LABWORKS_QT_TRANSLATION} ${CMAKE_BINARY_DIR}/translations/qtbase_uk.qm
    DEPENDS ${LABWORKS_QT_TRANSLATION} VERBATIM)
add_custom_target(labworks_windows_runtime ALL DEPENDS ${_copies})

# The tests under Wine run offscreen, where Qt sees no font of Windows' but those
# of one folder: the build machine's fonts that the drawings and the designs'
# stand-ins use, so that a picture drawn in a test is the one drawn at build time.
if(BUILD_TESTING)
    file(GLOB _test_fonts /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/liberation/*.ttf)
    if(NOT _test_fonts)
        message(FATAL_ERROR "no DejaVu or Liberation fonts: install Debian's fonts-dejavu-core and fonts-liberation")
    endif()
    list(APPEND _test_fonts ${LABWORKS_WINDOWS_FONTS})
    list(REMOVE_DUPLICATES _test_fonts)
    set(_copies)
    foreach(_font IN LISTS _test_fonts)
        get_filename_component(_name ${_font} NAME)
        list(APPEND _copies ${CMAKE_BINARY_DIR}/test-fonts/${_name})
        add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/test-fonts/${_name}
            COMMAND ${CMAKE_COMMAND} -E copy ${_font} ${CMAKE_BINARY_DIR}/test-fonts/${_name}
            DEPENDS ${_font} VERBATIM)
    endforeach()
    add_custom_target(labworks_test_fonts ALL DEPENDS ${_copies})
    list(APPEND LABWORKS_TEST_ENV QT_QPA_FONTDIR=${CMAKE_BINARY_DIR}/test-fonts)
endif()
