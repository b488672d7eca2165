#pragma once
// The help page of one window. F1 anywhere in the window opens it: a window of
// its own, above the window it explains and tied to it, that leaves that window
// usable (modeless). The page is a Markdown file compiled into the program
// (":/help/<page>.md"), shown read-only in a text view whose every word the
// keyboard reaches (caret keys, selection, Ctrl+C) and a screen reader reads.
// Esc or the close box closes it, and the focus goes back to the control that
// had it. Nothing is read from or written to disk.
//
// F1 is taken by a shortcut of the window before any control sees the key, and
// no control of the program uses F1, so nothing else behaves differently.

#include <QDialog>
#include <QPointer>
#include <QString>

class QTextBrowser;
class TForm;

class THelpWindow : public QDialog
{
    Q_OBJECT
public:
    //! Makes F1 in \a form open the help page \a page. The help window itself is
    //! made on the first F1.
    static void attach(TForm *form, const QString &page);
    //! The help window of \a form, or null before its first F1.
    static THelpWindow *of(const TForm *form);
    //! The resource a page is compiled in as.
    static QString resourceOf(const QString &page);

    //! Shows the page (or brings it forward when it is open) with the focus in its
    //! text, remembering the control of the form that had the focus.
    void showPage();

    QTextBrowser *view() const { return m_view; }
    const QString &page() const { return m_page; }

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    THelpWindow(TForm *form, const QString &page);

    TForm *m_form;
    QString m_page;
    QTextBrowser *m_view;
    QPointer<QWidget> m_returnFocus;
};
