// Fuzzes the walk of the SQL session list (request 8) and the list rules
// over what it gives: filter values, the display index, row texts. Nothing
// may read outside the reply.
#include <cstddef>
#include <cstdint>

#include "sql/core/session_index.h"
#include "sql/core/session_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sqlsession;
    const SessionList list = decodeSessionList(data, size);
    if (list.entries.size() > list.reported) __builtin_trap();
    const FilterValues values = filterValues(list.entries);
    const std::string value = values.kind0.empty() ? std::string() : values.kind0[0];
    for (bool on : {false, true}) {
        const auto index = buildDisplayIndex(list.entries, on, 0, value);
        if (index.size() != list.entries.size()) __builtin_trap();
        const size_t shown = shownCount(index);
        for (size_t i = 0; i < shown; ++i) {
            if (rowText(index[i].name).size() > kRowNameChars) __builtin_trap();
            if (index[i].recordIndex >= list.entries.size()) __builtin_trap();
        }
    }
    for (const SessionEntry& e : list.entries) {
        if (e.name.size() > kSessionNameField || e.firstText.size() > kMaxText ||
            e.secondText.size() > kMaxText)
            __builtin_trap();
        sessionTimeText(e.time);
        trimTrailingBlanks(e.name);
    }
    return 0;
}
