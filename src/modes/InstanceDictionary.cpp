// SPDX-License-Identifier: MIT
#include "src/modes/InstanceDictionary.h"

namespace Velmara3D::Modes {

// Keeps the map in a function-local static, so it is built on first use; Set replaces an earlier
// object under the same id and ignores null.
std::unordered_map<int64_t, engine::Ref<engine::Handleable>>& InstanceDictionary::Instances() {
    static std::unordered_map<int64_t, engine::Ref<engine::Handleable>> map;
    return map;
}

void InstanceDictionary::Set(engine::Handleable* target) {
    if (!target) return;
    Instances()[target->GetInstanceID()] = engine::Ref<engine::Handleable>(target);
}

}  // namespace Velmara3D::Modes
