// SPDX-License-Identifier: MIT
#include "engine/core/Object.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/CallbackGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

// Keeps the tree of scene objects and runs component callbacks as parts of it become active or
// inactive. An object is owned by its parent's child list, or by the scene's root list when it has
// no parent. SetParent and SetActive both end in PropagateActive, which either marks a subtree
// active and then runs Awake and OnEnable, or runs OnDisable and stops routines on the way down.
// Callbacks may change the tree, so these walks hold Ref handles and check them again after each
// call.
Object::Object(Runtime& rt, std::string name)
    : runtime_(&rt), name_(std::move(name)), transform_(std::make_unique<Transform>(*this)) {}

Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    Runtime* rt = parent ? &parent->runtime() : Runtime::Current();
    if (!rt) {
        Log::Error("[Object.Create] No runtime exists; create an engine::Runtime first.");
        return nullptr;
    }
    return rt->CreateObject(std::move(name), parent);
}

void Object::ReplaceTransform(std::unique_ptr<Transform> t) {
    if (!t) return;
    // The local values carry over, so the object keeps its place under its parent.
    t->SetLocalPosition(transform_->localPosition());
    t->SetLocalRotation(transform_->localRotation());
    t->SetLocalScale(transform_->localScale());
    transform_ = std::move(t);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

Object* Object::Find(std::string_view path) const {
    const Object* cur = this;
    // Each round goes one level down: "Body/Hat" finds the child Body, then Hat below it, taking
    // the first of equal names. "Body/" gives Body, since the path is then used up.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this object and so gives null, not the object itself.
    return const_cast<Object*>(cur == this ? nullptr : cur);
}

bool Object::IsChildOf(const Object* ancestor) const {
    // Starts at the object itself, so an object counts as its own child here; SetParent relies on
    // that to refuse itself as parent.
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

int Object::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. Negative
    // values go to the front, too large ones to the end.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
}

void Object::SetAsLastSiblings(std::span<Object* const> objects) {
    // The place of each object's last call decides its order at the end.
    std::unordered_map<const Object*, size_t> lastCall;
    lastCall.reserve(objects.size());
    std::vector<std::vector<std::unique_ptr<Object>>*> lists;
    std::unordered_set<const void*> listed;
    for (size_t k = 0; k < objects.size(); ++k) {
        Object* o = objects[k];
        if (!o) continue;
        // A repeated object keeps its latest place: from A, B, C, D, the call B, A, B stores A at
        // 1 and B at 2 and ends as C, D, A, B.
        lastCall[o] = k;
        auto* list = o->parent_ ? &o->parent_->children_ : &o->scene_->roots_;
        // Objects may have different parents; each list is gathered once, so it is swept once.
        if (listed.insert(list).second) lists.push_back(list);
    }
    // Each list keeps its other children in order; the moved ones wait in
    // call order and go back at the ends of their lists.
    std::vector<std::unique_ptr<Object>> byCall(objects.size());
    for (auto* list : lists) {
        size_t kept = 0;
        for (auto& child : *list) {
            auto it = lastCall.find(child.get());
            if (it == lastCall.end())
                (*list)[kept++] = std::move(child);
            else
                byCall[it->second] = std::move(child);
        }
        // The slots cut off here are already empty, their objects having moved forward or into
        // byCall.
        list->resize(kept);
    }
    for (auto& moved : byCall) {
        if (!moved) continue;
        auto& list = moved->parent_ ? moved->parent_->children_ : moved->scene_->roots_;
        list.push_back(std::move(moved));
    }
}

void Object::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ || beingDestroyed_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("[Object.SetParent] An object cannot become a child of its own descendant.");
        return;
    }
    // World values must be read before the parent changes, as they depend on it.
    Vector3 pos = transform_->position();
    Quaternion rot = transform_->rotation();
    Vector3 scale = transform_->lossyScale();

    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Holds ownership while the object is in neither list; without it the erase would destroy the
    // object.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);

    parent_ = newParent;
    transform_->MarkChanged();  // world values below here follow the new parent
    if (newParent) {
        if (newParent->scene_ != scene_) SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetRotation(rot);
        Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3::One();
        // Local scale is world scale over the parent's: 6 under a parent of 2 becomes 3. A parent
        // scale of 0 keeps the world value instead of dividing by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // Roots of a scene still being built count as inactive, which holds back their callbacks.
    bool parentActive = newParent ? newParent->activeInHierarchy_ : !scene_->building_;
    PropagateActive(parentActive);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || beingDestroyed_) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : !(scene_ && scene_->building_);
    PropagateActive(parentActive);
}

void Object::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Nothing changed for this object, so its subtree needs no visit; this is also why an object
    // switched off under an inactive parent gets no second OnDisable.
    if (now == activeInHierarchy_) return;
    if (now) {
        // Two passes: the whole subtree is active before any Awake runs, so
        // an Awake can find its siblings.
        MarkActiveTree();
        RunActivationCallbacks();
        return;
    }
    activeInHierarchy_ = false;
    Ref<Object> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        Ref<Component> cref(c);
        if (c->enableCalled_) {
            // Cleared before the call, so that a SetEnabled(false) inside OnDisable does not run
            // it again.
            c->enableCalled_ = false;
            detail::Guard(c, &Component::OnDisable, "OnDisable");
        }
        if (cref) runtime_->StopRoutinesOf(c);
        if (!self || activeInHierarchy_) return;  // a callback changed things under us
    }
    // Goes through a copy of the child list, since callbacks may edit the real one; a child moved
    // elsewhere meanwhile is skipped.
    for (auto& k : ChildRefs())
        if (k && self && k->parent_ == this) k->PropagateActive(false);
}

void Object::MarkActiveTree() {
    // A child switched off by its own flag stays inactive together with everything below it.
    activeInHierarchy_ = true;
    for (auto& ch : children_)
        if (ch->activeSelf_ && !ch->activeInHierarchy_) ch->MarkActiveTree();
}

void Object::RunActivationCallbacks() {
    Ref<Object> self(this);
    // Index loop: callbacks may add components to this object.
    for (size_t i = 0; i < components_.size() && self && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        Ref<Component> cref(c);
        if (!c->awoken_) {
            // Set before the call, so Awake runs once even if it causes another activation; later
            // activations run only OnEnable. A disabled component still gets Awake.
            c->awoken_ = true;
            detail::Guard(c, &Component::Awake, "Awake");
        }
        if (cref && activeInHierarchy_ && c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            detail::Guard(c, &Component::OnEnable, "OnEnable");
        }
    }
    if (!self || !activeInHierarchy_) return;
    for (auto& k : ChildRefs())
        if (k && self && k->parent_ == this && k->activeInHierarchy_) k->RunActivationCallbacks();
}

std::vector<Ref<Object>> Object::ChildRefs() const {
    std::vector<Ref<Object>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    return kids;
}

void Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // Owner, frame and registration are all in place before Awake, which may already use the
    // runtime.
    raw->createdFrame_ = runtime_->frameCount();
    components_.push_back(std::move(c));
    runtime_->Register(raw);
    // On an inactive object Awake waits for RunActivationCallbacks. On an active one it runs right
    // here, and the flags keep a surrounding activation loop from repeating it.
    if (!activeInHierarchy_) return;
    Ref<Component> ref(raw);
    raw->awoken_ = true;
    detail::Guard(raw, &Component::Awake, "Awake");
    if (ref && activeInHierarchy_ && raw->enabled_ && !raw->enableCalled_) {
        raw->enableCalled_ = true;
        detail::Guard(raw, &Component::OnEnable, "OnEnable");
    }
}

}  // namespace engine
