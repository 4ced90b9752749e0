// The SQL engine's resource usage: request 1's 32-byte record of three
// resources with current, peak and maximum, a fourth with current and peak,
// and one 32-bit figure.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t kRequestSqlResUsage = 1;
constexpr uint32_t kSqlResUsageRecordSize = 32;
// A maximum of 65535: the resource has no maximum.
constexpr uint16_t kSqlNoMaximum = 0xFFFF;

struct SqlResource {
    uint16_t current;
    uint16_t peak;
    uint16_t maximum;
    bool hasMaximum;  // false: the maximum shows as "none", the gauge hides
};

struct SqlResUsage {
    SqlResource res[3];  // resources 1-3
    uint16_t current4;
    uint16_t peak4;
    uint32_t figure28;
};

// Fields beyond `size` read as 0.
SqlResUsage decodeSqlResUsage(const void* data, size_t size);
