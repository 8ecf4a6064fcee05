// SPDX-License-Identifier: MIT
#pragma once
// The props a person holds or wears, shown on every peer. The owner adds
// and removes records (CreateObject, DestroyObject); its list goes to the
// server as a command that only the owner's connection may send, the server
// checks it (at most kMaxAnimationProps records, strings of at most
// kMaxAnimationPropStringBytes bytes) and keeps it in `ActiveAnimationProps`,
// which reaches every peer and late joiners. Every frame each peer removes
// the objects of records that went and instantiates each new record's
// template under every rig point (PersonRigIdentifier) whose name is the
// record's root; a record whose prop id has no template is tried again
// next frame, one whose root names no rig point is kept with no objects.
// Sits on the person's character body. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/replication/NetworkBehaviour.h"
#include "src/modes/Props/AnimationProp.h"
#include "src/modes/Props/PersonRigIdentifier.h"

namespace Velmara3D::Modes::PersonViewMode {

inline constexpr size_t kMaxAnimationProps = 16;
inline constexpr size_t kMaxAnimationPropStringBytes = 64;

// A kind of prop, set in the scene.
struct AnimationPropTemplate {
    std::string propId;
    std::string templateName;  // runtime template the prop is instantiated from
    std::string root;
    engine::Vector3 defaultPosition;
    engine::Vector3 defaultRotation;  // Euler degrees
};

class AnimationPropSyncer : public engine::net::NetworkBehaviour {
  public:
    static inline const engine::net::RemoteCall<std::vector<AnimationProp>> kSetAnimationProps{
        "System.Void Velmara3D.Modes.PersonViewMode.AnimationPropSyncer::CmdSetAnimationProps("
        "System.Collections.Generic.List`1<Velmara3D.Modes.PersonViewMode.AnimationProp>)",
        engine::net::CallKind::Command};

    AnimationPropSyncer();

    engine::net::SyncList<AnimationProp> ActiveAnimationProps;
    std::vector<AnimationPropTemplate> animationPropTemplates;
    std::map<int, std::vector<engine::Ref<engine::Object>>> _instances;
    std::vector<engine::Ref<PersonRigIdentifier>> _personRigs;
    std::map<std::string, AnimationPropTemplate> _templateCache;
    std::vector<int> _toRemove;

    // Owner: adds a prop of that kind at the template's root, position and
    // rotation; its instance id, or -1 when no template has that prop id.
    int CreateObject(const std::string& propName);
    // Owner: removes the first prop with that id; nothing when there is none.
    void DestroyObject(int instanceId);
    // The id a new prop gets: 1 for an empty list, else the largest id plus 1
    // (1 when every id is below 0).
    static int NextInstanceId(const std::vector<AnimationProp>& props);
    // The records this peer shows: the owner's own list on an owning client
    // (so its changes show before the server's echo), else the synced one.
    const std::vector<AnimationProp>& Props() const;

    void Start() override;
    void Update() override;

  private:
    void BuildTemplateCache();
    void CollectRigs();
    // False when no template has the record's prop id (retried next frame).
    bool Instantiate(const AnimationProp& prop);
    // Hands the changed list on: the server keeps it, an owning client sends it.
    void Publish(std::vector<AnimationProp> props);
    void ServerSetAnimationProps(const std::vector<AnimationProp>& props);

    bool cacheBuilt_ = false;
    bool ownList_ = false;  // an owning client has changed its list
    std::vector<AnimationProp> ownProps_;
};

}  // namespace Velmara3D::Modes::PersonViewMode
