#include "system_fonts.h"

#include "bundled_fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QScreen>
#include <QStyleHints>

namespace {

// The look of the Debian desktop the windows were made and tested on, which the
// web keeps to.
// - Text: Debian's fontconfig hints the desktop's text lightly (its hintstyle is
//   "slight") where Qt draws it at its own size, and not at all where Qt scales
//   it (a device pixel ratio other than 1); Qt's FreeType engine on the web
//   hints nothing unless a font asks. The application font asks as the desktop
//   does for the ratio the page has now, and every font of the program that does
//   not say otherwise inherits it: the same glyphs land on the same pixels as on
//   the desktop. The ratio changes with the browser's zoom and the monitor: each
//   change of a window's ratio looks again.
// - Colours: Qt for the web follows the browser's colour scheme, and in a dark
//   one gives its buttons, boxes and grids dark faces and light text amid the
//   windows' own designed colours. The scheme is light, as on the desktop.
class DesktopLook final : public QObject
{
public:
    static void follow()
    {
        static DesktopLook *one = nullptr;
        if (one || !QCoreApplication::instance())
            return;
        one = new DesktopLook(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(one);
        QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
        hint();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::DevicePixelRatioChange)
            hint();
        return false;
    }

private:
    using QObject::QObject;

    static void hint()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const bool scaled = screen && screen->devicePixelRatio() != 1.0;
        const QFont::HintingPreference wanted = scaled ? QFont::PreferNoHinting : QFont::PreferVerticalHinting;
        QFont font = QApplication::font();
        if (font.hintingPreference() == wanted && font.resolveMask() & QFont::HintingPreferenceResolved)
            return;
        font.setHintingPreference(wanted);
        QApplication::setFont(font);
    }
};

} // namespace

namespace system_fonts {

void prepare()
{
    // Qt reads the fonts itself, at the first text.
}

void addBundled()
{
    // A page's program sees no font of the browser's: the bundled ones are all
    // it has, compiled in (CMakeLists.txt here).
    bundled_fonts::addFrom(QStringLiteral(":/fonts"));
    DesktopLook::follow();
}

QStringList families(const QString &family)
{
    return bundled_fonts::families(family);
}

QString qtTranslations()
{
    return QStringLiteral(":/translations");
}

} // namespace system_fonts
