// SPDX-License-Identifier: MIT
#pragma once
// Calls a component callback and logs whatever it throws, so that no
// exception crosses the frame loop.

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine::detail {

inline void Guard(Component* c, void (Component::*fn)(), const char* name) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Exception(std::string("[") + name + "]", e);
    } catch (...) {
        Log::Error(std::string("[") + name + "] threw a non-standard exception");
    }
}

}  // namespace engine::detail
