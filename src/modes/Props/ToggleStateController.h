// SPDX-License-Identifier: MIT
#pragma once
// A world object with one networked on/off state (a door, a fountain, the
// plaza lights). Any client may ask for a state through SetState without
// owning the object; the server keeps the state in `isOn`, which reaches
// every peer and those who join later. Derived controllers animate the
// object from `isOn` on every peer. The object is placed in the scene with
// the same scene id on every peer. Main thread only.

#include "engine/replication/NetworkBehaviour.h"

class ToggleStateController : public engine::net::NetworkBehaviour {
  public:
    static inline const engine::net::RemoteCall<bool> kSetState{
        "System.Void ToggleStateController::SetState(System.Boolean)", engine::net::CallKind::Command,
        false};

    ToggleStateController();

    // True: the person view may offer the switch, and the server accepts
    // SetState. Scene data, the same on every peer.
    bool authorized = true;
    engine::net::SyncVar<bool> isOn;

    // Asks the server for `state`. Returns false when the request could not
    // be sent (no connection, object not spawned). Each press sends the
    // inverse of the state its sender sees, so two presses that cross flip
    // the state once.
    bool SetState(bool state);

  private:
    // Server: `isOn` := state, unless the switch is not authorized.
    void ServerSetState(bool state);
};
