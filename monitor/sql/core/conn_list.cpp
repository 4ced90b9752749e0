/*
 * Decodes, fetches and orders the SQL connection manager's list of connections. fetchOnce makes
 * one call into a fresh zeroed buffer, and walkSqlConnList turns a buffer into header counts plus
 * whole 480-byte entries. fetchSqlConnList and endAllSqlConnections both loop over fetchOnce,
 * re-sizing after a buffer-too-small or more-follows status for at most kSqlConnMaxAttempts
 * fetches. The disconnect-all loop then sends one disconnect block per listed entry. The row
 * helpers sort and match names with an ASCII-only case fold.
 */
#include "sql/core/conn_list.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/core/statuses.h"
#include "engine/core/wire.h"
#include "resources/vigilkit_ids.h"

namespace {

// The fields lie back to back: five texts covering bytes 0 to 460, then the state, two bytes
// unread, the two signed numbers, and the identifier halves ending at 480.
SQLConnEntry decodeEntry(const WireReader& e)
{
    SQLConnEntry c;
    c.text0 = e.text(0, 65);
    c.text65 = e.text(65, 33);
    c.text98 = e.text(98, 256);
    c.text354 = e.text(354, 41);
    c.name = e.text(395, 65);
    c.state = e.u16(460);
    c.number464 = e.i32(464);
    c.number468 = e.i32(468);
    c.id1 = e.u32(472);
    c.id2 = e.u32(476);
    return c;
}

// Only A to Z are folded, so bytes above 127 compare by their unsigned value whatever the locale.
int lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// One fetch into a fresh buffer of `length` bytes; 4034 with *noMemory set
// when it cannot be had (the engine may answer 4034 itself). The entries are
// decoded only from a whole list; otherwise only the header's total is read,
// for the next length.
uint16_t fetchOnce(const SqlConnListCall& call, uint32_t length, SQLConnList* list,
                   bool* noMemory = nullptr)
{
    // The trailing () zero-fills the buffer, so a header the engine never wrote reads as a total
    // of 0. With nothrow, a failed allocation gives null instead of throwing.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[length]());
    if (!buffer) {
        if (noMemory) *noMemory = true;
        return status::kOutOfMemory;
    }
    const uint16_t st = call(buffer.get(), length);
    if (st == status::kOk) {
        *list = walkSqlConnList(buffer.get(), length);
    } else {
        *list = SQLConnList();
        // On failure only the total is kept, for sizing the next attempt after more-follows. The
        // entries stay empty.
        list->total = WireReader(buffer.get(), length).u16(0);
    }
    return st;
}

} // namespace

SQLConnList walkSqlConnList(const void* data, size_t size)
{
    SQLConnList list;
    const WireReader r(data, size);
    list.total = r.u16(0);
    list.claimed = r.u16(2);
    // Counts the whole entries the bytes hold: 964 bytes give (964 - 4) / 480 = 2. A buffer
    // shorter than the header holds none.
    size_t held = size >= kSqlConnHeaderSize ? (size - kSqlConnHeaderSize) / kSqlConnEntrySize : 0;
    // The header's claim is clipped to what the bytes hold, so a claim of 5 in 964 bytes still
    // yields 2 entries.
    const size_t n = std::min<size_t>(list.claimed, held);
    list.entries.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* entry =
            r.bytes(kSqlConnHeaderSize + i * kSqlConnEntrySize, kSqlConnEntrySize);
        if (!entry) break;
        list.entries.push_back(decodeEntry(WireReader(entry, kSqlConnEntrySize)));
    }
    return list;
}

SQLDisconnectBlock makeSqlDisconnectBlock(uint32_t id1, uint32_t id2)
{
    SQLDisconnectBlock b = {};
    // The count of 1 is little-endian at offset 0. Bytes 2 to 7 stay zero from the initialiser,
    // then id1 goes at 8 and id2 at 12.
    putLe16(b.bytes, 1);
    putLe32(b.bytes + 8, id1);
    putLe32(b.bytes + 12, id2);
    return b;
}

