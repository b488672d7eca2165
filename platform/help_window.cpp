#include "help_window.h"

#include "dispatch.h"
#include "form.h"

#include <QEvent>
#include <QFile>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Wide enough for a table of the help beside a lab window, tall enough for a
// section; the user may resize it.
constexpr int helpWidth = 560;
constexpr int helpHeight = 520;
} // namespace

void THelpWindow::attach(TForm *form, const QString &page)
{
    // A window shortcut: the key reaches no control of the form, and only while the
    // form itself is the active window (not while its help window is).
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F1), form);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, form, [form, page] {
        dispatch::guarded([form, &page] {
            THelpWindow *help = of(form);
            if (!help)
                help = new THelpWindow(form, page);
            help->showPage();
        });
    });
}

THelpWindow *THelpWindow::of(const TForm *form)
{
    return form->findChild<THelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
}

QString THelpWindow::resourceOf(const QString &page)
{
    return QStringLiteral(":/help/%1.md").arg(page);
}

THelpWindow::THelpWindow(TForm *form, const QString &page)
    : QDialog(form, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(form), m_page(page), m_view(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpWindow"));
    setModal(false);
    setWindowTitle(QStringLiteral("Довідка — %1").arg(form->Caption()));
    setSizeGripEnabled(true);
    resize(helpWidth, helpHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);

    // A caret that the arrow keys move, so that every word can be reached, read
    // aloud and selected without a mouse; nothing can be changed.
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    m_view->setOpenLinks(false);
    m_view->setAccessibleName(QStringLiteral("Текст довідки"));
    QFile file(resourceOf(page));
    if (file.open(QIODevice::ReadOnly))
        m_view->setMarkdown(QString::fromUtf8(file.readAll()));
    m_view->moveCursor(QTextCursor::Start);
    m_view->setFocus();

    // The help belongs to its window: when the window is left, it closes too.
    form->installEventFilter(this);
}

void THelpWindow::showPage()
{
    if (QWidget *focus = m_form->focusWidget(); focus && focus != this && !isAncestorOf(focus))
        m_returnFocus = focus;
    // A window being shown comes up on top anyway; only an open one needs raising.
    if (isVisible())
        raise();
    show();
    activateWindow();
    m_view->setFocus(Qt::ShortcutFocusReason);
}

void THelpWindow::done(int result)
{
    QDialog::done(result);
    dispatch::guarded([this] {
        if (!m_form->isVisible())
            return;
        m_form->activateWindow();
        if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled())
            m_returnFocus->setFocus(Qt::OtherFocusReason);
    });
}

bool THelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Hide && isVisible())
        hide();
    return QDialog::eventFilter(watched, event);
}
