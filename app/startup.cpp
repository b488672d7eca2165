#include "startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "allocator.h"
#include "application.h"
#include "help_window.h"
#include "image_store.h"
#include "session_bus.h"
#include "session_platform.h"
#include "system_fonts.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QProcessEnvironment>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

//! The program's icon at the sizes drawn for it (LABWORKS_ICON_SIZES, set in
//! assets/CMakeLists.txt), each made from the pixels compiled into the program
//! only when it is asked for: nothing is decoded or copied at start-up, and the
//! window system reads the sizes only when it shows the icon (offscreen, never).
//! A size that was not drawn is the next larger one scaled down, as QIcon's own.
class ProgramIcon final : public QIconEngine
{
public:
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : {LABWORKS_ICON_SIZES})
            sizes << QSize(size, size);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Scaled down to fit, never up.
        return drawn(size).scaled(size, Qt::KeepAspectRatio).boundedTo(drawn(size));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QIcon drawnIcon;
        drawnIcon.addPixmap(QPixmap::fromImage(
            image_store::embedded(QStringLiteral(":/pictures/icon_%1.png").arg(drawn(size).width()))));
        return drawnIcon.pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine *clone() const override { return new ProgramIcon; }

private:
    //! The smallest drawn size that covers \a size, else the largest.
    static QSize drawn(const QSize &size)
    {
        const int wanted = std::max(size.width(), size.height());
        int chosen = 0;
        // The drawn sizes go up.
        for (int s : {LABWORKS_ICON_SIZES}) {
            chosen = s;
            if (s >= wanted)
                break;
        }
        return QSize(chosen, chosen);
    }
};

//! Gives the program its icon once the first window has been painted. Handing
//! the icon to a window is no small thing on X11: every drawn size is converted
//! and copied into the window's _NET_WM_ICON property (about 350 KiB, which on a
//! virtual machine is 4 ms of fresh pages), and no pixel of the first paint
//! needs it; the window manager shows the icon a moment later.
class IconAfterFirstPaint final : public QObject
{
public:
    IconAfterFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            qApp->removeEventFilter(this);
            // After the paint in hand, and whatever the window system queued with it.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(QIcon(new ProgramIcon));
                deleteLater();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

void PrepareProcess()
{
    // Before any other thread mallocs: one arena for all (allocator.h).
    allocator::tune();
    const QProcessEnvironment session = QProcessEnvironment::systemEnvironment();
    // Chosen before Qt picks a platform by itself.
    if (const QByteArray platform = session_platform::forSession(session); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // Before Qt's accessibility bridge looks for a bus: without the session's
    // own, none is started (the program starts no other program, so the
    // address set here is the program's alone).
    if (const QByteArray bus = session_bus::guardAddress(session); !bus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    // Then, with the environment settled (a thread reading it while it is
    // changed could read freed memory): the system's fonts are read beside the
    // rest of the start.
    system_fonts::prepare();
    stopOnQtDeadEnds();
}

void InitializeApplication(TApplication &application)
{
    // Owned by the application object: a program that paints nothing before it
    // ends gives the icon to no one.
    (new IconAfterFirstPaint)->setParent(&application);
}

void CreateForms(TApplication &application)
{
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    application.CreateForm(Form4);
    // The quiz comes before the route window.
    application.CreateForm(Form6);
    application.CreateForm(Form5);
    application.CreateForm(Form7);

    // F1 in each window opens its page of the pupil's help; the main menu's
    // covers the whole program.
    const std::pair<TForm *, QString> helpPages[] = {
        {Form1, QStringLiteral("main-menu")}, {Form2, QStringLiteral("sets")},
        {Form3, QStringLiteral("circuit")},   {Form4, QStringLiteral("about")},
        {Form5, QStringLiteral("route")},     {Form6, QStringLiteral("quiz")},
        {Form7, QStringLiteral("combinatorics")},
    };
    for (const auto &[form, page] : helpPages)
        THelpWindow::attach(form, page);
}
