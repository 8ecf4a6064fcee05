// SPDX-License-Identifier: MIT
#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal or the service manager going away)
// end the frame loop at the start of the next frame, so that every component
// is destroyed in order, a server tells its clients and files are closed.
// SIGPIPE is ignored: a closed socket or pipe is a failed write, not an end.

#include "engine/core/Runtime.h"

namespace Velmara3D::App {

void InstallStopSignals(engine::Runtime& runtime);

}  // namespace Velmara3D::App
