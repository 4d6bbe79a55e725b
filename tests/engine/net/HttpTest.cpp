/*
 * Tests the life of an HTTP request against a LoopbackServer in the same process: delivery,
 * posting, failures, time-out and cancelling. A request that has started is moved along by
 * Http::Poll, which Finish calls in a loop. The limits and the running requests are shared through
 * Http's static functions, so the fixture cancels and restores them after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "tests/engine/net/LoopbackServer.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using testing::LoopbackServer;

class HttpTest : public ::testing::Test {
  protected:
    // Keeps a copy, because tests change the object behind Http::Limits() in place.
    HttpTest() : saved_(Http::Limits()) {}
    ~HttpTest() override {
        // The destructor body runs before the members are destroyed, so requests end while the
        // server still exists.
        Http::CancelAll();
        Http::Limits() = saved_;
    }

    // Polls as a frame loop would, until the request is done or `seconds` of real time pass.
    static bool Finish(const HttpRequestRef& request, double seconds = 10) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!request->isDone() && Clock::now() < end) {
            Http::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks again instead of assuming a time-out, as the last poll may have finished the
        // request.
        return request->isDone();
    }

    LoopbackServer server;
    LogCapture log;

  private:
    HttpLimits saved_;
};

TEST_F(HttpTest, GetDeliversTheBodyByteForByteOnALaterPoll) {
    // The length is given because the body holds a zero byte after its six letters and digits,
    // where a plain C string would end: 6 + 4 = 10 bytes.
    std::string body("GIF89a\0\x01\x02\xff", 10);
    server.Serve("/pic.gif", body);
    HttpRequestRef request = Http::Get(server.Url("/pic.gif"));
    // However fast the server answers, the request may not be done before a poll has run.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), body);
    EXPECT_EQ(Http::InFlight(), 0u);
}

TEST_F(HttpTest, PostSendsTheBodyWithItsContentType) {
    HttpRequestRef request =
        Http::Post(server.Url("/receive/rest/event"), R"({"a":"b"})", "application/json");
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), R"({"status":0})");
    ASSERT_EQ(server.Posts().size(), 1u);
    EXPECT_EQ(server.Posts()[0].path, "/receive/rest/event");
    EXPECT_EQ(server.Posts()[0].contentType, "application/json");
    EXPECT_EQ(server.Posts()[0].body, R"({"a":"b"})");
}

TEST_F(HttpTest, FailuresEndTheRequestWithAReason) {
    Http::Limits().maxBodyBytes = 1 << 20;
    // One byte over the limit. This body announces its length, while /huge is chunked and does
    // not, so the limit must work in both cases.
    server.Serve("/big", std::string((1 << 20) + 1, 'b'));
    struct Case {
        std::string url;
        long code;
        std::string errorPart;
        std::string body;  // what stays of the body; "*" for anything
    };
    // An empty errorPart is found in any string, so those rows check the failure and the code but
    // not the wording. A code of 0 means no response arrived; /truncated has 200 because the
    // status came before the connection broke.
    const Case cases[] = {
        {server.Url("/missing"), 404, "HTTP 404", "no such file"},
        {server.Url("/broken"), 500, "HTTP 500", "server fault"},
        {server.Url("/truncated"), 200, "", "*"},
        {server.Url("/huge"), 200, "larger than 1048576 bytes", "*"},
        {server.Url("/big"), 200, "larger than 1048576 bytes", "*"},
        {LoopbackServer::RefusedUrl(), 0, "", ""},
        {server.Url("/redirect?to=file:///etc/hostname"), 302, "", ""},
    };
    for (const Case& c : cases) {
        HttpRequestRef request = Http::Get(c.url);
        ASSERT_TRUE(Finish(request)) << c.url;
        EXPECT_TRUE(request->failed()) << c.url;
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos)
            << c.url << ": " << request->error();
        EXPECT_EQ(request->responseCode(), c.code) << c.url;
        // A refused body must not leave more than the limit behind in the request.
        EXPECT_LE(request->body().size(), size_t{1} << 20) << c.url;
        if (c.body != "*") {
            EXPECT_EQ(request->text(), c.body) << c.url;
        }
    }
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
    // These fail inside Get itself, so no poll is needed before checking them.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                            "127.0.0.1/no-scheme", ""}) {
        HttpRequestRef request = Http::Get(url);
        EXPECT_TRUE(request->failed()) << url;
        EXPECT_NE(request->error().find("only http and https"), std::string::npos) << url;
    }
    EXPECT_EQ(Http::InFlight(), 0u);
    EXPECT_TRUE(log.Contains("only http and https"));
}

// A server that never answers costs the frame nothing: every poll returns at once, and the
// request ends by its own time-out.
TEST_F(HttpTest, AStalledServerNeverHoldsAPoll) {
    Http::Limits().totalTimeoutMs = 1500;
    HttpRequestRef request = Http::Get(server.Url("/stall"));
    auto started = Clock::now();
    Clock::duration longestPoll{};
    int polls = 0;
    // The ten seconds only stop the test from hanging; the request should end after about 1.5.
    while (!request->isDone() && Clock::now() - started < std::chrono::seconds(10)) {
        auto before = Clock::now();
        Http::Poll();
        longestPoll = std::max(longestPoll, Clock::now() - before);
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->responseCode(), 0);
    // With 5 ms sleeps, 1500 ms allow at most about 300 polls, so 100 leaves room for a slow
    // machine.
    EXPECT_GT(polls, 100);
    EXPECT_LT(longestPoll, std::chrono::milliseconds(200));
    // Shows that the request waited for its time-out and did not fail early, with 100 ms of slack.
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(1400));
}

TEST_F(HttpTest, CancelAllEndsRunningRequests) {
    HttpRequestRef request = Http::Get(server.Url("/stall"));
    Http::Poll();
    EXPECT_EQ(Http::InFlight(), 1u);
    Http::CancelAll();
    // No poll follows CancelAll: the request must already be finished when it returns.
    EXPECT_TRUE(request->failed());
    EXPECT_EQ(request->error(), "cancelled");
    EXPECT_EQ(Http::InFlight(), 0u);
}

}  // namespace
}  // namespace engine
