/*
 * Decodes the engine's session list, session detail and cursor detail replies, and builds the keys
 * and display texts the sessions dialog derives from them. Each decoder reads its header fields
 * and then walks length-prefixed entries. Every entry gets its own reader, and the walk stops at
 * the first entry that is too short or runs past the reply. makeCursorKey takes a CursorEntry from
 * decodeSessionDetail, whose blockFits it rechecks.
 */
#include "sql/core/session_records.h"

#include <cstring>

#include "engine/core/wire.h"
#include "shell/core/text_format.h"

namespace sqlsession {

namespace {

// A text of `count` bytes at `offset`, cut at a NUL and at kMaxText.
std::string countedText(const WireReader& r, size_t offset, size_t count)
{
    // Counts above kMaxText are cut, so a count of 5000 keeps at most 1024 bytes.
    return r.text(offset, count < kMaxText ? count : kMaxText);
}

// The bytes of one entry: its own reader over [start, start + length).
WireReader entryAt(const uint8_t* data, size_t start, size_t length)
{
    // Callers check that the range lies inside the reply first. Offsets given to this reader count
    // from the entry's start.
    return WireReader(data + start, length);
}

} // namespace

SessionList decodeSessionList(const uint8_t* data, size_t size)
{
    SessionList list;
    const WireReader all(data, size);
    list.reported = all.u16(0);
    size_t at = kListHeader;
    for (uint16_t i = 0; i < list.reported; ++i) {
        // Each entry opens with its own length, which also advances at to the next entry.
        const size_t length = all.u16(at);
        // A length of 0 would never advance at, and any length under the fixed 54 bytes ends the
        // walk.
        if (length < kSessionEntryFixed || !all.has(at, length)) break;
        const WireReader e = entryAt(data, at, length);
        const size_t l1 = e.u16(52);
        // l1 is the first text's count at 52. The check covers its bytes plus the second text's
        // two-byte count. With l1 = 10, that count sits at 64 and the second text starts at 66.
        if (!e.has(54, l1 + 2)) break;
        const size_t l2 = e.u16(54 + l1);
        if (!e.has(56 + l1, l2)) break;

        SessionEntry s;
        s.id = e.u16(2);
        // The key is the nine raw bytes from offset 2, overlapping the id and the time bytes read
        // just around it.
        std::memcpy(s.key.data(), e.bytes(2, kSessionKeySize), kSessionKeySize);
        for (size_t k = 0; k < 5; ++k) s.time[k] = e.i8(5 + k);
        s.name = e.text(kSessionNameOffset, kSessionNameField);
        s.flagA = e.u16(42);
        s.flagB = e.u16(44);
        s.flagC = e.u16(46);
        s.kind = e.u16(50);
        s.firstText = countedText(e, 54, l1);
        s.secondText = countedText(e, 56 + l1, l2);
        list.entries.push_back(std::move(s));
        at += length;
    }
    return list;
}

SessionDetail decodeSessionDetail(const uint8_t* data, size_t size)
{
    SessionDetail d;
    const WireReader all(data, size);
    d.callGroup = all.u8(2);
    d.callIndex = all.u8(3);
    d.counter = all.u32(4);
    // Network and node are copied only when all 10 bytes from offset 8 are present. Otherwise they
    // stay zero.
    if (all.has(8, 10)) {
        std::memcpy(d.network.data(), all.bytes(8, 4), 4);
        std::memcpy(d.node.data(), all.bytes(12, 6), 6);
    }
    d.state = all.u8(24);
    d.reportedCursors = all.u16(25);
    // Cursor entries follow the 27-byte header, whose last fields are the state at 24 and the
    // count at 25.
    size_t at = kDetailHeader;
    for (uint16_t i = 0; i < d.reportedCursors; ++i) {
        const size_t length = all.u16(at);
        if (length < kCursorEntryFixed || !all.has(at, length)) break;
        const WireReader e = entryAt(data, at, length);
        CursorEntry c;
        c.id = e.u16(4);
        c.name = e.text(8, kCursorNameField);
        c.blockLength = e.u16(kCursorBlockOffset);
        // The block must lie inside its entry and leave room for the 11 key bytes in front of it,
        // so it can be at most 189 bytes.
        c.blockFits = e.has(kCursorBlockOffset, c.blockLength) &&
                      c.blockLength <= kCursorKeySize - 11;
        if (c.blockFits) {
            const uint8_t* b = e.bytes(kCursorBlockOffset, c.blockLength);
            c.block.assign(b, b + c.blockLength);
        }
        d.cursors.push_back(std::move(c));
        at += length;
    }
    return d;
}

CursorDetail decodeCursorDetail(const uint8_t* data, size_t size)
{
    CursorDetail d;
    const WireReader all(data, size);
    d.flag2 = all.u8(2);
    d.flag3 = all.u8(3);
    // The name count sits at 4, and name entries follow from kCursorDetailHeader with the same
    // length-prefixed walk.
    d.reportedNames = all.u16(4);
    size_t at = kCursorDetailHeader;
    for (uint16_t i = 0; i < d.reportedNames; ++i) {
        const size_t length = all.u16(at);
        if (length < kNameEntryFixed || !all.has(at, length)) break;
        const WireReader e = entryAt(data, at, length);
        d.names.push_back(e.text(2, kCursorNameField));
        at += length;
    }
    return d;
}

uint16_t usageSessionPeak(const uint8_t* data, size_t size)
{
    return WireReader(data, size).u16(14);
}

bool makeCursorKey(const SessionKey& session, const CursorEntry& cursor, CursorKey& key)
{
    // Checks the fit again, so an entry built by hand cannot run past the 200-byte key.
    if (!cursor.blockFits || cursor.block.size() != cursor.blockLength ||
        11 + cursor.block.size() > kCursorKeySize)
        return false;
    key.fill(0);
    std::memcpy(key.data(), session.data(), kSessionKeySize);
    // Key layout: the session key in bytes 0 to 8, the cursor id little-endian at 9 and 10, the
    // block from 11, and zeros after.
    putLe16(key.data() + 9, cursor.id);
    if (!cursor.block.empty()) std::memcpy(key.data() + 11, cursor.block.data(), cursor.block.size());
    return true;
}

const char* const sqlApiFunctionNames[kApiNameSlots] = {
    // group 1
    "vmLogin", "vmLogout", "vmNew", "vmFree", "vmMovefld", "vmField", "vmDescribe",
    "vmFetch", "vmCompute", "vmOrder", "vmRestrict", "vmJoin", "vmInsert", "vmUpdate",
    "vmUpdall", "vmRemove", "vmRemall", "vmReset", "vmTrans", "vmStatus", "vmDDCreate",
    "vmStore", "vmRecall", "vmStop", "vmDDFile", "vmDDField", "vmDDIndex", "vmDDModify",
    "vmDDView", "vmDDDrop", "vmDDPath", "vmDDAttr", "vmDD", "vmSecurity", "vmUser",
    "vmAccess", "vmPassword", "vmChar", "vmVersion", "vmConvert", "vmValidate", "vmMask",
    "",
    // group 2
    "VmrLogin", "VmrLogout", "VmrCursor", "VmrCompile", "VmrFormat", "VmrFetch",
    "VmrDescribe", "VmrSubst", "VmrExecute", "VmrFree", "VmrStatus", "VmrStop",
    "VmrVersion", "VmrConvert", "VmrValidate", "VmrMask", "VmrSPUtility", "VmrStart",
    "VmrPrepare", "VmrCallback",
    "",
    // group 3
    "SQLAddDatabaseName", "SQLDropDatabaseName", "SQLGetCountDatabaseNames",
    "SQLGetDatabaseInfo", "SQLGetDatabaseNames", "SQLModifyDatabaseInfo",
    "SQLRenameDatabase", "SQLUnloadDBNames",
    "",
    // group 4
    "DBUGetInfo", "DBUSetInfo", "DBUGetVers",
    "",
};

const char* lastCallName(uint8_t group, uint8_t index)
{
    // First slot and size of each group.
    static const struct {
        int base, size;
    } groups[4] = {{0, 42}, {43, 20}, {64, 8}, {73, 3}};
    if (group < 1 || group > 4) return nullptr;
    // An index equal to the size would land on the empty slot after the group, so it returns
    // nullptr instead.
    if (index >= groups[group - 1].size) return nullptr;
    return sqlApiFunctionNames[groups[group - 1].base + index];
}

std::string sessionTimeText(const std::array<int8_t, 5>& t)
{
    // %2.2d prints at least two digits, so a byte of 5 prints 05 and -3 prints -03.
    return formatText("%2.2d/%2.2d %2.2d:%2.2d:%2.2d", static_cast<int>(t[0]),
                      static_cast<int>(t[1]), static_cast<int>(t[2]), static_cast<int>(t[3]),
                      static_cast<int>(t[4]));
}

std::string networkAddressText(const std::array<uint8_t, 4>& network,
                               const std::array<uint8_t, 6>& node, const AddressTexts& texts)
{
    const std::string hex = formatHexPair(network.data(), node.data());
    auto beginsWith = [&](const std::string& mark) {
        return hex.compare(0, mark.size(), mark) == 0;
    };
    // An IP session shows only node bytes 2 to 5 in decimal: bytes 10, 0, 0 and 7 give ipPrefix,
    // then 10, 0, 0 and 7 joined by ipJoin.
    if (beginsWith(texts.ipMark)) {
        // The digit pairs at 13, 15, 17 and 19: the last four node bytes.
        std::string out = texts.ipPrefix;
        for (int i = 2; i < 6; ++i) {
            if (i > 2) out += texts.ipJoin;
            out += formatText("%u", static_cast<unsigned>(node[i]));
        }
        return out;
    }
    // The IP mark is tested first, so a hex text that begins with both marks shows as an address.
    if (beginsWith(texts.localMark)) return texts.localWord;
    // Any other text shows the whole hex text after hexPrefix.
    return texts.hexPrefix + hex;
}

} // namespace sqlsession
