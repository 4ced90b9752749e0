// The sessions dialog's list rules: the values of the two filter lists, the
// display index (which sessions are shown, in which order), and the texts
// compared and shown for rows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sql/core/session_records.h"

namespace sqlsession {

// Row texts of list 3001 are the first 30 characters of a name.
constexpr size_t kRowNameChars = 30;

struct SessionIndexEntry {
    std::string name;
    uint32_t recordIndex = 0;  // position in the engine's list
    uint16_t shown = 0;
};

// The distinct values of the filter lists, in the engine's order, compared
// case-sensitively: the second texts of kind-0 sessions and the first texts
// of kind-1 sessions.
struct FilterValues {
    std::vector<std::string> kind0;
    std::vector<std::string> kind1;
};
FilterValues filterValues(const std::vector<SessionEntry>& sessions);

// The display index: every session, shown ones first, sorted by name
// (upper case, signed 8-bit characters, equal names in the engine's order).
// With the filter off every session is shown; with it on, those of the
// filter kind whose text of that kind equals the value, ignoring case.
std::vector<SessionIndexEntry> buildDisplayIndex(const std::vector<SessionEntry>& sessions,
                                                 bool filterEnabled, uint16_t filterKind,
                                                 const std::string& filterValue);
// Number of shown entries (they come first).
size_t shownCount(const std::vector<SessionIndexEntry>& index);

// The name order: < 0, 0, > 0.
int compareNames(const std::string& a, const std::string& b);
// Equal ignoring the case of ASCII letters.
bool equalNoCase(const std::string& a, const std::string& b);
// A list row: the name cut to 30 characters.
std::string rowText(const std::string& name);
// The first index whose text equals `text` ignoring case, or 0.
size_t findRowNoCase(const std::vector<std::string>& rows, const std::string& text);
// The name for the end-session question: trailing blanks removed, the
// first character never.
std::string trimTrailingBlanks(const std::string& text);

} // namespace sqlsession
