// The cost of one Lines.Add on a text box that already holds many lines against
// one that holds few. The lab's boxes are never trimmed, so a pupil who keeps
// pressing a button must not find the window slowing down.
//
// Two boxes as the sets window shows them (217 x 89, wrapping, no scroll bars,
// bold 11 px), one holding 100 lines and one 100 000, take turns: batches of
// single appends are timed, once alone and once each with the repaint the event
// loop does after a press. Figures are medians over the batches; the ratio is
// "100 000 lines" over "100 lines".
//
// Run: QT_QPA_PLATFORM=offscreen ./bench_memo_append   (Release build for real figures)

#include "colors.h"
#include "fonts.h"
#include "memo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 150;
constexpr int AppendsPerBatch = 20;
constexpr int SmallLines = 100;
constexpr int LargeLines = 100000;

//! Lines of the lab's own kind, some long enough to wrap in the box.
QString filler(int lines)
{
    QStringList all;
    all.reserve(lines);
    for (int i = 0; i < lines; ++i)
        all.append(i % 7 == 3 ? QStringLiteral("Побудувати чотири множини(мова англійська), які складаються з "
                                               "різних комбінацій елементів цього списку. %1").arg(i)
                              : QStringLiteral("Гордієнко Юрій %1").arg(i));
    return all.join(u'\n');
}

//! A box as the sets window shows one, filled with \a text, shown and settled.
std::unique_ptr<TMemo> makeBox(int left, const QString &text)
{
    auto memo = std::make_unique<TMemo>(nullptr, left, 100, 217, 89, QString());
    memo->setFont(fonts::make(fonts::msSansSerif(), 11, fonts::Bold));
    memo->setColor(clSkyBlue);
    memo->setBorder(false);
    memo->setScrollBars(false);
    memo->setWordWrap(true);
    memo->setReadOnly(true);
    memo->setPlainText(text);
    memo->show();
    QApplication::processEvents();
    return memo;
}

struct Samples {
    std::vector<double> append;      // ns per Lines.Add
    std::vector<double> withRepaint; // ns per Lines.Add and the repaint that follows it
};

//! One batch of each kind on \a memo.
void runBatch(TMemo &memo, Samples &samples)
{
    const QString name = QStringLiteral("Лисенко Марта");
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < AppendsPerBatch; ++i)
        memo.Lines.Add(name);
    samples.append.push_back(double(timer.nsecsElapsed()) / AppendsPerBatch);
    QApplication::processEvents();

    timer.start();
    for (int i = 0; i < AppendsPerBatch; ++i) {
        memo.Lines.Add(name);
        memo.repaint(); // what the event loop does after a press
    }
    samples.withRepaint.push_back(double(timer.nsecsElapsed()) / AppendsPerBatch);
    QApplication::processEvents();
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::size_t(p * double(values.size() - 1))];
}

void report(const char *what, const std::vector<double> &small, const std::vector<double> &large)
{
    const double smallMedian = percentile(small, 0.5), largeMedian = percentile(large, 0.5);
    const double smallLow = percentile(small, 0.1), largeLow = percentile(large, 0.1);
    std::printf("%-18s %9.1f us %12.1f us   ratio %.2f   (10th percentiles %.1f / %.1f us, ratio %.2f)\n", what,
                smallMedian / 1000, largeMedian / 1000, largeMedian / smallMedian, smallLow / 1000,
                largeLow / 1000, largeLow / smallLow);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts::installSubstitutions();

    const QString smallText = filler(SmallLines);
    std::unique_ptr<TMemo> small = makeBox(0, smallText);
    std::unique_ptr<TMemo> large = makeBox(300, filler(LargeLines));

    // The two sizes take turns, so a busy moment of the machine hits both alike.
    // The small box is refilled before each turn to stay at about 100 lines; the
    // large one grows by a few per cent over the run, which only makes it harder.
    Samples smallSamples, largeSamples;
    for (int round = 0; round < Rounds; ++round) {
        small->setPlainText(smallText);
        QApplication::processEvents();
        runBatch(*small, smallSamples);
        runBatch(*large, largeSamples);
    }

    std::printf("one Lines.Add into a 217 x 89 wrapping box; %d rounds of %d appends, medians\n", Rounds,
                AppendsPerBatch);
    std::printf("%-18s %12s %15s\n", "", "100 lines", "100000 lines");
    report("append", smallSamples.append, largeSamples.append);
    report("append + repaint", smallSamples.withRepaint, largeSamples.withRepaint);
    return 0;
}
