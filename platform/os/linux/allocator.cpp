#include "allocator.h"

#include <malloc.h>

namespace allocator {

void tune()
{
    // One malloc arena for all threads: each further arena reserves 64 MiB of
    // address space, and under a memory limit the sound library's threads then
    // fail to allocate and crash; this program's threads hardly ever allocate at once.
    mallopt(M_ARENA_MAX, 1);
}

} // namespace allocator
