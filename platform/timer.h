#pragma once
// TTimer: ticks every Interval milliseconds while Enabled, on the GUI thread's
// event loop; each tick runs OnTimer through the guarded dispatch. Setting an
// interval that differs from the current one restarts the count from that
// moment; enabling a running timer (or setting the interval it already has)
// leaves its ticks undisturbed. Precise timers: a round of a hundred 100 ms
// ticks must last ten seconds, not a quarter second more.

#include <QObject>
#include <QTimer>

#include <functional>

class TTimer : public QObject
{
    Q_OBJECT
public:
    TTimer(QObject *owner, int interval, bool enabled);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }
    void setInterval(int milliseconds);

    //! Wires \a handler of \a form to the tick, e.g. setOnTimer(this, &TForm6::Timer1Timer).
    template <typename Form>
    void setOnTimer(Form *form, void (Form::*handler)(QObject *))
    {
        m_onTimer = [form, handler, this] { (form->*handler)(this); };
    }

    //! One tick, exactly as the event loop delivers it; a stopped timer does not
    //! tick. Tests drive the ticks with it.
    void Fire();

    //! Off: the event loop delivers no ticks and only Fire() does, so a test
    //! counts ticks without depending on the wall clock. On by default.
    static void setEventLoopTicks(bool on);
    static bool eventLoopTicks();

    //! True while the underlying clock runs (enabled, with a positive interval).
    bool isRunning() const { return m_timer.isActive(); }

private:
    void update();

    QTimer m_timer;
    std::function<void()> m_onTimer;
    int m_interval;
    bool m_enabled;
};
