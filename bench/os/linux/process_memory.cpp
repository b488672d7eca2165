/*
 * Both figures come fresh from the kernel at each call.
 */
#include "process_memory.h"

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

namespace process_memory {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // From "VmRSS:   1234 kB", cutting six characters and trimming leaves 1234 first.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

long peakKiB()
{
    // Linux counts ru_maxrss in KiB already.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace process_memory
