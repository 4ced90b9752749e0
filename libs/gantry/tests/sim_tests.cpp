// Tests of the simulated engine's core: every request against the scenario
// files, the paging and grow-and-retry protocols, failure injection, the
// call log, the demo clock, and odd input from a caller.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "builtin_scenario.h"
#include "records.h"
#include "simulator.h"

using namespace gantry::sim;
using json = nlohmann::json;

namespace {

std::string scenarioPath(const std::string& name)
{
    // Joins the directory macro supplied at build time with the file name; nothing here checks
    // that the file exists, so a missing file shows up only when a load reports it.
    return std::string(GANTRY_SCENARIO_DIR) + "/" + name;
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes exactly as stored, which the comparison with the compiled-in
    // scenario text depends on; a file that cannot be opened yields an empty string instead of
    // throwing.
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

json scenarioJson(const std::string& name)
{
    // Returns the file as editable JSON so a test can change single fields and reload it through
    // loadJson; json::parse throws on bad text, which fails the test.
    return json::parse(readFile(scenarioPath(name)));
}

void load(Simulator& s, const std::string& name)
{
    // ASSERT_EQ inside a void helper returns only from the helper, not from the calling test, so
    // after a failed load the caller goes on running against whatever scenario the simulator still
    // holds.
    ASSERT_EQ(s.loadScenarioFile(scenarioPath(name)), 0) << s.lastError();
}

void loadJson(Simulator& s, const json& j)
{
    // dump() turns the edited JSON back into text, so a test's changes reach the parser exactly as
    // a scenario file would.
    ASSERT_EQ(s.loadScenarioText(j.dump()), 0) << s.lastError();
}

// A reply buffer with a guard area after the capacity the caller offers.
struct Reply {
    // Size of the area after the capacity; every byte there starts as 0xCD, so any write past the
    // offered capacity changes at least one of them.
    static constexpr size_t kGuard = 64;
    // Even with capacity 0 the buffer has the guard bytes, so data() is never null and a reply
    // that ignores a zero capacity is still caught.
    explicit Reply(size_t cap) : cap(cap), buf(cap + kGuard, 0xCD) {}
    uint8_t* data() { return buf.data(); }
    bool guardIntact() const
    {
        // Checks only the guard area, from the capacity on; bytes inside the capacity may hold a
        // reply.
        for (size_t i = cap; i < buf.size(); ++i)
            if (buf[i] != 0xCD) return false;
        return true;
    }
    bool untouched() const
    {
        // Checks every byte, inside the capacity too, to prove that a call answering with a
        // failing status wrote nothing at all.
        for (uint8_t b : buf)
            if (b != 0xCD) return false;
        return true;
    }
    // The reader covers only the first cap bytes, so the guard area never counts as part of the
    // reply.
    Reader reader() const { return Reader(buf.data(), cap); }
    size_t cap;
    std::vector<uint8_t> buf;
};

Bytes listKey(uint32_t position)
{
    // An 8-byte list key: the position word, then a zero word; position 0xFFFFFFFF asks for the
    // first page.
    Bytes b;
    Writer w(b);
    w.u32(position);
    w.u32(0);
    return b;
}

Bytes fileHandlesKey(uint32_t fileId, const std::string& path, uint32_t position)
{
    Bytes b;
    Writer w(b);
    // The first word is the key's full length including itself: four 4-byte words, the path and
    // its NUL, so the 24-character ORDERS.DAT path gives 16 + 24 + 1 = 41.
    w.u32(static_cast<uint32_t>(path.size() + 17));
    w.u32(fileId);
    w.u32(position);
    w.u32(0);
    w.cstr(path);
    return b;
}

// The ClientKey of a request-11 entry: connection number, then the ClientId.
Bytes keyOfClientEntry(const Reader& e)
{
    // The 20-byte ClientKey: the connection number read from entry offset 20, then the 16-byte
    // ClientId that starts at entry offset 4.
    Bytes k;
    Writer w(k);
    w.u32(e.u32(20));
    w.bytes(e.at(4), 16);
    return k;
}

std::string textAt(const Reader& r, size_t off)
{
    std::string s;
    while (r.has(off, 1) && *r.at(off)) s += static_cast<char>(*r.at(off++));
    return s;
}

// Follows the paged-list protocol the way a caller must: position -1 first,
// then the continuation key while 4107 comes. Returns each entry's bytes and
// the statuses seen.
struct PagedResult {
    // Entries of every page, in arrival order, each kept with its own length word.
    std::vector<Bytes> entries;
    // One status per call; when paging stops on an error, the last status here is that error.
    std::vector<uint16_t> statuses;
    // Header word at offset 0 of the last reply read, the engine's count of entries the list
    // needs.
    uint32_t needed = 0;
};

PagedResult fetchPaged(Simulator& s, uint16_t code, uint16_t selector,
                       const std::function<Bytes(uint32_t)>& key, uint32_t cap = 8000)
{
    PagedResult r;
    // Position 0xFFFFFFFF requests the first page; later calls use the continuation position the
    // engine returns.
    uint32_t position = 0xFFFFFFFF;
    // The limit of 100 calls ends a list that keeps answering 4107 forever and reports it at the
    // end.
    for (int guard = 0; guard < 100; ++guard) {
        Bytes k = key(position);
        Reply out(cap);
        // Handle -1 addresses the local engine; the key is rebuilt from the current position
        // before every call.
        uint16_t st = s.getInfo(-1, selector, code, static_cast<uint32_t>(k.size()), k.data(), cap, out.data());
        r.statuses.push_back(st);
        EXPECT_TRUE(out.guardIntact()) << "code " << code << " wrote past its capacity";
        // Any status other than 0 or 4107 ends the walk with only the entries already gathered.
        if (st != 0 && st != 4107) return r;
        Reader h = out.reader();
        // Header layout: needed count at 0, entries in this reply at 4, continuation position at
        // 16, first entry at 20.
        r.needed = h.u32(0);
        uint32_t count = h.u32(4);
        size_t at = 20;
        for (uint32_t i = 0; i < count; ++i) {
            // Each entry starts with its own length word; a length under 5 or one running past the
            // capacity stops the walk, so a bad length can neither loop nor read beyond the reply.
            uint32_t len = h.u32(at);
            EXPECT_GE(len, 5u) << "entry length";
            if (!h.has(at, len) || len < 5) return r;
            r.entries.emplace_back(h.at(at), h.at(at) + len);
            at += len;
        }
        // Status 0 marks the final page, and its continuation word is not read.
        if (st == 0) return r;
        // The continuation position for the next call comes from header offset 16, not from
        // counting entries.
        position = h.u32(16);
    }
    ADD_FAILURE() << "paging did not end";
    return r;
}

}  // namespace

// ------------------------------------------------------------------ scenarios

TEST(Scenarios, EveryFileLoadsAndTheBuiltInIsTheDemo)
{
    // Every scenario shipped beside the tests; each one loads into a fresh simulator so one file's
    // state cannot hide another's error.
    const char* files[] = {"demo.json", "server.json", "workstation.json", "no_engine.json",
                           "comm_7_0_199.json", "comm_7_0_200.json", "record_6_99.json",
                           "utils_refused.json", "start_fails.json", "comm_7_89.json",
                           "conn_mgr_off.json"};
    for (const char* f : files) {
        Simulator s;
        EXPECT_EQ(s.loadScenarioFile(scenarioPath(f)), 0) << f << ": " << s.lastError();
    }
    // The built-in text must equal demo.json byte for byte, so editing one without the other fails
    // here.
    EXPECT_EQ(std::string(builtinScenarioText()), readFile(scenarioPath("demo.json")))
        << "the compiled-in scenario is scenarios/demo.json";
    Simulator s;
    EXPECT_EQ(s.loadScenarioText(builtinScenarioText()), 0) << s.lastError();
    EXPECT_TRUE(s.scenario().demo.enabled) << "the demo moves";
}

TEST(Scenarios, BadTextIsReportedAndThePreviousScenarioStays)
{
    // Each bad text comes with a word the error message must contain, showing that the message
    // names the place: a misspelt key, a non-numeric component, a string where a record belongs, a
    // negative figure, an unknown client reference, an unknown operation and a 31-character
    // session name without nameFillsField.
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{", "parse"},
        {R"({"nmae": "x"})", "nmae"},
        {R"({"local": {"components": {"ten": {}}}})", "component"},
        {R"({"local": {"components": {"10": "gone"}}})", "absent"},
        {R"({"local": {"usage": {"row1": {"current": -1}}}})", "row1.current"},
        {R"({"local": {"files": [{"path": "x", "handles": [{"client": "nobody"}]}]}})", "nobody"},
        {R"({"failures": [{"op": "getInfos"}]})", "getInfos"},
        {R"({"local": {"sessions": [{"name": "0123456789012345678901234567890"}]}})", "name"},
    };
    for (const Case& c : cases) {
        Simulator s;
        // server.json is loaded first so that, after the bad text is refused, the scenario name
        // can show the earlier scenario is still in place.
        load(s, "server.json");
        EXPECT_EQ(s.loadScenarioText(c.text), kScenarioError) << c.text;
        EXPECT_NE(s.lastError().find(c.mentions), std::string::npos)
            << c.text << " gave: " << s.lastError();
        EXPECT_EQ(s.scenario().name, "server") << "previous scenario kept after " << c.text;
    }
    Simulator s;
    // A missing file also answers kScenarioError, and the message carries the file's name.
    EXPECT_EQ(s.loadScenarioFile(scenarioPath("no-such-file.json")), kScenarioError);
    EXPECT_NE(s.lastError().find("no-such-file"), std::string::npos) << s.lastError();
}

TEST(Scenarios, AFailedStartScenarioLeavesAnEmptyEngineAndFailsTheStart)
{
    Simulator s;
    // Simulates a scenario that failed to load before start: start then answers kScenarioError,
    // the engine is empty so GetVersion finds no component, and the stored message is what
    // lastError reports.
    s.setLoadFailure("broken.json: parse error");
    EXPECT_EQ(s.start(), kScenarioError);
    Reply out(20);
    EXPECT_EQ(s.getVersion(-1, 0, 0, 20, out.data()), kNotPresent);
    EXPECT_EQ(s.lastError(), "broken.json: parse error");
    // A successful load afterwards clears the stored failure, so the next start answers 0.
    load(s, "server.json");
    EXPECT_EQ(s.start(), 0) << "a good scenario clears the failure";
}

// ------------------------------------------------------------------ versions

TEST(Versions, EachScenarioAnswersPerComponent)
{
    // Expected answer per scenario and component: status 0 with the record's kind, major, minor
    // and build, or a bare status; a component a scenario leaves out, such as 99, answers 4083.
    struct Case {
        const char* file;
        uint16_t component;
        uint16_t status;
        uint32_t kind, major, minor, build;
    } cases[] = {
        {"demo.json", 0, 0, 1, 1, 6, 41},
        {"demo.json", 10, 0, 2, 7, 94, 212},
        {"demo.json", 2, 4083, 0, 0, 0, 0},
        {"demo.json", 5, 0, 2, 7, 90, 180},
        {"demo.json", 1, 4083, 0, 0, 0, 0},
        {"demo.json", 4, 0, 1, 4, 10, 215},
        {"demo.json", 6, 0, 1, 4, 10, 215},
        {"demo.json", 3, 4083, 0, 0, 0, 0},
        {"demo.json", 99, 4083, 0, 0, 0, 0},
        {"workstation.json", 10, 4080, 0, 0, 0, 0},
        {"workstation.json", 2, 0, 2, 7, 51, 204},
        {"workstation.json", 5, 4083, 0, 0, 0, 0},
        {"workstation.json", 1, 0, 2, 7, 51, 204},
        {"workstation.json", 6, 4083, 0, 0, 0, 0},
        {"workstation.json", 3, 0, 1, 4, 10, 210},
        {"no_engine.json", 0, 0, 1, 1, 6, 41},
        {"no_engine.json", 10, 4083, 0, 0, 0, 0},
        {"no_engine.json", 2, 4083, 0, 0, 0, 0},
        {"no_engine.json", 5, 4083, 0, 0, 0, 0},
        {"no_engine.json", 1, 4083, 0, 0, 0, 0},
        {"no_engine.json", 6, 4083, 0, 0, 0, 0},
        {"comm_7_0_199.json", 10, 0, 2, 7, 0, 199},
        {"comm_7_0_200.json", 10, 0, 2, 7, 0, 200},
        {"record_6_99.json", 5, 0, 2, 6, 99, 0},
        {"utils_refused.json", 0, 65535, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Simulator s;
        load(s, c.file);
        Reply out(20);
        // Capacity 20 is the whole version record; the four checked words sit at offsets 0, 4, 8
        // and 12.
        uint16_t st = s.getVersion(-1, c.component, 0, 20, out.data());
        EXPECT_EQ(st, c.status) << c.file << " component " << c.component;
        EXPECT_TRUE(out.guardIntact());
        if (st != 0) {
            // On any non-zero status the whole buffer, inside the capacity too, must still be
            // 0xCD.
            EXPECT_TRUE(out.untouched()) << c.file << " component " << c.component << " wrote on failure";
            continue;
        }
        Reader r = out.reader();
        EXPECT_EQ(r.u32(0), c.kind) << c.file << " component " << c.component;
        EXPECT_EQ(r.u32(4), c.major) << c.file << " component " << c.component;
        EXPECT_EQ(r.u32(8), c.minor) << c.file << " component " << c.component;
        EXPECT_EQ(r.u32(12), c.build) << c.file << " component " << c.component;
    }
}

TEST(Versions, SmallCapacityUnknownHandleAndNullBuffer)
{
    Simulator s;
    load(s, "server.json");
    Reply out(19);
    // Capacity 19 is one byte short of the record and answers kBufferTooSmall without writing;
    // handle 42 was never returned by connect; a null buffer is refused even with room enough.
    EXPECT_EQ(s.getVersion(-1, 10, 0, 19, out.data()), kBufferTooSmall);
    EXPECT_TRUE(out.untouched());
    EXPECT_EQ(s.getVersion(42, 10, 0, 20, out.data()), kInvalidHandle);
    EXPECT_EQ(s.getVersion(-1, 10, 0, 20, nullptr), kInvalidInput);
}

// ------------------------------------------------------------------ routing

TEST(Routing, SelectorsComponentsAndCodes)
{
    // Selector picks the engine component and code the request: 4083 when the component behind the
    // selector is absent, 4050 when the selector does not serve that request or the code is
    // unknown. Each capacity is the size the request needs, so a 0 shows the request succeeded.
    struct Case {
        const char* file;
        uint16_t selector, code;
        uint32_t cap;
        uint16_t status;
    } cases[] = {
        {"server.json", 5, 15, 68, 0},
        {"server.json", 1, 15, 68, 4083},       // workstation record engine absent
        {"server.json", 10, 15, 68, 4050},      // not a record-engine selector
        {"server.json", 5, 77, 68, 4050},       // no such request
        {"workstation.json", 5, 15, 68, 4083},
        {"workstation.json", 1, 15, 68, 0},
        {"workstation.json", 1, 1808, 12, 0},
        {"workstation.json", 10, 9, 100, 4083},
        {"workstation.json", 2, 9, 100, 0},
        {"workstation.json", 3, 1, 32, 0},
        {"workstation.json", 6, 1, 32, 4083},
        {"workstation.json", 1, 5302, 2, 4083},  // no connection manager
        {"no_engine.json", 5, 15, 68, 4083},
        {"no_engine.json", 1, 15, 68, 4083},
        {"no_engine.json", 4, 1, 100, 4083},
        {"no_engine.json", 1, 5302, 2, 4083},
        {"no_engine.json", 6, 8, 1000, 4083},
        {"server.json", 5, 5302, 2, 0},
        {"server.json", 25, 5302, 2, 0},
        {"server.json", 6, 5302, 2, 4050},
        {"comm_7_89.json", 10, 9, 92, 0},
        {"conn_mgr_off.json", 5, 5302, 2, 0},
    };
    for (const Case& c : cases) {
        Simulator s;
        load(s, c.file);
        Reply out(c.cap);
        // The same eight zero bytes serve every case; they form a valid list key for the paged
        // requests and are ignored by the others.
        Bytes in(8, 0);
        EXPECT_EQ(s.getInfo(-1, c.selector, c.code, 8, in.data(), c.cap, out.data()), c.status)
            << c.file << " selector " << c.selector << " code " << c.code;
        EXPECT_TRUE(out.guardIntact());
    }
}

// ------------------------------------------------------------------ requests 15, 1808

TEST(Usage, RecordFieldsAndFiguresCountedFromTheLists)
{
    Simulator s;
    load(s, "server.json");
    Reply out(68);
    // Request 15 takes no input, so a null key with length 0 is valid here.
    ASSERT_EQ(s.getInfo(-1, 5, 15, 0, nullptr, 68, out.data()), 0);
    Reader r = out.reader();
    // Layout of the 68-byte reply: peaks of rows 1 to 5 at 0 to 16, their currents at 20 to 36,
    // maxima of rows 1, 2, 4 and 5 at 40 to 52 (row 3 has none), then row 7's current, peak and
    // maximum at 56 to 64. Rows 1, 2 and 5 are counted from server.json's lists: 4 files, 7
    // handles, 4 clients.
    struct Field {
        size_t offset;
        uint32_t value;
        const char* what;
    } fields[] = {
        {0, 6, "row 1 peak"},     {4, 10, "row 2 peak"},     {8, 5, "row 3 peak"},
        {12, 3, "row 4 peak"},    {16, 4, "row 5 peak"},     {20, 4, "row 1 current (files)"},
        {24, 7, "row 2 current (handles)"}, {28, 2, "row 3 current"}, {32, 1, "row 4 current"},
        {36, 4, "row 5 current (clients)"}, {40, 100, "row 1 max"}, {44, 300, "row 2 max"},
        {48, 32, "row 4 max"},    {52, 40, "row 5 max"},     {56, 1, "row 7 current"},
        {60, 2, "row 7 peak"},    {64, 8, "row 7 max"},
    };
    for (const Field& f : fields) EXPECT_EQ(r.u32(f.offset), f.value) << f.what;

    Reply extra(12);
    // Request 1808 carries row 6 alone: current, peak and maximum in 12 bytes.
    ASSERT_EQ(s.getInfo(-1, 5, 1808, 0, nullptr, 12, extra.data()), 0);
    EXPECT_EQ(extra.reader().u32(0), 7u);
    EXPECT_EQ(extra.reader().u32(4), 12u);
    EXPECT_EQ(extra.reader().u32(8), 128u);

    Reply small(67);
    // Capacity 67 is one byte short of the 68-byte reply: kBufferTooSmall and nothing written.
    EXPECT_EQ(s.getInfo(-1, 5, 15, 0, nullptr, 67, small.data()), kBufferTooSmall);
    EXPECT_TRUE(small.untouched());
}

TEST(Usage, NoMaximumMarksPerRow)
{
    Simulator s;
    // A maximum of "none" is written differently per row: 0 for row 1 in request 15, 0xFFFFFFFF
    // for row 6 in request 1808; 4294967295 is accepted as the largest 32-bit figure.
    ASSERT_EQ(s.loadScenarioText(R"({"local": {"components": {"5": {"kind": 2, "major": 7}},
        "usage": {"row1": {"current": 4294967295, "peak": 4294967295, "max": "none"},
                  "row6": {"current": 1, "max": "none"}}}})"), 0) << s.lastError();
    Reply out(68), extra(12);
    ASSERT_EQ(s.getInfo(-1, 5, 15, 0, nullptr, 68, out.data()), 0);
    EXPECT_EQ(out.reader().u32(20), 0xFFFFFFFFu);
    EXPECT_EQ(out.reader().u32(40), 0u) << "row 1 none is 0";
    ASSERT_EQ(s.getInfo(-1, 5, 1808, 0, nullptr, 12, extra.data()), 0);
    EXPECT_EQ(extra.reader().u32(8), 0xFFFFFFFFu) << "row 6 none is 0xFFFFFFFF";
}

// ------------------------------------------------------------------ paged lists

TEST(PagedLists, PageSizesForceContinuationAndEveryEntryArrives)
{
    // For each list, the page size set in the scenario, the entries expected overall and the
    // status of each call. With four files, page 1 gives three 4107 replies and a final 0, page 3
    // gives 3 and then 1, and page 0 or 4 fits all four in one reply.
    struct Case {
        const char* list;      // pageSizes key
        uint16_t code;
        uint32_t pageSize;
        size_t expected;
        std::vector<uint16_t> statuses;
    } cases[] = {
        {"files", 12, 0, 4, {0}},
        {"files", 12, 1, 4, {4107, 4107, 4107, 0}},
        {"files", 12, 3, 4, {4107, 0}},
        {"files", 12, 4, 4, {0}},
        {"clients", 11, 2, 4, {4107, 0}},
        {"fileHandles", 14, 2, 3, {4107, 0}},
        {"clientHandles", 13, 1, 2, {4107, 0}},
    };
    for (const Case& c : cases) {
        json j = scenarioJson("server.json");
        // Only the one page size changes; every case loads its own simulator, so no case sees
        // another's setting.
        j["local"]["pageSizes"][c.list] = c.pageSize;
        Simulator s;
        loadJson(s, j);
        std::function<Bytes(uint32_t)> key = listKey;
        // Request 14 lists the handles of one file, so its key names file 101 and its exact path.
        if (c.code == 14) key = [](uint32_t p) { return fileHandlesKey(101, "D:\\DATA\\SALES\\ORDERS.DAT", p); };
        // Request 13 lists one client's handles; its key is that client's 20-byte ClientKey from
        // request 11 followed by position and zero word, 28 bytes in all.
        if (c.code == 13) {
            PagedResult clients = fetchPaged(s, 11, 5, listKey);
            ASSERT_FALSE(clients.entries.empty());
            Bytes ck = keyOfClientEntry(Reader(clients.entries[0]));   // rdbx:ACCTSRV01
            key = [ck](uint32_t p) {
                Bytes k = ck;
                Writer w(k);
                w.u32(p);
                w.u32(0);
                return k;
            };
        }
        PagedResult r = fetchPaged(s, c.code, 5, key);
        EXPECT_EQ(r.statuses, c.statuses) << c.list << " page " << c.pageSize;
        EXPECT_EQ(r.entries.size(), c.expected) << c.list << " page " << c.pageSize;
        // The needed count equals the whole list's size whatever the page size.
        EXPECT_EQ(r.needed, c.expected) << c.list << " needed count";
    }
}

TEST(PagedLists, EntriesCarryTheirFieldsInEngineOrder)
{
    Simulator s;
    load(s, "server.json");
    PagedResult files = fetchPaged(s, 12, 5, listKey);
    ASSERT_EQ(files.entries.size(), 4u);
    Reader f(files.entries[0]);
    // File entry: id at 4, a 16-bit figure at 16, flag bytes at 19, 20 and 22, path from 25; the
    // entry ends right after the path's NUL.
    EXPECT_EQ(f.u32(4), 101u);
    EXPECT_EQ(f.u16(16), 4096);
    EXPECT_EQ(*f.at(19), 'Y');
    EXPECT_EQ(*f.at(20), 'N');
    EXPECT_EQ(*f.at(22), 'Y');
    EXPECT_EQ(textAt(f, 25), "D:\\DATA\\SALES\\ORDERS.DAT");
    EXPECT_EQ(f.size(), 25 + std::strlen("D:\\DATA\\SALES\\ORDERS.DAT") + 1);
    EXPECT_EQ(textAt(Reader(files.entries[3]), 25), "D:\\DATA\\HR\\STAFF.DAT");

    PagedResult clients = fetchPaged(s, 11, 5, listKey);
    ASSERT_EQ(clients.entries.size(), 4u);
    Reader c(clients.entries[1]);
    // Client entry: shown id word at 18, connection number at 20, the six figures from 28 to 48,
    // signed values at 52 and 60, signed code at 64, name from 68.
    EXPECT_EQ(c.u16(18), 3882) << "shown id";
    EXPECT_EQ(c.u32(20), 2u) << "connection";
    EXPECT_EQ(c.u32(28), 9310u);
    EXPECT_EQ(c.u32(48), 2u);
    EXPECT_EQ(static_cast<int32_t>(c.u32(52)), 3);
    EXPECT_EQ(static_cast<int32_t>(c.u32(60)), 77);
    EXPECT_EQ(static_cast<int16_t>(c.u16(64)), 19);
    EXPECT_EQ(textAt(c, 68), "rdbx:WEBSHOP");
    // The ClientId is the 16 bytes from entry offset 4; two connections of one client differ only
    // in the connection number.
    EXPECT_TRUE(std::memcmp(clients.entries[1].data() + 4, clients.entries[2].data() + 4, 16) == 0)
        << "two connections of one client share the ClientId";

    PagedResult handles = fetchPaged(s, 14, 5, [](uint32_t p) {
        return fileHandlesKey(101, "D:\\DATA\\SALES\\ORDERS.DAT", p);
    });
    ASSERT_EQ(handles.entries.size(), 3u);
    Reader h(handles.entries[2]);
    // File-handle entry: the holder's connection at 8, its 16-byte ClientId at 12 to 27 (so the
    // shown id word lands at 26), a signed value at 32, code at 36, open mode at 38, lock at 39,
    // state at 40, holder name from 41.
    EXPECT_EQ(h.u32(8), 3u) << "holder's connection";
    EXPECT_TRUE(std::memcmp(h.at(12), clients.entries[2].data() + 4, 16) == 0) << "holder's ClientId";
    EXPECT_EQ(h.u16(26), 3882);
    EXPECT_EQ(static_cast<int32_t>(h.u32(32)), -2);
    EXPECT_EQ(static_cast<int16_t>(h.u16(36)), 19);
    EXPECT_EQ(static_cast<int8_t>(*h.at(38)), -1);
    EXPECT_EQ(*h.at(39), 'n');
    EXPECT_EQ(*h.at(40), 0);
    EXPECT_EQ(textAt(h, 41), "rdbx:WEBSHOP");

    // Request 13 entries for the fourth client use the shorter layout: code at 8, open mode at 10,
    // lock at 11, path from 13, instead of request 14's offsets.
    Bytes mariaKey = keyOfClientEntry(Reader(clients.entries[3]));
    PagedResult mine = fetchPaged(s, 13, 5, [&](uint32_t p) {
        Bytes k = mariaKey;
        Writer w(k);
        w.u32(p);
        w.u32(0);
        return k;
    });
    ASSERT_EQ(mine.entries.size(), 2u);
    Reader m(mine.entries[0]);
    EXPECT_EQ(static_cast<int16_t>(m.u16(8)), 1019);
    EXPECT_EQ(static_cast<int8_t>(*m.at(10)), -5);
    EXPECT_EQ(*m.at(11), 's');
    EXPECT_EQ(textAt(m, 13), "D:\\DATA\\SALES\\CUSTOMER.DAT");
    EXPECT_EQ(textAt(Reader(mine.entries[1]), 13), "D:\\DATA\\HR\\STAFF.DAT");
}

TEST(PagedLists, TooSmallACapacityAnswers4086WithTheNeededCount)
{
    Simulator s;
    load(s, "server.json");
    const size_t first = 25 + std::strlen("D:\\DATA\\SALES\\ORDERS.DAT") + 1;
    // Capacity against the header bytes the too-small reply may write: nothing under 4, only whole
    // words up to 20. Example: 19 holds the words at 0, 4, 8 and 12, so 16 bytes. Even room for
    // the header plus exactly the first entry still answers 4086 with the header alone.
    struct Case {
        uint32_t cap;
        size_t written;   // header bytes expected
    } cases[] = {{0, 0}, {3, 0}, {8, 8}, {19, 16}, {20, 20}, {static_cast<uint32_t>(20 + first), 20},
                 {200, 20}};
    Bytes key = listKey(0xFFFFFFFF);
    for (const Case& c : cases) {
        Reply out(c.cap);
        // Capacity 0 is passed with a null buffer, showing that a zero capacity answers
        // kBufferTooSmall before the buffer is looked at.
        EXPECT_EQ(s.getInfo(-1, 5, 12, 8, key.data(), c.cap, c.cap ? out.data() : nullptr), kBufferTooSmall)
            << "capacity " << c.cap;
        EXPECT_TRUE(out.guardIntact()) << "capacity " << c.cap;
        for (size_t i = c.written; i < c.cap; ++i)
            ASSERT_EQ(out.buf[i], 0xCD) << "capacity " << c.cap << " byte " << i;
        if (c.written >= 4) {
            // The needed count of 4 is server.json's number of files, written as soon as the
            // capacity holds the first word.
            EXPECT_EQ(out.reader().u32(0), 4u) << "needed count, capacity " << c.cap;
        }
        if (c.written >= 8) {
            EXPECT_EQ(out.reader().u32(4), 0u) << "no entries, capacity " << c.cap;
        }
    }
    // Room for the whole list: 0.
    Reply out(2000);
    // With 2000 bytes the whole list fits, so the same key answers 0.
    EXPECT_EQ(s.getInfo(-1, 5, 12, 8, key.data(), 2000, out.data()), 0);
}

TEST(PagedLists, KeysThatDoNotNameAListEntry)
{
    Simulator s;
    load(s, "server.json");
    const std::string path = "D:\\DATA\\SALES\\ORDERS.DAT";
    Bytes good = fileHandlesKey(101, path, 0xFFFFFFFF);
    Bytes longL = good;
    // patch32 raises the key's length word to one more than the bytes passed, so the stated length
    // runs past the key.
    Writer(longL).patch32(0, static_cast<uint32_t>(good.size() + 1));
    Bytes noNul = good;
    // The last byte of the key is the path's NUL; replacing it leaves a path with no terminator.
    noNul.back() = 'X';
    Bytes clientKey28(28, 0);
    // Keys that fail to name an entry: an id with no file, id 101 with the path differing only in
    // case (id and path are matched together and exactly), a stated length beyond the key, a path
    // without its NUL, a 16-byte key with no path, an all-zero ClientKey, keys one byte short, and
    // a position past the list's end, which still answers 0.
    struct Case {
        const char* what;
        uint16_t code;
        Bytes key;
        uint16_t status;
    } cases[] = {
        {"file handles", 14, good, 0},
        {"unknown file id", 14, fileHandlesKey(999, path, 0xFFFFFFFF), kFileUnknown},
        {"id of another path", 14, fileHandlesKey(101, "D:\\DATA\\SALES\\orders.dat", 0xFFFFFFFF), kFileUnknown},
        {"length beyond the key", 14, longL, kInvalidInput},
        {"path without NUL", 14, noNul, kInvalidInput},
        {"short key", 14, Bytes(16, 0), kInvalidInput},
        {"unknown client", 13, clientKey28, kClientUnknown},
        {"short client key", 13, Bytes(27, 0), kInvalidInput},
        {"short list key", 12, Bytes(7, 0), kInvalidInput},
        {"position past the end", 12, listKey(50), 0},
    };
    for (const Case& c : cases) {
        Reply out(4000);
        EXPECT_EQ(s.getInfo(-1, 5, c.code, static_cast<uint32_t>(c.key.size()), c.key.data(), 4000, out.data()),
                  c.status)
            << c.what;
    }
}

// ------------------------------------------------------------------ request 16, DBUSetInfo 10

TEST(Clients, InfoByKeyAndDisconnect)
{
    Simulator s;
    load(s, "server.json");
    PagedResult clients = fetchPaged(s, 11, 5, listKey);
    ASSERT_EQ(clients.entries.size(), 4u);
    Bytes acct = keyOfClientEntry(Reader(clients.entries[0]));

    Reply info(334);
    // Request 16 takes the 20-byte ClientKey and needs 334 bytes; the two-state value sits at 30
    // and the text at 54.
    ASSERT_EQ(s.getInfo(-1, 5, 16, 20, acct.data(), 334, info.data()), 0);
    EXPECT_EQ(info.reader().u16(30), 1);
    EXPECT_EQ(textAt(info.reader(), 54), "ACCTSRV01 (192.168.1.10)");
    Reply small(333);
    EXPECT_EQ(s.getInfo(-1, 5, 16, 20, acct.data(), 333, small.data()), kBufferTooSmall);
    EXPECT_TRUE(small.untouched());
    Bytes other = acct;
    // Changing a bit of the connection number's first byte makes the key name no client.
    other[0] ^= 0x40;
    EXPECT_EQ(s.getInfo(-1, 5, 16, 20, other.data(), 334, info.data()), kClientUnknown);
    // A length of 19 is one byte short of the ClientKey and answers kInvalidInput.
    EXPECT_EQ(s.getInfo(-1, 5, 16, 19, acct.data(), 334, info.data()), kInvalidInput);

    // Disconnecting the web shop's ClientId ends both of its connections and
    // their handles; files keep their other handles.
    const uint8_t* shopId = clients.entries[1].data() + 4;
    // SetInfo code 10 takes only the 16-byte ClientId, so every connection sharing it ends, here
    // the web shop's two, together with their handles; a second call finds no client.
    ASSERT_EQ(s.setInfo(-1, 5, 10, 16, shopId), 0);
    EXPECT_EQ(s.setInfo(-1, 5, 10, 16, shopId), kClientUnknown) << "already gone";
    EXPECT_EQ(fetchPaged(s, 11, 5, listKey).entries.size(), 2u);
    // Files stay while other clients still hold handles on them, so all four remain.
    EXPECT_EQ(fetchPaged(s, 12, 5, listKey).entries.size(), 4u);
    Reply usage(68);
    ASSERT_EQ(s.getInfo(-1, 5, 15, 0, nullptr, 68, usage.data()), 0);
    // Counted rows follow the lists: handles fall from 7 to 4 and clients from 4 to 2, while the
    // row 5 peak at offset 16 keeps its earlier 4.
    EXPECT_EQ(usage.reader().u32(24), 4u) << "handles left";
    EXPECT_EQ(usage.reader().u32(36), 2u) << "clients left";
    EXPECT_EQ(usage.reader().u32(16), 4u) << "peak stays";

    // The accounting server held the only handle on the journal: it closes.
    ASSERT_EQ(s.setInfo(-1, 5, 10, 16, clients.entries[0].data() + 4), 0);
    // Files whose last handle went with the accounting client drop out of request 12, leaving two,
    // the first being CUSTOMER.DAT.
    PagedResult files = fetchPaged(s, 12, 5, listKey);
    ASSERT_EQ(files.entries.size(), 2u);
    EXPECT_EQ(textAt(Reader(files.entries[0]), 25), "D:\\DATA\\SALES\\CUSTOMER.DAT");
    // SetInfo code 10 refuses a length other than 16 and a null input with kInvalidInput.
    EXPECT_EQ(s.setInfo(-1, 5, 10, 15, shopId), kInvalidInput);
    EXPECT_EQ(s.setInfo(-1, 5, 10, 16, nullptr), kInvalidInput);
}

// ------------------------------------------------------------------ communications statistics

TEST(CommStats, LayoutFollowsTheCapacity)
{
    Simulator s;
    load(s, "server.json");
    // Capacity picks the layout: 100 bytes or more gives the extended layout with the protocol
    // count at 48, 92 to 99 the short one with the count at 40, and 91 is too small. Selector 10
    // reads the record side through request 9, selector 4 the SQL side through request 1;
    // server.json has nothing behind selector 2.
    struct Case {
        uint16_t selector, code;
        uint32_t cap;
        uint16_t status;
        uint32_t total, countAt, count, firstType, firstCount;
    } cases[] = {
        {10, 9, 100, 0, 184220, 48, 3, 1, 152300},
        {10, 9, 120, 0, 184220, 48, 3, 1, 152300},
        {10, 9, 92, 0, 184220, 40, 3, 1, 152300},
        {10, 9, 99, 0, 184220, 40, 3, 1, 152300},
        {10, 9, 91, 4086, 0, 0, 0, 0, 0},
        {2, 9, 100, 4083, 0, 0, 0, 0, 0},
        {4, 1, 100, 0, 60451, 48, 2, 1, 52274},
        {4, 1, 92, 0, 60451, 40, 2, 1, 52274},
    };
    for (const Case& c : cases) {
        Reply out(c.cap);
        uint16_t st = s.getInfo(-1, c.selector, c.code, 0, nullptr, c.cap, out.data());
        EXPECT_EQ(st, c.status) << "selector " << c.selector << " cap " << c.cap;
        EXPECT_TRUE(out.guardIntact());
        if (st) continue;
        Reader r = out.reader();
        // The reply is exactly 100 or 92 bytes, so a larger capacity leaves its remaining bytes
        // untouched.
        size_t size = c.countAt == 48 ? 100 : 92;
        for (size_t i = size; i < c.cap; ++i) ASSERT_EQ(out.buf[i], 0xCD) << "cap " << c.cap << " byte " << i;
        EXPECT_EQ(r.u32(0), c.total);
        EXPECT_EQ(r.u32(c.countAt), c.count);
        // The first protocol entry follows the count: its type at count+4 and its count at
        // count+8.
        EXPECT_EQ(r.u32(c.countAt + 4), c.firstType);
        EXPECT_EQ(r.u32(c.countAt + 8), c.firstCount);
        if (c.countAt == 48 && c.selector == 10) {
            // Counters X and Y exist only in the extended layout, just before the protocol count.
            EXPECT_EQ(r.u32(40), 10322u) << "counter X";
            EXPECT_EQ(r.u32(44), 141u) << "counter Y";
        }
        // Gauge 1's current follows the total and the three reserved words, at offset 16.
        EXPECT_EQ(r.u32(16), c.selector == 10 ? 5u : 4u) << "gauge 1 current";
    }
}

TEST(CommStats, ReportedCountMayExceedTheThreeSlots)
{
    Simulator s;
    // Four protocols are given with a reported count of 5: the count travels as given while only
    // three entries fit.
    ASSERT_EQ(s.loadScenarioText(R"({"local": {"components": {"10": {"kind": 2, "major": 7, "minor": 90}},
        "commStats": {"protocolCount": 5, "protocols": [{"type": 1}, {"type": 2}, {"type": 7}, {"type": 9}]}}})"),
              0) << s.lastError();
    Reply out(100);
    ASSERT_EQ(s.getInfo(-1, 10, 9, 0, nullptr, 100, out.data()), 0);
    EXPECT_EQ(out.reader().u32(48), 5u);
    // Protocol entries are 16 bytes, so the third entry's type sits at 48 + 4 + 2 × 16 = 84; the
    // fourth entry does not travel.
    EXPECT_EQ(out.reader().u32(52 + 32), 7u) << "third slot";
}

