// The SQL engine's session records: the session list (request 8), a
// session's details with its cursor entries (request 3) and a cursor's
// details with its name entries (request 4), the keys that name a session
// and a cursor, and the texts the sessions dialog makes of their fields.
//
// Every walk is bounded by the bytes received: an entry whose length is 0,
// shorter than its fixed fields, or running past the reply, and a text count
// running past its entry, end the walk at the last whole entry; a count
// claiming more entries than the reply holds gives only those that are
// there.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sqlsession {

// Request codes and key sizes.
constexpr uint16_t kRequestUsage = 1;          // DBUGetInfo, 32-byte record
constexpr uint16_t kRequestSessionDetail = 3;  // DBUGetInfo, key SessionKey
constexpr uint16_t kRequestCursorDetail = 4;   // DBUGetInfo, key CursorKey
constexpr uint16_t kRequestSessionList = 8;    // DBUGetInfo, no key
constexpr uint16_t kRequestEndSession = 1;     // DBUSetInfo, key SessionKey
constexpr uint32_t kUsageRecordSize = 32;
constexpr size_t kSessionKeySize = 9;
constexpr size_t kCursorKeySize = 200;

// Fixed parts of the entries: what must fit before the entry is whole.
constexpr size_t kSessionEntryFixed = 54;  // through the first text's count
constexpr size_t kSessionNameOffset = 11;
constexpr size_t kSessionNameField = 31;
constexpr size_t kListHeader = 2;
constexpr size_t kDetailHeader = 27;       // cursor entries start here
constexpr size_t kCursorEntryFixed = 28;   // through the 20-byte name
constexpr size_t kCursorBlockOffset = 6;
constexpr size_t kCursorNameField = 20;
constexpr size_t kCursorDetailHeader = 6;  // name entries start here
constexpr size_t kNameEntryFixed = 2;
// Longest copy of a wire text kept by the dialog.
constexpr size_t kMaxText = 1024;

using SessionKey = std::array<uint8_t, kSessionKeySize>;
using CursorKey = std::array<uint8_t, kCursorKeySize>;

struct SessionEntry {
    uint16_t id = 0;
    SessionKey key{};              // id and the 7-byte time-stamp block
    std::array<int8_t, 5> time{};  // offsets 5-9, display order
    std::string name;              // at most 31 bytes
    uint16_t flagA = 0, flagB = 0, flagC = 0, kind = 0;
    std::string firstText, secondText;
};

// The session list. `reported` is the engine's count N; `entries` the whole
// entries that the reply holds (never more than N).
struct SessionList {
    uint16_t reported = 0;
    std::vector<SessionEntry> entries;
};
SessionList decodeSessionList(const uint8_t* data, size_t size);

struct CursorEntry {
    uint16_t id = 0;
    std::string name;            // the 20-byte field cut at the first NUL
    uint16_t blockLength = 0;    // M: the identifying block from offset 6
    std::vector<uint8_t> block;  // its bytes, when they lie inside the entry
    bool blockFits = false;      // M fits the entry and the cursor key
};

struct SessionDetail {
    uint8_t callGroup = 0, callIndex = 0;
    uint32_t counter = 0;
    std::array<uint8_t, 4> network{};
    std::array<uint8_t, 6> node{};
    uint8_t state = 0;
    uint16_t reportedCursors = 0;  // C as the engine gave it
    std::vector<CursorEntry> cursors;
};
SessionDetail decodeSessionDetail(const uint8_t* data, size_t size);

struct CursorDetail {
    uint8_t flag2 = 0, flag3 = 0;
    uint16_t reportedNames = 0;  // K as the engine gave it
    std::vector<std::string> names;  // at most 20 characters each
};
CursorDetail decodeCursorDetail(const uint8_t* data, size_t size);

// Resource 3 peak of the SQL resource record: sizes the list fetch.
uint16_t usageSessionPeak(const uint8_t* data, size_t size);

// The cursor key: session key, cursor id, the cursor's identifying block,
// zeros to 200 bytes. False (key untouched) when the block does not fit.
bool makeCursorKey(const SessionKey& session, const CursorEntry& cursor, CursorKey& key);

// Name of the last engine call, or nullptr for a group or index outside the
// table (the dialog then shows its unknown-value word).
const char* lastCallName(uint8_t group, uint8_t index);
// The table itself: 77 slots, each group followed by an empty slot.
constexpr int kApiNameSlots = 77;
extern const char* const sqlApiFunctionNames[kApiNameSlots];

// "%2.2d/%2.2d %2.2d:%2.2d:%2.2d" of the five signed bytes.
std::string sessionTimeText(const std::array<int8_t, 5>& time);

// The texts the address rule is made of (resource strings).
struct AddressTexts {
    std::string ipPrefix;   // before the dotted address
    std::string ipMark;     // hex text of an IP address begins with it
    std::string ipJoin;     // between the four numbers
    std::string hexPrefix;  // before a hex address
    std::string localMark;  // hex text of a local session begins with it
    std::string localWord;  // shown for a local session
};
std::string networkAddressText(const std::array<uint8_t, 4>& network,
                               const std::array<uint8_t, 6>& node, const AddressTexts& texts);

} // namespace sqlsession
