// Sorted name index, list texts, reselection, and the value-to-text tables
// of the list dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "record/core/list_records.h"
#include "record/core/name_index.h"
#include "record/core/paged_list.h"

namespace {

// A file list of these names, fetched in one reply through the real walk.
PagedList fileList(const std::vector<std::string>& names)
{
    // The entry count sits at header offset 4. Each entry carries its own length in its first four
    // bytes and its NUL-terminated name at offset 25.
    std::vector<uint8_t> reply(kPagedListHeaderSize, 0);
    putLe32(&reply[4], static_cast<uint32_t>(names.size()));
    for (const auto& n : names) {
        std::vector<uint8_t> e(25 + n.size() + 1, 0);
        putLe32(e.data(), static_cast<uint32_t>(e.size()));
        std::memcpy(e.data() + 25, n.data(), n.size());
        reply.insert(reply.end(), e.begin(), e.end());
    }
    PagedList list;
    // The peak count names.size() x 4 + 300 is at least 300, so (300 + 20) x 282 already exceeds
    // the 65116-byte cap and the one request asks for the cap. The callback answers every call
    // with the same reply and status 0.
    const auto r = fetchPagedList(
        *pagedListKind(kRequestFileList), static_cast<uint32_t>(names.size() * 4 + 300), listKey,
        [&](const std::vector<uint8_t>&, uint32_t size, uint8_t* out) -> uint16_t {
            // A list longer than the offered buffer would be cut, so this check flags a bad input
            // instead of a wrong order.
            EXPECT_LE(reply.size(), size) << "test list too long for one reply";
            std::memcpy(out, reply.data(), std::min<size_t>(reply.size(), size));
            return 0;
        },
        list);
    EXPECT_EQ(r.status, 0);
    return list;
}

// Each entry's arrival is its position in the fetched list; order joins them in sorted order with
// commas.
std::string order(const NameIndex& index)
{
    std::string s;
    for (const auto& e : index) s += (s.empty() ? "" : ",") + std::to_string(e.arrival);
    return s;
}

} // namespace

// Names compare without regard to case, a prefix sorts first, and equal names keep their arrival
// order. "x","B","a","b","A" becomes a(2), A(4), B(1), b(3), x(0).
TEST(NameIndex, SortsWithoutCaseKeepingArrivalOfEqualNames)
{
    struct Case {
        std::vector<std::string> names;
        const char* arrivals;
    } cases[] = {
        {{"b", "a", "c"}, "1,0,2"},
        {{"same", "same", "same"}, "0,1,2"},
        {{"ORDERS.DAT", "orders.dat", "Orders.Dat"}, "0,1,2"},
        {{"x", "B", "a", "b", "A"}, "2,4,1,3,0"},
        {{"ab", "a", "AB", "A"}, "1,3,0,2"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const PagedList list = fileList(c.names);
        NameIndex index = sortedNameIndex(list, kFileEntryNameOffset);
        EXPECT_EQ(order(index), c.arrivals) << "stable sort of " << c.names.size() << " names";
        // buildNameIndex gives the index in arrival order, and bubbleNameSort orders it in place
        // as the reference that sortedNameIndex must match.
        NameIndex bubble = buildNameIndex(list, kFileEntryNameOffset);
        bubbleNameSort(bubble);
        EXPECT_EQ(order(bubble), c.arrivals) << "reference bubble sort";
    }
}

TEST(NameIndex, StableSortMatchesBubbleSortOnRandomNames)
{
    // The fixed seed keeps the rounds repeatable. Names of one to four characters drawn from six
    // letters give many duplicates and case variants, which stresses the stability of the sort.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> names;
        for (int i = 0; i < 120; ++i) {
            std::string n;
            for (int k = rng() % 4; k >= 0; --k) n += "aAbB_z"[rng() % 6];
            names.push_back(n);
        }
        const PagedList list = fileList(names);
        NameIndex a = buildNameIndex(list, kFileEntryNameOffset);
        NameIndex b = a;
        stableNameSort(a);
        bubbleNameSort(b);
        EXPECT_EQ(order(a), order(b)) << "round " << round;
    }
}

TEST(NameIndex, InjectedSortIsUsed)
{
    // calls is static so the lambda needs no capture. setNameSort returns the sort it replaces,
    // and that sort is put back before any expectation can fail, so later sorts are unaffected.
    static int calls = 0;
    NameSort previous = setNameSort([](NameIndex& i) {
        ++calls;
        bubbleNameSort(i);
    });
    const PagedList list = fileList({"b", "a"});
    NameIndex index = sortedNameIndex(list, kFileEntryNameOffset);
    setNameSort(previous);
    EXPECT_EQ(calls, 1) << "the injected sort ran";
    EXPECT_EQ(order(index), "1,0");
}

