// SPDX-License-Identifier: MIT
#include "src/web/ServerConnectionManager.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/http/HttpClient.h"
#include "src/web/HttpSystem.h"

namespace Velmara3D::ServerConnection {

// Sends web API requests and turns their outcomes into tasks. The GET and POST methods fill in a
// request and pass it to Send, which adds the time-out and headers, hands it to the runtime's
// HttpSystem and returns a polled task. Settle ends that task once the handle is done. The two
// methods differ in how a time-out ends: POST completes with a code, GET fails.
ServerConnectionManager* ServerConnectionManager::Instance = nullptr;

namespace {

// Not owned, and shared by every manager, so it outlasts any one component.
const IUserTokenSource* gTokenSource = nullptr;

bool IsSuccess(int code) { return code >= 200 && code <= 299; }

// Turns a finished request into the task's end.
void Settle(const engine::http::HttpRequestHandle& handle, bool timeoutIs408,
            Task<Response>::State& task) {
    using engine::http::HttpError;
    // A poll that finds the request still running leaves the task pending for the next one.
    if (!handle.IsDone()) return;
    const HttpError error = handle.Error();
    // No error means that the server answered, whatever the status: a 404 completes the task with
    // its code and no body, so callers must check the code as well as failure.
    if (error == HttpError::None) {
        const int code = handle.StatusCode();
        task.Complete(IsSuccess(code) ? Response(handle.Body(), code)
                                      : Response(std::nullopt, code));
        return;
    }
    // Cancellation is folded into the time-out code, so a POST caller cannot tell the two apart.
    if (timeoutIs408 && (error == HttpError::TimedOut || error == HttpError::Cancelled)) {
        task.Complete(Response(std::nullopt, kRequestTimeoutCode));
        return;
    }
    // Falls back to the error's name, so that a failure without a text still carries a
    // description.
    task.Fail(handle.ErrorText().empty() ? engine::http::ToString(error) : handle.ErrorText());
}

}  // namespace

void ServerConnectionManager::SetUserTokenSource(const IUserTokenSource* source) {
    gTokenSource = source;
}

void ServerConnectionManager::Awake() { Instance = this; }

void ServerConnectionManager::OnDestroy() {
    // When a later copy has taken over, destroying the older one must leave Instance alone.
    if (Instance == this) Instance = nullptr;
}

Task<Response> ServerConnectionManager::SendGetRequestAsync(const std::string& destination,
                                                            bool needToken) {
    engine::http::HttpRequest request;
    request.method = engine::http::HttpMethod::Get;
    request.url = destination;
    return Send(std::move(request), needToken, false);
}

Task<Response> ServerConnectionManager::SendPostRequestAsync(const std::string& destination,
                                                             const std::string& json,
                                                             bool needToken) {
    engine::http::HttpRequest request;
    request.method = engine::http::HttpMethod::Post;
    request.url = destination;
    request.body = json;
    return Send(std::move(request), needToken, true);
}

Task<Response> ServerConnectionManager::Send(engine::http::HttpRequest request, bool needToken,
                                             bool timeoutIs408) {
    request.timeoutSeconds = timeoutSeconds;
    request.headers.push_back({"User-Agent", kUserAgent});
    if (needToken) {
        // Read anew for each request, so a sign-in or sign-out takes effect from the next one.
        const std::string token = gTokenSource ? gTokenSource->UserToken() : std::string();
        request.headers.push_back({"Authorization", "Bearer " + token});
    }
    if (request.method == engine::http::HttpMethod::Post) {
        request.headers.push_back({"Content-Type", "application/json; charset=utf-8"});
    }
    engine::http::HttpRequestHandle handle =
        HttpSystem::Of(runtime()).client().Send(std::move(request));
    // Captures the handle by value and not `this`, so the task can still settle after the
    // component is destroyed.
    return Task<Response>::Polled([handle, timeoutIs408](Task<Response>::State& task) {
        Settle(handle, timeoutIs408, task);
    });
}

}  // namespace Velmara3D::ServerConnection
