// SPDX-License-Identifier: MIT
#include "engine/http/RedirectPolicy.h"

#include <curl/curl.h>

#include <cctype>
#include <optional>

namespace engine::http {

namespace {

// Decides whether and how a redirect continues by comparing the origins of three URLs: the first
// one requested, the one that answered and the target. OriginOf lets libcurl split each URL and
// normalises the parts, so the defaulted member-wise equality is enough to compare them.
// DecideRedirect checks the refusals first and then works out method, body and credentials.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin&) const = default;
};

std::string Lower(std::string text) {
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned flags) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value) return std::nullopt;
    std::string text(value);
    // libcurl allocated the text, so it must be released with curl_free once copied.
    curl_free(value);
    return text;
}

// Scheme, host and port (the default port filled in), lower case; none when
// the text is not an absolute URL. A URL without a host (file:) has an empty one.
std::optional<Origin> OriginOf(std::string_view text) {
    CURLU* url = curl_url();
    if (!url) return std::nullopt;
    std::optional<Origin> origin;
    // A string_view need not end in NUL, which curl_url_set requires.
    const std::string owned(text);
    // The flag lets schemes libcurl does not support parse too, so the refusal can name them.
    if (curl_url_set(url, CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        auto scheme = Part(url, CURLUPART_SCHEME, 0);
        auto host = Part(url, CURLUPART_HOST, 0);
        // Filling in the default makes https without a port equal to https with port 443.
        auto port = Part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme) origin = Origin{Lower(*scheme), Lower(host.value_or("")), port.value_or("")};
    }
    curl_url_cleanup(url);
    return origin;
}

RedirectDecision Refuse(std::string why) {
    RedirectDecision decision;
    decision.refusal = std::move(why);
    return decision;
}

}  // namespace

bool IsFollowedRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

RedirectDecision DecideRedirect(HttpMethod method, int status, std::string_view originalUrl,
                                std::string_view fromUrl, std::string_view toUrl) {
    if (!IsFollowedRedirect(status)) return Refuse("status " + std::to_string(status) + " is not a redirect");
    const std::optional<Origin> original = OriginOf(originalUrl);
    const std::optional<Origin> from = OriginOf(fromUrl);
    const std::optional<Origin> to = OriginOf(toUrl);
    if (!original || !from || !to) return Refuse("redirect to a URL that cannot be parsed");
    if (to->scheme != "http" && to->scheme != "https") {
        return Refuse("redirect to a " + to->scheme + " URL refused; only http and https are followed");
    }
    if (from->scheme == "https" && to->scheme == "http") {
        return Refuse("redirect from https to http refused");
    }
    RedirectDecision decision;
    decision.follow = true;
    // Compared with the first URL, not the previous hop: after a move from host A to host B, a
    // further hop within B still carries no credentials.
    decision.sendCredentials = *to == *original;
    const bool keepsMethod = status == 307 || status == 308;
    decision.method = keepsMethod ? method : HttpMethod::Get;
    decision.sendBody = keepsMethod && method == HttpMethod::Post;
    // A POST answered 307 towards another host ends here, while a GET has no body to protect and
    // goes on without credentials. Refuse builds a fresh decision, so follow is false again.
    if (decision.sendBody && !(*to == *original)) {
        return Refuse("redirect " + std::to_string(status) +
                      " would re-send the request body to another origin; refused");
    }
    return decision;
}

}  // namespace engine::http
