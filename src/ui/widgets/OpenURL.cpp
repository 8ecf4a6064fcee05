// SPDX-License-Identifier: MIT
#include "src/ui/widgets/OpenURL.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

// Hands the configured page addresses to the engine's URL opener; an empty address is never passed
// on, so clearing one turns its page off.
void OpenURL::OpenRegisterURL() {
    engine::Log::Info("openedUrl");
    if (registerUrl.empty()) return;
    engine::Application::OpenURL(registerUrl);
    engine::Log::Info("openedUrl");
}

void OpenURL::OpenHelpURL() {
    if (!helpUrl.empty()) engine::Application::OpenURL(helpUrl);
}
