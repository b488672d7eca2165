// How long the quiz's rounds really last. Starts a game in the quiz window, lets
// every round time out on the real event loop and prints each round's length
// (from "Пуск" or the previous time-out to the time-out sound) and the spread of
// the single ticks. A round is 100 ticks: 10 s at tick length 1, and it should
// come within 1 % of that.
//
//   QT_QPA_PLATFORM=offscreen ./bench/bench_quiz_timing [tick length 1..10] [rounds 1..4]

#include "Unit1.h"
#include "Unit6.h"
#include "application.h"
#include "sinks.h"
#include "startup.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
class SilentDialogs final : public DialogSink
{
public:
    void error(QWidget *, const QString &, const QString &text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
        failed = true;
    }
    void information(QWidget *, const QString &, const QString &text) override
    {
        std::printf("message: %s\n", qPrintable(text));
    }
    bool failed = false;
};

class TimedSounds final : public SoundSink
{
public:
    explicit TimedSounds(const QElapsedTimer &clock) : m_clock(clock) {}
    void play(const QString &fileName) override
    {
        if (fileName == quiz::TimeoutSound)
            timeouts.push_back(m_clock.nsecsElapsed() / 1e6);
    }
    std::vector<double> timeouts;

private:
    const QElapsedTimer &m_clock;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    const QStringList args = qtApp.arguments();
    const int tickLength = std::clamp(args.size() > 1 ? args[1].toInt() : 1, 1, 10);
    const int rounds = std::clamp(args.size() > 2 ? args[2].toInt() : 4, 1, 4);

    QElapsedTimer clock;
    TApplication application;
    SilentDialogs dialogs;
    TimedSounds sounds(clock);
    application.setDialogSink(&dialogs);
    application.setSoundSink(&sounds);
    CreateForms(application);
    Form1->Show();
    Form1->Button5->Click();
    Form6->SpinEdit1->setValue(tickLength);

    std::vector<double> ticks;
    int lastProgress = Form6->Gauge1->Progress();
    clock.start();
    Form6->BitBtn2->Click();
    double lastTick = 0;
    while (int(sounds.timeouts.size()) < rounds && !dialogs.failed) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const int progress = Form6->Gauge1->Progress();
        const double now = clock.nsecsElapsed() / 1e6;
        // Each tick moves the gauge: one down, or back to full after a time-out.
        if (progress != lastProgress) {
            ticks.push_back(now - lastTick);
            lastTick = now;
            lastProgress = progress;
        }
    }
    if (dialogs.failed)
        return 1;

    const double nominal = 100.0 * tickLength * 100;
    std::printf("tick length %d (%d ms), %d round(s) of 100 ticks, nominal %.0f ms each\n", tickLength,
                tickLength * 100, rounds, nominal);
    double previous = 0, worst = 0;
    for (int r = 0; r < rounds; ++r) {
        const double length = sounds.timeouts[size_t(r)] - previous;
        const double off = 100.0 * (length - nominal) / nominal;
        worst = std::max(worst, std::abs(off));
        std::printf("round %d: %.1f ms (%+.3f %%)\n", r + 1, length, off);
        previous = sounds.timeouts[size_t(r)];
    }
    // The first interval runs from "Пуск" to the first tick.
    std::printf("ticks: %zu, min %.2f ms, median %.2f ms, max %.2f ms\n", ticks.size(),
                *std::min_element(ticks.begin(), ticks.end()), median(ticks),
                *std::max_element(ticks.begin(), ticks.end()));
    std::printf("worst round deviation %.3f %% (goal: within 1 %%): %s\n", worst, worst <= 1.0 ? "met" : "MISSED");
    return 0;
}