// ------------------------------------------------------------------ SQL resource usage

TEST(SqlUsage, SixteenBitFiguresAndSessionCount)
{
    Simulator s;
    load(s, "server.json");
    Reply out(32);
    ASSERT_EQ(s.getInfo(-1, 6, 1, 0, nullptr, 32, out.data()), 0);
    Reader r = out.reader();
    // Eleven 16-bit words: current, peak and maximum of resources 1 to 3 at offsets 0 to 16, then
    // resource 4's current and peak at 18 and 20; the 65535 at offset 10 is resource 2's
    // no-maximum mark.
    uint16_t expect[] = {4, 9, 64, 12, 20, 65535, 3, 5, 100, 3, 5};
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(r.u16(2 * i), expect[i]) << "offset " << 2 * i;
    // After the six reserved bytes from 22, a 32-bit figure at 28 completes the 32-byte reply.
    EXPECT_EQ(r.u32(28), 88231u);
    Reply small(31);
    EXPECT_EQ(s.getInfo(-1, 6, 1, 0, nullptr, 31, small.data()), kBufferTooSmall);
    EXPECT_TRUE(small.untouched());
}

// ------------------------------------------------------------------ SQL sessions

TEST(Sessions, ListDetailsCursorsAndEnding)
{
    Simulator s;
    load(s, "server.json");
    // Grow and retry: the needed size comes in the first four bytes.
    Reply small(100);
    // Request 8 takes no input; a too-small reply writes only the needed size in its first four
    // bytes, and the test checks that nothing else is written.
    ASSERT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, 100, small.data()), kBufferTooSmall);
    uint32_t needed = small.reader().u32(0);
    for (size_t i = 4; i < 100; ++i) ASSERT_EQ(small.buf[i], 0xCD) << "only the size is written";
    Reply tiny(3);
    // Capacity 3 cannot hold even the size word, so nothing is written.
    EXPECT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, 3, tiny.data()), kBufferTooSmall);
    EXPECT_TRUE(tiny.untouched());

    Reply list(needed);
    ASSERT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, needed, list.data()), 0);
    Reader l = list.reader();
    // The reply opens with a 16-bit session count; entries follow from offset 2.
    ASSERT_EQ(l.u16(0), 3);
    size_t at = 2;
    std::vector<Bytes> keys;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // Each entry begins with its 16-bit length; the 9 bytes after it are the session key
        // (session id, then the time-stamp block), and the name field starts at entry offset 11.
        uint16_t len = l.u16(at);
        ASSERT_TRUE(l.has(at, len)) << "entry " << i;
        keys.emplace_back(l.at(at + 2), l.at(at + 2) + 9);
        names.push_back(textAt(l, at + 11));
        at += len;
    }
    // The entries fill exactly the needed size, with no padding after the last.
    EXPECT_EQ(at, needed) << "entries fill the reply";
    EXPECT_EQ(names, (std::vector<std::string>{"ACCOUNTING", "WEBSHOP-1", "webshop-2"}));
    // First entry: session id, time, flags, kind, both texts.
    EXPECT_EQ(l.u16(4), 17);
    // Within the first entry, at reply offset 2: session id at entry offset 2, time bytes at 5 to
    // 9, flag A at 42, kind at 50, then the first text's 16-bit length at 52 and its bytes from
    // 54.
    EXPECT_EQ(static_cast<int8_t>(*l.at(2 + 5)), 12);
    EXPECT_EQ(static_cast<int8_t>(*l.at(2 + 9)), 41);
    EXPECT_EQ(l.u16(2 + 42), 1) << "flag A";
    EXPECT_EQ(l.u16(2 + 50), 0) << "kind";
    // Texts are length-prefixed, not NUL-terminated; the second text's length word sits right
    // after the first text.
    uint16_t l1 = l.u16(2 + 52);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.at(2 + 54)), l1), "C:\\APPS\\LEDGER\\LEDGER.EXE");
    uint16_t l2 = l.u16(2 + 54 + l1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.at(2 + 56 + l1)), l2), "maria");

    // Details of the first session, with its two cursors.
    Reply detail(1036);
    // Request 3 takes the 9-byte session key. Its reply: last call group at 2, call index at 3,
    // counter at 4, node bytes at 12 to 17, state at 24, cursor count at 25, then cursor entries
    // from 27, each beginning with its length.
    ASSERT_EQ(s.getInfo(-1, 6, 3, 9, keys[0].data(), 1036, detail.data()), 0);
    Reader d = detail.reader();
    EXPECT_EQ(*d.at(2), 2) << "last call group";
    EXPECT_EQ(*d.at(3), 5) << "last call index";
    EXPECT_EQ(d.u32(4), 15230u);
    // Compares the six node bytes exactly as stored in the scenario.
    EXPECT_TRUE(d.equals(12, "\x00\x00\xC0\xA8\x01\x2B", 6)) << "node";
    EXPECT_EQ(*d.at(24), 1) << "state";
    ASSERT_EQ(d.u16(25), 2) << "cursor count";
    // The second cursor starts where the first one's length word says it ends.
    size_t c0 = 27, c1 = c0 + d.u16(c0);
    EXPECT_EQ(d.u16(c0 + 4), 1) << "cursor id";
    // Cursor entry: id at 4, the identifying block's count word at 6, the block itself from 8,
    // starting with the 20-byte name field.
    EXPECT_EQ(d.u16(c0 + 6), 22) << "identifying block: count word and name";
    EXPECT_EQ(textAt(d, c0 + 8), "CUR_JOURNAL");
    EXPECT_EQ(*d.at(c1 + 8), 0) << "second cursor has no name";

    // Cursor details by CursorKey, passed with length 200.
    auto cursorKey = [&](size_t entry) {
        // CursorKey: the session key, the cursor id at 9, then m bytes copied from the count word
        // onward at 11, where m is that count word; the rest of the 200 bytes stays 0xEE to show
        // that trailing bytes are ignored.
        Bytes k(200, 0xEE);
        std::memcpy(k.data(), keys[0].data(), 9);
        std::memcpy(k.data() + 9, d.at(entry + 4), 2);
        uint16_t m = d.u16(entry + 6);
        std::memcpy(k.data() + 11, d.at(entry + 6), m);
        return k;
    };
    Bytes k0 = cursorKey(c0);
    Reply cur(1200);
    ASSERT_EQ(s.getInfo(-1, 6, 4, 200, k0.data(), 1200, cur.data()), 0);
    Reader cr = cur.reader();
    // Cursor details: bytes at 2 and 3, then the number of names at 4; each name is preceded by a
    // 16-bit length, the first starting at 6.
    EXPECT_EQ(*cr.at(2), 1);
    EXPECT_EQ(*cr.at(3), 0);
    ASSERT_EQ(cr.u16(4), 2) << "names";
    EXPECT_EQ(textAt(cr, 8), "JOURNAL");
    EXPECT_EQ(textAt(cr, 6 + cr.u16(6) + 2), "ACCOUNTS");
    // Byte 13 is the first byte inside the block, the cursor's name, so the key no longer matches:
    // kNotAvailable.
    Bytes kBad = k0;
    kBad[13] ^= 1;   // the name inside the identifying block
    EXPECT_EQ(s.getInfo(-1, 6, 4, 200, kBad.data(), 1200, cur.data()), kNotAvailable);
    Bytes kNoCursor = k0;
    // Byte 9 is the low byte of the cursor id; no cursor 99 exists in that session.
    kNoCursor[9] = 99;
    EXPECT_EQ(s.getInfo(-1, 6, 4, 200, kNoCursor.data(), 1200, cur.data()), kNotAvailable);
    Bytes kHugeM = k0;
    // A count word of 500 cannot fit in a 200-byte key and answers kInvalidInput, unlike a key
    // that merely matches no cursor.
    Writer(kHugeM).patch16(11, 500);
    EXPECT_EQ(s.getInfo(-1, 6, 4, 200, kHugeM.data(), 1200, cur.data()), kInvalidInput);
    // A length of 12 leaves too little room for the identifying block.
    EXPECT_EQ(s.getInfo(-1, 6, 4, 12, k0.data(), 1200, cur.data()), kInvalidInput);

    // Ending a session: gone from the list, 265 for it afterwards.
    ASSERT_EQ(s.setInfo(-1, 6, 1, 9, keys[1].data()), 0);
    // SetInfo selector 6 code 1 ends the session named by its 9-byte key; the session is then
    // unknown to both SetInfo and request 3, and a length of 8 is refused.
    EXPECT_EQ(s.setInfo(-1, 6, 1, 9, keys[1].data()), kSessionUnknown);
    EXPECT_EQ(s.getInfo(-1, 6, 3, 9, keys[1].data(), 1036, detail.data()), kSessionUnknown);
    EXPECT_EQ(s.setInfo(-1, 6, 1, 8, keys[0].data()), kInvalidInput);
    // The earlier needed size still suffices because the list only shrank; it now holds two
    // sessions.
    ASSERT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, needed, list.data()), 0);
    EXPECT_EQ(list.reader().u16(0), 2);
    Reply usage(32);
    ASSERT_EQ(s.getInfo(-1, 6, 1, 0, nullptr, 32, usage.data()), 0);
    // Resource 3's current at offset 12 is counted from the sessions, so ending one takes it from
    // 3 to 2.
    EXPECT_EQ(usage.reader().u16(12), 2) << "resource 3 counts the sessions";
}

