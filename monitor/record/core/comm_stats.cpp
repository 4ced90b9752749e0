#include "record/core/comm_stats.h"

#include "engine/core/wire.h"

namespace {

// Where the layouts differ: the two counters sit before the entry count in
// the extended layout.
constexpr size_t kCounterXOffset = 40;
constexpr size_t kCounterYOffset = 44;
constexpr size_t kBaseCountOffset = 40;
constexpr size_t kExtendedCountOffset = 48;

CommGauge gaugeAt(const WireReader& r, size_t offset)
{
    return {r.u32(offset), r.u32(offset + 4), r.u32(offset + 8)};
}

} // namespace

bool commStatsExtended(uint16_t major, uint16_t minor)
{
    return major > 7 || (major == 7 && minor >= 90);
}

CommStatsRecord decodeCommStats(const void* data, size_t size, bool extended)
{
    const WireReader r(data, size);
    CommStatsRecord rec{};
    rec.total = r.u32(0);
    rec.gauge1 = gaugeAt(r, 16);
    rec.gauge2 = gaugeAt(r, 28);
    if (extended) {
        rec.counterX = r.u32(kCounterXOffset);
        rec.counterY = r.u32(kCounterYOffset);
    }
    const size_t countAt = extended ? kExtendedCountOffset : kBaseCountOffset;
    const size_t entriesAt = countAt + 4;
    rec.reportedCount = r.u32(countAt);

    // Never more entries than the slots, the engine's count, or whole
    // entries inside the reply.
    uint32_t n = rec.reportedCount < kProtocolSlots ? rec.reportedCount : kProtocolSlots;
    while (n > 0 && !r.has(entriesAt + (n - 1) * kProtocolEntrySize, kProtocolEntrySize)) --n;
    rec.entryCount = n;
    for (uint32_t i = 0; i < n; ++i) {
        const size_t at = entriesAt + i * kProtocolEntrySize;
        rec.entries[i] = {r.u32(at), r.u32(at + 4), r.u32(at + 8), r.u32(at + 12)};
    }
    return rec;
}

ProtocolGroup protocolGroup(uint32_t type)
{
    switch (type) {
    case 1:
    case 2:
    case 5:
    case 6:
        return ProtocolGroup::A;
    case 4:
    case 8:
    case 9:
        return ProtocolGroup::B;
    case 12:
        return ProtocolGroup::C;
    default:
        return ProtocolGroup::Other;
    }
}

CommStatsView CommStatsTracker::update(const CommStatsRecord& record, bool showProtocols)
{
    CommStatsView v{};
    v.gauge1 = record.gauge1;
    v.gauge2 = record.gauge2;

    total_.current = record.total;
    counterX_.current = record.counterX;
    counterY_.current = record.counterY;

    for (uint16_t& use : rowUse_) use = 0;
    extraShown_ = 0;
    if (showProtocols)
        for (uint32_t i = 0; i < record.entryCount && i < kProtocolSlots; ++i)
            showEntry(record.entries[i], v);

    if (first_) {
        total_.baseline = total_.current;
        counterX_.baseline = counterX_.current;
        counterY_.baseline = counterY_.current;
        first_ = 0;
    }
    v.total = total_.current;
    v.totalChange = total_.change();
    v.counterX = counterX_.current;
    v.counterXChange = counterX_.change();
    v.counterY = counterY_.current;
    v.counterYChange = counterY_.change();
    return v;
}

void CommStatsTracker::showEntry(const ProtocolEntry& e, CommStatsView& v)
{
    const ProtocolGroup g = protocolGroup(e.type);
    if (g == ProtocolGroup::Other) {
        // The entry owns the extra row by its name only: figures of an
        // earlier overflow would otherwise stand under the wrong name.
        v.extra = CommRowView{};
        v.extraLabelled = true;
        v.extraGroup = g;
        extraShown_ = 0;
        return;
    }
    const int k = static_cast<int>(g);
    if (rowUse_[k] == 0) {
        Pair& row = rows_[k];
        row.take(e.count, first_ != 0);
        v.rows[k] = {true, row.current, row.change(), e.figure8, e.figure12};
        ++rowUse_[k];
        return;
    }
    // The group's row is taken in this refresh: the entry overflows into the
    // extra row; the last overflow owns it.
    extra_.take(e.count, first_ != 0);
    v.extra = {true, extra_.current, extra_.change(), e.figure8, e.figure12};
    v.extraLabelled = true;
    v.extraGroup = g;
    ++rowUse_[k];
    extraShown_ = 1;
}

void CommStatsTracker::reset()
{
    for (Pair* p : {&total_, &counterX_, &counterY_, &rows_[0], &rows_[1], &rows_[2], &extra_})
        p->baseline = p->current;
}
