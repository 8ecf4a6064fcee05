// SPDX-License-Identifier: MIT
#pragma once
// One cell of the lobby list: a dedicated server's name, player count, room
// time and date, address, day and night lengths and a picture of the room's
// hour, redrawn every frame from `serverInfo`; its join button calls
// GetIntoServer. Made by LobbyManager from its cell template, which fills the
// fields; lives as long as its server keeps appearing in the list. Main
// thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/multiplayer/ServerInfo.h"
#include "src/ui/localization/LocalizedText.h"

namespace Velmara3D::Multiplayer::GameServerManagement {

inline constexpr const char* kLengthTextId = "lobby-day-time-length-minutes";

class ServerInfoHolder : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> serverNameHolder;
    engine::Ref<engine::ui::Text> serverPlayerCountHolder;
    engine::Ref<engine::ui::Text> serverDateHolder;  // "MM/dd"
    engine::Ref<engine::ui::Text> serverTimeHolder;  // "HH:mm"
    engine::Ref<engine::ui::Text> serverAddressHolder;
    engine::Ref<UI::Basic::Localization::LocalizedText> serverDayTimeHolder;
    engine::Ref<UI::Basic::Localization::LocalizedText> serverNightHolder;
    std::optional<ServerInfo> serverInfo;
    float _currentTime = 0;  // not used
    // One picture (sprite id) per hour of the room's day, 0 to 23; fewer
    // entries leave the picture as it is for the hours they lack.
    std::vector<std::string> imagesInHours;
    engine::Ref<engine::ui::Image> timeImage;

    // The join button: asks first while a multiplayer connection runs (No
    // keeps it), then joins the server through the connect road; an address
    // without ":" or with a port outside 0..65535 shows the invalid-address
    // box and starts nothing.
    void GetIntoServer();

    void Update() override;

    // `minutes` rounded to a whole number with "," between groups of three
    // digits ("1,440").
    static std::string FormatWholeNumber(float minutes);

  private:
    engine::Routine JoinCoroutine(ServerInfo server);
    std::string shownLengths_;  // the lengths last handed to the localized texts
};

}  // namespace Velmara3D::Multiplayer::GameServerManagement
