#include "background.h"

#include <QCoreApplication>
#include <QTimer>

namespace background {

void start(std::function<void()> job)
{
    // One thread: the job runs once the events waiting now have been handled.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(job));
}

} // namespace background