TEST(Sessions, NeededSizeBeyondSixteenBits)
{
    json j = scenarioJson("server.json");
    json sessions = json::array();
    // 300 sessions with 200-byte texts push the needed size past 65535, so it has to travel as a
    // 32-bit word.
    for (int i = 0; i < 300; ++i)
        sessions.push_back({{"id", i + 1}, {"name", "S" + std::to_string(i)}, {"firstText", std::string(200, 'x')}});
    j["local"]["sessions"] = sessions;
    Simulator s;
    loadJson(s, j);
    Reply out(65535);
    // Even the largest 16-bit capacity is too small; the size word shows more is needed and the
    // guard stays intact.
    ASSERT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, 65535, out.data()), kBufferTooSmall);
    EXPECT_GT(out.reader().u32(0), 65535u);
    EXPECT_TRUE(out.guardIntact());
}

TEST(Sessions, NameFillingItsFieldHasNoNul)
{
    // 31 characters fill the name field from entry offset 11 to 41 exactly when nameFillsField is
    // set.
    const std::string full = "0123456789012345678901234567890";  // 31 characters
    json j = scenarioJson("server.json");
    j["local"]["sessions"] = json::array({{{"name", full}, {"nameFillsField", true}, {"flagA", 7}},
                                          {{"name", "SHORT"}, {"nameFillsField", true}}});
    Simulator s;
    loadJson(s, j);
    Reply out(1000);
    ASSERT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, 1000, out.data()), 0);
    Reader l = out.reader();
    // The name takes all 31 bytes with no NUL, and flag A follows directly at 42.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(l.at(2 + 11)), 31), full)
        << "31 name bytes, no NUL";
    EXPECT_EQ(l.u16(2 + 42), 7) << "flag A right after the field";
    // The second entry starts at 2 plus the first entry's length word.
    const size_t second = 2 + l.u16(2);
    EXPECT_EQ(textAt(l, second + 11), "SHORT");
    // A shorter name with nameFillsField is still padded with zeros, so the field's last byte at
    // entry offset 41 is 0.
    EXPECT_EQ(*l.at(second + 11 + 30), 0) << "a shorter name is padded with zeros";

    json tooLong = scenarioJson("server.json");
    tooLong["local"]["sessions"] =
        json::array({{{"name", full + "X"}, {"nameFillsField", true}}});
    // 32 characters cannot fit the field even without a NUL, so the load is refused.
    EXPECT_EQ(s.loadScenarioText(tooLong.dump()), kScenarioError) << "32 characters refused";
}

