#include "form.h"

#include "accessible.h"
#include "application.h"
#include "dispatch.h"
#include "window_frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
// The last frame known, for a window system that cannot say a window's frame
// before showing it: the windows of one program mostly get the same frame.
QMargins s_knownFrame;

// How long a fixed frame keeps a size given to it by its edges. Long enough for
// the window manager's word that the window is maximised, which may come after
// the new size, to arrive first.
constexpr int edgeResizeSettleMs = 250;
} // namespace

TForm::TForm()
    : QWidget(nullptr, Qt::Window), m_client(new QWidget(this))
{
    m_client->setAutoFillBackground(true);
    setAutoFillBackground(true);
    setColor(m_color);
    m_edgeResizeCheck.setSingleShot(true);
    m_edgeResizeCheck.setInterval(edgeResizeSettleMs);
    connect(&m_edgeResizeCheck, &QTimer::timeout, this, &TForm::takeBackEdgeResize);
    setBorderIcons(true);
    accessibility::registerControls();
}

TForm::~TForm() = default;

void TForm::setClientSize(int width, int height)
{
    m_clientSize = QSize(width, height);
    applyGeometryRules();
}

void TForm::setPosition(TPosition position, int left, int top)
{
    m_position = position;
    m_designPosition = QPoint(left, top);
    if (position == TPosition::poDesigned)
        move(m_designPosition);
}

void TForm::setBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    applyGeometryRules();
}

void TForm::setBorderIcons(bool icons)
{
    m_borderIcons = icons;
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (icons)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    const bool visible = isVisible();
    setWindowFlags(flags);
    applyGeometryRules();
    if (visible)
        show();
}

void TForm::setBorderWidth(int width)
{
    m_borderWidth = width;
    applyGeometryRules();
}

void TForm::setColor(TColor color)
{
    m_color = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(color));
    setPalette(pal);
    m_client->setPalette(pal);
}

void TForm::setTabOrderChain(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    if (controls.size() > 0)
        (*controls.begin())->setFocus();
}

void TForm::applyGeometryRules()
{
    const QSize outer = m_clientSize + QSize(2 * m_borderWidth, 2 * m_borderWidth);
    if (fixedButMaximisable()) {
        // Window managers offer to maximise only a window they may resize (openbox,
        // mutter and KWin tie the two together), so such a window may grow; a size
        // given to it by its edges is taken back (takeBackEdgeResize).
        setMinimumSize(outer);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(outer);
    } else if (m_borderStyle == TBorderStyle::bsSingle) {
        setFixedSize(outer);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(outer);
    }
    m_client->setGeometry(m_borderWidth, m_borderWidth, m_clientSize.width(), m_clientSize.height());
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A sizeable window's client area follows the frame; so does a fixed one's
    // while maximised, its controls staying at their design places.
    m_client->setGeometry(m_borderWidth, m_borderWidth,
                          std::max(0, width() - 2 * m_borderWidth),
                          std::max(0, height() - 2 * m_borderWidth));
    if (fixedButMaximisable() && isVisible())
        m_edgeResizeCheck.start();
}

void TForm::takeBackEdgeResize()
{
    const QSize outer = m_clientSize + QSize(2 * m_borderWidth, 2 * m_borderWidth);
    if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        && size() != outer)
        resize(outer);
}

QPoint TForm::centredPosition(const QRect &desktop, const QSize &outer)
{
    const int left = std::max(0, (desktop.width() - outer.width()) / 2);
    const int top = std::max(0, (desktop.height() - outer.height()) / 2);
    return desktop.topLeft() + QPoint(left, top);
}

void TForm::placeOnFirstShow()
{
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_position != TPosition::poDesktopCenter) {
        // The designed place is the outer frame's, given to Qt when the design was loaded.
        window_frame::keepOuterAt(this, m_designPosition);
        return;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Asked before the window is mapped, so that it appears where it belongs and
    // never moves after it has appeared.
    if (const auto frame = window_frame::expected(this))
        s_knownFrame = *frame;
    // Centred on the whole desktop: a panel that takes a strip of it does not
    // move the window.
    const QPoint outer = centredPosition(screen->geometry(), size().grownBy(s_knownFrame));
    // Once the native window exists (it does after the request), Qt takes a new
    // position as the client area's, no longer as the frame's.
    move(testAttribute(Qt::WA_WState_Created) ? outer + QPoint(s_knownFrame.left(), s_knownFrame.top()) : outer);
    window_frame::keepOuterAt(this, outer);
}

void TForm::Show()
{
    placeOnFirstShow();
    // A window being shown comes up on top anyway; only a visible one needs raising.
    if (isVisible())
        raise();
    show();
    activateWindow();
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    if (!frame.isNull())
        s_knownFrame = frame;
    if (Application)
        Application->formActivated(this);
}

void TForm::Hide()
{
    const bool wasActive = isActiveWindow();
    hide();
    // Hiding the active window leaves the keyboard with no window at all when the
    // program's active window is another one, shown just before (the route lab is
    // opened that way): hand the activation back to it.
    if (wasActive && Application) {
        TForm *active = Application->ActiveForm();
        if (active && active != this && active->isVisible())
            active->activateWindow();
    }
}

void TForm::Close()
{
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

bool TForm::DoCreate()
{
    if (!OnCreate)
        return false;
    dispatch::guarded(OnCreate);
    return true;
}

void TForm::DoActivate()
{
    if (OnActivate)
        dispatch::guarded(OnActivate);
}

void TForm::CloseRequested()
{
    Hide();
    if (Application && Application->MainForm() && Application->MainForm() != this
        && !Application->Terminated())
        Application->MainForm()->Show();
}

bool TForm::event(QEvent *event)
{
    // Activation counts only when the program's active window changes: coming back
    // from another program or from one of our own dialogs is no new activation.
    if (event->type() == QEvent::WindowActivate && Application && isVisible())
        Application->formActivated(this);
    return QWidget::event(event);
}

bool TForm::focusNextPrevChild(bool next)
{
    // A control disabled while it has the focus asks its window for the next one
    // (Qt clears the focus when the window says no). Handed on, a disabled "Готово"
    // would give the focus to "Вихід", and the pupil's next Space would leave the
    // game: as in the design's platform, the focus goes nowhere instead.
    if (const QWidget *focus = focusWidget(); focus && !focus->isEnabled())
        return false;
    return QWidget::focusNextPrevChild(next);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (Application && Application->MainForm() == this) {
        event->accept();
        Application->Terminate();
        return;
    }
    event->ignore();
    dispatch::guarded([this] { CloseRequested(); });
}
