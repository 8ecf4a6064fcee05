// SPDX-License-Identifier: MIT
#pragma once
// One binding of an action: either a control path ("<Keyboard>/f") or a
// composite with part bindings. Plain data, copied with its action; the
// composite object is immutable and shared between copies.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputComposite.h"
#include "engine/input/InputProcessor.h"

namespace engine::input {

struct InputBinding {
    // One control bound to a composite part, with its own processors.
    struct Part {
        std::string path;
        std::vector<InputProcessor> processors;
    };

    std::string path;           // empty for a composite
    std::string compositeName;  // "1DAxis", ...; empty for a path
    std::shared_ptr<const InputComposite> composite;
    std::vector<std::vector<Part>> parts;    // by the composite's part index
    std::vector<std::string> groups;         // control schemes it belongs to; empty = all
    std::vector<InputProcessor> processors;  // applied to the control or composite value

    bool IsComposite() const { return composite != nullptr; }
    // Whether the binding is used under `mask` (no mask uses every binding).
    bool MatchesMask(const std::string* mask) const {
        return !mask || groups.empty() ||
               std::find(groups.begin(), groups.end(), *mask) != groups.end();
    }
};

}  // namespace engine::input
