// The active users' entries: a client and a client's handle decoded from
// their wire bytes (also cut short), and the reselection after a refill.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "record/core/client_records.h"

namespace {

// Builds one client entry of 68 fixed bytes plus the name and a zero byte. The 32-bit length at 0
// is the entry's own size, so "rdbx:SHOP" gives 78. The 16 id bytes at 4 run idByte to idByte+15,
// the connection sits at 20 and the six figures 100 to 105 sit at 28 to 48. All-ones patterns go
// at 52 and 60, code 1019 at 64 and the name at 68.
std::vector<uint8_t> clientBytes(const std::string& name, uint32_t connection, uint8_t idByte)
{
    // The extra byte, left zero, ends the name, so the decoder finds its end inside the entry.
    std::vector<uint8_t> e(68 + name.size() + 1, 0);
    putLe32(e.data(), static_cast<uint32_t>(e.size()));
    // Consecutive bytes make the last word known: with idByte 0x10, bytes 18 and 19 are 0x1E and
    // 0x1F, read little-endian as 0x1F1E.
    for (int i = 0; i < 16; ++i) e[4 + i] = static_cast<uint8_t>(idByte + i);
    putLe32(e.data() + 20, connection);
    for (int i = 0; i < 6; ++i) putLe32(e.data() + 28 + 4 * i, 100u + i);
    // 0xFFFFFFFE is expected back as -2, so the field at 52 must be decoded as signed.
    putLe32(e.data() + 52, 0xFFFFFFFEu);
    putLe32(e.data() + 60, 0xFFFFFFFFu);
    putLe16(e.data() + 64, 1019);
    std::memcpy(e.data() + 68, name.data(), name.size());
    return e;
}

} // namespace

TEST(ClientRecords, ClientEntryFields)
{
    const std::vector<uint8_t> b = clientBytes("rdbx:SHOP", 7, 0x10);
    const ClientEntry c = decodeClientEntry(WireReader(b.data(), b.size()));
    EXPECT_EQ(c.key.connection, 7u) << "connection at 20";
    EXPECT_EQ(c.key.id.bytes[0], 0x10) << "ClientId at 4";
    EXPECT_EQ(c.key.id.shownWord(), 0x1F1E) << "its last word, at 18";
    const uint32_t figures[6] = {c.value28, c.value32, c.value36, c.value40, c.value44, c.value48};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(figures[i], 100u + i) << "figure at " << 28 + 4 * i;
    EXPECT_EQ(c.value52, -2) << "signed at 52";
    EXPECT_EQ(c.value60, -1) << "NA at 60";
    EXPECT_EQ(c.code64, 1019) << "code at 64";
    EXPECT_EQ(c.name, "rdbx:SHOP") << "name at 68";

    // A name without its NUL ends with the entry; fields past the end read 0.
    std::vector<uint8_t> cut(b.begin(), b.end() - 3);
    // Dropping 3 bytes removes the zero and the last two name characters: the 75 bytes leave 7
    // name bytes from 68, "rdbx:SH".
    EXPECT_EQ(decodeClientEntry(WireReader(cut.data(), cut.size())).name, "rdbx:SH");
    // At 30 bytes the entry ends two bytes into the figure at 28, so the decoder must give 0
    // rather than a partial value, and an empty name.
    std::vector<uint8_t> shortEntry(b.begin(), b.begin() + 30);
    const ClientEntry s = decodeClientEntry(WireReader(shortEntry.data(), shortEntry.size()));
    EXPECT_EQ(s.value28, 0u) << "cut inside the figure";
    EXPECT_EQ(s.name, "") << "no name";
}

TEST(ClientRecords, HandleEntryFields)
{
    // A handle entry has its code at 8, a signed open-mode byte at 10, a lock type at 11, a state
    // at 12 and the path from 13. The 18 path characters leave two zero bytes after them.
    std::vector<uint8_t> h(13 + 20, 0);
    putLe16(h.data() + 8, 19);
    h[10] = 0xFB;  // -5
    h[11] = 'n';
    h[12] = 2;
    std::memcpy(h.data() + 13, "D:\\DATA\\ORDERS.DAT", 18);
    const ClientHandleEntry e = decodeClientHandleEntry(WireReader(h.data(), h.size()));
    EXPECT_EQ(e.code, 19);
    EXPECT_EQ(e.openMode, -5);
    EXPECT_EQ(e.lockType, 'n');
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.path, "D:\\DATA\\ORDERS.DAT");
}

TEST(ClientRecords, Reselection)
{
    // The two names share their first 99 characters, so only a comparison past that length tells
    // them apart.
    const std::string longA = std::string(99, 'x') + "-alpha";
    const std::string longB = std::string(99, 'x') + "-beta";
    const struct {
        std::string text;
        uint32_t connection;
        uint8_t id;
    } items[] = {{"SHOP", 2, 1}, {"SHOP", 3, 1}, {"shop", 5, 2}, {longA, 7, 3}, {longB, 8, 4}};
    std::vector<std::string> texts;
    for (const auto& i : items) texts.push_back(i.text);
    // Entries carry only their key, as the reselection cases need nothing else from them.
    auto entryOf = [&](size_t i) {
        ClientEntry e;
        e.key.connection = items[i].connection;
        e.key.id.bytes[0] = items[i].id;
        return e;
    };
    auto key = [](uint32_t connection, uint8_t id) {
        ClientKey k;
        k.connection = connection;
        k.id.bytes[0] = id;
        return k;
    };
    struct Case {
        const char* what;
        std::string text;
        ClientKey remembered;
        size_t want;
    };
    const Case cases[] = {
        {"second connection of a name", "shop", key(3, 1), 1},
        {"same name, other ClientId", "SHOP", key(5, 2), 2},
        {"connection matches, ClientId not", "SHOP", key(3, 9), 0},
        {"long name past 99 characters", longB, key(8, 4), 4},
        {"long name, other key", longA, key(8, 4), 0},
        {"gone", "OLD", key(1, 1), 0},
        {"nothing remembered", "", key(3, 1), 0},
    };
    // reselectClient returns the index whose text matches without regard to case and whose
    // connection and ClientId both match the remembered key. Any other case gives 0. For example,
    // "shop" with key (3,1) picks item 1, "SHOP", not item 2, "shop", whose key is (5,2).
    for (const Case& c : cases)
        EXPECT_EQ(reselectClient(texts, entryOf, c.text, c.remembered), c.want) << c.what;
}
