// SPDX-License-Identifier: MIT
#include "src/modes/Props/AnimationPropSyncer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/replication/NetworkIdentity.h"

namespace Velmara3D::Modes::PersonViewMode {

// Keeps a person's prop list in sync and makes the matching objects under the person's rig points.
// CreateObject and DestroyObject edit a copy of the current list and pass it to Publish, which
// assigns it directly or sends it whole to the server. Update then compares the list with the
// objects made so far, so neither call touches an object itself.
AnimationPropSyncer::AnimationPropSyncer() {
    RegisterSync(ActiveAnimationProps);
    RegisterCall(kSetAnimationProps, &AnimationPropSyncer::ServerSetAnimationProps);
}

// Takes the largest id plus one and fills no gaps: ids 1 and 4 give 5, an empty list gives 1.
int AnimationPropSyncer::NextInstanceId(const std::vector<AnimationProp>& props) {
    int largest = 0;  // ids below 1 never raise the next one above 1
    for (const auto& p : props) largest = std::max(largest, p.instanceId);
    return largest + 1;
}

// After its first send, a client reads its own list, as the synced one may lag behind. Two
// creations in a row from a list holding id 1 thus get 2 and 3, not 2 twice.
const std::vector<AnimationProp>& AnimationPropSyncer::Props() const {
    return ownList_ && !isServer() ? ownProps_ : ActiveAnimationProps.items();
}

int AnimationPropSyncer::CreateObject(const std::string& propName) {
    if (!cacheBuilt_) BuildTemplateCache();
    auto it = _templateCache.find(propName);
    if (it == _templateCache.end()) return -1;
    std::vector<AnimationProp> props = Props();
    const int id = NextInstanceId(props);
    props.push_back({id, propName, it->second.root, it->second.defaultPosition, it->second.defaultRotation});
    Publish(std::move(props));
    return id;
}

void AnimationPropSyncer::DestroyObject(int instanceId) {
    std::vector<AnimationProp> props = Props();
    auto it = std::find_if(props.begin(), props.end(), [&](const AnimationProp& p) { return p.instanceId == instanceId; });
    if (it == props.end()) return;
    props.erase(it);
    Publish(std::move(props));
}

void AnimationPropSyncer::Publish(std::vector<AnimationProp> props) {
    // The server, or an object not yet spawned, writes the list itself; otherwise the change goes
    // out as a command.
    if (isServer() || !identity() || !identity()->spawned()) {
        ActiveAnimationProps.Assign(props);
        return;
    }
    ownList_ = true;
    ownProps_ = props;
    SendCommand(kSetAnimationProps, ownProps_);
}

// A list is taken whole or refused whole: the checks run over all records before anything is
// assigned. Exactly kMaxAnimationProps records still pass.
void AnimationPropSyncer::ServerSetAnimationProps(const std::vector<AnimationProp>& props) {
    if (props.size() > kMaxAnimationProps) {
        engine::Log::Warning("[AnimationPropSyncer] a prop list of " + std::to_string(props.size()) +
                             " records was refused (at most " + std::to_string(kMaxAnimationProps) + ").");
        return;
    }
    for (const auto& p : props)
        if (p.propId.size() > kMaxAnimationPropStringBytes || p.root.size() > kMaxAnimationPropStringBytes) {
            engine::Log::Warning("[AnimationPropSyncer] a prop list was refused: a prop id or root is longer than " +
                                 std::to_string(kMaxAnimationPropStringBytes) + " bytes.");
            return;
        }
    if (props == ActiveAnimationProps.items()) return;
    ActiveAnimationProps.Assign(props);
}

void AnimationPropSyncer::BuildTemplateCache() {
    _templateCache.clear();
    for (const auto& t : animationPropTemplates) _templateCache[t.propId] = t;  // a later entry wins
    cacheBuilt_ = true;
}

void AnimationPropSyncer::CollectRigs() {
    _personRigs.clear();
    for (auto* rig : object().GetComponentsInChildren<PersonRigIdentifier>(true)) _personRigs.emplace_back(rig);
}

void AnimationPropSyncer::Start() {
    CollectRigs();
    BuildTemplateCache();
}

// Matches by instance id alone. With objects for ids 1 and 2 and a list of 2 and 3, it destroys
// those of 1, leaves 2 as it is and makes 3.
void AnimationPropSyncer::Update() {
    const std::vector<AnimationProp>& props = Props();
    // Ids are gathered first, because erasing from _instances inside the loop over it would
    // invalidate the iterator.
    _toRemove.clear();
    for (const auto& [id, objects] : _instances)
        if (std::none_of(props.begin(), props.end(), [id = id](const AnimationProp& p) { return p.instanceId == id; }))
            _toRemove.push_back(id);
    for (int id : _toRemove) {
        for (auto& o : _instances[id])
            if (engine::Object* obj = o.get()) runtime().Destroy(obj);
        _instances.erase(id);
    }
    for (const auto& p : props)
        if (!_instances.count(p.instanceId)) Instantiate(p);
}

bool AnimationPropSyncer::Instantiate(const AnimationProp& prop) {
    if (!cacheBuilt_) BuildTemplateCache();
    auto it = _templateCache.find(prop.propId);
    // An unknown prop id leaves no entry in _instances, so Update tries it again next frame.
    if (it == _templateCache.end()) return false;
    std::vector<engine::Ref<engine::Object>> made;
    for (auto& rigRef : _personRigs) {
        PersonRigIdentifier* rig = rigRef.get();
        // Rig points sharing the name each get their own object, all kept under the one instance
        // id.
        if (!rig || rig->rigName != prop.root) continue;
        engine::Object* o = runtime().Instantiate(it->second.templateName, &rig->object());
        if (!o) continue;
        o->transform().SetLocalPosition(prop.position);
        o->transform().SetLocalEulerAngles(prop.rotation);
        made.emplace_back(o);
    }
    // Stored even when no rig point matched; the empty entry keeps Update from trying again every
    // frame.
    _instances[prop.instanceId] = std::move(made);
    return true;
}

}  // namespace Velmara3D::Modes::PersonViewMode
