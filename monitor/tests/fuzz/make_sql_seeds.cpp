// Writes the seed corpora of the SQL session fuzz targets from the simulated
// engine's replies to requests 8, 3 and 4. Run once by hand; the seeds are
// committed. From the top folder, after a native build:
//   g++ -std=c++17 -fsanitize=address,undefined -Ilibs/gantry/sim -Ilibs/gantry/include \
//     -Ibuild/native/extinc monitor/tests/fuzz/make_sql_seeds.cpp \
//     build/native/lib/libgantry_sim.a -o /tmp/make_sql_seeds
//   /tmp/make_sql_seeds libs/gantry/scenarios monitor/tests/fuzz/corpus
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulator.h"

using namespace gantry::sim;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeSeed(const std::string& dir, const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream f(dir + "/" + name, std::ios::binary);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::printf("%s/%s: %zu bytes\n", dir.c_str(), name.c_str(), size);
}

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Every reply of one scenario: the list, each session's details and each
// cursor's details, trimmed to the bytes the engine wrote.
void seedsOf(const std::string& scenarioText, const std::string& tag, const std::string& out)
{
    Simulator s;
    if (s.loadScenarioText(scenarioText) != 0) {
        std::fprintf(stderr, "%s: %s\n", tag.c_str(), s.lastError().c_str());
        return;
    }
    std::vector<uint8_t> need(4);
    if (s.getInfo(-1, 6, 8, 0, nullptr, 4, need.data()) != 4086) return;
    const uint32_t size = need[0] | (need[1] << 8) | (need[2] << 16) | (need[3] << 24);
    std::vector<uint8_t> list(size);
    if (s.getInfo(-1, 6, 8, 0, nullptr, size, list.data()) != 0) return;
    writeSeed(out + "/sql_session_list", tag, list.data(), list.size());

    size_t at = 2;
    for (uint16_t i = 0; i < le16(list.data()); ++i) {
        const uint8_t* key = list.data() + at + 2;
        std::vector<uint8_t> detail(65535);
        if (s.getInfo(-1, 6, 3, 9, key, 65535, detail.data()) == 0) {
            size_t end = 27;
            const uint16_t c = le16(detail.data() + 25);
            for (uint16_t k = 0; k < c; ++k) {
                const uint8_t* e = detail.data() + end;
                std::vector<uint8_t> ck(200, 0);
                std::memcpy(ck.data(), key, 9);
                std::memcpy(ck.data() + 9, e + 4, 2);
                const uint16_t m = le16(e + 6);
                std::memcpy(ck.data() + 11, e + 6, m);
                std::vector<uint8_t> cur(1200);
                if (s.getInfo(-1, 6, 4, 200, ck.data(), 1200, cur.data()) == 0) {
                    size_t cend = 6;
                    for (uint16_t n = 0; n < le16(cur.data() + 4); ++n) cend += le16(cur.data() + cend);
                    writeSeed(out + "/sql_cursor_detail",
                              tag + "_s" + std::to_string(i) + "_c" + std::to_string(k), cur.data(),
                              cend);
                }
                end += le16(e);
            }
            writeSeed(out + "/sql_session_detail", tag + "_s" + std::to_string(i), detail.data(), end);
        }
        at += le16(list.data() + at);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <scenario dir> <corpus dir>\n", argv[0]);
        return 2;
    }
    const std::string scenarios = argv[1], out = argv[2];
    seedsOf(readFile(scenarios + "/demo.json"), "demo", out);
    // Odd but valid replies: a name filling its field, empty texts, an
    // unnamed cursor with a long block, a cursor without names.
    seedsOf(R"({"local": {"components": {"6": {"kind": 1, "major": 4, "minor": 10}},
      "sessions": [
        {"name": "0123456789012345678901234567890", "nameFillsField": true, "kind": 2,
         "detail": {"lastCall": [9, 200], "network": "FFFFFFFF", "state": 7},
         "cursors": [{"name": "", "extra": "00112233445566778899AABBCCDDEEFF",
                      "detail": {"byte2": 5, "byte3": 9}},
                     {"name": "01234567890123456789", "detail": {"names": ["A", ""]}}]},
        {"name": "", "firstText": "", "secondText": ""}]}})",
            "odd", out);
    return 0;
}
