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

function(_labworks_debian_file path package)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing: install Debian's ${package}")
    endif()
endfunction()

set(LABWORKS_WINDOWS_FONTS)
foreach(_row
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"
        "fonts-urw-base35|/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf"
        "fonts-sjfonts|/usr/share/fonts/truetype/sjfonts/SteveHand.ttf"
        "fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
    string(REPLACE "|" ";" _row "${_row}")
    list(GET _row 0 _package)
    list(GET _row 1 _path)
    _labworks_debian_file(${_path} ${_package})
    list(APPEND LABWORKS_WINDOWS_FONTS ${_path})
endforeach()
set(LABWORKS_WINDOWS_FONT_LICENCES)
foreach(_package fonts-liberation fonts-urw-base35 fonts-sjfonts fonts-dejavu-core)
    _labworks_debian_file(/usr/share/doc/${_package}/copyright ${_package})
    list(APPEND LABWORKS_WINDOWS_FONT_LICENCES "${_package}|/usr/share/doc/${_package}/copyright")
endforeach()
set(LABWORKS_QT_TRANSLATION /usr/share/qt6/translations/qtbase_uk.qm)
_labworks_debian_file(${LABWORKS_QT_TRANSLATION} qt6-translations-l10n)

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