TEST(Sessions, CursorBlockWordAsGiven)
{
    json j = scenarioJson("server.json");
    // The first cursor states a count word of 400; the second gives a two-byte extra block and no
    // count word, so its word is computed.
    j["local"]["sessions"] = json::array({{{"name", "S"},
                                           {"cursors", json::array({{{"name", "BAD"}, {"blockWord", 400}},
                                                                    {{"name", "GOOD"}, {"extra", "AABB"}}})}}});
    Simulator s;
    loadJson(s, j);
    Reply list(1000);
    ASSERT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, 1000, list.data()), 0);
    Reply detail(1036);
    // Offset 4 of the list reply is the first entry's session key, right after its length word.
    ASSERT_EQ(s.getInfo(-1, 6, 3, 9, list.reader().at(4), 1036, detail.data()), 0);
    Reader d = detail.reader();
    const size_t c0 = 27, c1 = c0 + d.u16(c0);
    // The stated word travels unchanged while the entry's length stays 28, the size of what is
    // really written.
    EXPECT_EQ(d.u16(c0 + 6), 400) << "count word as given";
    EXPECT_EQ(d.u16(c0), 28) << "the entry keeps its real length";
    // Without a stated word the count word is the block's own size, 24 for this cursor.
    EXPECT_EQ(d.u16(c1 + 6), 24) << "count word of a plain cursor: its block's size";
}

