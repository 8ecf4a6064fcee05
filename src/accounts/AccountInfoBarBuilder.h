// SPDX-License-Identifier: MIT
#pragma once
// Builds the account box of the menu in code: the bar (avatar and name while
// signed in, "not signed in" otherwise, the network state) as the button that
// opens the box, a backdrop that closes it, and the two contents of the box
// (sign-out for a signed-in user, sign-in for a visitor).

#include "engine/core/Object.h"
#include "src/accounts/AccountInfoBar.h"

namespace Velmara3D::AccountManagement {

// Creates the bar's object tree under `parent` (an interface object), anchored
// at its top right corner, and returns the bar. `loginDialogTemplate` is the
// template id of the sign-in dialog (see UserLoginTemplate.h).
AccountInfoBar* BuildAccountInfoBar(engine::Object& parent, const char* loginDialogTemplate);

}  // namespace Velmara3D::AccountManagement
