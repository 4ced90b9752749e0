// Fuzzes the walk of a session's details (request 3) with its cursor
// entries, the cursor keys made from them, the last-call name and the
// network address. Nothing may read outside the reply or write outside the
// 200-byte key.
#include <cstddef>
#include <cstdint>

#include "sql/core/session_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace sqlsession;
    const SessionDetail d = decodeSessionDetail(data, size);
    if (d.cursors.size() > d.reportedCursors) __builtin_trap();
    SessionKey session{};
    for (const CursorEntry& c : d.cursors) {
        if (c.name.size() > kCursorNameField) __builtin_trap();
        CursorKey key;
        if (makeCursorKey(session, c, key) && 11u + c.blockLength > kCursorKeySize) __builtin_trap();
    }
    lastCallName(d.callGroup, d.callIndex);
    const AddressTexts texts = {"IP ", "00000000 0000", ".", "IPX ", "FFFFFFFF", "Local"};
    networkAddressText(d.network, d.node, texts);
    return 0;
}
