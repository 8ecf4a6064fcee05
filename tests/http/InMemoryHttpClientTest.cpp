// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/http/InMemoryHttpClient.h"

namespace {

using engine::http::HttpBodyKind;
using engine::http::HttpError;
using engine::http::HttpMethod;
using engine::http::HttpRequest;
using engine::http::InMemoryHttpClient;

// Exercises the in-memory client without any network: Send queues a request, a route or an
// explicit Answer or Fail supplies the outcome, and Poll delivers it to the handle. Answer and
// Fail pick the request by its place in the order of sending, counted from 0. This helper sets
// just the URL and leaves the other fields at their defaults, which the tests change where a rule
// needs it.
HttpRequest Get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

TEST(InMemoryHttpClient, AnswersOnlyInPollAndRecordsWhatWasSent) {
    InMemoryHttpClient client;
    // A request that matches this route is completed by the next Poll without a call to Answer.
    client.Route(HttpMethod::Get, "http://api.invalid/user/me", 200, R"({"id":1})");
    HttpRequest request = Get("http://api.invalid/user/me");
    request.headers = {{"Authorization", "Bearer "}};
    auto routed = client.Send(request);
    auto unanswered = client.Send(Get("http://api.invalid/game_server/"));
    EXPECT_FALSE(routed.IsDone());
    EXPECT_EQ(client.RunningCount(), 2u);

    client.Poll();
    EXPECT_TRUE(routed.Succeeded());
    EXPECT_EQ(routed.Body(), R"({"id":1})");
    EXPECT_FALSE(unanswered.IsDone());  // keeps running until the test answers
    ASSERT_EQ(client.Sent().size(), 2u);
    EXPECT_EQ(client.Sent()[0].request.headers[0].value, "Bearer ");

    // Index 1 is the second request sent. Answer just stores the outcome, so the handle is still
    // running until the Poll below.
    client.Answer(1, 404, "missing");
    EXPECT_FALSE(unanswered.IsDone());
    client.Poll();
    EXPECT_EQ(unanswered.StatusCode(), 404);
    EXPECT_FALSE(unanswered.Succeeded());
    EXPECT_EQ(client.RunningCount(), 0u);
}

TEST(InMemoryHttpClient, AppliesTheSameRulesAsTheRealClient) {
    InMemoryHttpClient client;
    HttpRequest limited = Get("http://api.invalid/big");
    limited.maxBodyBytes = 3;
    HttpRequest picture = Get("http://api.invalid/a.png");
    picture.bodyKind = HttpBodyKind::Picture;
    auto atLimit = client.Send(limited);
    auto overLimit = client.Send(limited);
    auto notPicture = client.Send(picture);
    auto timedOut = client.Send(Get("http://api.invalid/slow"));
    auto cancelled = client.Send(Get("http://api.invalid/cancel"));
    auto invalid = client.Send(Get("ftp://api.invalid/"));
    // Indexes 0 and 1 are the same request sent twice with a limit of 3 bytes: "abc" fits and
    // "abcd" is one byte too long.
    client.Answer(0, 200, "abc");
    client.Answer(1, 200, "abcd");
    client.Answer(2, 200, "not a png");
    client.Fail(3, HttpError::TimedOut);
    client.Answer(4, 200, "late");
    // The answer for this request is already stored but not yet delivered, so the cancel wins and
    // the body "late" is dropped.
    cancelled.Cancel();
    client.Poll();
    EXPECT_EQ(atLimit.Body(), "abc");
    EXPECT_EQ(overLimit.Error(), HttpError::BodyTooLarge);
    EXPECT_EQ(notPicture.Error(), HttpError::ImageDecodeFailed);
    EXPECT_TRUE(timedOut.TimedOut());
    EXPECT_EQ(cancelled.Error(), HttpError::Cancelled);
    EXPECT_EQ(cancelled.Body(), "");
    // The ftp request was given no answer above; it fails because of its URL.
    EXPECT_EQ(invalid.Error(), HttpError::InvalidRequest);
}

}  // namespace
