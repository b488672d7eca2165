#pragma once
// The frame an X11 window manager will put around a window, known before the
// window is first shown. Qt learns a window's frame only once the window manager
// has framed it, which is too late to centre the window by its outer size without
// moving it after it has appeared; the window manager can say it in advance
// (_NET_REQUEST_FRAME_EXTENTS, answered in the window's _NET_FRAME_EXTENTS).

#include <QMargins>

#include <optional>

class QWidget;

namespace x11 {

//! The frame (left, top, right, bottom) the window manager will put around
//! \a window as its hints stand now. Creates the native window. Empty when the
//! program does not run on an X server, when no window manager runs, when the
//! window manager does not offer the request, or when it does not answer within a
//! short wait (then that window manager is not asked again; one started after it
//! is).
std::optional<QMargins> requestFrameExtents(QWidget *window);

} // namespace x11
