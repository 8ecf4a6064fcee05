// SPDX-License-Identifier: MIT
#pragma once
// One prop a person holds or wears (the drone's remote control), as its
// owner lists it in the person's synced prop list, and its wire form: the
// fields in order, no presence byte.

#include <string>

#include "engine/math/Vector.h"
#include "engine/net/Serializer.h"

namespace Velmara3D::Modes::PersonViewMode {

struct AnimationProp {
    int instanceId = 0;    // unique within the person's list
    std::string propId;    // kind of prop: key into the templates
    std::string root;      // name of the rig points it goes under
    engine::Vector3 position;  // local, under the rig point, metres
    engine::Vector3 rotation;  // local Euler angles, degrees
    bool operator==(const AnimationProp&) const = default;
};

}  // namespace Velmara3D::Modes::PersonViewMode

template <>
struct engine::net::Serializer<Velmara3D::Modes::PersonViewMode::AnimationProp> {
    using T = Velmara3D::Modes::PersonViewMode::AnimationProp;
    static constexpr size_t kMinSize = 1 + 2 + 2 + 24;
    static void Write(RecordWriter& w, const T& v) {
        WriteFields(w, static_cast<int32_t>(v.instanceId), v.propId, v.root, v.position, v.rotation);
    }
    static bool Read(RecordReader& r, T& out) {
        int32_t id = 0;
        if (!ReadFields(r, id, out.propId, out.root, out.position, out.rotation)) return false;
        out.instanceId = id;
        return true;
    }
};
