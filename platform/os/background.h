#pragma once
// Work that the windows need not wait for (the pictures for high-density screens
// decoded after the first paint): on a thread of Qt's pool where the system has
// threads (background_pool.cpp, the desktop systems), or in the event loop's
// next turn where the program has one thread only (web/background.cpp). The job
// hands its results back to the GUI thread itself, by queued calls.

#include <functional>

namespace background {
//! Starts \a job and returns at once.
void start(std::function<void()> job);
} // namespace background
