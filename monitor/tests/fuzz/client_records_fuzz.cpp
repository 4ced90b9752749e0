// Fuzzes the active users' entry decoding and reselection: the input is a
// run of entries, each beginning with its own length as the engine sends
// them; every whole entry is decoded as a client (request 11) and as a
// client's handle (request 13), and the client to select is looked for
// with the last entry's text and key. Nothing may read outside an entry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "record/core/client_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const WireReader all(data, size);
    std::vector<ClientEntry> clients;
    std::vector<std::string> texts;
    size_t at = 0;
    while (at + 4 <= size) {
        const uint32_t length = all.u32(at);
        if (length < 4 || length > size - at) break;
        const WireReader e(all.bytes(at, length), length);
        clients.push_back(decodeClientEntry(e));
        texts.push_back(clients.back().name);
        const ClientHandleEntry h = decodeClientHandleEntry(e);
        if (h.path.size() > length) __builtin_trap();
        if (clients.back().name.size() > length) __builtin_trap();
        at += length;
    }
    if (!clients.empty()) {
        const size_t row = reselectClient(
            texts, [&](size_t i) { return clients.at(i); }, texts.back(), clients.back().key);
        if (row >= clients.size()) __builtin_trap();
    }
    return 0;
}
