#include "tour.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace tour {
namespace {

// Lets pending paints and layout happen, for a short while.
void settle(int ms = 50)
{
    QElapsedTimer t;
    t.start();
    // The body runs before the time check, so even 0 ms gives one pass over the pending events.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (t.elapsed() < ms);
}

// Lets events run until the program's own state is as wanted, so that what is
// caught does not depend on how fast the machine is; false if it never comes.
bool waitUntil(const std::function<bool()> &wanted)
{
    QElapsedTimer t;
    t.start();
    while (!wanted()) {
        if (t.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

int run(const Visit &visit)
{
    int failures = 0;
    // ready, if given, is the state the window is caught in, waited for after the
    // paints and with no event run between it and the visit.
    auto look = [&](QWidget *window, const char *name, const std::function<bool()> &ready = {}) {
        settle();
        if ((ready && !waitUntil(ready)) || !visit(window, QString::fromLatin1(name)))
            ++failures;
    };

    Form1->Show();
    look(Form1, "1-main-menu");

    Form1->Button1->Click();
    for (TButton *button : {Form2->Button3, Form2->Button2, Form2->Button5, Form2->Button6, Form2->Button7,
                            Form2->Button8})
        button->Click();
    look(Form2, "2-sets");
    Form2->Button1->Click();

    Form1->Button3->Click();
    look(Form3, "3-circuit");
    Form3->Button1->Click();
    look(Form3, "3-circuit-truth-table");
    Form3->Button2->Click();
    look(Form3, "3-circuit-diagram");
    Form3->Button3->Click();
    look(Form3, "3-circuit-simulation");
    Form3->Button4->Click();

    Form1->Button5->Click();
    // A round under way: both "1" cards lie in the frames, and the first tick of
    // the countdown enables "Готово". The countdown is stopped at 96% and the
    // window caught while the blinking reminder is shown.
    Form6->BitBtn2->Click();
    Form6->Image2->move(Form6->Shape1->x() + 20, Form6->Shape1->y() + 30);
    Form6->Image4->move(Form6->Shape2->x() + 110, Form6->Shape2->y() + 30);
    if (!waitUntil([] { return Form6->Gauge1->Progress() <= 96; }))
        ++failures;
    Form6->Button1->Click();
    look(Form6, "4-quiz", [] { return Form6->Gauge1->Progress() == 96 && Form6->Label1->isVisible(); });
    Form6->BitBtn3->Click();

    Form1->Button6->Click();
    Form5->Edit1->setText(QStringLiteral("1"));
    Form5->Edit2->setText(QStringLiteral("5"));
    Form5->Button2->Click();
    look(Form5, "5-route");
    Form5->Button1->Click();

    Form1->Button7->Click();
    Form7->Edit1->setText(QStringLiteral("7"));
    Form7->Edit2->setText(QStringLiteral("3"));
    Form7->Button2->Click();
    Form7->Button3->Click();
    Form7->Button4->Click();
    look(Form7, "6-combinatorics");
    Form7->Button1->Click();

    Form1->Button4->Click();
    look(Form4, "7-about");
    Form4->Button2->Click();
    return failures;
}

int opened(const std::function<bool(const Opening &)> &visit)
{
    int failures = 0;
    auto look = [&](const Opening &opening, const std::function<bool()> &ready = {}) {
        settle();
        if ((ready && !waitUntil(ready)) || !visit(opening))
            ++failures;
    };

    Form1->Show();
    look({Form1, QStringLiteral("1-main-menu"), nullptr, nullptr});

    const struct {
        TForm *window;
        const char *name;
        TButton *opener;
        TButton *back;
    } windows[] = {
        {Form2, "2-sets", Form1->Button1, Form2->Button1},
        {Form3, "3-circuit", Form1->Button3, Form3->Button4},
        {Form6, "4-quiz", Form1->Button5, Form6->BitBtn3},
        {Form5, "5-route", Form1->Button6, Form5->Button1},
        {Form7, "6-combinatorics", Form1->Button7, Form7->Button1},
        {Form4, "7-about", Form1->Button4, Form4->Button2},
    };
    for (const auto &w : windows) {
        w.opener->Click();
        std::function<bool()> ready;
        if (w.window == Form6)
            ready = [] { return Form6->Label1->isVisible(); };
        look({w.window, QString::fromLatin1(w.name), w.opener, w.back}, ready);
        w.back->Click();
        settle();
    }
    return failures;
}

} // namespace tour
