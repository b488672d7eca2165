#include "window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace {

// The native window of \a window under Windows' own plugin; none under another
// one (offscreen makes handles Windows does not know).
HWND nativeWindow(QWidget *window)
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return nullptr;
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    return IsWindow(hwnd) ? hwnd : nullptr;
}

qreal pixelRatio(QWidget *window)
{
    return window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
}

} // namespace

namespace window_frame {

std::optional<QMargins> expected(QWidget *window)
{
    const HWND hwnd = nativeWindow(window);
    if (!hwnd)
        return std::nullopt;
    // The frame follows from the styles Qt gave the window (a fixed-size window
    // has no sizing border) and from its screen's resolution.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    const UINT dpi = GetDpiForWindow(hwnd);
    RECT rect{0, 0, 0, 0};
    if (dpi == 0 || !AdjustWindowRectExForDpi(&rect, style, FALSE, exStyle, dpi))
        return std::nullopt;
    // Windows counts physical pixels, Qt's geometry device-independent ones.
    const qreal ratio = pixelRatio(window);
    const auto logical = [ratio](LONG pixels) { return qRound(qreal(pixels) / ratio); };
    return QMargins(logical(-rect.left), logical(-rect.top), logical(rect.right), logical(rect.bottom));
}

void keepOuterAt(QWidget *window, const QPoint &outer)
{
    const auto frame = expected(window);
    if (!frame)
        return;
    // A move of a window that exists places its client area that far from the
    // point given as Qt takes its frame to be (under Wine, the caption alone);
    // the client area belongs inside the frame Windows draws.
    const QPoint qtFrame = window->geometry().topLeft() - window->pos();
    window->move(outer + QPoint(frame->left(), frame->top()) - qtFrame);
}

} // namespace window_frame
