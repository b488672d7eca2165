# What a build for a system without Debian's packages brings along from the build
# machine's packages (Windows, the web): the stand-ins for the designed fonts,
# which the program puts ahead of the system's own, the route drawing's DejaVu
# Sans, their licences, and Qt's Ukrainian translation.
#
#   LABWORKS_BROUGHT_FONTS          the font files
#   LABWORKS_BROUGHT_FONT_LICENCES  "package|copyright file" for each font package
#   LABWORKS_QT_TRANSLATION         qtbase_uk.qm

function(_labworks_debian_file path package)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing: install Debian's ${package}")
    endif()
endfunction()

# Z003 as the system's font engine takes it: Windows only OpenType; the web the
# Type 1 file that Debian's fontconfig gives the desktop (the OpenType one, which
# says it is of medium weight, is drawn emboldened where a bold face is asked
# for, as the About window's greeting and the combinatorics window's captions
# are: the Type 1 one is drawn as it is, as on the desktop).
if(LABWORKS_OS STREQUAL "web")
    set(_z003 /usr/share/fonts/type1/urw-base35/Z003-MediumItalic.t1)
else()
    set(_z003 /usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf)
endif()
set(LABWORKS_BROUGHT_FONTS)
foreach(_row
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"
        "fonts-liberation|/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"
        "fonts-urw-base35|${_z003}"
        "fonts-sjfonts|/usr/share/fonts/truetype/sjfonts/SteveHand.ttf"
        "fonts-dejavu-core|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
    string(REPLACE "|" ";" _row "${_row}")
    list(GET _row 0 _package)
    list(GET _row 1 _path)
    _labworks_debian_file(${_path} ${_package})
    list(APPEND LABWORKS_BROUGHT_FONTS ${_path})
endforeach()
set(LABWORKS_BROUGHT_FONT_LICENCES)
foreach(_package fonts-liberation fonts-urw-base35 fonts-sjfonts fonts-dejavu-core)
    _labworks_debian_file(/usr/share/doc/${_package}/copyright ${_package})
    list(APPEND LABWORKS_BROUGHT_FONT_LICENCES "${_package}|/usr/share/doc/${_package}/copyright")
endforeach()
set(LABWORKS_QT_TRANSLATION /usr/share/qt6/translations/qtbase_uk.qm)
_labworks_debian_file(${LABWORKS_QT_TRANSLATION} qt6-translations-l10n)

