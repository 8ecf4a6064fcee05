// SPDX-License-Identifier: MIT
#include "src/modes/Props/ToggleStateController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

ToggleStateController::ToggleStateController() {
    RegisterSync(isOn);
    RegisterCall(kSetState, &ToggleStateController::ServerSetState);
}

bool ToggleStateController::SetState(bool state) { return SendCommand(kSetState, state); }

void ToggleStateController::ServerSetState(bool state) {
    if (!isServer()) {
        engine::Log::Error("Command SetState called on client.");
        return;
    }
    // The client hides the button of an unauthorized switch, but a client
    // may send the command anyway: the server decides.
    if (!authorized) {
        engine::Log::Warning("[ToggleStateController] SetState refused: the switch \"" + object().name() +
                             "\" is not authorized.");
        return;
    }
    isOn = state;
}