// ------------------------------------------------------------------ connection manager

TEST(ConnectionManager, ChunksByPositionAndCapacity)
{
    // Each 5300 entry is 480 bytes after a 4-byte header (total at 0, count in this reply at 2).
    // Capacity 484 holds exactly one entry and 483 none, which answers 4086; 963, one byte short
    // of two entries, holds one.
    struct Case {
        uint32_t pageSize, cap;
        std::vector<uint16_t> statuses;
        std::vector<uint16_t> counts;
    } cases[] = {
        {0, 2000, {0}, {3}},
        {2, 2000, {4107, 0}, {2, 1}},
        {0, 484, {4107, 4107, 0}, {1, 1, 1}},
        {0, 963, {4107, 0}, {1, 2}},   // 963 holds one entry; the rest comes with the caller's own retry at 2000
        {0, 483, {4086}, {0}},
    };
    for (const Case& c : cases) {
        json j = scenarioJson("server.json");
        // A page size of 0 lets the capacity alone decide how many entries go in each reply.
        j["local"]["pageSizes"]["connections"] = c.pageSize;
        Simulator s;
        loadJson(s, j);
        std::vector<uint16_t> statuses, counts;
        // The position starts at -1 for the first page; after that it is the index of the next
        // entry to send.
        int32_t position = -1;
        uint32_t cap = c.cap;
        for (int guard = 0; guard < 10; ++guard) {
            Bytes in;
            Writer(in).i32(position);
            Writer(in).u32(0);
            Reply out(cap);
            // The 8-byte input carries the signed position and a zero word.
            uint16_t st = s.getInfo(-1, 5, 5300, 8, in.data(), cap, out.data());
            EXPECT_TRUE(out.guardIntact());
            statuses.push_back(st);
            // 0xCDCD means the count word was never written, as with 4086, so it counts as 0
            // entries.
            counts.push_back(out.reader().u16(2) == 0xCDCD ? 0 : out.reader().u16(2));
            if (st != 4107) break;
            // Every continuation reply repeats the full total of 3.
            EXPECT_EQ(out.reader().u16(0), 3) << "total";
            // From -1 the next index is 1 + count, later position + count. Example: page 2 gets
            // entries 0 and 1 first, so the next position is -1 + 1 + 2 = 2 and the second call
            // brings the last entry.
            position += position == -1 ? 1 + out.reader().u16(2) : out.reader().u16(2);
            // After the first reply at 963 the caller grows its buffer to 2000, so the second call
            // brings the remaining two.
            if (cap == 963) cap = 2000;
        }
        EXPECT_EQ(statuses, c.statuses) << "page " << c.pageSize << " cap " << c.cap;
        EXPECT_EQ(counts, c.counts) << "page " << c.pageSize << " cap " << c.cap;
    }
}

