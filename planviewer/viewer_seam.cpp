/*
 * Sends message boxes, beeps, the open-file dialog and the outline lookup to an installed hook
 * when there is one, and otherwise to the platform's own call. Each hook is a process-wide pointer
 * that its setter replaces, so every later call in the viewer takes the new route.
 */
#include "viewer_seam.h"

namespace {

// Each hook starts as nullptr, so until a setter runs, every call below reaches the platform.
ViewerMessageBoxHook g_messageBox = nullptr;
ViewerBeepHook g_beep = nullptr;
ViewerOpenDialogHook g_openDialog = nullptr;
ViewerOutlineLookupHook g_outlineLookup = nullptr;

} // namespace

int ViewerMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (g_messageBox) return g_messageBox(owner, text, caption, type);
    return MessageBoxA(owner, text, caption, type);
}

void ViewerBeep(UINT type)
{
    if (g_beep) {
        g_beep(type);
        return;
    }
    MessageBeep(type);
}

BOOL ViewerOpenDialog(OPENFILENAMEA* ofn)
{
    if (g_openDialog) return g_openDialog(ofn);
    return GetOpenFileNameA(ofn);
}

ViewerOutlineTextProc ViewerFindOutlineText()
{
    if (g_outlineLookup) return g_outlineLookup();
    // Looked up, not imported: a display library without this export still
    // starts the viewer, which then copies the statement alone.
    HMODULE display = GetModuleHandleA("prismdsp.dll");
    if (!display) return nullptr;
    FARPROC found = GetProcAddress(display, "rcSpyOutlineText");
#ifndef _WIN64
    // A 32-bit stdcall export may carry the decorated name, whose suffix counts the argument
    // bytes: three 4-byte arguments give @12.
    if (!found) found = GetProcAddress(display, "rcSpyOutlineText@12");
#endif
    return reinterpret_cast<ViewerOutlineTextProc>(reinterpret_cast<void*>(found));
}

void SetViewerMessageBoxHook(ViewerMessageBoxHook hook) { g_messageBox = hook; }
void SetViewerBeepHook(ViewerBeepHook hook) { g_beep = hook; }
void SetViewerOpenDialogHook(ViewerOpenDialogHook hook) { g_openDialog = hook; }
void SetViewerOutlineLookupHook(ViewerOutlineLookupHook hook) { g_outlineLookup = hook; }
