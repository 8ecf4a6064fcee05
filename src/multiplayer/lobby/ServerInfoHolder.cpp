// SPDX-License-Identifier: MIT
#include "src/multiplayer/lobby/ServerInfoHolder.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "src/multiplayer/MultiplayerManager.h"
#include "src/multiplayer/lobby/ServerTime.h"
#include "src/ui/UIInterfaceManager.h"

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

// Update calls this every frame, so the text is compared first and the label is touched only on a
// change. An unset label is skipped.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get(); t && t->text() != text) t->SetText(text);
}

// Builds a new localized text whose single parameter is the formatted number. It does no
// comparison of its own; Update keeps it from running every frame.
void SetLength(const engine::Ref<UI::Basic::Localization::LocalizedText>& label, float minutes) {
    if (auto* l = label.get())
        l->text = UI::Basic::Localization::LocalizedString(
            kLengthTextId, std::make_shared<std::vector<std::string>>(
                               std::vector<std::string>{ServerInfoHolder::FormatWholeNumber(minutes)}));
}

}  // namespace

std::string ServerInfoHolder::FormatWholeNumber(float minutes) {
    const double rounded = std::round(static_cast<double>(minutes));
    // Must come before the cast below, since converting NaN or an infinity to long long is
    // undefined.
    if (!std::isfinite(rounded)) return "0";
    const bool negative = rounded < 0;
    // The digits are taken from the absolute value, so that a minus sign isn't counted when the
    // commas are placed.
    std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three. For "1440" that
        // is at i = 1 with three left, giving "1,440". The i > 0 test keeps "144" from becoming
        // ",144".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative && rounded != 0 ? "-" + out : out;
}

void ServerInfoHolder::Update() {
    if (!serverInfo) return;
    const ServerInfo& s = *serverInfo;
    SetText(serverNameHolder, s.serverName);
    SetText(serverPlayerCountHolder, std::to_string(s.playerCount));
    // A text that doesn't parse falls back to a default DateTime, so the clock and date labels
    // don't keep showing an earlier time.
    const engine::env::DateTime time = ParseServerTime(s.serverTime).value_or(engine::env::DateTime{});
    SetText(serverTimeHolder, FormatClock(time));
    SetText(serverDateHolder, FormatMonthDay(time));
    SetText(serverAddressHolder, s.serverAddress);
    // A new text value each frame would redraw the labels every frame; hand
    // them new parameters only when the lengths change.
    const std::string lengths = FormatWholeNumber(s.dayLength) + "/" + FormatWholeNumber(s.nightLength);
    // `shownLengths_` starts empty while `lengths` always contains "/", so the first draw hands
    // the texts over. Rounded values are compared, so a change from 10.2 to 10.4 minutes does
    // nothing.
    if (lengths != shownLengths_) {
        shownLengths_ = lengths;
        SetLength(serverDayTimeHolder, s.dayLength);
        SetLength(serverNightHolder, s.nightLength);
    }
    if (engine::ui::Image* image = timeImage.get();
        image && time.hour < static_cast<int>(imagesInHours.size()))
        image->sprite = imagesInHours[static_cast<size_t>(time.hour)];
}

void ServerInfoHolder::GetIntoServer() {
    if (!serverInfo) return;
    StartRoutine(JoinCoroutine(*serverInfo));
}

// `server` is taken by value on purpose: the coroutine can wait on the question for many frames,
// and the list may refresh and change or remove this cell's record meanwhile.
engine::Routine ServerInfoHolder::JoinCoroutine(ServerInfo server) {
    MultiplayerManager* road = MultiplayerManager::Instance;
    UI::UIInterfaceManager* hub = UI::UIInterfaceManager::Instance;
    if (!road) co_return;
    if (road->InMultiplayerMode()) {
        if (!hub) co_return;
        int answer = 0;
        // `answer` lives in the coroutine's frame, so the reference stays valid across the wait.
        // It stays 0 when the box ends without calling `store`, and only 1 goes on to join.
        auto store = [&answer](int chosen) { answer = chosen; };
        engine::Routine ask = hub->YesNoMessageBoxCoroutine(
            "lobby-connect-require-disconnect-warning-title", nullptr,
            "lobby-connect-require-disconnect-warning-content", nullptr, "", store);
        co_await std::move(ask);
        if (answer != 1) co_return;
        // The manager may have gone while the question was open, so the pointer read before the
        // wait isn't used again.
        if (!(road = MultiplayerManager::Instance)) co_return;
    }
    if (!road->StartMultiplayerMode(server)) {
        engine::Log::Error("[ServerInfoHolder.GetIntoServer] The server address \"" +
                           server.serverAddress + "\" cannot be joined.");
        // The hub is looked up again for the same reason. Without one the box is left out, but the
        // log line has been written.
        if ((hub = UI::UIInterfaceManager::Instance))
            hub->SimpleMessageBox("lobby-connect-failed-invalid", nullptr,
                                  "lobby-connect-failed-invalid-title");
    }
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
