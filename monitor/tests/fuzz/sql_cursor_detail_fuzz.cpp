// Fuzzes the walk of a cursor's details (request 4) with its name entries.
// Nothing may read outside the reply; every name stays within 20 characters.
#include <cstddef>
#include <cstdint>

#include "sql/core/session_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sqlsession;
    const CursorDetail d = decodeCursorDetail(data, size);
    if (d.names.size() > d.reportedNames) __builtin_trap();
    for (const std::string& n : d.names)
        if (n.size() > kCursorNameField) __builtin_trap();
    return 0;
}
