// SPDX-License-Identifier: MIT
#pragma once
// Opens the web site's account registration page and its home page in the
// system browser; its two operations are bound to buttons of the sign-in
// dialog and the main menu. Addresses go through Application::OpenURL, which
// opens http and https addresses only, without a shell. Main thread only.

#include <string>

#include "engine/core/Component.h"

inline constexpr const char* kDefaultRegisterUrl = "https://velmara3d.example/user/register";
inline constexpr const char* kDefaultHelpUrl = "https://velmara3d.example/";

class OpenURL : public engine::Component {
public:
    std::string registerUrl = kDefaultRegisterUrl;
    std::string helpUrl = kDefaultHelpUrl;

    // Logs "openedUrl", then opens `registerUrl` (nothing when empty) and logs
    // "openedUrl" again.
    void OpenRegisterURL();
    // Opens `helpUrl` when it is not empty.
    void OpenHelpURL();
};
