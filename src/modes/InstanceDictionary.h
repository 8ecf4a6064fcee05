// SPDX-License-Identifier: MIT
#pragma once
// A process-wide map from an engine instance id to its scene object, so that
// a mode's saved state can name a building or a focal point by id. Entries
// are added or replaced and never removed; a stored object that was
// destroyed reads as none. Main thread only.

#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace Velmara3D::Modes {

class InstanceDictionary {
public:
    // Stores `target` (an engine object or component) under its instance id.
    static void Set(engine::Handleable* target);
    // The object stored under `id` as a T; null when there is none; an entry
    // of another type throws std::bad_cast.
    template <class T>
    static T* Get(int64_t id) {
        auto it = Instances().find(id);
        if (it == Instances().end() || !it->second) return nullptr;
        T* t = dynamic_cast<T*>(it->second.get());
        if (!t) throw std::bad_cast();
        return t;
    }
    static std::unordered_map<int64_t, engine::Ref<engine::Handleable>>& Instances();
};

}  // namespace Velmara3D::Modes
