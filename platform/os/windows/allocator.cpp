#include "allocator.h"

namespace allocator {

void tune()
{
    // The Windows heap keeps no arena per thread: nothing to tune.
}

} // namespace allocator
