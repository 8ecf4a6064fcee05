// SPDX-License-Identifier: MIT
#pragma once
// The object template of the sign-in dialog, built in code: a dimmed
// backdrop and a window with the user name and password fields, the
// remember-me switch, the sign-in button and the visitor button, wired to the
// UserLogin on the template's root. Both pages start closed (the window
// hidden); UserLogin::OpenWindow shows them.

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Velmara3D::AccountManagement {

inline constexpr const char* kUserLoginTemplate = "UserLogin";

// Registers kUserLoginTemplate with the runtime (again: replaces it).
void RegisterUserLoginTemplate(engine::Runtime& runtime);
// Builds the dialog under `root` (the template's builder).
void BuildUserLoginDialog(engine::Object& root);

}  // namespace Velmara3D::AccountManagement
