// SPDX-License-Identifier: MIT
#pragma once
// Dresses one option button of a message box.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/ui/MessageBoxOptionsProperties.h"

namespace Velmara3D::UI {

// Sets the button's text to the option's content, switches its icon off, gives it the
// option's colour and calls `onClick` on every click. The returned subscription ends the
// click binding; keep it as long as the box lives.
engine::Subscription ConfigureOptionButton(engine::Object& button, const MessageBoxOptionsProperties& option,
                                           std::function<void()> onClick);

}  // namespace Velmara3D::UI
