// Small driver for scripts and end-to-end tests: finds a top-level window by
// its class name (or a part of its title) and waits for it, posts a command to
// it, or closes it and waits until it is gone. Exit code 0 on success.
//   wincmd wait  <name> <timeout-ms>
//   wincmd post  <name> <command-id>
//   wincmd close <name> <timeout-ms>
//   wincmd text  <name> 0        prints the window's title and its static texts
//   wincmd gone  <name> <timeout-ms>  waits until no such window is visible
//   wincmd rect  <name> 0        prints "left top right bottom" of the window
//   wincmd move  <name> <x> <y>  moves the window (size kept)
//   wincmd settext <name> <control-id> <text>   sets a control's text
//   wincmd click <name> <control-id>            a button click, as a user's
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Search {
    const char* name;
    HWND found;
    bool visibleOnly;
};

BOOL CALLBACK matchWindow(HWND hwnd, LPARAM lp)
{
    Search* s = reinterpret_cast<Search*>(lp);
    char cls[256] = {0};
    char title[512] = {0};
    GetClassNameA(hwnd, cls, sizeof cls);
    GetWindowTextA(hwnd, title, sizeof title);
    if (s->visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
    if (lstrcmpiA(cls, s->name) == 0 || (title[0] && strstr(title, s->name))) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A visible window of that name first (a hidden dialog may share its class),
// else any.
HWND findWindow(const char* name)
{
    Search s = {name, nullptr, true};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&s));
    if (s.found) return s.found;
    s.visibleOnly = false;
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

HWND waitFor(const char* name, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        HWND h = findWindow(name);
        if (h && IsWindowVisible(h)) return h;
        if (GetTickCount() - start > timeoutMs) return nullptr;
        Sleep(50);
    }
}

BOOL CALLBACK printStatic(HWND child, LPARAM)
{
    char cls[64] = {0};
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0) return TRUE;
    char text[2048] = {0};
    GetWindowTextA(child, text, sizeof text);
    if (text[0]) std::printf("text: %s\n", text);
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: wincmd wait|post|close|text|rect|move|settext|click <name> <arg>...\n");
        return 2;
    }
    const char* verb = argv[1];
    const char* name = argv[2];
    const unsigned long arg = std::strtoul(argv[3], nullptr, 10);
    if (std::strcmp(verb, "wait") == 0) {
        if (!waitFor(name, arg)) {
            std::fprintf(stderr, "wincmd: no window '%s'\n", name);
            return 1;
        }
        return 0;
    }
    if (std::strcmp(verb, "gone") == 0) {
        const DWORD start = GetTickCount();
        for (;;) {
            HWND g = findWindow(name);
            if (!g || !IsWindowVisible(g)) return 0;
            if (GetTickCount() - start > arg) {
                std::fprintf(stderr, "wincmd: window '%s' still there\n", name);
                return 1;
            }
            Sleep(50);
        }
    }
    HWND h = findWindow(name);
    if (!h) {
        std::fprintf(stderr, "wincmd: no window '%s'\n", name);
        return 1;
    }
    if (std::strcmp(verb, "post") == 0) {
        return PostMessageA(h, WM_COMMAND, MAKEWPARAM(arg, 0), 0) ? 0 : 1;
    }
    if (std::strcmp(verb, "text") == 0) {
        char title[512] = {0};
        GetWindowTextA(h, title, sizeof title);
        std::printf("title: %s\n", title);
        EnumChildWindows(h, printStatic, 0);
        return 0;
    }
    if (std::strcmp(verb, "rect") == 0) {
        RECT r;
        if (!GetWindowRect(h, &r)) return 1;
        std::printf("%ld %ld %ld %ld\n", static_cast<long>(r.left), static_cast<long>(r.top),
                    static_cast<long>(r.right), static_cast<long>(r.bottom));
        return 0;
    }
    if (std::strcmp(verb, "move") == 0) {
        if (argc < 5) return 2;
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        return SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if (std::strcmp(verb, "settext") == 0) {
        if (argc < 5) return 2;
        HWND c = GetDlgItem(h, static_cast<int>(arg));
        // WM_SETTEXT carries its text across processes.
        return c && SendMessageA(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4])) ? 0 : 1;
    }
    if (std::strcmp(verb, "click") == 0) {
        HWND c = GetDlgItem(h, static_cast<int>(arg));
        return PostMessageA(h, WM_COMMAND, MAKEWPARAM(arg, BN_CLICKED),
                            reinterpret_cast<LPARAM>(c))
                   ? 0
                   : 1;
    }
    if (std::strcmp(verb, "close") == 0) {
        PostMessageA(h, WM_CLOSE, 0, 0);
        const DWORD start = GetTickCount();
        while (IsWindow(h)) {
            if (GetTickCount() - start > arg) return 1;
            Sleep(50);
        }
        return 0;
    }
    std::fprintf(stderr, "wincmd: unknown verb '%s'\n", verb);
    return 2;
}
