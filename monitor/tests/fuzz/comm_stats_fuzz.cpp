// Fuzzes the communications statistics walk and its baselines. Input: one
// flag byte (bit 0 extended layout, bit 1 protocol rows shown, bit 2 reset
// after each refresh), then the replies of successive refreshes, each at
// most one record long; the last may be short. The walk must never read
// outside a reply, nor name more entries than the reply holds whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "record/core/comm_stats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool extended = (data[0] & 1) != 0;
    const bool showProtocols = (data[0] & 2) != 0;
    const bool resetEach = (data[0] & 4) != 0;
    const size_t recordSize = commStatsSize(extended);
    const size_t entriesAt = extended ? 52 : 44;

    CommStatsTracker tracker;
    size_t at = 1;
    do {
        const size_t n = size - at < recordSize ? size - at : recordSize;
        // An exact-size copy, so that a read past the reply is caught.
        std::vector<uint8_t> reply(data + at, data + at + n);
        const CommStatsRecord rec = decodeCommStats(reply.data(), reply.size(), extended);
        if (rec.entryCount > 3) __builtin_trap();
        if (rec.entryCount > rec.reportedCount) __builtin_trap();
        if (rec.entryCount && entriesAt + rec.entryCount * kProtocolEntrySize > n) __builtin_trap();
        const CommStatsView v = tracker.update(rec, showProtocols);
        if (v.extra.shown && !v.extraLabelled) __builtin_trap();
        if (!showProtocols && (v.extraLabelled || v.rows[0].shown)) __builtin_trap();
        if (resetEach) tracker.reset();
        at += n;
    } while (at < size);
    return 0;
}
