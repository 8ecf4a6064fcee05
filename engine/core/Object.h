// SPDX-License-Identifier: MIT
#pragma once
// A scene object: name, tag, layer, active flag, one Transform, an ordered
// list of children and a list of components. Root objects are owned by their
// scene, children by their parent; components by their object. Destroy is
// deferred to the end of the frame, DestroyImmediate happens at once; both
// may be called more than once. Main thread only.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

class Object : public Handleable {
public:
    // Creates an object under `parent`, or as a root of the runtime's active
    // scene when `parent` is null. The object starts active.
    static Object* Create(std::string name, Object* parent = nullptr);

    ~Object() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The template id this object was built from by Runtime::Instantiate
    // (empty otherwise); a builder that renames the object keeps it.
    const std::string& templateId() const { return templateId_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    // Replaces the transform (interface objects use a RectTransform). The new
    // one keeps the local position, rotation and scale of the old one.
    void ReplaceTransform(std::unique_ptr<Transform> t);

    Object* parent() const { return parent_; }
    Object* root();
    size_t childCount() const { return children_.size(); }
    Object* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::vector<Object*> children() const;
    // Direct child by name, or a path of names separated by '/'.
    Object* Find(std::string_view path) const;
    // Moves this object under `parent` (null: root of its scene) keeping its
    // world position and rotation when `worldPositionStays`.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // What SetAsLastSibling on each of `objects` in turn does, in time linear
    // in the objects and their siblings.
    static void SetAsLastSiblings(std::span<Object* const> objects);
    bool IsChildOf(const Object* ancestor) const;

    Scene* scene() const { return scene_; }
    Runtime& runtime() const { return *runtime_; }
    bool destroying() const { return destroying_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    // The first component of type T (class or interface) on this object.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    Object(Runtime& rt, std::string name);

    void Attach(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy below here and runs the callbacks.
    void PropagateActive(bool parentActive);
    void MarkActiveTree();
    void RunActivationCallbacks();
    std::vector<Ref<Object>> ChildRefs() const;
    void SetSceneRecursive(Scene* s);

    Runtime* runtime_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string templateId_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool beingDestroyed_ = false;
    Object* parent_ = nullptr;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
