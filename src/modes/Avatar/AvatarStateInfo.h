// SPDX-License-Identifier: MIT
#pragma once
// A user's choice of how the walking person looks: the body model and, per
// model, six item indices. Its file form is compact JSON with the keys in
// field order; its wire form is a presence byte, the model index and the
// per-model states (count + 1, then six integers each). The sync shares one
// object per choice: a new choice is a new object.

#include <memory>
#include <string>
#include <vector>

#include "engine/net/Serializer.h"

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {

// Item indices of one body model; headAccessory 0 means none, k means item k-1.
struct CustomState {
    int head = 0;
    int hair = 0;
    int top = 0;
    int bot = 0;
    int shoes = 0;
    int headAccessory = 0;
    bool operator==(const CustomState&) const = default;
};

inline constexpr size_t kDefaultAvatarModelCount = 2;
// At most this many per-model states are accepted from a file or the network.
inline constexpr size_t kMaxAvatarModels = 16;

class AvatarStateInfo {
  public:
    int avatarIndex = 0;
    std::vector<CustomState> customStates = std::vector<CustomState>(kDefaultAvatarModelCount);
    bool operator==(const AvatarStateInfo&) const = default;

    // Pads customStates with zero states up to `count` entries.
    void PadTo(size_t count);
};

using AvatarStatePtr = std::shared_ptr<AvatarStateInfo>;

// The file's JSON form of `info`.
std::string SerializeAvatarState(const AvatarStateInfo& info);
// Reads the file's JSON form. Malformed text, wrong types or more than
// kMaxAvatarModels states give nothing; a missing or short "customStates"
// is padded with zero states.
std::optional<AvatarStateInfo> ParseAvatarState(const std::string& text);

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization

// Presence byte; avatarIndex; customStates as count + 1 (0: no array), each
// state six integers with no presence byte. A reader starts from a new state
// (two zero models) and replaces its list with what it read.
template <>
struct engine::net::Serializer<Velmara3D::Modes::PersonViewMode::AvatarCustomization::AvatarStatePtr> {
    using Ptr = Velmara3D::Modes::PersonViewMode::AvatarCustomization::AvatarStatePtr;
    static constexpr size_t kMinSize = 1;
    static void Write(RecordWriter& w, const Ptr& v);
    static bool Read(RecordReader& r, Ptr& out);
};
