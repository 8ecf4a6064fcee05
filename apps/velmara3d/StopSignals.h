// SPDX-License-Identifier: MIT
#pragma once
// SIGINT and SIGTERM end the frame loop at the start of the next frame, so
// that every component is destroyed in order and files are closed.

#include "engine/core/Runtime.h"

namespace Velmara3D::App {

void InstallStopSignals(engine::Runtime& runtime);

}  // namespace Velmara3D::App
