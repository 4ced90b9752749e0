#include "shell/clipboard.h"

#include <cstring>

namespace {

// A movable global block holding `bytes` bytes of `data`; nullptr when out of
// memory. The clipboard takes it over once SetClipboardData accepts it.
HGLOBAL globalCopy(const void* data, size_t bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(p, data, bytes);
    GlobalUnlock(block);
    return block;
}

} // namespace

bool copyTextToClipboard(HWND owner, const std::string& text)
{
    // Both blocks are built before the clipboard is opened and emptied, so a
    // failure here leaves the old contents in place.
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()) + 1,
                                         nullptr, 0);
    if (wide <= 0) return false;
    std::wstring wtext(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()) + 1, &wtext[0], wide);
    HGLOBAL ansiBlock = globalCopy(text.c_str(), text.size() + 1);
    HGLOBAL wideBlock = globalCopy(wtext.data(), wtext.size() * sizeof(wchar_t));
    if (!ansiBlock || !wideBlock || !OpenClipboard(owner)) {
        if (ansiBlock) GlobalFree(ansiBlock);
        if (wideBlock) GlobalFree(wideBlock);
        return false;
    }
    EmptyClipboard();
    bool ok = true;
    if (!SetClipboardData(CF_UNICODETEXT, wideBlock)) {
        GlobalFree(wideBlock);
        ok = false;
    }
    if (!SetClipboardData(CF_TEXT, ansiBlock)) {
        GlobalFree(ansiBlock);
        ok = false;
    }
    CloseClipboard();
    return ok;
}
