// SPDX-License-Identifier: MIT
#include "engine/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "engine/http/DecodePicture.h"
#include "engine/http/RedirectPolicy.h"
#include "engine/http/ValidateHttpRequest.h"

namespace engine::http {

// One running request: the curl handle, what curl reads from and writes to,
// and the record the caller's handle reads.
// Redirects are followed here, not by curl, so that each hop is checked
// (DecideRedirect): the current hop's URL, method and what it may carry.
struct CurlHttpClient::Transfer {
    // Owned here. It has to leave the multi handle before this object is destroyed.
    CURL* easy = nullptr;
    // curl keeps a pointer to this list instead of copying it, so it must live as long as the
    // handle uses it.
    curl_slist* headers = nullptr;
    HttpRequest request;  // as sent by the caller, its body moved to requestBody
    // curl reads the body from this memory while sending, and a redirect that keeps the body sends
    // it again, so it stays unchanged until the request ends.
    std::string requestBody;
    std::string responseBody;
    std::size_t maxBodyBytes = kMaxBodyBytes;
    bool bodyTooLarge = false;
    HttpBodyKind bodyKind = HttpBodyKind::Text;
    std::shared_ptr<HttpRequestState> state;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string url;  // of the current hop
    HttpMethod method = HttpMethod::Get;
    bool sendBody = true;
    bool sendCredentials = true;
    int redirects = 0;
    std::chrono::steady_clock::time_point deadline;  // of the whole request, every hop included