uint32_t sqlConnLengthForTotal(uint16_t total)
{
    const uint32_t t = total;
    // For a total of 200: 200 + 20 = 220 entries, 220 x 480 = 105600, plus 484 gives 106084. Even
    // a total of 65535 gives 34602724, which fits in 32 bits.
    return (t + t / 10) * kSqlConnEntrySize + kSqlConnHeaderSize + kSqlConnEntrySize;
}

SqlConnFetch fetchSqlConnList(const SqlConnListCall& call)
{
    SqlConnFetch f;
    f.length = kSqlConnFirstLength;
    for (;;) {
        ++f.attempts;
        // The flag lets the caller tell a local allocation failure from an out-of-memory status
        // that the engine returns itself.
        f.status = fetchOnce(call, f.length, &f.list, &f.outOfMemory);
        if (f.status == status::kOk) return f;
        // Any other status ends the loop at once. Too-small retries from the first length, and
        // more-follows sizes from the reported total.
        if (f.status != status::kBufferTooSmall && f.status != status::kMoreFollows) break;
        if (f.attempts >= kSqlConnMaxAttempts) break;
        f.length = f.status == status::kMoreFollows ? sqlConnLengthForTotal(f.list.total)
                                                    : kSqlConnFirstLength;
    }
    // Drops whatever the last failed attempt left, so a list is returned only with status 0.
    f.list = SQLConnList();
    return f;
}

SqlEndAll endAllSqlConnections(const SqlConnListCall& fetch, const SqlConnEndCall& end)
{
    SqlEndAll r;
    uint32_t length = kSqlConnEndAllFirstLength;
    for (;;) {
        ++r.attempts;
        SQLConnList list;
        // No out-of-memory flag is passed here, so fetchStatus alone reports a failed allocation.
        r.fetchStatus = fetchOnce(fetch, length, &list);
        if (r.fetchStatus == status::kOk) {
            for (const SQLConnEntry& e : list.entries) {
                // A failed ending does not stop the loop. endStatus keeps only the last status,
                // and ended counts blocks sent.
                r.endStatus = end(makeSqlDisconnectBlock(e.id1, e.id2));
                ++r.ended;
            }
            return r;
        }
        if (r.fetchStatus != status::kBufferTooSmall && r.fetchStatus != status::kMoreFollows)
            return r;
        if (r.attempts >= kSqlConnMaxAttempts) return r;
        // After too-small the next length is kSqlConnFirstLength, not the 48484 this loop began
        // with.
        length = r.fetchStatus == status::kMoreFollows ? sqlConnLengthForTotal(list.total)
                                                       : kSqlConnFirstLength;
    }
}

std::vector<uint32_t> buildSqlConnRows(const std::vector<SQLConnEntry>& entries)
{
    std::vector<uint32_t> rows(entries.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint32_t>(i);
    // Rows hold entry indexes, so the entries never move. stable_sort keeps names that are equal
    // apart from case in the engine's order.
    std::stable_sort(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) {
        return compareConnNames(entries[a].name, entries[b].name) < 0;
    });
    return rows;
}

size_t reselectSqlConnRow(const std::vector<uint32_t>& rows,
                          const std::vector<SQLConnEntry>& entries, const std::string& text,
                          uint32_t id1, uint32_t id2)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const SQLConnEntry& e = entries[rows[i]];
        // Returns 0 both for a match in the first row and for no match, including an empty table.
        if (e.id1 == id1 && e.id2 == id2 && compareConnNames(e.name, text) == 0) return i;
    }
    return 0;
}

int sqlConnStateString(uint16_t state)
{
    switch (state) {
    case 0: return IDS_CM_STATE_0;
    case 1: return IDS_CM_STATE_1;
    default: return IDS_CM_STATE_OTHER;
    }
}

std::string trimConnName(const std::string& text)
{
    const size_t last = text.find_last_not_of(' ');
    // An all-space text keeps its first space, and an empty text gives an empty string.
    if (last == std::string::npos) return text.substr(0, 1);
    return text.substr(0, last + 1);
}

int compareConnNames(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = lowerAscii(static_cast<unsigned char>(a[i])) -
                      lowerAscii(static_cast<unsigned char>(b[i]));
        if (d) return d;
    }
    // When one name is a prefix of the other, the shorter sorts first: "ab" before "AbC".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
