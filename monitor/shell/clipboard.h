// Text onto the Windows clipboard.
#pragma once
#include <windows.h>

#include <string>

// Replaces the clipboard's contents with `text` (system code page) as
// CF_TEXT and CF_UNICODETEXT. False, with the clipboard left as it was, when
// it cannot be opened (another program holds it) or memory runs out.
bool copyTextToClipboard(HWND owner, const std::string& text);
