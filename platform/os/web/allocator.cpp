#include "allocator.h"

namespace allocator {

void tune()
{
    // One thread and emscripten's own allocator: nothing to tune.
}

} // namespace allocator
