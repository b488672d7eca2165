#pragma once
// Reports a widget's first paint for the start-up benchmark, then the memory the
// program settles at, and ends it. Two lines go to standard output:
//   painted <peak resident KiB so far>      as soon as the first paint is done
//   settled <resident KiB>                  after a short idle wait
// (on Windows the working set stands for the resident memory).
// The wait lets work queued behind the first paint (fonts, accessibility, the
// window system's replies) finish, so what is compared is the memory the program
// keeps, not a moment inside its start.

#include "process_memory.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget *watched) { watched->installEventFilter(this); }

    static constexpr int settleMs = 400;


protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Report once the paint has finished.
            QTimer::singleShot(0, this, [this] {
                std::printf("painted %ld\n", process_memory::peakKiB());
                std::fflush(stdout);
                QTimer::singleShot(settleMs, this, [] {
                    std::printf("settled %ld\n", process_memory::residentKiB());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
