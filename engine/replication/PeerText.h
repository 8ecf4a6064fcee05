// SPDX-License-Identifier: MIT
#pragma once
// Text that came from a peer, made safe for one log line: control characters
// (C0, DEL, and the C1 range as UTF-8 encodes it) become escapes ("\n",
// "\x1b", "\u009b") and a backslash becomes "\\", so a peer can neither
// break a line in two nor steer the terminal that shows the log.

#include <string>
#include <string_view>

namespace engine::net {

std::string PeerText(std::string_view text);

}  // namespace engine::net
