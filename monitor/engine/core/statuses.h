// Engine statuses the monitor tests by value. Every other status is only
// shown, with its engine text.
#pragma once
#include <cstdint>

namespace status {

constexpr uint16_t kOk = 0;
// The SQL engine knows no such session (ending or detailing one that left).
constexpr uint16_t kSessionUnknown = 265;
// The monitor's own: a reply buffer could not be allocated.
constexpr uint16_t kOutOfMemory = 4034;
// The client named in the key is no longer attached.
constexpr uint16_t kClientUnknown = 4069;
// Component not installed / not present.
constexpr uint16_t kComponentAbsent = 4080;
constexpr uint16_t kComponentMissing = 4083;
// The reply buffer is too small.
constexpr uint16_t kBufferTooSmall = 4086;
// The file named in the key is no longer open.
constexpr uint16_t kFileUnknown = 4088;
// The SQL engine cannot give the details asked for.
constexpr uint16_t kDetailsUnavailable = 4089;
// The reply is full and more entries follow.
constexpr uint16_t kMoreFollows = 4107;
// The utilities library or one of its functions is not available.
constexpr uint16_t kLibraryMissing = 8005;
// A component's version was refused.
constexpr uint16_t kVersionRefused = 65535;

} // namespace status
