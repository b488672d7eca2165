#pragma once
// TForm: a top-level window of the program. Controls live on its client area
// (client()), inside an optional inner border. Show/Hide/Close have the library's
// meaning: Show brings the window to the front and makes it the program's active
// window; Close on the main window ends the program, on any other hides it.
// A desktop-centred window is centred on its first showing only, by its outer
// frame within the desktop's work area; later showings leave it where it was, also
// where the user dragged it. A fixed frame with a maximise box can be maximised,
// but a size given to it by its edges is taken back.

#include "colors.h"

#include <QTimer>
#include <QWidget>

#include <functional>

enum class TBorderStyle { bsSingle, bsSizeable };
enum class TPosition { poDesigned, poDesktopCenter };

class TForm : public QWidget
{
    Q_OBJECT
public:
    TForm();
    ~TForm() override;

    //! The widget the controls are placed on (client coordinates).
    QWidget *client() const { return m_client; }

    void Show();
    void Hide();
    void Close();

    QString Caption() const { return windowTitle(); }
    int ClientWidth() const { return m_client->width(); }
    int ClientHeight() const { return m_client->height(); }
    TColor Color() const { return m_color; }

    //! Runs the creation handler through the guarded dispatch (application only).
    //! \returns whether the window has a creation handler.
    bool DoCreate();
    //! Runs the activation handler through the guarded dispatch (application only).
    void DoActivate();

    //! Where a window with desktop-centred placement goes on its first showing,
    //! for a desktop and an outer window size: half the difference, rounded down,
    //! never negative.
    static QPoint centredPosition(const QRect &desktop, const QSize &outer);

protected:
    // Design set-up, called from the window's constructor.
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    void setClientSize(int width, int height);
    //! Design placement; the position only counts for poDesigned.
    void setPosition(TPosition position, int left = 0, int top = 0);
    void setBorderStyle(TBorderStyle style);
    //! \a icons false: no system menu, minimise, maximise or close box.
    void setBorderIcons(bool icons);
    void setBorderWidth(int width);
    void setColor(TColor color);
    //! Tab order of the focusable controls; the first one starts with the focus.
    void setTabOrderChain(std::initializer_list<QWidget *> controls);

    std::function<void()> OnCreate;
    std::function<void()> OnActivate;

    //! A close request from the window system on a window that is not the main
    //! one. By default the window hides and the main window is shown again, so the
    //! program is never left running with no visible window.
    virtual void CloseRequested();

    bool event(QEvent *event) override;
    //! Tab and Shift+Tab as Qt moves them; but a focused control that the program
    //! disables only loses the focus, which no other control takes until the
    //! pupil moves it.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyGeometryRules();
    void placeOnFirstShow();
    //! A fixed frame that still offers the maximise box.
    bool fixedButMaximisable() const { return m_borderStyle == TBorderStyle::bsSingle && m_borderIcons; }
    void takeBackEdgeResize();

    QWidget *m_client;
    TBorderStyle m_borderStyle = TBorderStyle::bsSizeable;
    TPosition m_position = TPosition::poDesigned;
    QPoint m_designPosition;
    QSize m_clientSize{400, 300};
    int m_borderWidth = 0;
    bool m_borderIcons = true;
    bool m_shownOnce = false;
    TColor m_color = clBtnFace;
    QTimer m_edgeResizeCheck;
};
