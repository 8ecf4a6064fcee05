// SPDX-License-Identifier: MIT
#pragma once
// A UDP port on 127.0.0.1 that nothing held a moment ago (the system's pick),
// for a host or server that a second program must be told about: port 0 would
// leave the port unknown to the joiner. 0 when no socket could be bound.

#include <cstdint>

namespace velmara_test {

uint16_t FreeUdpPort();

}  // namespace velmara_test
