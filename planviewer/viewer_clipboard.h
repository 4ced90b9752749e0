// Text onto the Windows clipboard for the viewer's Copy.
#pragma once
#include <windows.h>

#include <string>

// Replaces the clipboard's contents with `text` (system code page) as
// CF_TEXT and CF_UNICODETEXT. False, with the clipboard left as it was, when
// it cannot be opened or memory runs out.
bool ViewerCopyText(HWND owner, const std::string& text);
