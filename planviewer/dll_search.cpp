#include "dll_search.h"

#include <windows.h>

bool ViewerUseSafeDllSearch()
{
    SetDllDirectoryA("");
    // Not on every system: looked up rather than imported.
    FARPROC entry = GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories");
    if (!entry) return false;
    auto setDefault = reinterpret_cast<BOOL(WINAPI*)(DWORD)>(reinterpret_cast<void*>(entry));
    return setDefault(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS) != FALSE;
}
