// prismdsp.dll: presents query plans in a window of its own, beside the
// caller's, as a tree of the plan's roots and nodes.
#include "prismdsp.h"

#include <commctrl.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "plan_outline.h"

namespace {

// Registered once per module; registerClass finds an existing registration with GetClassInfoA, so
// a second rcSpyCreate reuses it.
const char kClassName[] = "PrismPlanDisplay";
// Set by DllMain on process attach and used to register the class and to create both windows.
HINSTANCE g_module = nullptr;

// The opaque handle callers hold is a pointer to this, from rcSpyCreate until rcSpyDestroy deletes
// it.
struct Display {
    HWND frame = nullptr;
    HWND tree = nullptr;
    std::string outline; // the plan shown last, as text
};

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SIZE: {
        // The tree is the frame's only child, so the first child is the tree; lp carries the new
        // client width and height.
        HWND tree = GetWindow(hwnd, GW_CHILD);
        if (tree) MoveWindow(tree, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    }
    case WM_CLOSE:
        // Closing only hides the display; the next plan shows it again.
        ShowWindow(hwnd, SW_HIDE);
        // Returning 0 keeps DefWindowProcA from destroying the window, so d->frame stays valid for
        // later plans and for rcSpyDestroy.
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

bool registerClass()
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(g_module, kClassName, &wc)) return true;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = frameProc;
    wc.hInstance = g_module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
}

void fillTree(HWND tree, const std::vector<prism::OutlineLine>& lines)
{
    // Drawing stays off while the old items go and the new ones arrive; it is then turned back on
    // and the whole tree is invalidated.
    SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
    SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    // parents[d] is the last item inserted at depth d.
    std::vector<HTREEITEM> parents;
    for (const prism::OutlineLine& line : lines) {
        // Clamped as outlineText clamps, so parents[depth - 1] always exists: a depth can be at
        // most one past the deepest item so far.
        const size_t depth = line.depth <= parents.size() ? line.depth : parents.size();
        TVINSERTSTRUCTA ins = {};
        ins.hParent = depth == 0 ? TVI_ROOT : parents[depth - 1];
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_STATE;
        ins.item.state = TVIS_EXPANDED;
        ins.item.stateMask = TVIS_EXPANDED;
        ins.item.pszText = const_cast<char*>(line.text.c_str());
        HTREEITEM item = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
        // Drops the items deeper than this one and makes it the parent for the next depth. Depths
        // 0, 1, 2, 1 leave parents as a, then a b, then a b c, then a d.
        parents.resize(depth);
        parents.push_back(item);
    }
    SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        // Thread attach and detach notifications are turned off for this module.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" int WINAPI rcSpyCreate(void** display, const char* title, int mode)
{
    if (!display) return -1;
    *display = nullptr;
    // Registers the tree-view class before any WC_TREEVIEWA window is made; the caller's handle is
    // already null, so each failure below leaves it null.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    if (!registerClass()) return -1;

    Display* d = new (std::nothrow) Display;
    if (!d) return -1;
    // Beside the caller's window, which sits at the left third of the screen.
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    std::string caption = std::string(title ? title : "Query Plan") + " - Plan";
    // On a 1920 by 1080 screen the frame sits at x 650, y 0, and is 960 wide and 720 high; the
    // tool-window style keeps it off the taskbar.
    d->frame = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, caption.c_str(), WS_OVERLAPPEDWINDOW,
                               screenW / 3 + 10, 0, screenW / 2, screenH * 2 / 3, nullptr, nullptr,
                               g_module, nullptr);
    if (!d->frame) {
        delete d;
        return -1;
    }
    RECT client = {};
    GetClientRect(d->frame, &client);
    // Sized to the client area now; WM_SIZE keeps it filling the client area afterwards.
    d->tree = CreateWindowExA(0, WC_TREEVIEWA, "",
                              WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                  TVS_SHOWSELALWAYS,
                              0, 0, client.right, client.bottom, d->frame, nullptr, g_module, nullptr);
    // Mode 2 shows the (empty) display at once; other modes with the first plan.
    if (mode == 2) ShowWindow(d->frame, SW_SHOWNOACTIVATE);
    *display = d;
    return 0;
}

extern "C" int WINAPI rcSpyDisplay(void* display, const void* plan, int length)
{
    Display* d = static_cast<Display*>(display);
    // A negative length is rejected before the cast, so buildOutline gets either 0 (read the first
    // word) or a byte count.
    if (!d || !plan || length < 0) return -1;
    const std::vector<prism::OutlineLine> lines =
        prism::buildOutline(static_cast<const uint8_t*>(plan), static_cast<uint32_t>(length));
    fillTree(d->tree, lines);
    d->outline = prism::outlineText(lines);
    // Shown without activation so the caller's window keeps the focus; this also brings the
    // display back after the user has closed it.
    if (!IsWindowVisible(d->frame)) ShowWindow(d->frame, SW_SHOWNOACTIVATE);
    return 0;
}

extern "C" int WINAPI rcSpyDestroy(void* display)
{
    Display* d = static_cast<Display*>(display);
    if (!d) return -1;
    // Destroying the frame destroys its child tree with it.
    if (d->frame) DestroyWindow(d->frame);
    delete d;
    return 0;
}

extern "C" __declspec(dllexport) int WINAPI rcSpyOutlineText(void* display, char* buffer, int size)
{
    const Display* d = static_cast<const Display*>(display);
    // A null buffer is allowed only with size 0, the query for the length.
    if (!d || size < 0 || (size > 0 && !buffer)) return -1;
    const size_t length = d->outline.size();
    if (size > 0) {
        // At most size - 1 bytes are copied: a 10-byte text with size 4 gives 3 bytes and a NUL,
        // and the call still returns 10.
        const size_t n = length < static_cast<size_t>(size) - 1 ? length : static_cast<size_t>(size) - 1;
        std::memcpy(buffer, d->outline.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(length);
}
