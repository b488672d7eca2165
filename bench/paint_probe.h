#pragma once
// Reports a widget's first paint for the start-up benchmark, then the memory the
// program settles at, and ends it. Two lines go to standard output:
//   painted <peak resident KiB so far>      as soon as the first paint is done
//   settled <resident KiB>                  after a short idle wait
// The wait lets work queued behind the first paint (fonts, accessibility, the
// window system's replies) finish, so what is compared is the memory the program
// keeps, not a moment inside its start.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <sys/resource.h>

class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget *watched) { watched->installEventFilter(this); }

    static constexpr int settleMs = 400;

    //! Resident memory now (VmRSS), in KiB.
    static long residentKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        return 0;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Report once the paint has finished.
            QTimer::singleShot(0, this, [this] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("painted %ld\n", usage.ru_maxrss);
                std::fflush(stdout);
                QTimer::singleShot(settleMs, this, [] {
                    std::printf("settled %ld\n", residentKiB());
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
