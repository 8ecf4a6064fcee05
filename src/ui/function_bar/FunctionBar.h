// SPDX-License-Identifier: MIT
#pragma once
// The strip of tool buttons on the in-game screen: one button per unit of the registered
// groups, newest group first, separators between groups, and the tool windows they open.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "src/ui/function_bar/FunctionGroup.h"
#include "src/ui/function_bar/FunctionUnit.h"
#include "src/ui/function_bar/ToolWindow.h"

namespace Velmara3D::UI {

// One per scene, reached through `instance` (set when it wakes). Groups are registered by the
// modes that own them; groups with the multiplayer id show only while the network mode is a
// multiplayer one (asked through the network-mode hook at each rebuild; a change of network
// mode alone does not rebuild). Tool windows are created at the first opening of their unit
// and destroyed by the rebuild that leaves their unit without a button. Main thread only.
class FunctionBar : public engine::Component {
public:
    // A created tool window and the unit (matched by identity) and group it belongs to.
    struct LoadedWindow {
        engine::Ref<ToolWindow> window;
        std::shared_ptr<FunctionUnit> targetFunctionUnit;
        std::shared_ptr<FunctionGroup> relatedFunctionGroup;
    };

    static inline FunctionBar* instance = nullptr;

    std::vector<engine::Ref<engine::Object>> barObjectList;  // not used
    std::string separatorTemplate;       // template id of the separator
    std::string functionButtonTemplate;  // template id of one button (Button, FunctionButton, "Icon")
    engine::Ref<engine::Object> layoutRoot;  // container of the buttons and separators
    std::vector<std::shared_ptr<FunctionGroup>> functionGroups;  // index 0 is the newest
    engine::Ref<engine::Object> windowLayoutRoot;  // container of the tool windows
    std::vector<LoadedWindow> loadedWindows;
    engine::Ref<engine::Object> _mpLine;  // not used
    std::vector<engine::Ref<engine::Object>> _lines;    // separators of the current build
    std::vector<engine::Ref<engine::Object>> _buttons;  // buttons of the current build

    // Inserts the group at the front, then rebuilds.
    void RegisterFunctionGroup(std::shared_ptr<FunctionGroup> group);
    // Removes the first occurrence (if any), then rebuilds.
    void RemoveFunctionGroup(const std::shared_ptr<FunctionGroup>& group);
    // Opens the unit's tool window, creating it (and handing it the unit's control target)
    // at the first opening. Any opening first closes the open docked window.
    void OpenWindow(const std::shared_ptr<FunctionGroup>& group, const std::shared_ptr<FunctionUnit>& unit);
    // Closes every loaded window that is docked and open.
    void ClearAllTheDocks();
    // Closes every open loaded window and destroys all of them.
    void CheckDestroyingWindow();
    // Rebuilds the row of buttons (see the class comment).
    void UpdateListView();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    LoadedWindow* FindLoaded(const FunctionUnit* unit);
    engine::Object* FindButton(const FunctionGroup* group, const FunctionUnit* unit) const;
    void ClearRow();
    void AddButton(const std::shared_ptr<FunctionGroup>& group, const std::shared_ptr<FunctionUnit>& unit);
    void DropWindowsWithoutButton();
    ToolWindow* CreateWindow(const std::shared_ptr<FunctionGroup>& group, const std::shared_ptr<FunctionUnit>& unit);
};

}  // namespace Velmara3D::UI
