// Keyboard checks of a live dialog for the GUI tests of both programs: the
// Tab order, the controls Tab cannot reach, and the mnemonics of the
// controls. Header only; Win32 only.
#pragma once
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

namespace dialog_keys {

// The control ids in Tab order, starting at the first tab stop and going
// forward (or backward) until the walk comes back to where it started.
// `wrapped` tells whether it did come back within the bound.
struct TabWalk {
    std::vector<int> ids;
    bool wrapped = false;
};

inline TabWalk walkTabOrder(HWND dlg, bool backward = false)
{
    TabWalk walk;
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (!first) return walk;
    HWND h = first;
    for (int n = 0; n < 256 && h; ++n) {
        walk.ids.push_back(GetDlgCtrlID(h));
        h = GetNextDlgTabItem(dlg, h, backward ? TRUE : FALSE);
        if (h == first) {
            walk.wrapped = true;
            break;
        }
    }
    return walk;
}

inline std::string className(HWND h)
{
    char name[64] = {0};
    GetClassNameA(h, name, sizeof name);
    return name;
}

inline std::string windowText(HWND h)
{
    char text[512] = {0};
    GetWindowTextA(h, text, sizeof text);
    return text;
}

inline bool isStatic(HWND h) { return lstrcmpiA(className(h).c_str(), "Static") == 0; }
inline bool isButton(HWND h) { return lstrcmpiA(className(h).c_str(), "Button") == 0; }
inline bool isGroupBox(HWND h)
{
    return isButton(h) && (GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The upper-case mnemonic letter of a control text ('&' before a character
// other than '&'), or 0.
inline char mnemonicOf(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// A visible control whose text can carry a mnemonic: a button of any kind
// (push button, check box, group box) or a text static without
// SS_NOPREFIX.
inline bool canCarryMnemonic(HWND h)
{
    if (!IsWindowVisible(h)) return false;
    if (isButton(h)) return true;
    if (!isStatic(h)) return false;
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    if (style & SS_NOPREFIX) return false;
    switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return true;
    default:
        return false;  // icons, bitmaps, frames
    }
}

struct Mnemonic {
    char letter;
    int id;
    std::string text;
    HWND hwnd;
};

// The mnemonics of the dialog's controls, in template order.
inline std::vector<Mnemonic> mnemonics(HWND dlg)
{
    std::vector<Mnemonic> found;
    for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!canCarryMnemonic(h)) continue;
        const std::string text = windowText(h);
        if (const char letter = mnemonicOf(text)) found.push_back({letter, GetDlgCtrlID(h), text, h});
    }
    return found;
}

// Every clash as "'A': id 3020 "&Automatic refresh" and id 3021 "&Apply"";
// empty when none.
inline std::vector<std::string> mnemonicClashes(HWND dlg)
{
    std::vector<std::string> clashes;
    const std::vector<Mnemonic> all = mnemonics(dlg);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i].letter == all[j].letter)
                clashes.push_back(std::string("'") + all[i].letter + "': id " + std::to_string(all[i].id) +
                                  " \"" + all[i].text + "\" and id " + std::to_string(all[j].id) + " \"" +
                                  all[j].text + "\"");
    return clashes;
}

// Labels whose mnemonic leads nowhere: a static label with a mnemonic moves
// the focus to the control after it, which must then be a tab stop.
inline std::vector<std::string> labelsLeadingNowhere(HWND dlg)
{
    std::vector<std::string> bad;
    for (const Mnemonic& m : mnemonics(dlg)) {
        if (!isStatic(m.hwnd)) continue;
        HWND next = GetWindow(m.hwnd, GW_HWNDNEXT);
        if (!next || !(GetWindowLongA(next, GWL_STYLE) & WS_TABSTOP))
            bad.push_back("\"" + m.text + "\" (id " + std::to_string(m.id) + ")");
    }
    return bad;
}

// Visible controls a user works with (edits, list boxes, buttons other than
// group boxes) that lack WS_TABSTOP, so Tab never reaches them.
inline std::vector<int> unreachable(HWND dlg)
{
    std::vector<int> ids;
    for (HWND h = GetWindow(dlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h)) continue;
        const std::string cls = className(h);
        const bool focusable = lstrcmpiA(cls.c_str(), "Edit") == 0 || lstrcmpiA(cls.c_str(), "ListBox") == 0 ||
                               (isButton(h) && !isGroupBox(h));
        if (focusable && !(GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP)) ids.push_back(GetDlgCtrlID(h));
    }
    return ids;
}

// A key typed on the focused control of the dialog's thread: posted as the
// keyboard would (WM_KEYDOWN, WM_CHAR for keys with a character, WM_KEYUP);
// the caller pumps through the program's loop.
inline void postKey(HWND target, UINT vk, char ch = 0)
{
    PostMessageA(target, WM_KEYDOWN, vk, 1);
    if (ch) PostMessageA(target, WM_CHAR, static_cast<unsigned char>(ch), 1);
    PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

// Alt+letter as the keyboard sends it to the focused control.
inline void postAltKey(HWND target, char letter)
{
    const UINT vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(letter)));
    PostMessageA(target, WM_SYSKEYDOWN, vk, 0x20000001);
    PostMessageA(target, WM_SYSCHAR, static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(letter))),
                 0x20000001);
    PostMessageA(target, WM_SYSKEYUP, vk, 0xE0000001);
}

// The dialog's control that has the focus (0 when none of them has it).
inline int focusedId(HWND dlg)
{
    HWND f = GetFocus();
    return f && IsChild(dlg, f) ? GetDlgCtrlID(f) : 0;
}

}  // namespace dialog_keys