// With cutting on, a name of 255 bytes or more shows as its first 251 bytes plus "....", always
// 255 in all. A 254-byte name stays whole, and so does any name with cutting off. An empty name
// gives empty text.
TEST(NameIndex, ListTextCutsLongNames)
{
    struct Case {
        size_t length;
        bool cut;
        size_t shown;
        bool dots;
    } cases[] = {
        {254, true, 254, false}, {255, true, 255, true}, {256, true, 255, true},
        {600, true, 255, true},  {600, false, 600, false}, {0, true, 0, false},
    };
    for (const Case& c : cases) {
        std::string name;
        for (size_t i = 0; i < c.length; ++i) name += static_cast<char>('a' + i % 26);
        const PagedList list = fileList({name});
        const NameIndex index = sortedNameIndex(list, kFileEntryNameOffset);
        const std::string text = listText(index[0], c.cut);
        EXPECT_EQ(text.size(), c.shown) << "name of " << c.length << " cut " << c.cut;
        if (c.dots) {
            EXPECT_EQ(text.substr(0, 251), name.substr(0, 251)) << "first 251 of " << c.length;
            EXPECT_EQ(text.substr(251), "....") << "dots after " << c.length;
        } else {
            EXPECT_EQ(text, name) << "whole name of " << c.length;
        }
    }
}

