// Fuzzes the SQL connection manager's list: the walk of a reply with the row
// table built over it, then the fetch with its re-sizing and the ending of
// every connection, against an engine whose chunk answers come from the
// input. Everything must end and never touch bytes outside its buffers.
//
// Input: a run of chunk answers, each [status pick][length, 2 bytes LE][bytes];
// the bytes are what the engine writes into the chunk it was offered (cut to
// the offered capacity). The whole input is also walked as one reply.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/list5300.h"
#include "sql/core/conn_list.h"

namespace {

struct Engine {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    uint16_t answer(uint32_t cap, void* out)
    {
        if (at + 3 > size) return 4083;
        static const uint16_t kStatuses[] = {0, 4107, 4086, 4083, 4050};
        const uint8_t pick = data[at];
        size_t len = static_cast<size_t>(data[at + 1] | (data[at + 2] << 8));
        at += 3;
        if (len > size - at) len = size - at;
        std::memcpy(out, data + at, len < cap ? len : cap);
        // Totals up to 4095 keep the re-sized lists small enough for many
        // runs a second; the formula itself is tested up to 65535.
        if (len >= 2 && cap >= 2) static_cast<uint8_t*>(out)[1] &= 0x0F;
        at += len;
        return kStatuses[pick % 5];
    }
    SqlConnListCall fetch()
    {
        return [this](void* buffer, uint32_t capacity) {
            List5300Call call = [this](uint32_t, const void*, uint32_t cap, void* out) {
                return answer(cap, out);
            };
            return fetchList5300Chunks(call, buffer, capacity);
        };
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SQLConnList walked = walkSqlConnList(data, size);
    const std::vector<uint32_t> rows = buildSqlConnRows(walked.entries);
    if (rows.size() != walked.entries.size()) __builtin_trap();
    if (!rows.empty()) {
        const SQLConnEntry& last = walked.entries[rows.back()];
        if (reselectSqlConnRow(rows, walked.entries, last.name, last.id1, last.id2) >= rows.size())
            __builtin_trap();
    }

    Engine fetchEngine{data, size};
    const SqlConnFetch f = fetchSqlConnList(fetchEngine.fetch());
    if (f.attempts > kSqlConnMaxAttempts) __builtin_trap();

    Engine endEngine{data, size};
    uint32_t ends = 0;
    const SqlEndAll r = endAllSqlConnections(endEngine.fetch(), [&](const SQLDisconnectBlock&) {
        ++ends;
        return static_cast<uint16_t>(0);
    });
    if (r.attempts > kSqlConnMaxAttempts || r.ended != ends) __builtin_trap();
    return 0;
}
