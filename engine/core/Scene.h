// SPDX-License-Identifier: MIT
#pragma once
// A loaded scene: its build index, name and root objects. Scenes are created
// by the runtime from registered builders; the persistent scene holds the
// objects that survive loads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<Object*> GetRootObjects() const {
        std::vector<Object*> out;
        for (auto& r : roots_) out.push_back(r.get());
        return out;
    }
    size_t rootCount() const { return roots_.size(); }

private:
    friend class Runtime;
    friend class Object;
    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    bool building_ = false;  // roots stay inactive until the builder returns
    std::vector<std::unique_ptr<Object>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Progress of a scene load or unload. `progress` goes 0 -> 0.9 while loading
// and 1 when done; a load waits at 0.9 while `allowSceneActivation` is false.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::vector<std::function<void()>> completed;
};

}  // namespace engine
