#pragma once
// Reports a widget's first paint for the start-up benchmark, then the memory the
// program settles at, and ends it. Two lines go to standard output:
//   painted <peak resident KiB so far>      as soon as the first paint is done
//   settled <resident KiB>                  after a short idle wait
// (on Windows the working set stands for the resident memory).
// The wait lets work queued behind the first paint (fonts, accessibility, the
// window system's replies) finish, so what is compared is the memory the program
// keeps, not a moment inside its start.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget *watched) { watched->installEventFilter(this); }

    static constexpr int settleMs = 400;

#ifdef _WIN32
    //! The working set now, in KiB.
    static long residentKiB() { return long(counters().WorkingSetSize / 1024); }
    //! The largest working set so far, in KiB.
    static long peakKiB() { return long(counters().PeakWorkingSetSize / 1024); }
    static PROCESS_MEMORY_COUNTERS counters()
    {
        PROCESS_MEMORY_COUNTERS c{};
        GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
        return c;
    }
#else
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
    //! The peak resident memory so far, in KiB.
    static long peakKiB()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }
#endif

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Report once the paint has finished.
            QTimer::singleShot(0, this, [this] {
                std::printf("painted %ld\n", peakKiB());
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