// reselectByText returns the first text equal without regard to case ("b" finds "B" at 1). With no
// match or an empty text it falls back to item 0. The optional predicate picks among equal texts.
TEST(NameIndex, ReselectByText)
{
    const std::vector<std::string> texts = {"a", "B", "b", "c"};
    struct Case {
        const char* remembered;
        size_t item;
    } cases[] = {{"b", 1}, {"C", 3}, {"gone", 0}, {"", 0}, {"A", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(reselectByText(texts, c.remembered), c.item) << "remembered " << c.remembered;
    EXPECT_EQ(reselectByText(texts, "b", [](size_t i) { return i == 2; }), 2u)
        << "the extra match picks among equal texts";

    // A long name is remembered by its list text and found again.
    const std::string longName(300, 'q');
    // The 300-character name shows as 251 characters plus dots, so reselection has to use that
    // shown text, not the full name.
    const std::vector<std::string> cut = {"a", std::string(251, 'q') + "....", "z"};
    const PagedList list = fileList({"a", longName, "z"});
    const auto shown = listTexts(sortedNameIndex(list, kFileEntryNameOffset), true);
    EXPECT_EQ(shown, cut);
    EXPECT_EQ(reselectByText(shown, cut[1]), 1u) << "long name found again";
}

// Each table maps a raw value to a text id and gives 0 for a value it lacks. The lock table
// accepts S and M in either case but N only in upper case, and the flag table accepts upper case
// only.
TEST(ListRecords, ValueTables)
{
    struct Case {
        const char* table;
        int got, want;
    } cases[] = {
        {"open 0", openModeTextId(0), 3052},     {"open -1", openModeTextId(-1), 3053},
        {"open -2", openModeTextId(-2), 3055},   {"open -3", openModeTextId(-3), 3087},
        {"open -4", openModeTextId(-4), 3054},   {"open -5", openModeTextId(-5), 0},
        {"open -8", openModeTextId(-8), 3088},   {"open -12", openModeTextId(-12), 3092},
        {"open -16", openModeTextId(-16), 3093}, {"open -20", openModeTextId(-20), 3097},
        {"open 1", openModeTextId(1), 0},        {"lock S", lockTypeTextId('S'), 3070},
        {"lock s", lockTypeTextId('s'), 3070},   {"lock M", lockTypeTextId('M'), 3071},
        {"lock m", lockTypeTextId('m'), 3071},   {"lock N", lockTypeTextId('N'), 3072},
        {"lock n", lockTypeTextId('n'), 0},      {"three 0", threeStateTextId(0), 3310},
        {"three 2", threeStateTextId(2), 3312},  {"three 3", threeStateTextId(3), 0},
        {"code 0", codeTextId(0), 3302},         {"code 19", codeTextId(19), 3301},
        {"code 1019", codeTextId(1019), 3300},   {"code -1", codeTextId(-1), 0},
        {"flag Y", flagTextId('Y'), 3008},       {"flag N", flagTextId('N'), 3009},
        {"flag y", flagTextId('y'), 0},          {"two 0", twoStateTextId(0), 3084},
        {"two 1", twoStateTextId(1), 3085},      {"two 2", twoStateTextId(2), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.table;
    EXPECT_STREQ(kUnknownValueText, "?");
}

// naOrSigned shows only -1 as "NA" and every other value as signed decimal. withoutRdbxPrefix
// strips only an exact lower-case "rdbx:" at the start. Cutting to kGroupCaptionMax leaves 70
// characters.
TEST(ListRecords, TextRules)
{
    EXPECT_EQ(naOrSigned(-1), "NA");
    EXPECT_EQ(naOrSigned(-2), "-2");
    EXPECT_EQ(naOrSigned(2147483647), "2147483647");
    struct Case {
        const char *in, *out;
    } rdbx[] = {{"rdbx:ALICE", "ALICE"}, {"RDBX:ALICE", "RDBX:ALICE"}, {"rdbx", "rdbx"},
                {"rdbx:", ""},           {"xrdbx:A", "xrdbx:A"}};
    for (const Case& c : rdbx) EXPECT_EQ(withoutRdbxPrefix(c.in), c.out) << "name " << c.in;
    EXPECT_EQ(cutText(std::string(100, 'x'), kGroupCaptionMax).size(), 70u);
    EXPECT_EQ(cutText("short", kGroupCaptionMax), "short");
}

TEST(ListRecords, DecodeEntries)
{
    // The file entry is laid out as: length at 0, file id at 4, a 16-bit value at 16, flags at 19,
    // 20 and 22, and the path from 25.
    std::vector<uint8_t> f(25 + 4, 0);
    putLe32(&f[0], static_cast<uint32_t>(f.size()));
    putLe32(&f[4], 77);
    putLe16(&f[16], 65535);
    f[19] = 'Y';
    f[20] = 'N';
    f[22] = 'x';
    std::memcpy(&f[25], "ABC", 3);
    const FileEntry fe = decodeFileEntry(WireReader(f.data(), f.size()));
    EXPECT_EQ(fe.fileId, 77u);
    EXPECT_EQ(fe.value16, 65535);
    EXPECT_EQ(fe.flag19, 'Y');
    EXPECT_EQ(fe.flag20, 'N');
    EXPECT_EQ(fe.flag22, 'x');
    EXPECT_EQ(fe.path, "ABC");

    // The handle entry is laid out as: length at 0, connection at 8, client word at 26, a signed
    // 32-bit value at 32, code at 36, signed open mode at 38, lock type at 39, state at 40, and
    // holder name from 41. 0xFFFFFFFE reads back as -2.
    std::vector<uint8_t> h(41 + 5, 0);
    putLe32(&h[0], static_cast<uint32_t>(h.size()));
    putLe32(&h[8], 5);
    putLe16(&h[26], 4242);
    putLe32(&h[32], 0xFFFFFFFEu);
    putLe16(&h[36], 1019);
    h[38] = static_cast<uint8_t>(-9);
    h[39] = 'm';
    h[40] = 2;
    std::memcpy(&h[41], "rdbx", 4);  // no NUL inside the entry: cut at its end
    // Overwriting the last byte leaves no NUL in the entry, so the name runs to the entry's end
    // and reads "rdbxQ".
    h.back() = 'Q';
    const FileHandleEntry he = decodeFileHandleEntry(WireReader(h.data(), h.size()));
    EXPECT_EQ(he.holder.connection, 5u);
    EXPECT_EQ(he.clientWord, 4242);
    EXPECT_EQ(he.holder.id.shownWord(), 4242) << "the same word through the ClientId";
    EXPECT_EQ(he.value32, -2);
    EXPECT_EQ(he.code, 1019);
    EXPECT_EQ(he.openMode, -9);
    EXPECT_EQ(he.lockType, 'm');
    EXPECT_EQ(he.state, 2);
    EXPECT_EQ(he.holderName, "rdbxQ");

    // The record is all 'z' and has no NUL, so the text spans from offset 54 to the record's end.
    // A 40-byte buffer ends before offset 54, so its text stays empty.
    std::vector<uint8_t> info(kClientInfoRecordSize, 'z');
    putLe16(&info[30], 1);
    const ClientInfo ci = decodeClientInfo(info.data(), info.size());
    EXPECT_EQ(ci.twoState, 1);
    EXPECT_EQ(ci.text, std::string(kClientInfoRecordSize - 54, 'z')) << "cut at the record end";
    const ClientInfo shortInfo = decodeClientInfo(info.data(), 40);
    EXPECT_EQ(shortInfo.text, "") << "nothing read past a short record";
}

// sortedListView fills the sorted index and its list texts in one call. The 260-character name
// arrived second but sorts first, and its text is cut like a file name.
TEST(NameIndex, SortedListViewIsIndexAndTexts)
{
    const PagedList list = fileList({"b", std::string(260, 'a')});
    NameIndex index;
    std::vector<std::string> texts;
    ASSERT_TRUE(sortedListView(list, kFileEntryNameOffset, true, index, texts));
    EXPECT_EQ(order(index), "1,0");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], std::string(251, 'a') + "....") << "cut as a file name";
    EXPECT_EQ(texts[1], "b");
}
