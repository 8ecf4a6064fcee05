// SPDX-License-Identifier: MIT
#pragma once
// Weak handles to scene objects and components. A Ref reads as none once its
// target is destroyed, so code that keeps another object's address across
// frames keeps a Ref, never a raw pointer.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between a target and every Ref to it; `alive` drops to false when the
// target is destroyed.
struct HandleBlock {
    bool alive = true;
};

// Base of everything a Ref can point at: gives an instance id that is unique
// in the process and never reused, and the handle block.
class Handleable {
public:
    Handleable();
    virtual ~Handleable();
    Handleable(const Handleable&) = delete;
    Handleable& operator=(const Handleable&) = delete;

    int64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<HandleBlock>& handleBlock() const { return block_; }
    bool IsAlive() const { return block_->alive; }

protected:
    void MarkDead() { block_->alive = false; }

private:
    std::shared_ptr<HandleBlock> block_;
    int64_t instanceId_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // `p` must derive from Handleable (or be paired with its owner's block below).
    Ref(T* p) : ptr_(p) {
        if constexpr (std::is_base_of_v<Handleable, T>) {
            if (p) block_ = p->handleBlock();
        } else if (p) {
            block_ = dynamic_cast<const Handleable&>(*p).handleBlock();
        }
    }
    // For an interface implemented by a component: the component's block.
    Ref(T* p, std::shared_ptr<HandleBlock> block) : block_(std::move(block)), ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : block_(o.block()), ptr_(o.unsafe()) {}

    T* get() const { return (block_ && block_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        block_.reset();
        ptr_ = nullptr;
    }

    const std::shared_ptr<HandleBlock>& block() const { return block_; }
    T* unsafe() const { return ptr_; }

private:
    std::shared_ptr<HandleBlock> block_;
    T* ptr_ = nullptr;
};

}  // namespace engine
