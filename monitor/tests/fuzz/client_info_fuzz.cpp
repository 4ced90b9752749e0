// Fuzzes the decoding of request 16's record: any bytes, any length.
#include <cstddef>
#include <cstdint>

#include "record/core/list_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClientInfo info = decodeClientInfo(data, size);
    if (info.text.size() + 54 > kClientInfoRecordSize) __builtin_trap();
    twoStateTextId(info.twoState);
    return 0;
}