TEST(ConnectionManager, EntryLayoutDisconnectAndWord)
{
    Simulator s;
    load(s, "server.json");
    Bytes in;
    Writer(in).i32(-1);
    Writer(in).u32(0);
    Reply out(2000);
    ASSERT_EQ(s.getInfo(-1, 5, 5300, 8, in.data(), 2000, out.data()), 0);
    Reader r = out.reader();
    ASSERT_EQ(r.u16(2), 3);
    // The third entry starts after the header and two 480-byte entries.
    size_t e = 4 + 2 * 480;   // third entry
    // Text fields sit at 0, 65, 98, 354 and 395 within the entry, then a 16-bit value at 460, a
    // signed value at 464 and the two ids at 472 and 476.
    EXPECT_EQ(textAt(r, e + 0), "webshop");
    EXPECT_EQ(textAt(r, e + 65), "WEBSHOP");
    EXPECT_EQ(textAt(r, e + 98), "D:\\DATA\\SALES\\SALES.DDF");
    EXPECT_EQ(textAt(r, e + 354), "w3svc");
    EXPECT_EQ(textAt(r, e + 395), "webshop-2");
    EXPECT_EQ(r.u16(e + 460), 7);
    EXPECT_EQ(static_cast<int32_t>(r.u32(e + 464)), -1);
    EXPECT_EQ(r.u32(e + 472), 1003u);
    EXPECT_EQ(r.u32(e + 476), 70003u);

    // SetInfo 5301 input: a 16-bit count, six zero bytes and the two ids of the connection, 16
    // bytes.
    auto block = [](uint16_t count, uint32_t id1, uint32_t id2) {
        Bytes b;
        Writer w(b);
        w.u16(count);
        w.zeros(6);
        w.u32(id1);
        w.u32(id2);
        return b;
    };
    // Ending the second connection works once; repeated, it answers kClientUnknown. A count of 0
    // or a length of 15 is refused.
    Bytes second = block(1, 1002, 70002);
    EXPECT_EQ(s.setInfo(-1, 5, 5301, 16, second.data()), 0);
    EXPECT_EQ(s.setInfo(-1, 5, 5301, 16, second.data()), kClientUnknown);
    Bytes none = block(0, 1001, 70001);
    EXPECT_EQ(s.setInfo(-1, 5, 5301, 16, none.data()), kInvalidInput);
    EXPECT_EQ(s.setInfo(-1, 5, 5301, 15, second.data()), kInvalidInput);
    ASSERT_EQ(s.getInfo(-1, 5, 5300, 8, in.data(), 2000, out.data()), 0);
    EXPECT_EQ(out.reader().u16(2), 2);
    // The former third entry has moved into the second slot, 480 bytes after the header.
    EXPECT_EQ(textAt(out.reader(), 4 + 480 + 395), "webshop-2");

    // Request 5302 reads and writes one buffer.
    uint8_t word[2] = {0xAA, 0xBB};
    // Request 5302 reads its two input bytes and writes its reply into the same buffer; the 0xAA
    // 0xBB input is replaced by the little-endian word from the scenario.
    ASSERT_EQ(s.getInfo(-1, 5, 5302, 2, word, 2, word), 0);
    EXPECT_EQ(word[0] | (word[1] << 8), 0);
    json j = scenarioJson("server.json");
    j["local"]["connectionManager"]["word5302"] = 1;
    // Loading the edited scenario into the same simulator replaces the previous one, so the word
    // now reads 1.
    loadJson(s, j);
    ASSERT_EQ(s.getInfo(-1, 5, 5302, 2, word, 2, word), 0);
    EXPECT_EQ(word[0] | (word[1] << 8), 1);
    // Output capacity 1 cannot hold the word.
    EXPECT_EQ(s.getInfo(-1, 5, 5302, 2, word, 1, word), kBufferTooSmall);
}

