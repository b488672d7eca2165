/*
 * Queues the job on Qt's shared pool, behind others when threads are busy.
 */
#include "background.h"

#include <QThreadPool>

namespace background {

void start(std::function<void()> job)
{
    QThreadPool::globalInstance()->start(std::move(job));
}

} // namespace background
