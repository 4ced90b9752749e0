// Communications statistics of either engine half: the record the engine
// fills (92-byte base or 100-byte extended layout), its protocol entries, and
// the values and changes since a resettable baseline that the dialog shows.
#pragma once
#include <cstddef>
#include <cstdint>

// Who is asked: the SQL side (target 4, request 1) or the record side
// (target commEngineId, request 9).
enum class CommStatsMode : int { Sql = 1, Record = 2 };

constexpr uint16_t kCommStatsSqlTarget = 4;
constexpr uint16_t kRequestCommStatsSql = 1;
constexpr uint16_t kRequestCommStatsRecord = 9;

constexpr uint32_t kCommStatsBaseSize = 92;
constexpr uint32_t kCommStatsExtendedSize = 100;
constexpr uint32_t kProtocolEntrySize = 16;
constexpr int kProtocolSlots = 3;

// Communications component 7.90 or later sends the extended layout.
bool commStatsExtended(uint16_t major, uint16_t minor);
inline uint32_t commStatsSize(bool extended)
{
    return extended ? kCommStatsExtendedSize : kCommStatsBaseSize;
}
// The engine's selector for a mode: target 4 for the SQL side, the record
// side's communications component otherwise.
inline uint16_t commStatsTarget(CommStatsMode mode, uint16_t commEngineId)
{
    return mode == CommStatsMode::Sql ? kCommStatsSqlTarget : commEngineId;
}
inline uint16_t commStatsRequest(CommStatsMode mode)
{
    return mode == CommStatsMode::Sql ? kRequestCommStatsSql : kRequestCommStatsRecord;
}

struct ProtocolEntry {
    uint32_t type;
    uint32_t count;     // cumulative, shown with its change
    uint32_t figure8;   // shown as it comes
    uint32_t figure12;  // shown as it comes
};

struct CommGauge {
    uint32_t current, peak, maximum;
};

struct CommStatsRecord {
    uint32_t total;
    CommGauge gauge1, gauge2;
    uint32_t counterX, counterY;  // 0 in the base layout
    uint32_t reportedCount;       // as the engine says
    // Entries to show: the reported count, at most the three slots, and
    // only entries that lie whole inside the reply.
    uint32_t entryCount;
    ProtocolEntry entries[kProtocolSlots];
};

// Decodes `size` bytes of a reply in the given layout. Fields beyond the
// reply read as 0; a reported count larger than what the reply holds ends
// at the last whole entry.
CommStatsRecord decodeCommStats(const void* data, size_t size, bool extended);

// The dialog row a protocol type fills.
enum class ProtocolGroup : int { A, B, C, Other };
ProtocolGroup protocolGroup(uint32_t type);

// One row as shown: value, its change, and the two plain figures.
struct CommRowView {
    bool shown;
    uint32_t value, change, figure8, figure12;
};

struct CommStatsView {
    uint32_t total, totalChange;
    uint32_t counterX, counterXChange;
    uint32_t counterY, counterYChange;
    CommGauge gauge1, gauge2;
    CommRowView rows[3];  // A, B, C
    CommRowView extra;    // shown: its four figures are filled
    // Whose name the extra row's labels carry; false: the labels stay empty.
    bool extraLabelled;
    ProtocolGroup extraGroup;
};

// The cumulative figures and their baselines across refreshes. The first
// update takes the baselines from its own figures, so every change starts
// at 0; a row first reported later starts from baseline 0. Changes are
// unsigned 32-bit differences: a figure below its baseline wraps.
class CommStatsTracker {
public:
    // One refresh. showProtocols: the side's extended statistics flag; when
    // clear no entry is shown.
    CommStatsView update(const CommStatsRecord& record, bool showProtocols);
    // Every baseline takes its current value.
    void reset();
    // Whether the last update filled the extra row's figures.
    bool extraRowShown() const { return extraShown_ != 0; }
    bool firstRefresh() const { return first_ != 0; }

private:
    struct Pair {
        uint32_t current = 0, baseline = 0;
        uint32_t change() const { return current - baseline; }
        void take(uint32_t v, bool first)
        {
            current = v;
            if (first) baseline = v;
        }
    };
    void showEntry(const ProtocolEntry& e, CommStatsView& v);

    Pair total_, counterX_, counterY_;
    Pair rows_[3];
    Pair extra_;
    uint16_t rowUse_[3] = {};
    uint16_t extraShown_ = 0;
    uint8_t first_ = 1;
};
