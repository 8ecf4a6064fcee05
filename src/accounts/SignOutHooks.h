// SPDX-License-Identifier: MIT
#pragma once
// What signing out needs from later layers: the multiplayer layer stops a
// running host or client connection, the start-up layer marks the start-up
// as done (so that the sign-in scene skips the update check and the automatic
// sign-in). Each layer installs its function with the matching Set... call;
// until then calling it does nothing. The installer must install an empty
// function before whatever the function refers to is gone. Main thread only.

#include <functional>

namespace Velmara3D::AccountManagement {

class SignOutHooks {
  public:
    static void SetStopConnection(std::function<void()> stop);
    static void SetMarkStartupDone(std::function<void()> mark);

    // Stops the running host (server and local client) or client; nothing
    // when neither runs or no layer installed the hook.
    static void StopConnection();
    static void MarkStartupDone();
};

}  // namespace Velmara3D::AccountManagement
