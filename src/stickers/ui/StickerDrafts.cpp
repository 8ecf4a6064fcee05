// SPDX-License-Identifier: MIT
#include "src/stickers/ui/StickerDrafts.h"

#include <nlohmann/json.hpp>

#include "src/settings/SettingsProfile.h"

namespace Velmara3D::Multiplayer::Stickers {

// Converts drafts to and from JSON text, builds their file path and works out what a counter
// shows. No function here opens a file: the caller reads it and hands the text to ParseDraft.
std::filesystem::path DraftPath(const char* fileName) {
    return std::filesystem::path(UI::Settings::SettingsProfile::FilePath()).parent_path() / fileName;
}

std::string DraftJson(const Draft& draft) {
    nlohmann::ordered_json j;
    j["title"] = draft.title ? nlohmann::ordered_json(*draft.title) : nlohmann::ordered_json();
    j["content"] = draft.content;
    // The replace handler puts U+FFFD in place of invalid UTF-8; the default one would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<Draft> ParseDraft(std::string_view text, std::string* why) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // fails the next check.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    auto fail = [why](const char* reason) -> std::optional<Draft> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("the draft is not a JSON object");
    Draft d;
    // A missing or null key is accepted: {} gives a draft with no title and empty content.
    if (auto t = j.find("title"); t != j.end() && !t->is_null()) {
        if (!t->is_string()) return fail("the draft's title is not a text");
        d.title = t->get<std::string>();
    }
    if (auto c = j.find("content"); c != j.end() && !c->is_null()) {
        if (!c->is_string()) return fail("the draft's content is not a text");
        d.content = c->get<std::string>();
    }
    return d;
}

CounterView Counter(size_t length, size_t limit, long warningNeeded) {
    CounterView v;
    // With a threshold of 800, length 800 stays hidden and 801 is shown.
    v.shown = warningNeeded < 0 || length > static_cast<size_t>(warningNeeded);
    v.text = std::to_string(length) + "/" + std::to_string(limit);
    v.exceeded = length >= limit;
    return v;
}

}  // namespace Velmara3D::Multiplayer::Stickers
