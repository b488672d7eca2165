// The program's windows as Windows itself places them, for the desktop test under
// Wine: one line per visible top-level window of the session,
//   <title> TAB <outer x y w h> TAB <client x y w h> TAB <dpi>
// in physical pixels (the helper is aware of each monitor's resolution), the
// title in UTF-8. The outer rectangle is the window's frame as Windows draws it;
// under Wine the window manager draws a frame of its own around the client area.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 1), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

BOOL CALLBACK print(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[512] = {};
    GetWindowTextW(window, title, 512);
    RECT outer{}, client{};
    POINT origin{0, 0};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return TRUE;
    std::printf("%s\t%ld %ld %ld %ld\t%ld %ld %ld %ld\t%u\n", utf8(title).c_str(), outer.left, outer.top,
                outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y, client.right,
                client.bottom, GetDpiForWindow(window));
    return TRUE;
}

} // namespace

int main()
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    EnumWindows(print, 0);
    std::fflush(stdout);
    return 0;
}
