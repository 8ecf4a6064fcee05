// SPDX-License-Identifier: MIT
#pragma once
// What one run of the connect road has learned so far. Each run keeps its own
// record, shared with the handlers it registers for that run only.

#include <string>

namespace Velmara3D::Multiplayer {

// Result codes the road sees: the handshake's answers and the dedicated
// server's own start.
inline constexpr int kConnectNoAnswer = 0;            // nothing arrived before the time-out
inline constexpr int kConnectAccepted = 100;          // handshake accepted
inline constexpr int kConnectVersionRefused = 128;    // client version not listed by the server
inline constexpr int kConnectDuplicateAccount = 200;  // the account is in the room already
inline constexpr int kConnectServerStarted = 700;     // the dedicated server started

struct ConnectAttempt {
    int code = kConnectNoAnswer;
    float t = 0;  // seconds waited for the current answer
    bool succeed = false;
    std::string failText;  // text id of the box shown at the end; empty at first
};

}  // namespace Velmara3D::Multiplayer
