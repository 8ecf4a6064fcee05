// SPDX-License-Identifier: MIT
#pragma once
// The small HTTP client of the web API: a GET, or a POST of JSON text, to a
// full URL, with the program's "User-Agent" header and, when asked, the
// signed-in user's "Authorization: Bearer <token>". Each request waits at most
// `timeoutSeconds` (5 s) and shares nothing with the others. Bodies are not
// interpreted; callers parse the JSON.
//
// A scene component. It publishes itself in Instance when it wakes (a later
// copy takes over) and clears it when destroyed. Requests go through the
// runtime's HttpSystem and their tasks settle on the main thread once the
// frame's Poll has delivered the answer; a task does not depend on this
// component staying alive. The bearer token is never logged.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpRequestHandle.h"
#include "src/web/IUserTokenSource.h"
#include "src/web/Response.h"
#include "src/web/Task.h"

namespace Velmara3D::ServerConnection {

// Longest wait for one web API request, in seconds, connect included.
inline constexpr double kRequestTimeoutSeconds = 5.0;
// The code a POST that timed out (or was cancelled) reports.
inline constexpr int kRequestTimeoutCode = 408;
inline constexpr const char* kUserAgent = "Velmara3D HTTP Client";

class ServerConnectionManager : public engine::Component {
  public:
    static ServerConnectionManager* Instance;

    static constexpr std::string_view LoginPath = "auth/login";
    static constexpr std::string_view LogoutPath = "auth/logout";      // declared; unused
    static constexpr std::string_view RegisterPath = "user/register";  // declared; unused
    static constexpr std::string_view LocalUserInfoPath = "user/me";
    static constexpr std::string_view UserInfoByIdPath = "user/";  // followed by an encoded id

    // The web API's base address, ending in "/"; request URLs are this
    // followed by a path. A setting of the scene.
    std::string rootServerPath;
    // Per-request time-out in seconds; kRequestTimeoutSeconds unless a test
    // shortens it.
    double timeoutSeconds = kRequestTimeoutSeconds;

    // GET `destination` (a full URL). Completes with Response(body, code) for
    // 200 to 299 and Response(none, code) for any other answer. A time-out or
    // any network or protocol error fails the task with its description.
    Task<Response> SendGetRequestAsync(const std::string& destination, bool needToken);
    // POST `json` (sent as UTF-8 "application/json") to `destination`. Answers
    // as SendGetRequestAsync, except that a time-out or cancellation completes
    // with Response(none, 408); other errors fail the task.
    Task<Response> SendPostRequestAsync(const std::string& destination, const std::string& json,
                                        bool needToken);

    // Where needToken requests read the token; null (the default) sends
    // "Bearer " alone. The installer keeps the source alive until it installs
    // null again.
    static void SetUserTokenSource(const IUserTokenSource* source);

    void Awake() override;
    void OnDestroy() override;

  private:
    Task<Response> Send(engine::http::HttpRequest request, bool needToken, bool timeoutIs408);
};

}  // namespace Velmara3D::ServerConnection
