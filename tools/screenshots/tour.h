#pragma once
// A scripted walk through every window of the program, through its own buttons.

#include <QString>
#include <QWidget>

#include <functional>

namespace tour {

//! Called with each window once it shows what it should; false counts as a failure.
using Visit = std::function<bool(QWidget *window, const QString &name)>;

//! Walks the menu and every lab; \returns the number of failed visits.
int run(const Visit &visit);

//! One window as a pupil first meets it: opened from the main menu and nothing
//! done in it. opener is the menu's button that opened it and back the window's
//! own button that leads to the menu again (both null for the menu itself).
struct Opening
{
    QWidget *window = nullptr;
    QString name;
    QWidget *opener = nullptr;
    QWidget *back = nullptr;
};

//! Shows the menu, then opens each window from it in turn and goes back, in the
//! order and under the names run() uses; \returns the number of failed visits.
//! The quiz's reminder blinks from the start: it is caught shown.
int opened(const std::function<bool(const Opening &)> &visit);

} // namespace tour
