// The entries of the open-file lists (requests 12 and 14), the connection
// details of request 16, and the value-to-text tables that the active-files
// and active-users dialogs share. Every field is read through WireReader
// from an entry the paged fetch kept whole; texts end at their NUL or at the
// entry's end.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/wire.h"
#include "record/core/paged_list.h"

// One open file (request 12).
struct FileEntry {
    uint32_t fileId;     // echoed in the key of request 14
    uint16_t value16;    // static 3004
    char flag19, flag20, flag22;
    std::string path;    // at 25
};
constexpr uint32_t kFileEntryNameOffset = 25;
FileEntry decodeFileEntry(const WireReader& e);

// One handle open on a file (request 14).
struct FileHandleEntry {
    ClientKey holder;    // at 8: connection number, ClientId at 12
    uint16_t clientWord; // the ClientId's last uint16, at 26
    int32_t value32;     // "NA" when -1
    int16_t code;        // at 36
    int8_t openMode;     // at 38
    char lockType;       // at 39
    uint8_t state;       // at 40
    std::string holderName;  // at 41, may begin with "rdbx:"
};
constexpr uint32_t kFileHandleEntryNameOffset = 41;
FileHandleEntry decodeFileHandleEntry(const WireReader& e);

// Request 16: details of one connection, input its ClientKey.
constexpr uint16_t kRequestClientInfo = 16;
constexpr uint32_t kClientInfoRecordSize = 334;
struct ClientInfo {
    uint16_t twoState;   // at 30
    std::string text;    // at 54, shown unchanged
};
ClientInfo decodeClientInfo(const void* record, size_t size);

// Value-to-text tables: the string id of the text, or 0 for a value the
// table does not list (shown as "?").
int openModeTextId(int8_t mode);
int lockTypeTextId(char lock);
int threeStateTextId(uint8_t state);
int codeTextId(int16_t code);
int flagTextId(char flag);
int twoStateTextId(uint16_t state);
// The literal text of a value no table lists.
constexpr const char* kUnknownValueText = "?";

// "NA" for -1, else the signed decimal.
std::string naOrSigned(int32_t value);

// `name` without its first five characters when they are exactly "rdbx:"
// (case-sensitive); otherwise unchanged.
std::string withoutRdbxPrefix(const std::string& name);

// The first `maxChars` characters of `text`.
std::string cutText(const std::string& text, size_t maxChars);
// Group-box captions of the list dialogs are cut to this length.
constexpr size_t kGroupCaptionMax = 70;
