#pragma once
// The page's screen readers: what Qt for the web leaves undone when a reader
// asks for the windows' controls (screen_reader.cpp registers itself as the
// application starts).

namespace screen_reader {
//! Does nothing: called from the session's set-up (session_bus.cpp), which every
//! program runs, so that the linker keeps this file, which nothing else calls.
void keep();
} // namespace screen_reader
