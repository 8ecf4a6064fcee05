// SPDX-License-Identifier: MIT
#include "src/menu/LobbyPage.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/menu/MenuWidgets.h"
#include "src/multiplayer/lobby/ServerInfoHolder.h"
#include "src/ui/WindowFrameBuilder.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::UI::Menu {
namespace {

using engine::ui::TextAnchor;
using Multiplayer::GameServerManagement::LobbyManager;
using Multiplayer::GameServerManagement::ServerInfoHolder;

// Builds the lobby's server list and the recipe for one of its rows. The two halves meet through
// the name kLobbyCellTemplate: registration stores the recipe under it and BuildLobbyList passes
// it to the manager, so the template has to be registered by the time a row is made from it.
// Within a row, the widgets that differ between servers are handed to its ServerInfoHolder.
constexpr float kCellHeight = 64;

void BuildCell(engine::Object& root, const std::vector<std::string>& hourPictures) {
    MakeInterfaceObject(root);
    root.AddComponent<engine::ui::Image>()->color = {0.14f, 0.16f, 0.2f, 0.95f};
    auto* size = root.AddComponent<engine::ui::LayoutElement>();
    // Equal minimum and preferred heights keep a row from being squeezed: three rows at spacing 8
    // take 3 * 64 + 2 * 8 = 208.
    size->preferredH = size->minH = kCellHeight;
    auto* cell = root.AddComponent<ServerInfoHolder>();
    cell->imagesInHours = hourPictures;
    cell->timeImage = Place(&root, "HourPicture", {0, 0.5f}, {44, 44}, {10, 0})->AddComponent<engine::ui::Image>();
    cell->timeImage->raycastTarget = false;
    cell->serverNameHolder = Label(Place(&root, "Name", {0, 1}, {300, 30}, {64, -4}), 20, TextAnchor::MiddleLeft);
    cell->serverAddressHolder = Label(Place(&root, "Address", {0, 0}, {300, 24}, {64, 6}), 14, TextAnchor::MiddleLeft);
    cell->serverAddressHolder->color = {1, 1, 1, 0.6f};
    engine::Object* players = Place(&root, "Players", {0, 0.5f}, {90, 30}, {370, 0});
    // Labels given a text id here are fixed captions, so the holder gets no pointer to them.
    Label(Place(players, "Icon", {0, 0.5f}, {40, 30}, {0, 0}), 14, TextAnchor::MiddleLeft, "lobby-players");
    cell->serverPlayerCountHolder = Label(Place(players, "Count", {1, 0.5f}, {40, 30}, {0, 0}), 18, TextAnchor::MiddleRight);
    cell->serverTimeHolder = Label(Place(&root, "Time", {0, 1}, {70, 30}, {470, -4}), 20, TextAnchor::MiddleCenter);
    cell->serverDateHolder = Label(Place(&root, "Date", {0, 0}, {70, 24}, {470, 6}), 14, TextAnchor::MiddleCenter);
    engine::Object* day = Place(&root, "DayLength", {0, 1}, {120, 28}, {600, -4});
    Label(day, 14, TextAnchor::MiddleLeft);
    // For the day and night lengths the holder gets the LocalizedText on the object, not the label
    // itself as for the name and address.
    cell->serverDayTimeHolder = day->AddComponent<Basic::Localization::LocalizedText>();
    engine::Object* night = Place(&root, "NightLength", {0, 0}, {120, 28}, {600, 4});
    Label(night, 14, TextAnchor::MiddleLeft);
    cell->serverNightHolder = night->AddComponent<Basic::Localization::LocalizedText>();
    Label(Place(&root, "DayMark", {0, 1}, {44, 28}, {552, -4}), 14, TextAnchor::MiddleLeft, "lobby-day");
    Label(Place(&root, "NightMark", {0, 0}, {44, 28}, {552, 4}), 14, TextAnchor::MiddleLeft, "lobby-night");
    // The callback keeps a plain pointer to the cell. The button sits under the same root, so both
    // go when the row is destroyed.
    MenuButton(Place(&root, "JoinButton", {1, 0.5f}, {110, 40}, {-12, 0}), "lobby-join",
               [cell] { cell->GetIntoServer(); });
}

}  // namespace

void RegisterLobbyCellTemplate(engine::Runtime& rt, std::vector<std::string> hourPictures) {
    // The pictures are captured by value because the recipe runs later, once for each row, when
    // the parameter no longer exists.
    rt.RegisterTemplate(kLobbyCellTemplate,
                        [hourPictures](engine::Object& root) { BuildCell(root, hourPictures); });
}

LobbyManager* BuildLobbyList(engine::Object& area, float refreshSeconds) {
    engine::Object* servers = Fill(&area, "Servers");
    auto* layout = servers->AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->spacing = 8;
    // Spare height is not shared out among the rows, which keep the height their LayoutElement
    // asks for.
    layout->childForceExpandHeight = false;
    layout->childControlHeight = true;
    // Placed beside Servers and not inside it, so the layout does not count it as a row.
    engine::Object* loading = Place(&area, "Loading", {1, 1}, {200, 24}, {0, 28});
    Label(loading, 14, TextAnchor::MiddleRight, "lobby-loading")->color = {1, 1, 1, 0.6f};
    loading->SetActive(false);
    auto* lobby = area.AddComponent<LobbyManager>();
    lobby->serverInfoHolderTemplate = kLobbyCellTemplate;
    lobby->serverInfoHolderTransformRoot = servers;
    lobby->loadingHolder = loading;
    lobby->refreshLobbyDataRate = refreshSeconds;
    return lobby;
}

}  // namespace Velmara3D::UI::Menu
