// Fuzzes the paged fetch and walk of request 13 (see paged_list_fuzz.h).
#include "paged_list_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzPagedList(13, data, size);
}
