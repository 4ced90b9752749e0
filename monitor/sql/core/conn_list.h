// The SQL connection manager's connections: the list of request 5300
// (SQLConnListBuffer of 480-byte SQLConnEntry records), its fetch with the
// re-sizing on 4086 and 4107, the row table the dialog shows, and the
// SQLDisconnectBlock that ends one connection through request 5301.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr uint32_t kSqlConnHeaderSize = 4;
constexpr uint32_t kSqlConnEntrySize = 480;
// The first list length: the header and two entries.
constexpr uint32_t kSqlConnFirstLength = 964;
// Disconnect-all starts with room for 100 entries.
constexpr uint32_t kSqlConnEndAllFirstLength = 48484;
constexpr uint32_t kSqlDisconnectBlockSize = 16;
// Fetches of one list before an engine that keeps answering 4086 or 4107
// (its list growing faster than the headroom) is given up on.
constexpr int kSqlConnMaxAttempts = 5;

struct SQLConnEntry {
    std::string text0;    // offset 0, 65 bytes
    std::string text65;   // offset 65, 33 bytes
    std::string text98;   // offset 98, 256 bytes
    std::string text354;  // offset 354, 41 bytes
    std::string name;     // offset 395, 65 bytes: the text of the list row
    uint16_t state = 0;   // offset 460
    int32_t number464 = 0;
    int32_t number468 = 0;
    uint32_t id1 = 0;     // offset 472: identifier, first half
    uint32_t id2 = 0;     // offset 476: identifier, second half
};

// A decoded SQLConnListBuffer.
struct SQLConnList {
    uint16_t total = 0;    // connections the engine reports in all
    uint16_t claimed = 0;  // entries the header says the buffer holds
    // The whole entries the buffer holds: never more than its bytes allow,
    // whatever the header claims.
    std::vector<SQLConnEntry> entries;
};

// Walks `size` bytes of a list buffer. Texts without a NUL end at their
// field's end.
SQLConnList walkSqlConnList(const void* data, size_t size);

struct SQLDisconnectBlock {
    uint8_t bytes[kSqlDisconnectBlockSize];
};
// Count 1, six zero bytes, the two identifier halves.
SQLDisconnectBlock makeSqlDisconnectBlock(uint32_t id1, uint32_t id2);

// The list length after a 4107 whose header reported `total` connections:
// the total with a tenth more, plus the header and one entry. 32 bits wide:
// above 123 connections it no longer fits in 16.
uint32_t sqlConnLengthForTotal(uint16_t total);

// One fetch of the whole list into `buffer` of `capacity` bytes (the chunked
// request-5300 fetch on the engine).
using SqlConnListCall = std::function<uint16_t(void* buffer, uint32_t capacity)>;

struct SqlConnFetch {
    uint16_t status = 0;  // 0, 4034 (no memory), or the engine's last status
    bool outOfMemory = false;  // the 4034 is ours: the buffer could not be had
    uint32_t length = 0;  // the buffer length of the last attempt
    int attempts = 0;
    SQLConnList list;     // filled on status 0
};

// Fetches the list: first 964 bytes; 4086 asks again with 964, 4107 with the
// length for the reported total; at most kSqlConnMaxAttempts fetches, after
// which the last status is returned.
SqlConnFetch fetchSqlConnList(const SqlConnListCall& call);

// Ends one connection (request 5301 on the engine).
using SqlConnEndCall = std::function<uint16_t(const SQLDisconnectBlock& block)>;

struct SqlEndAll {
    uint16_t fetchStatus = 0;  // 0, 4034, 4083, or the engine's last list status
    uint16_t endStatus = 0;    // the status of the last ending, 0 when none ran
    uint32_t ended = 0;        // endings sent
    int attempts = 0;
};

// Ends every connection the manager lists: fetched with 48484 bytes first,
// re-sized on 4086 (964) and 4107 (from the total), each listed connection
// ended in list order. At most kSqlConnMaxAttempts fetches.
SqlEndAll endAllSqlConnections(const SqlConnListCall& fetch, const SqlConnEndCall& end);

// The row table: entry indexes in list order, sorted by connection name
// without regard to case; equal names keep the engine's order.
std::vector<uint32_t> buildSqlConnRows(const std::vector<SQLConnEntry>& entries);

// The row to select after a refresh: the first whose name equals `text`
// without regard to case and whose entry has both identifier halves; 0 when
// none does.
size_t reselectSqlConnRow(const std::vector<uint32_t>& rows,
                          const std::vector<SQLConnEntry>& entries, const std::string& text,
                          uint32_t id1, uint32_t id2);

// The string id of a state code: 0 -> 2, 1 -> 3, anything else 5.
int sqlConnStateString(uint16_t state);

// A name for the confirmation: trailing spaces removed; a text of spaces
// only keeps its first character.
std::string trimConnName(const std::string& text);

// Case-insensitive comparison (ASCII letters), <0, 0 or >0.
int compareConnNames(const std::string& a, const std::string& b);
