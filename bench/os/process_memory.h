#pragma once
// The memory this process holds, as each system counts it: on Linux its resident
// set (/proc, getrusage), on Windows its working set (psapi).

namespace process_memory {

//! The memory resident now, in KiB (0 where it cannot be read).
long residentKiB();

//! The most memory resident so far, in KiB.
long peakKiB();

} // namespace process_memory
