// The entries of the active-users lists: one attached client (request 11)
// and one handle of a client (request 13), the keys that name a client, and
// the selection rule after a refill. Fields are read through WireReader from
// an entry the paged fetch kept whole.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "record/core/paged_list.h"

// Disconnecting a client: DBUSetInfo request 10 with its 16-byte ClientId.
constexpr uint16_t kRequestDisconnectClient = 10;

// One attached client (request 11).
struct ClientEntry {
    ClientKey key;          // connection number at 20, ClientId at 4
    uint32_t value28 = 0;   // static 3012
    uint32_t value32 = 0;   // static 3013
    uint32_t value36 = 0;   // static 3011
    uint32_t value40 = 0;   // static 3010
    uint32_t value44 = 0;   // static 3014
    uint32_t value48 = 0;   // static 3015
    int32_t value52 = 0;    // static 3008, signed
    int32_t value60 = 0;    // static 3003, "NA" when -1
    int16_t code64 = 0;     // static 3028 through the code table
    std::string name;       // at 68, may begin with "rdbx:"
};
constexpr uint32_t kClientEntryNameOffset = 68;
ClientEntry decodeClientEntry(const WireReader& e);

// One handle of the selected client (request 13).
struct ClientHandleEntry {
    int16_t code = 0;       // at 8, static 3022
    int8_t openMode = 0;    // at 10, static 3019
    char lockType = 0;      // at 11, static 3020
    uint8_t state = 0;      // at 12, static 3021
    std::string path;       // at 13
};
constexpr uint32_t kClientHandleEntryNameOffset = 13;
ClientHandleEntry decodeClientHandleEntry(const WireReader& e);

// The client to select after the client list was refilled: the first item
// whose text equals the remembered text without regard to case and whose
// entry has the remembered connection number and ClientId; 0 when none does
// or nothing was remembered. `texts[i]` is the list text of item i and
// `entryOf(i)` its entry. The remembered text is held whole, so a long name
// is found again.
size_t reselectClient(const std::vector<std::string>& texts,
                      const std::function<ClientEntry(size_t item)>& entryOf,
                      const std::string& rememberedText, const ClientKey& remembered);

// Restarts of a refresh whose client went away (4069 from its handles)
// before the refresh ends quietly.
constexpr int kMaxClientRestarts = 3;
