#pragma once
// The C library's memory allocator, tuned for this program where the system's
// default does not suit it (Linux: one arena for all threads).

namespace allocator {

//! Sets up the allocator; called first thing in main, before Qt starts.
void tune();

} // namespace allocator