// ------------------------------------------------------------------ remote servers

TEST(Servers, LoginChecksAndTheRemoteEngine)
{
    // Server and user names match regardless of case while the password must match exactly; an
    // unknown or empty server name answers kServerUnknown, and a correct login to VEGA answers the
    // status its scenario sets.
    struct Case {
        const char *server, *user, *password;
        uint16_t status;
    } cases[] = {
        {"ATLAS", "admin", "secret", 0},
        {"atlas", "ADMIN", "secret", 0},
        {"ATLAS", "admin", "Secret", kLoginFailed},
        {"ATLAS", "bob", "secret", kLoginFailed},
        {"ATLAS", "admin", "", kLoginFailed},
        {"NOSUCH", "admin", "secret", kServerUnknown},
        {"", "admin", "secret", kServerUnknown},
        {"VEGA", "admin", "secret", 4063},
    };
    for (const Case& c : cases) {
        Simulator s;
        load(s, "server.json");
        // The handle starts at a value that could not be returned, so an unchanged value after a
        // failed connect shows connect leaves it alone.
        int32_t h = 12345;
        EXPECT_EQ(s.connect(c.server, c.user, c.password, &h), c.status)
            << c.server << "/" << c.user << "/" << c.password;
        EXPECT_EQ(h == 12345, c.status != 0) << "handle set only on success";
    }

    Simulator s;
    load(s, "server.json");
    int32_t h = 0;
    // A null server name or a null handle pointer answers kInvalidInput before any login check.
    EXPECT_EQ(s.connect(nullptr, "admin", "secret", &h), kInvalidInput);
    EXPECT_EQ(s.connect("ATLAS", "admin", "secret", nullptr), kInvalidInput);
    ASSERT_EQ(s.connect("ATLAS", "admin", "secret", &h), 0);
    EXPECT_NE(h, -1);
    Reply v(20);
    // A connected handle addresses the server's own engine: its component 10 reports minor 90 and
    // its file list holds two files.
    ASSERT_EQ(s.getVersion(h, 10, 0, 20, v.data()), 0);
    EXPECT_EQ(v.reader().u32(8), 90u) << "the server's own components";
    PagedResult files;
    {
        Bytes key = listKey(0xFFFFFFFF);
        Reply out(2000);
        ASSERT_EQ(s.getInfo(h, 5, 12, 8, key.data(), 2000, out.data()), 0);
        EXPECT_EQ(out.reader().u32(4), 2u);
        EXPECT_EQ(textAt(out.reader(), 20 + 25), "F:\\PAYROLL\\EMPLOYEE.DAT");
    }
    int32_t h2 = 0;
    // A second connection to the same server gets a handle of its own.
    ASSERT_EQ(s.connect("ATLAS", "admin", "secret", &h2), 0);
    EXPECT_NE(h2, h) << "every connection has its own handle";
    // Disconnecting through a copy keeps the number in h, so the later calls can show a closed
    // handle is refused by GetVersion and GetInfo.
    int32_t copy = h;
    ASSERT_EQ(s.disconnect(&copy), 0);
    EXPECT_EQ(s.disconnect(&copy), kInvalidHandle);
    EXPECT_EQ(s.getVersion(h, 10, 0, 20, v.data()), kInvalidHandle);
    EXPECT_EQ(s.getInfo(h, 5, 15, 0, nullptr, 68, v.data()), kInvalidHandle);
    EXPECT_EQ(s.disconnect(nullptr), kInvalidInput);
    // stop ends every open connection, h2 among them, so none remain.
    ASSERT_EQ(s.stop(), 0);
    EXPECT_EQ(s.connectionCount(), 0u) << "stopping ends the connections";
}

// ------------------------------------------------------------------ failures, start

TEST(Failures, OnceAlwaysSkipAndSelector)
{
    Simulator s;
    load(s, "server.json");
    // Capacity 68 fits request 15, so without an injected failure selector 5 answers 0.
    auto usage = [&](uint16_t sel = 5) {
        Reply out(68);
        return s.getInfo(-1, sel, 15, 0, nullptr, 68, out.data());
    };
    // A failure of request 15 with times 1 answers its status on the first matching call and then
    // lets calls through.
    Failure once;
    once.op = Op::GetInfo;
    once.code = 15;
    once.status = 4083;
    once.times = 1;
    s.addFailure(once);
    EXPECT_EQ(usage(), 4083);
    EXPECT_EQ(usage(), 0) << "once";

    // With skip 1 and times 0 the first match passes and every later one fails with status 2; the
    // once-failure above is already spent, so it plays no part.
    Failure always = once;
    always.times = 0;
    always.status = 2;
    always.skip = 1;
    s.addFailure(always);
    EXPECT_EQ(usage(), 0) << "skipped";
    EXPECT_EQ(usage(), 2);
    EXPECT_EQ(usage(), 2) << "always";
    // clearFailures removes every injected failure at once.
    s.clearFailures();
    EXPECT_EQ(usage(), 0);

    // A failure limited to selector 1 leaves calls on selector 5 alone.
    Failure sel = once;
    sel.selector = 1;
    s.addFailure(sel);
    EXPECT_EQ(usage(5), 0) << "other selector";
    EXPECT_EQ(usage(1), 4083);

    // For GetVersion the failure's code is matched against the component, so component 5 still
    // answers and component 10 gets 65535.
    Failure ver;
    ver.op = Op::GetVersion;
    ver.code = 10;
    ver.status = 65535;
    s.addFailure(ver);
    Reply v(20);
    EXPECT_EQ(s.getVersion(-1, 5, 0, 20, v.data()), 0);
    EXPECT_EQ(s.getVersion(-1, 10, 0, 20, v.data()), 65535);
    // The buffer still holds component 5's record, written before the failing call, so it cannot
    // be untouched.
    EXPECT_TRUE(v.untouched() == false) << "component 5 wrote its record";

    Failure set;
    set.op = Op::SetInfo;
    set.code = 10;
    set.status = 4069;
    s.addFailure(set);
    Bytes id(16, 0);
    // The injected status comes back even though the 16 zero bytes name no client.
    EXPECT_EQ(s.setInfo(-1, 5, 10, 16, id.data()), 4069);
}

TEST(Failures, InjectedBufferTooSmallStillTellsTheNeed)
{
    Simulator s;
    load(s, "server.json");
    Failure f;
    f.op = Op::GetInfo;
    // An injected 4086 is given only once here and still produces the too-small reply's contents.
    f.status = 4086;
    f.times = 1;
    f.code = 12;
    s.addFailure(f);
    Bytes key = listKey(0xFFFFFFFF);
    Reply out(4000);
    ASSERT_EQ(s.getInfo(-1, 5, 12, 8, key.data(), 4000, out.data()), 4086);
    // The header still carries the needed count of 4 with no entries, so a caller can grow and
    // retry.
    EXPECT_EQ(out.reader().u32(0), 4u) << "needed count";
    EXPECT_EQ(out.reader().u32(4), 0u);
    f.code = 8;
    s.addFailure(f);
    Reply list(4000);
    ASSERT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, 4000, list.data()), 4086);
    // For request 8 the first word is the needed size; retrying with exactly that capacity
    // succeeds because the once-failure is spent.
    uint32_t need = list.reader().u32(0);
    EXPECT_GT(need, 2u);
    EXPECT_EQ(s.getInfo(-1, 6, 8, 0, nullptr, need, list.data()), 0);
}

