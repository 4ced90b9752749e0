/*
 * Supplies the sessions dialog's filter values, display index and name comparisons.
 * buildDisplayIndex marks each session shown or hidden by the filter. It then stable-sorts the
 * shown entries first, ordered by compareNames. shownCount relies on that order, counting only the
 * leading shown entries. Case folding touches ASCII letters alone, so other bytes compare as they
 * are.
 */
#include "sql/core/session_index.h"

#include <algorithm>

namespace sqlsession {

namespace {

// Upper case of ASCII letters only, whatever the locale.
int upperSigned(char c)
{
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The signed 8-bit cast makes bytes above 127 negative, so 0xE9 becomes -23 and sorts before
    // every ASCII character.
    return static_cast<int>(static_cast<int8_t>(c));
}

void addDistinct(std::vector<std::string>& values, const std::string& text)
{
    // Exact, case-sensitive search, so the first occurrence fixes each value's position.
    if (std::find(values.begin(), values.end(), text) == values.end()) values.push_back(text);
}

} // namespace

FilterValues filterValues(const std::vector<SessionEntry>& sessions)
{
    FilterValues v;
    for (const SessionEntry& s : sessions) {
        // Kind 0 contributes its second text and kind 1 its first. Other kinds add nothing.
        if (s.kind == 0) addDistinct(v.kind0, s.secondText);
        else if (s.kind == 1) addDistinct(v.kind1, s.firstText);
    }
    return v;
}

int compareNames(const std::string& a, const std::string& b)
{
    // Character by character as in a NUL-terminated text: the end reads as
    // 0, so a character above 127 sorts before the end of a shorter name.
    const size_t n = std::max(a.size(), b.size());
    // Runs one past the longer length so the end of the shorter name compares as 0. The loop
    // returns once both sides reach 0 together.
    for (size_t i = 0; i <= n; ++i) {
        const int ca = i < a.size() ? upperSigned(a[i]) : 0;
        const int cb = i < b.size() ? upperSigned(b[i]) : 0;
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    return 0;
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upperSigned(a[i]) != upperSigned(b[i])) return false;
    return true;
}

std::vector<SessionIndexEntry> buildDisplayIndex(const std::vector<SessionEntry>& sessions,
                                                 bool filterEnabled, uint16_t filterKind,
                                                 const std::string& filterValue)
{
    std::vector<SessionIndexEntry> index;
    index.reserve(sessions.size());
    for (size_t i = 0; i < sessions.size(); ++i) {
        const SessionEntry& s = sessions[i];
        SessionIndexEntry e;
        e.name = s.name;
        e.recordIndex = static_cast<uint32_t>(i);
        if (!filterEnabled) {
            e.shown = 1;
        } else if (s.kind == filterKind && (filterKind == 0 || filterKind == 1)) {
            const std::string& text = filterKind == 0 ? s.secondText : s.firstText;
            e.shown = equalNoCase(text, filterValue) ? 1 : 0;
        }
        index.push_back(std::move(e));
    }
    std::stable_sort(index.begin(), index.end(),
                     [](const SessionIndexEntry& a, const SessionIndexEntry& b) {
                         if (a.shown != b.shown) return a.shown > b.shown;
                         // Hidden entries compare equal, so they keep the engine's order behind
                         // the shown ones.
                         if (!a.shown) return false;
                         return compareNames(a.name, b.name) < 0;
                     });
    return index;
}

size_t shownCount(const std::vector<SessionIndexEntry>& index)
{
    size_t n = 0;
    while (n < index.size() && index[n].shown) ++n;
    return n;
}

std::string rowText(const std::string& name) { return name.substr(0, kRowNameChars); }

size_t findRowNoCase(const std::vector<std::string>& rows, const std::string& text)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (equalNoCase(rows[i], text)) return i;
    // Returns 0 both for no match and for a match in the first row.
    return 0;
}

std::string trimTrailingBlanks(const std::string& text)
{
    // The loop stops at length 1, so a text of blanks only keeps one blank, and an empty text
    // stays empty.
    size_t end = text.size();
    while (end > 1 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

} // namespace sqlsession
