// SPDX-License-Identifier: MIT
#pragma once
// Composite kinds by the name the action files use ("1DAxis", "2DVector" are
// built in). Code that brings its own composite registers a factory before the
// action files that use it are loaded. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/InputComposite.h"

namespace engine::input {

class CompositeRegistry {
  public:
    // Makes a composite from the binding's "parameters" object (an empty
    // object when absent); null with `error` set when they are unusable.
    using Factory = std::function<std::unique_ptr<InputComposite>(
        const nlohmann::ordered_json& parameters, std::string& error)>;

    CompositeRegistry();

    // Adds or replaces the kind `name`.
    void Register(std::string name, Factory factory);
    bool Contains(std::string_view name) const;
    // Null with `error` set for an unknown name or bad parameters.
    std::shared_ptr<const InputComposite> Create(std::string_view name,
                                                 const nlohmann::ordered_json& parameters,
                                                 std::string& error) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine::input
