/*
 * Pure functions with no shared state: bounded index arithmetic for plan navigation and goto, the
 * refresh period, and dialog placement, plus string transforms for paths and clipboard text.
 * planCopyText builds on crlfLines and the local trimLineEnds. It normalises line ends first, so
 * that a lone CR is trimmed like any other line end.
 */
#include "core/viewer_rules.h"

namespace qpf {

uint16_t navigate(NavCommand command, uint16_t index, uint16_t count)
{
    // With no plans, last is 0 rather than count - 1 wrapping round to 65535.
    const uint16_t last = count == 0 ? 0 : static_cast<uint16_t>(count - 1);
    switch (command) {
    case NavCommand::First: return 0;
    case NavCommand::Last: return last;
    // At either end the index stays put. With count 3, Next from 1 gives 2, and Next from 2 gives
    // 2 again.
    case NavCommand::Next: return index < last ? static_cast<uint16_t>(index + 1) : index;
    case NavCommand::Prev: return index > 0 ? static_cast<uint16_t>(index - 1) : index;
    }
    return index;
}

uint16_t gotoPlan(bool numberValid, uint32_t number, uint16_t index, uint16_t count)
{
    // The 32-bit number is checked before it is narrowed. With count 5, number 5 gives index 4,
    // while 0 or 6 leaves the index unchanged.
    if (!numberValid || number < 1 || number > count) return index;
    return static_cast<uint16_t>(number - 1);
}

int32_t textToInt(const char* text)
{
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint32_t value = 0;
    while (*p >= '0' && *p <= '9') value = value * 10u + static_cast<uint32_t>(*p++ - '0');
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

uint32_t refreshPeriodMs(bool valueRead, const char* text, uint32_t minimumMs)
{
    if (!valueRead) return 60000;
    // The value keeps only 16 bits. "70000" becomes 4464 s, which is 4464000 ms. "-1" becomes
    // 65535 s. Text with no digits gives 0, so the period becomes minimumMs.
    const uint16_t seconds = static_cast<uint16_t>(textToInt(text));
    const uint32_t ms = static_cast<uint32_t>(seconds) * 1000u;
    return ms == 0 ? minimumMs : ms;
}

Rect centreOver(const Rect& owner, const Rect& dialog, int32_t screenW, int32_t screenH)
{
    auto place = [](int32_t ownerStart, int32_t ownerSize, int32_t size, int32_t screen) {
        // The value is centred first, then pulled back from the far edge, then from 0. The 0 clamp
        // comes last, so a dialog larger than the screen sits at 0. Example: owner at 900, width
        // 400, dialog 200 wide, screen 1024: the centre gives 1000, which is clamped to 824.
        int32_t v = ownerStart + (ownerSize - size) / 2;
        if (v > screen - size) v = screen - size;
        if (v < 0) v = 0;
        return v;
    };
    Rect r = dialog;
    r.left = place(owner.left, owner.width, dialog.width, screenW);
    r.top = place(owner.top, owner.height, dialog.height, screenH);
    return r;
}

std::string stripQuotes(const std::string& path)
{
    // Only a leading quote starts stripping, so a lone trailing quote stays. A path of just one
    // quote becomes empty.
    if (path.empty() || path.front() != '"') return path;
    std::string s = path.substr(1);
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string crlfLines(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // CR LF is consumed as a pair so that it is not doubled. "a\r" and "a\n" both become
        // "a\r\n".
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

std::string trimLineEnds(const std::string& text)
{
    // Strips only CR and LF; spaces and tabs at the ends stay.
    const auto first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of("\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

std::string planCopyText(const std::string& statement, const std::string& outline)
{
    const std::string s = trimLineEnds(crlfLines(statement));
    const std::string o = trimLineEnds(crlfLines(outline));
    if (o.empty()) return s;
    if (s.empty()) return o;
    // For example, statement "SELECT 1\n" and outline "\nScan" give "SELECT 1\r\n\r\nScan".
    return s + "\r\n\r\n" + o;
}

} // namespace qpf