TEST(Failures, FromTheScenarioAndTheStartStatus)
{
    Simulator s;
    // Scenario failures use operation names; "mode": "once" limits one to a single call, and a
    // failure on stop answers its status when stop is called.
    ASSERT_EQ(s.loadScenarioText(R"({"startStatus": 0, "local": {"components": {"5": {"kind": 2, "major": 7}}},
        "failures": [{"op": "getInfo", "code": 1808, "status": 4083, "mode": "once"},
                     {"op": "stop", "status": 7}]})"), 0) << s.lastError();
    Reply out(12);
    EXPECT_EQ(s.getInfo(-1, 5, 1808, 0, nullptr, 12, out.data()), 4083);
    EXPECT_EQ(s.getInfo(-1, 5, 1808, 0, nullptr, 12, out.data()), 0);
    EXPECT_EQ(s.start(), 0);
    EXPECT_TRUE(s.started());
    EXPECT_EQ(s.stop(), 7);

    load(s, "start_fails.json");
    // start_fails.json sets a start status, so start answers 8010.
    EXPECT_EQ(s.start(), 8010);
}

// ------------------------------------------------------------------ call log

TEST(CallLog, CountsAndLastArguments)
{
    Simulator s;
    load(s, "server.json");
    Reply out(100);
    Bytes key = listKey(0xFFFFFFFF);
    // Five calls, each of which is logged whatever it answers: two of request 15, one of request
    // 12, one GetVersion and one failed connect.
    s.getInfo(-1, 5, 15, 0, nullptr, 68, out.data());
    s.getInfo(-1, 5, 15, 0, nullptr, 68, out.data());
    s.getInfo(-1, 5, 12, 8, key.data(), 100, out.data());
    s.getVersion(-1, 10, 0, 20, out.data());
    int32_t h;
    s.connect("ATLAS", "admin", "wrong", &h);
    // Count per operation and code; code -1 counts all codes of an operation, and an operation
    // never called counts 0.
    struct Case {
        Op op;
        int32_t code;
        uint32_t count;
    } cases[] = {{Op::GetInfo, 15, 2}, {Op::GetInfo, 12, 1}, {Op::GetInfo, -1, 3},
                 {Op::GetVersion, 10, 1}, {Op::Connect, -1, 1}, {Op::SetInfo, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(s.callCount(c.op, c.code), c.count) << "op " << static_cast<int>(c.op) << " code " << c.code;
    const auto& log = s.callLog();
    ASSERT_EQ(log.size(), 5u);
    // The request-12 call had capacity 100, too small for the list, so 4086 is logged with its
    // input key.
    const CallRecord& list = log[2];
    EXPECT_EQ(list.handle, -1);
    EXPECT_EQ(list.selector, 5);
    EXPECT_EQ(list.code, 12);
    EXPECT_EQ(list.inLen, 8u);
    EXPECT_EQ(list.outCap, 100u);
    EXPECT_EQ(list.status, 4086);
    EXPECT_EQ(list.input, key);
    EXPECT_EQ(log[3].code, 10) << "GetVersion logs the component as its code";
    // connect logs the server name as its input bytes, along with the login failure.
    EXPECT_EQ(std::string(log[4].input.begin(), log[4].input.end()), "ATLAS");
    EXPECT_EQ(log[4].status, kLoginFailed);

    // After 600 more calls the log holds only its capacity, while counts keep all 602 calls of
    // request 15.
    for (int i = 0; i < 600; ++i) s.getInfo(-1, 5, 15, 0, nullptr, 68, out.data());
    EXPECT_EQ(s.callLog().size(), Simulator::kLogCapacity);
    EXPECT_EQ(s.callCount(Op::GetInfo, 15), 602u) << "counts are not limited by the log";
    s.clearCallLog();
    // clearCallLog empties the log and resets the counts too.
    EXPECT_EQ(s.callLog().size(), 0u);
    EXPECT_EQ(s.callCount(Op::GetInfo, -1), 0u);
}

// ------------------------------------------------------------------ demo

TEST(Demo, FiguresMoveWithTheClockWithinTheirMaxima)
{
    json j = scenarioJson("demo.json");
    // Without real time, simulated time moves only through advanceClock, so two simulators with
    // the same seed and the same steps must give identical figures.
    j["demo"]["realTime"] = false;
    Simulator a, b;
    loadJson(a, j);
    loadJson(b, j);
    auto usage = [](Simulator& s) {
        Reply out(68);
        EXPECT_EQ(s.getInfo(-1, 5, 15, 0, nullptr, 68, out.data()), 0);
        // Copies just the 68 reply bytes, leaving the guard out of the comparison.
        return Bytes(out.buf.begin(), out.buf.begin() + 68);
    };
    auto comm = [](Simulator& s) {
        Reply out(100);
        EXPECT_EQ(s.getInfo(-1, 10, 9, 0, nullptr, 100, out.data()), 0);
        return Reader(out.buf.data(), 100).u32(0);
    };
    Bytes start = usage(a);
    uint32_t total0 = comm(a);
    // Reading figures without advancing the clock must not change them.
    EXPECT_EQ(usage(a), start) << "no time, no movement";
    bool moved = false;
    uint32_t lastTotal = total0;
    for (int step = 0; step < 200; ++step) {
        a.advanceClock(1000);
        b.advanceClock(1000);
        Bytes now = usage(a);
        EXPECT_EQ(now, usage(b)) << "same seed, same figures";
        // Checked at every step: row 4 and row 7 currents stay within their maxima and peaks, row
        // 1 keeps counting the 12 files, the cumulative communications total never drops, SQL
        // resource 1 stays within its maximum and resource 4 never reaches 0xFFFF.
        Reader r(now);
        moved |= now != start;
        // Row 4: current <= max, current <= peak; row 7 likewise.
        EXPECT_LE(r.u32(32), r.u32(48));
        EXPECT_LE(r.u32(32), r.u32(12));
        EXPECT_LE(r.u32(56), r.u32(64));
        EXPECT_LE(r.u32(56), r.u32(60));
        EXPECT_EQ(r.u32(20), 12u) << "files are counted, not walked";
        uint32_t total = comm(a);
        EXPECT_GE(total, lastTotal) << "cumulative figures only grow";
        lastTotal = total;
        Reply sql(32);
        ASSERT_EQ(a.getInfo(-1, 6, 1, 0, nullptr, 32, sql.data()), 0);
        EXPECT_LE(sql.reader().u16(0), sql.reader().u16(4)) << "SQL resource 1 within its maximum";
        EXPECT_NE(sql.reader().u16(18), 0xFFFF) << "resource 4 never reaches the no-maximum mark";
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(lastTotal, total0);

    // With the demo disabled, a 60-second advance leaves every figure as it was.
    j["demo"]["enabled"] = false;
    Simulator still;
    loadJson(still, j);
    Bytes fixed = usage(still);
    still.advanceClock(60000);
    EXPECT_EQ(usage(still), fixed) << "demo off: figures stay";
}

// ------------------------------------------------------------------ odd input

TEST(OddInput, NoReplyWritesPastItsCapacity)
{
    Simulator s;
    load(s, "server.json");
    // Every request, plus an unknown code, is tried at capacities on both sides of each reply size
    // (67 and 68, 91 and 92, 483 and 484, and so on) with random keys; only the guard is checked.
    struct Req {
        uint16_t selector, code;
    } reqs[] = {{6, 1}, {4, 1}, {6, 3}, {6, 4}, {6, 8}, {10, 9}, {5, 11}, {5, 12}, {5, 13},
                {5, 14}, {5, 15}, {5, 16}, {5, 1808}, {5, 5300}, {5, 5302}, {5, 999}};
    uint64_t seed = 12345;
    auto next = [&]() {
        // A linear congruential step: the fixed seed 12345 makes every run produce the same keys,
        // and the upper bits are returned.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(seed >> 33);
    };
    const uint32_t caps[] = {0, 1, 2, 3, 4, 8, 11, 12, 19, 20, 21, 31, 32, 67, 68, 91, 92, 99, 100,
                             333, 334, 483, 484, 1035, 1036, 1199, 2000};
    for (const Req& r : reqs) {
        for (uint32_t cap : caps) {
            for (int trial = 0; trial < 6; ++trial) {
                // Random keys of random lengths, and now and then a real-looking one.
                Bytes in(next() % 48);
                // Key lengths range from 0 to 47 bytes, filled with random bytes.
                for (uint8_t& b : in) b = static_cast<uint8_t>(next());
                // On the first trial, keys of 8 bytes or more start with 0xFFFFFFFF, the
                // first-page position, so the paged requests get past their key checks more often.
                if (trial == 0 && in.size() >= 8) std::memset(in.data(), 0xFF, 4);
                Reply out(cap);
                // Empty input goes in as null and capacity 0 as a null buffer, as in the other
                // tests.
                s.getInfo(-1, r.selector, r.code, static_cast<uint32_t>(in.size()),
                          in.empty() ? nullptr : in.data(), cap, cap ? out.data() : nullptr);
                ASSERT_TRUE(out.guardIntact()) << "code " << r.code << " capacity " << cap;
            }
        }
    }
    uint8_t buf[8];
    // A null buffer with a real capacity, or a null input with a stated length, answers
    // kInvalidInput; capacity 0 with no buffer answers kBufferTooSmall instead.
    EXPECT_EQ(s.getInfo(-1, 5, 15, 0, nullptr, 68, nullptr), kInvalidInput) << "no buffer";
    EXPECT_EQ(s.getInfo(-1, 5, 12, 8, nullptr, 8, buf), kInvalidInput) << "no input";
    EXPECT_EQ(s.getInfo(-1, 5, 15, 0, nullptr, 0, nullptr), kBufferTooSmall) << "capacity 0";
    // SetInfo also refuses a null input with a non-zero length.
    EXPECT_EQ(s.setInfo(-1, 6, 1, 4, nullptr), kInvalidInput);
}
