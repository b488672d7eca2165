/*
 * Each figure comes from a fresh query of the process's counters, turned from bytes into KiB.
 */
#include "process_memory.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <psapi.h>

namespace {
PROCESS_MEMORY_COUNTERS counters()
{
    // Zeroed first, so that no field is read uninitialised.
    PROCESS_MEMORY_COUNTERS c{};
    GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
    return c;
}
} // namespace

namespace process_memory {

long residentKiB()
{
    return long(counters().WorkingSetSize / 1024);
}

long peakKiB()
{
    return long(counters().PeakWorkingSetSize / 1024);
}

} // namespace process_memory
