// SPDX-License-Identifier: MIT
#include "src/modes/Avatar/AvatarStateInfo.h"

#include <nlohmann/json.hpp>

namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization {
namespace {

// Converts avatar states to and from JSON text and network records. Both readers build a fresh
// AvatarStateInfo, reject malformed input as a whole and pad short model lists before handing the
// result over. The six fields of a CustomState are visited in one fixed order, which the name
// table, Field and the network loops share; a new field has to be added to each of them and to the
// loop limits.
constexpr const char* kFields[] = {"head", "hair", "top", "bot", "shoes", "headAccessory"};

// The order must match kFields, since the same i picks the name and the value; i must be below 6.
int* Field(CustomState& s, size_t i) {
    int* fields[] = {&s.head, &s.hair, &s.top, &s.bot, &s.shoes, &s.headAccessory};
    return fields[i];
}

// Reads through 64 bits so that a value such as 3000000000 is refused instead of wrapping. 2.0 is
// refused too, because JSON stores it as a float.
std::optional<int> IntOf(const nlohmann::json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

// Only grows the list: existing entries stay, and new ones get CustomState's defaults.
void AvatarStateInfo::PadTo(size_t count) {
    if (customStates.size() < count) customStates.resize(count);
}

std::string SerializeAvatarState(const AvatarStateInfo& info) {
    nlohmann::ordered_json j;
    j["avatarIndex"] = info.avatarIndex;
    j["customStates"] = nlohmann::ordered_json::array();
    // Taken by value because Field needs a non-const state.
    for (CustomState s : info.customStates) {
        nlohmann::ordered_json o;
        for (size_t i = 0; i < 6; ++i) o[kFields[i]] = *Field(s, i);
        j["customStates"].push_back(o);
    }
    return j.dump();
}

std::optional<AvatarStateInfo> ParseAvatarState(const std::string& text) {
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    AvatarStateInfo info;
    if (auto it = j.find("avatarIndex"); it != j.end()) {
        auto v = IntOf(*it);
        if (!v) return std::nullopt;
        info.avatarIndex = *v;
    }
    // A missing or null list keeps the default one; any other non-array fails the parse.
    if (auto it = j.find("customStates"); it != j.end() && !it->is_null()) {
        if (!it->is_array() || it->size() > kMaxAvatarModels) return std::nullopt;
        info.customStates.clear();
        for (const auto& o : *it) {
            if (!o.is_object()) return std::nullopt;
            CustomState s;
            for (size_t i = 0; i < 6; ++i)
                if (auto f = o.find(kFields[i]); f != o.end()) {
                    auto v = IntOf(*f);
                    if (!v) return std::nullopt;
                    *Field(s, i) = *v;
                }
            info.customStates.push_back(s);
        }
    }
    info.PadTo(kDefaultAvatarModelCount);
    return info;
}

}  // namespace Velmara3D::Modes::PersonViewMode::AvatarCustomization

namespace engine::net {

using Velmara3D::Modes::PersonViewMode::AvatarCustomization::AvatarStateInfo;
using Velmara3D::Modes::PersonViewMode::AvatarCustomization::CustomState;
using Velmara3D::Modes::PersonViewMode::AvatarCustomization::kDefaultAvatarModelCount;
using Velmara3D::Modes::PersonViewMode::AvatarCustomization::kMaxAvatarModels;
using Ptr = Velmara3D::Modes::PersonViewMode::AvatarCustomization::AvatarStatePtr;

void Serializer<Ptr>::Write(RecordWriter& w, const Ptr& v) {
    w.WriteBool(v != nullptr);
    if (!v) return;
    w.WriteInt(v->avatarIndex);
    // The count is stored plus one, because Read takes 0 to mean no list: two models are written
    // as 3.
    w.WriteVarUInt(v->customStates.size() + 1);
    for (const CustomState& s : v->customStates)
        for (int f : {s.head, s.hair, s.top, s.bot, s.shoes, s.headAccessory}) w.WriteInt(f);
}

// out is assigned only on success, so a failed read leaves the caller's old value in place.
bool Serializer<Ptr>::Read(RecordReader& r, Ptr& out) {
    bool present = false;
    if (!r.ReadBool(present)) return false;
    if (!present) {
        out = nullptr;
        return true;
    }
    auto info = std::make_shared<AvatarStateInfo>();
    int32_t index = 0;
    if (!r.ReadInt(index)) return false;
    info->avatarIndex = index;
    uint64_t countPlusOne = 0;
    if (!r.ReadVarUInt(countPlusOne)) return false;
    if (countPlusOne > 0) {
        // A stored 3 means two models, which need at least 12 remaining bytes. The limit is tested
        // first, so the product is formed only for a bounded count.
        const uint64_t count = countPlusOne - 1;
        // Six integers of at least one byte each: checked before anything is allocated.
        if (count > kMaxAvatarModels || count * 6 > r.Remaining()) return r.Fail(RecordError::CountTooLarge);
        info->customStates.assign(static_cast<size_t>(count), CustomState{});
        // The fields must be read in the order Write puts them, since the record carries no names.
        for (CustomState& s : info->customStates)
            for (int* f : {&s.head, &s.hair, &s.top, &s.bot, &s.shoes, &s.headAccessory}) {
                int32_t v = 0;
                if (!r.ReadInt(v)) return false;
                *f = v;
            }
    }
    info->PadTo(kDefaultAvatarModelCount);
    out = std::move(info);
    return true;
}

}  // namespace engine::net
