#pragma once
// The frame the window system will put around a window, known before the window
// is first shown. Qt learns a window's frame only once the window has been
// framed, which is too late to centre the window by its outer size without moving
// it after it has appeared. One file per system answers: linux/window_frame.cpp
// asks the X11 window manager (_NET_REQUEST_FRAME_EXTENTS, answered in the
// window's _NET_FRAME_EXTENTS), windows/window_frame.cpp asks Windows for the frame of the
// window's styles at its screen's resolution, web/window_frame.cpp asks Qt, which
// draws the frame itself in the page.

#include <QMargins>
#include <QPoint>

#include <optional>

class QWidget;

namespace window_frame {

//! The frame (left, top, right, bottom) the window system will put around
//! \a window as its hints stand now, in Qt's device-independent pixels. Creates
//! the native window. Empty where nobody can tell: on X11 when the program does
//! not run on an X server, when no window manager runs, when the window manager
//! does not offer the request, or when it does not answer within a short wait
//! (then that window manager is not asked again; one started after it is); on
//! Windows under a platform plugin other than Windows' own (offscreen, say).
std::optional<QMargins> expected(QWidget *window);

//! Makes sure the outer frame of \a window, placed by Qt, lies at \a outer (in
//! Qt's device-independent pixels) when it first appears. Qt's xcb plugin places a
//! frame as it is asked: nothing to do there. Under Windows' own plugin Qt 6.8 may
//! take the frame for less than Windows draws (under Wine, the caption alone), so
//! the window is moved by the frame of its styles; this creates the native window.
void keepOuterAt(QWidget *window, const QPoint &outer);

} // namespace window_frame