    ~Transfer() {
        // The handle goes before the header list, because its options still point to that list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

void InitCurlOnce() {
    static std::once_flag once;
    // Several clients may be created, but curl's process-wide setup must run only once and before
    // any handle exists.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Runs inside curl_multi_perform, so on the thread that called Poll.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    // Taking fewer bytes than offered makes curl abort the transfer, so a cancelled request stops
    // in the middle of its body.
    if (transfer->state->cancelRequested) return 0;
    // Written as a subtraction so that it cannot overflow; the collected size never exceeds the
    // limit, so it cannot wrap either. With a limit of 100 and 90 bytes held, a chunk of 10 is
    // taken and one of 11 refused.
    if (bytes > transfer->maxBodyBytes - transfer->responseBody.size()) {
        transfer->bodyTooLarge = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    transfer->responseBody.append(data, bytes);
    return bytes;
}

// "Name: value" for curl; an empty value needs "Name;" because "Name:" would
// remove the header instead of sending it empty.
std::string HeaderLine(const HttpHeader& header) {
    if (header.value.empty()) return header.name + ";";
    return header.name + ": " + header.value;
}

bool IsCredential(const HttpHeader& header) {
    return curl_strequal(header.name.c_str(), "Authorization") != 0 ||
           curl_strequal(header.name.c_str(), "Cookie") != 0;
}

// Built anew for each hop, since the method and the permission to send credentials may have
// changed. The caller owns the returned list.
curl_slist* BuildHeaderList(const CurlHttpClient::Transfer& t) {
    curl_slist* list = nullptr;
    bool hasContentType = false;
    for (const HttpHeader& header : t.request.headers) {
        if (!t.sendCredentials && IsCredential(header)) continue;
        list = curl_slist_append(list, HeaderLine(header).c_str());
        // Header names are compared without regard to case, so "content-type" from the caller
        // counts too.
        hasContentType |= curl_strequal(header.name.c_str(), "Content-Type") != 0;
    }
    if (t.method == HttpMethod::Post) {
        // No "Expect: 100-continue" round trip, and no form content type that
        // the caller did not ask for.
        list = curl_slist_append(list, "Expect:");
        if (!hasContentType) list = curl_slist_append(list, "Content-Type:");
    }
    return list;
}

// Milliseconds left before the request's deadline, at least 1.
long RemainingMs(const CurlHttpClient::Transfer& t) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        t.deadline - std::chrono::steady_clock::now());
    // The lower bound matters because curl reads a time-out of 0 as no time-out at all. The upper
    // bound keeps the value within a 32-bit long.
    return static_cast<long>(std::clamp<long long>(left.count(), 1, 2'000'000'000));
}

// Expects a new or freshly reset handle. Several options store pointers into `t`, so the Transfer
// must keep its address; the client holds it by unique_ptr for that reason, and growing the vector
// does not move it.
void SetOptions(CurlHttpClient::Transfer& t) {
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    // Lets Poll find the Transfer again from the easy handle that curl reports as finished.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The time left, not the full time-out: when the first hop of a 10 second request took 4
    // seconds, the next one gets 6.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, RemainingMs(t));
    // Stops early when the server announces too long a body; WriteBody enforces the same limit
    // when no length is announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(t.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    if (t.method == HttpMethod::Post) {
        static const char kNoBody[] = "";
        const std::string_view body = t.sendBody ? std::string_view(t.requestBody) : kNoBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        // The explicit size lets a body contain zero bytes, which would otherwise end it. curl
        // does not copy the data, hence the static kNoBody and the body kept in the Transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

std::string CurlErrorText(CURLcode code, const char* buffer) {
    std::string text = curl_easy_strerror(code);
    if (buffer[0] != '\0') text += std::string(": ") + buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Writes the end of a transfer into its record.
void Complete(CurlHttpClient::Transfer& t, CURLcode code) {
    HttpRequestState& state = *t.state;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_OK) {
        state.statusCode = static_cast<int>(status);
        state.body = std::move(t.responseBody);
        // An error status is still a completed request: a 404 ends with its status code and body
        // in the record. Only a 2xx answer is decoded as a picture, so an error page does not turn
        // into a decoding failure.
        const bool success = status >= 200 && status <= 299;
        if (t.bodyKind == HttpBodyKind::Picture && success) {
            std::string why;
            state.picture = DecodePicture(state.body.data(), state.body.size(), &why);
            if (!state.picture) {
                state.Fail(HttpError::ImageDecodeFailed, why);
                return;
            }
        }
        state.done = true;
        return;
    }
    // The flag is needed because a stop by WriteBody reaches this point as a plain write error,
    // which would otherwise be reported as a network failure.
    if (t.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        state.statusCode = static_cast<int>(status);
        state.Fail(HttpError::BodyTooLarge,
                   "answer body longer than " + std::to_string(t.maxBodyBytes) + " bytes");
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        state.Fail(HttpError::TimedOut, CurlErrorText(code, t.errorBuffer));
        return;
    }
    state.Fail(HttpError::Network, CurlErrorText(code, t.errorBuffer));
}

}  // namespace

// The constructing thread becomes the owner, and Send and Poll assert that they run on it.
CurlHttpClient::CurlHttpClient() : owner_(std::this_thread::get_id()) {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& transfer : transfers_) {
        // Handles given to callers share this record and may outlive the client, so unfinished
        // requests are ended here instead of staying pending.
        if (!transfer->state->done) transfer->state->Fail(HttpError::Cancelled, "client closed");
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
    }
    // Order matters to curl: easy handles are detached above, freed here, and only then is the
    // multi handle cleaned up.
    transfers_.clear();
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

HttpRequestHandle CurlHttpClient::Send(HttpRequest request) {
    assert(std::this_thread::get_id() == owner_ && "HttpClient is main-thread only");
    auto state = std::make_shared<HttpRequestState>();
    // A refused request still returns a handle, one that has already failed, so callers deal with
    // a single kind of result.
    if (std::string why = ValidateHttpRequest(request); !why.empty()) {
        state->Fail(HttpError::InvalidRequest, why);
        return HttpRequestHandle(state);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->state = state;
    transfer->maxBodyBytes = request.maxBodyBytes;
    transfer->bodyKind = request.bodyKind;
    // This and the reads around it must come before `request` is moved into the transfer below.
    transfer->requestBody = std::move(request.body);
    transfer->url = request.url;
    transfer->method = request.method;
    // Rounded up so that a tiny time-out does not become 0: 0.0004 s is 0.4 ms and turns into 1
    // ms. The cap keeps the conversion to an integer in range.
    const double ms = std::min(std::ceil(request.timeoutSeconds * 1000.0), 2.0e9);
    transfer->deadline = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<long long>(ms));
    transfer->request = std::move(request);
    transfer->easy = curl_easy_init();
    transfer->headers = BuildHeaderList(*transfer);
    // On this and the next early return the unique_ptr frees whatever was created.
    if (!multi_ || !transfer->easy) {
        state->Fail(HttpError::Network, "could not create a transfer");
        return HttpRequestHandle(state);
    }
    SetOptions(*transfer);
    if (curl_multi_add_handle(Multi(multi_), transfer->easy) != CURLM_OK) {
        state->Fail(HttpError::Network, "could not start the transfer");
        return HttpRequestHandle(state);
    }
    transfers_.push_back(std::move(transfer));
    return HttpRequestHandle(state);
}

// Requests progress only inside this call. It does the work that is possible now without waiting
// for the network, so it has to be called repeatedly until the requests are done.
void CurlHttpClient::Poll() {
    assert(std::this_thread::get_id() == owner_ && "HttpClient is main-thread only");
    DropCancelled();
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    // Collected first: a redirect puts its handle back into the multi handle,
    // which must not happen while its messages are read.
    std::vector<std::pair<Transfer*, CURLcode>> ended;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The result is copied because curl's message does not stay valid once its handle is
        // removed or more messages are read.
        if (transfer) ended.emplace_back(transfer, message->data.result);
    }
    for (auto [transfer, code] : ended) {
        // True means that the next hop has started and the transfer stays in the list. False
        // covers both an ordinary answer and a redirect that failed and recorded why; the second
        // look at `done` tells them apart.
        if (!transfer->state->done && code == CURLE_OK && Redirect(*transfer)) continue;
        if (!transfer->state->done) Complete(*transfer, code);
        Remove(transfer);
    }
    // Picks up requests whose cancel flag was raised since the first pass, so they do not linger
    // until the next Poll.
    DropCancelled();
}

bool CurlHttpClient::Redirect(Transfer& t) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (!IsFollowedRedirect(static_cast<int>(status))) return false;
    const char* location = nullptr;
    // curl reports the target as an absolute URL, with a relative Location already resolved
    // against the current one.
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) return false;  // a redirect status without a target is an answer
    // Copied because the pointer refers to memory of the easy handle, which is reset further down.
    const std::string target = location;
    RedirectDecision decision =
        DecideRedirect(t.method, static_cast<int>(status), t.request.url, t.url, target);
    if (!decision.follow) {
        t.state->Fail(HttpError::Network, decision.refusal + " (" + target + ")");
        return false;
    }
    if (t.redirects >= kMaxRedirects) {
        t.state->Fail(HttpError::Network,
                      "more than " + std::to_string(kMaxRedirects) + " redirects");
        return false;
    }
    // Checked here because RemainingMs returns at least 1 and would grant a late hop another
    // millisecond.
    if (std::chrono::steady_clock::now() >= t.deadline) {
        t.state->Fail(HttpError::TimedOut, "the time-out passed during a redirect");
        return false;
    }
    ++t.redirects;
    t.url = target;
    t.method = decision.method;
    t.sendBody = decision.sendBody;
    // Once the request has left its origin it carries no credentials, also
    // when a later hop comes back.
    t.sendCredentials = t.sendCredentials && decision.sendCredentials;
    // WriteBody has collected the redirect answer's own body; left in place, it would precede the
    // final body and use up part of the limit.
    t.responseBody.clear();
    t.bodyTooLarge = false;
    t.errorBuffer[0] = '\0';
    // The handle leaves the multi handle before it is changed, and the reset drops its pointer to
    // the old header list before that list is freed. The reset also clears every option, so
    // SetOptions has to set them all again.
    curl_multi_remove_handle(Multi(multi_), t.easy);
    curl_easy_reset(t.easy);
    if (t.headers) curl_slist_free_all(t.headers);
    t.headers = BuildHeaderList(t);
    SetOptions(t);
    if (curl_multi_add_handle(Multi(multi_), t.easy) != CURLM_OK) {
        t.state->Fail(HttpError::Network, "could not start the redirected transfer");
        return false;
    }
    return true;
}

std::size_t CurlHttpClient::RunningCount() const { return transfers_.size(); }

void CurlHttpClient::DropCancelled() {
    // Runs backwards because Remove erases from the vector: only elements behind i shift, and
    // those have been visited.
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        if (transfers_[i]->state->cancelRequested) Remove(transfers_[i].get());
    }
}

// Destroys the Transfer, so the pointer is dangling afterwards. After a failed restart in Redirect
// the handle is no longer attached; detaching it again does nothing in curl.
void CurlHttpClient::Remove(Transfer* transfer) {
    curl_multi_remove_handle(Multi(multi_), transfer->easy);
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [transfer](const auto& owned) { return owned.get() == transfer; });
    if (it != transfers_.end()) transfers_.erase(it);
}

std::unique_ptr<HttpClient> CreateCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace engine::http
