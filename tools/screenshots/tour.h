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

} // namespace tour
