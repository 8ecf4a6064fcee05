// SPDX-License-Identifier: MIT
#pragma once
// The process-wide services the start-up scenes bring along: the
// localization manager (with the shipped table), the interface hub (its
// loading panel with the program's tips, LoadingTips.h), and the
// account manager with the web API client on one persistent object. Each is
// made only when none exists yet, so scene 1 loaded again after a sign-out
// keeps the ones of the first pass. Also registers the sign-in dialog's
// template. Main thread only.

#include <string>

#include "engine/core/Runtime.h"

namespace Velmara3D::UI::LoadingScenes {

// The web API used when the program is given none: the local web API that
// the run script starts.
inline constexpr const char* kDefaultWebApiAddress = "http://127.0.0.1:8780/";
// The interface language of a first start.
inline constexpr const char* kDefaultLanguage = "zh-CN";

// The web API's base address (ending in "/") for the web client made by
// CreateStartupServices; set it before scene 1 is built. Empty restores
// kDefaultWebApiAddress.
void SetWebApiAddress(std::string address);
const std::string& WebApiAddress();

void CreateStartupServices(engine::Runtime& runtime);

}  // namespace Velmara3D::UI::LoadingScenes
