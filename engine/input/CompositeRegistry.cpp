// SPDX-License-Identifier: MIT
#include "engine/input/CompositeRegistry.h"

#include "engine/input/AxisComposite.h"
#include "engine/input/Vector2Composite.h"

namespace engine::input {

// Maps composite names to factories and builds composites through them. The built-in kinds go
// through the same Register as added ones, so a later registration under "1DAxis" replaces the
// built-in factory for later Create calls.
CompositeRegistry::CompositeRegistry() {
    Register("1DAxis", &AxisComposite::FromJson);
    Register("2DVector", &Vector2Composite::FromJson);
}

void CompositeRegistry::Register(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool CompositeRegistry::Contains(std::string_view name) const {
    // The map's transparent std::less<> lets a string_view be looked up without building a string.
    return factories_.find(name) != factories_.end();
}

std::shared_ptr<const InputComposite> CompositeRegistry::Create(
    std::string_view name, const nlohmann::ordered_json& parameters, std::string& error) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        error = "unknown composite \"" + std::string(name) + "\"";
        return nullptr;
    }
    // A null from the factory stays null through the conversion, with the factory's own text in
    // `error`.
    std::unique_ptr<InputComposite> made = it->second(parameters, error);
    return std::shared_ptr<const InputComposite>(std::move(made));
}

}  // namespace engine::input
