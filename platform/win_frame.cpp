#include "window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace window_frame {

std::optional<QMargins> expected(QWidget *window)
{
    // Only Windows' own plugin makes real windows with a frame; the offscreen one
    // makes handles Windows does not know.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return std::nullopt;
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    if (!IsWindow(hwnd))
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
    const qreal ratio = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
    const auto logical = [ratio](LONG pixels) { return qRound(qreal(pixels) / ratio); };
    return QMargins(logical(-rect.left), logical(-rect.top), logical(rect.right), logical(rect.bottom));
}

} // namespace window_frame
