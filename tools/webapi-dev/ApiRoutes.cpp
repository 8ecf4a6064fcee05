// SPDX-License-Identifier: MIT
#include "tools/webapi-dev/ApiRoutes.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace webapi_dev {

namespace {

using Json = nlohmann::ordered_json;

// Answers the web API's HTTP requests with JSON built from the stores in ApiContext.
// RegisterApiRoutes binds each path to a handler, which checks its input, asks a store and replies
// through SendJson or SendError. Login turns a user name and password into a token, and the user
// routes resolve that token back to a user id before they look anything up. Handlers keep no state
// of their own, so whatever lasts between requests lives in the context.
void SendJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void SendError(httplib::Response& res, int status, const std::string& detail) {
    SendJson(res, status, Json{{"detail", detail}});
}

// The user id of the request's "Authorization: Bearer TOKEN", if the token is known.
std::optional<std::string> AuthorizedUser(const httplib::Request& req, const TokenStore& tokens) {
    const std::string header = req.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    // The <= also turns away a header that holds the scheme and no token. The comparison is
    // case-sensitive, so "bearer x" is not accepted.
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) {
        return std::nullopt;
    }
    return tokens.Find(header.substr(kScheme.size()));
}

// A missing key and a value of another type both give nothing, so callers need a single test for
// each field.
std::optional<std::string> StringKey(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void Login(const httplib::Request& req, httplib::Response& res, ApiContext& context) {
    // The false argument turns exceptions off; a syntax error gives a discarded value, tested on
    // the next line.
    const Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        SendError(res, 422, "body must be a JSON object");
        return;
    }
    const auto username = StringKey(body, "username");
    const auto password = StringKey(body, "password");
    const auto clientType = StringKey(body, "client_type");
    if (!username || !password || !clientType) {
        SendError(res, 422, "\"username\", \"password\" and \"client_type\" must be strings");
        return;
    }
    const DevUser* user = context.users.FindByName(*username);
    if (!user) BurnPasswordTime(*password);
    // The null test comes first, so user->password is read only for a user that was found. Both
    // failures share one answer.
    if (!user || !VerifyPassword(*password, user->password)) {
        SendError(res, 400, "Incorrect username or password");
        return;
    }
    // The token is tied to the id in text form, the same form that FindById takes when the token
    // comes back.
    const auto token = context.tokens.Issue(user->idText);
    if (!token) {
        SendError(res, 500, "could not make a token");
        return;
    }
    SendJson(res, 200, Json{{"access_token", *token}, {"token_type", "bearer"}});
}

void CurrentUser(const httplib::Request& req, httplib::Response& res, ApiContext& context) {
    const auto id = AuthorizedUser(req, context.tokens);
    // A known token whose user is not in the store ends in the same 401 as no token at all.
    const DevUser* user = id ? context.users.FindById(*id) : nullptr;
    if (!user) {
        SendError(res, 401, "Not authenticated");
        return;
    }
    SendJson(
        res, 200,
        Json{{"id", user->id}, {"username", user->username}, {"avatar_path", user->avatarPath}});
}

// Checks the token before the lookup, so a caller without one gets 401 whether or not the id
// exists. Unlike CurrentUser, the reply carries the nickname and not the user name.
void UserById(const httplib::Request& req, httplib::Response& res, ApiContext& context) {
    if (!AuthorizedUser(req, context.tokens)) {
        SendError(res, 401, "Not authenticated");
        return;
    }
    const DevUser* user = context.users.FindById(req.matches[1].str());
    if (!user) {
        SendError(res, 404, "User not found");
        return;
    }
    SendJson(
        res, 200,
        Json{{"id", user->id}, {"nickname", user->nickname}, {"avatar_path", user->avatarPath}});
}

// A query parameter as a number >= 0, `fallback` when absent, nothing when malformed.
std::optional<long long> CountParam(const httplib::Request& req, const char* key,
                                    long long fallback) {
    if (!req.has_param(key)) return fallback;
    const std::string text = req.get_param_value(key);
    long long value = -1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12x" stops early at the x, an empty value or one too
    // large for long long sets ec, and "-1" parses but is below zero.
    if (ec != std::errc() || ptr != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

void ListServers(const httplib::Request& req, httplib::Response& res, ApiContext& context) {
    const auto skip = CountParam(req, "skip", 0);
    const auto limit = CountParam(req, "limit", 100);
    // A limit above the maximum is refused, not cut down. skip needs no upper bound, since List
    // clamps it to the number of servers.
    if (!skip || !limit || *limit > kMaxLobbyLimit) {
        SendError(res, 422,
                  "skip and limit must be whole numbers, limit at most " +
                      std::to_string(kMaxLobbyLimit));
        return;
    }
    SendJson(res, 200, context.servers.List(*skip, *limit));
}

// Validates the report before searching for the server, so a malformed body gets 422 even when the
// id is unknown.
void ReportServer(const httplib::Request& req, httplib::Response& res, ApiContext& context) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) {
        SendError(res, 422, "body is not JSON");
        return;
    }
    if (std::string why = GameServerStore::CheckReport(body); !why.empty()) {
        SendError(res, 422, why);
        return;
    }
    // Cannot throw: the route admits an optional minus and 1 to 18 digits, and 999999999999999999
    // fits in a long long.
    const long long id = std::stoll(req.matches[1].str());
    auto server = context.servers.Report(id, body);
    if (!server) {
        SendError(res, 404, "Game server not found");
        return;
    }
    SendJson(res, 200, *server);
}

}  // namespace

void RegisterApiRoutes(httplib::Server& server, ApiContext& context, const std::string& dataDir) {
    server.set_payload_max_length(kMaxRequestBodyBytes);
    // Each handler captures the context by reference, so requests share the same stores and
    // tokens.
    server.Post("/auth/login",
                [&context](const auto& req, auto& res) { Login(req, res, context); });
    // Must be registered before the pattern below, which also matches "/user/me"; the library runs
    // the first route that fits.
    server.Get("/user/me",
               [&context](const auto& req, auto& res) { CurrentUser(req, res, context); });
    server.Get(R"(/user/([^/]+))",
               [&context](const auto& req, auto& res) { UserById(req, res, context); });
    server.Get("/game_server/",
               [&context](const auto& req, auto& res) { ListServers(req, res, context); });
    server.Post(R"(/game_server/report/(-?[0-9]{1,18}))",
                [&context](const auto& req, auto& res) { ReportServer(req, res, context); });
    // The library serves these files itself, so no handler above runs for them.
    server.set_mount_point("/static", dataDir + "/static");
}

}  // namespace webapi_dev
