/*
 * Reports a window's dpi and scales 96-dpi lengths to it. GetDpiForWindow is looked up in user32
 * at run time, so the program still loads where that function does not exist.
 */
#include "shell/dpi.h"

#include "record/core/gauge_geometry.h"

namespace {

template <class Proc>
Proc user32Proc(const char* name)
{
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (!user32) return nullptr;
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

} // namespace

int windowDpi(HWND window)
{
    using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
    // Looked up only once; a zero answer falls back to the screen.
    static const auto forWindow = user32Proc<GetDpiForWindowProc>("GetDpiForWindow");
    if (forWindow && window) {
        if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int scaleToWindow(int length, HWND window)
{
    return gauge::scaled(length, windowDpi(window));
}
