// SPDX-License-Identifier: MIT
#pragma once
// A private copy of the character action maps ("CharacterInput": maps
// "Gameplay", "OverviewMode", "Drone", "MainInteraction", "UI"; control
// schemes "Keyboard", "Gamepad", "Mobile"), built from the action-map text
// compiled into the program. Its maps are enabled and disabled apart from
// the player-input component's, so a camera can read "Look" or "Scroll"
// whatever the focus. Used by the overview and building-inspection cameras.
//
// The asset lives in the given input system (which updates it every frame)
// from construction until Dispose or destruction; the input system must
// outlive this object. Maps start disabled. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlScheme.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

class CharacterInput {
  public:
    // One map of the wrapper's asset. Reads as empty (null map and actions,
    // Enable does nothing) after Dispose.
    class MapActions {
      public:
        MapActions(CharacterInput& owner, std::string_view mapName)
            : owner_(&owner), mapName_(mapName) {}
        engine::input::InputActionMap* Get() const;
        void Enable() const;
        void Disable() const;
        bool enabled() const;
        engine::input::InputAction* FindAction(std::string_view name) const;

      private:
        CharacterInput* owner_;
        std::string_view mapName_;
    };
    // The overview cameras' map with its four actions.
    class OverviewModeActions : public MapActions {
      public:
        explicit OverviewModeActions(CharacterInput& owner) : MapActions(owner, "OverviewMode") {}
        engine::input::InputAction* Look() const { return FindAction("Look"); }
        engine::input::InputAction* Scroll() const { return FindAction("Scroll"); }
        engine::input::InputAction* RightClick() const { return FindAction("RightClick"); }
        engine::input::InputAction* LeftClick() const { return FindAction("LeftClick"); }
    };

    // Builds the asset into `input`. When the compiled-in text does not
    // parse (a broken build), logs an error and the wrapper stays empty.
    explicit CharacterInput(engine::input::InputSystem& input);
    ~CharacterInput() { Dispose(); }
    CharacterInput(const CharacterInput&) = delete;
    CharacterInput& operator=(const CharacterInput&) = delete;

    // Removes the asset from the input system; idempotent.
    void Dispose();
    // The asset, or null after Dispose.
    engine::input::InputActionAsset* asset() const { return asset_; }

    MapActions Gameplay() { return {*this, "Gameplay"}; }
    OverviewModeActions OverviewMode() { return OverviewModeActions(*this); }
    MapActions Drone() { return {*this, "Drone"}; }
    MapActions MainInteraction() { return {*this, "MainInteraction"}; }
    MapActions UI() { return {*this, "UI"}; }

    // Every map at once.
    void Enable();
    void Disable();
    // Restricts the bindings to one control scheme; none uses all.
    void SetBindingMask(std::optional<std::string> group);
    std::optional<std::string> bindingMask() const;
    std::vector<engine::input::ControlScheme> controlSchemes() const;
    // Every action of every map, maps in file order; empty after Dispose.
    std::vector<engine::input::InputAction*> Actions() const;

    // The compiled-in action-map text.
    static std::string_view Text();

  private:
    engine::input::InputSystem* input_;
    engine::input::InputActionAsset* asset_ = nullptr;
};
