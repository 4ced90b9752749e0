/*
 * Turns dialog labels and row texts into clipboard lines. Labels lose their mnemonic ampersands,
 * outer blanks and one trailing colon, and every part loses its tabs and line breaks.
 * buildCopyText joins the fields, one line each.
 */
#include "shell/core/copy_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimBlanks(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

} // namespace

std::string cleanCopyLabel(const std::string& label)
{
    std::string out;
    out.reserve(label.size());
    for (size_t i = 0; i < label.size(); ++i) {
        // A lone "&" is dropped and "&&" keeps one "&", so "Open &&&files:" gives "Open &files:".
        if (label[i] != '&') {
            out += label[i];
        } else if (i + 1 < label.size() && label[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    // Blanks are trimmed both before and after the colon is removed, so "Name :" becomes "Name".
    out = trimBlanks(out);
    if (!out.empty() && out.back() == ':') out.pop_back();
    return trimBlanks(out);
}

std::string flattenCopyValue(const std::string& value)
{
    std::string out = value;
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string buildCopyText(const std::vector<CopyField>& fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += "\r\n";
        out += flattenCopyValue(cleanCopyLabel(fields[i].label));
        out += '\t';
        out += flattenCopyValue(fields[i].value);
    }
    return out;
}
