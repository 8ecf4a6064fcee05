// SPDX-License-Identifier: MIT
#include "src/multiplayer/lobby/ParseLobbyAnswer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "src/multiplayer/lobby/ServerTime.h"

namespace Velmara3D::Multiplayer::GameServerManagement {
namespace {

using Json = nlohmann::json;

// An int from a JSON integer or from text that is a whole decimal int.
std::optional<int> IntOf(const Json& v) {
    // The range test runs in long long before the cast, so an "id" of 2147483648 gives nothing
    // instead of wrapping to a negative int.
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_unsigned()) {
        const auto n = v.get<unsigned long long>();
        if (n > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // from_chars stops at the first character it can't use and still reports success, so `end`
        // has to reach the end of the text: "12a" and "12.5" fail here. It also takes no leading
        // space or plus sign, so " 12" and "+12" fail too.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return n;
    }
    return std::nullopt;
}

// A finite float from a JSON number or numeric text; null gives 0.
std::optional<float> FloatOf(const Json& v) {
    if (v.is_null()) return 0.0f;
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // from_chars accepts the texts "inf" and "nan", which the finite test removes. The size test
    // covers values a double can hold but a float can't, such as 1e39, before the narrowing cast.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// A value that is neither text nor null comes back as its JSON text, so an "admin_id" of 42 gives
// "42" and is no reason to drop the server.
std::string TextOf(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// All or nothing: `s` is filled while the checks go on, and an early return throws the half-filled
// record away, so ParseLobbyAnswer never sees a partly read server.
std::optional<ServerInfo> ParseServer(const Json& e) {
    if (!e.is_object()) return std::nullopt;
    auto id = e.find("id");
    auto status = e.find("status");
    // The missing-key tests must come first, because an end iterator can't be dereferenced. Once
    // this line has passed, `status` is known to be an object for the lookups below.
    if (id == e.end() || status == e.end() || !status->is_object()) return std::nullopt;
    ServerInfo s;
    auto idValue = IntOf(*id);
    if (!idValue) return std::nullopt;
    s.id = *idValue;
    s.serverAddress = TextOf(e, "address");
    s.serverName = TextOf(e, "name");
    s.description = TextOf(e, "description");
    s.adminID = TextOf(e, "admin_id");
    s.status = TextOf(*status, "state");

    auto count = status->find("player_count");
    if (count == status->end()) return std::nullopt;
    // IntOf has no case for null, so a null "player_count" drops the server, while a null length
    // further down is accepted as 0.
    auto countValue = IntOf(*count);
    if (!countValue) return std::nullopt;
    s.playerCount = *countValue;

    auto time = status->find("game_time");
    if (time == status->end()) return std::nullopt;
    if (time->is_null()) {
        s.serverTime = kEarliestServerTime;
    } else if (!time->is_string() || !ParseServerTime(time->get_ref<const std::string&>())) {
        return std::nullopt;
    } else {
        s.serverTime = time->get<std::string>();
    }

    auto day = status->find("day_length");
    auto night = status->find("night_length");
    // A missing key and a null value differ: without the key the server is dropped, with null
    // FloatOf gives 0.
    if (day == status->end() || night == status->end()) return std::nullopt;
    auto dayValue = FloatOf(*day);
    auto nightValue = FloatOf(*night);
    if (!dayValue || !nightValue) return std::nullopt;
    s.dayLength = *dayValue;
    s.nightLength = *nightValue;
    return s;
}

}  // namespace

std::optional<std::vector<ServerInfo>> ParseLobbyAnswer(int status, std::string_view body) {
    // Decided before the body is looked at, so an error page sent with a 404 is an empty list and
    // not a failed parse.
    if (status != 200) return std::vector<ServerInfo>{};
    // The last argument turns parse exceptions off. A malformed body then yields a discarded
    // value, which the next line tests.
    const Json answer = Json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_array()) return std::nullopt;
    std::vector<ServerInfo> servers;
    for (const Json& e : answer) {
        if (auto s = ParseServer(e))
            servers.push_back(std::move(*s));
        else
            engine::Log::Error(kServerDetailFailedLog);
    }
    return servers;
}

// Counts the head first and erases it in one go, so the rest moves only once. For stopped,
// stopped, running, stopped `n` becomes 2 and running, stopped remain. When all are stopped `n`
// equals the size and the list ends up empty.
void DropLeadingStopped(std::vector<ServerInfo>& servers) {
    size_t n = 0;
    while (n < servers.size() && servers[n].status == "stopped") ++n;
    servers.erase(servers.begin(), servers.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace Velmara3D::Multiplayer::GameServerManagement
