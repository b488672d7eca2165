/*
 * Drives the program's forms by clicking their buttons in a fixed order and hands a window to the
 * caller's callback at each stop. The global form pointers are used unchecked, so the forms must
 * be created before the walk starts. Each click acts on the state left by the ones before it, so
 * the order matters.
 */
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

} // namespace

int run(const Visit &visit)
{
    int failures = 0;
    // A failed visit is only counted; the tour goes on to the remaining windows.
    auto look = [&](QWidget *window, const char *name) {
        settle();
        if (!visit(window, QString::fromLatin1(name)))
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
    // A round under way: both "1" cards lie in the frames, and the next tick of
    // the countdown enables "Готово".
    Form6->BitBtn2->Click();
    Form6->Image2->move(Form6->Shape1->x() + 20, Form6->Shape1->y() + 30);
    Form6->Image4->move(Form6->Shape2->x() + 110, Form6->Shape2->y() + 30);
    // With the 50 ms inside look, events run for at least 450 ms before the visit.
    settle(400);
    look(Form6, "4-quiz");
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
    // Ranges from 0 to 10, one for each look call above.
    return failures;
}

} // namespace tour
