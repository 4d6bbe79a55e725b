/*
 * Checks what the RuxReYunAPI calls post and log, with a loopback server standing in for the
 * receiver. The fixture points the client's base address at that server and removes a scene object
 * that would post by itself. A test then makes a call, lets the network run until the post
 * arrives, and compares path and body as exact text. Two tests change the address instead, to one
 * that refuses connections and to none. The last one follows the client's scene object from
 * creation through destruction to a second creation.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "NetFixture.h"

#include "game/platform/analytics/RuxReYunAPI.h"

namespace game::testing {
namespace {

class ReYunClientTest : public NetTest {
  protected:
    ReYunClientTest() {
        platform::Settings().reyunBaseUrl = server.Url("");
        // The promotion manager reports its own install on its first frame; these tests watch
        // the client's posts alone.
        if (engine::GameObject* promo = scene.Find("PromoAds")) scene.DestroyImmediate(*promo);
    }
    // The one post the call made.
    engine::testing::LoopbackServer::Post Posted() {
        // The first post alone does not prove there was just one: Settle gives a second request
        // time to arrive before the count is checked. With no post at all the expectations fail
        // without ending the test, so an empty Post is returned rather than calling back() on an
        // empty list.
        EXPECT_TRUE(RunUntil([this] { return !server.Posts().empty(); }));
        Settle();
        EXPECT_EQ(server.Posts().size(), 1u);
        return server.Posts().empty() ? engine::testing::LoopbackServer::Post{}
                                      : server.Posts().back();
    }
};

TEST_F(ReYunClientTest, InstallPostsItsBodyByteForByte) {
    RuxReYunAPI::Install("0123456789abcdef0123456789abcdef", "device-1", "test");
    auto post = Posted();
    EXPECT_EQ(post.path, "/receive/rest/install");
    EXPECT_EQ(post.body, R"({"appid":"0123456789abcdef0123456789abcdef",)"
                         R"("context":{"deviceid":"device-1","channelid":"test"}})");
    EXPECT_EQ(post.contentType, "application/json");
    EXPECT_TRUE(log.Contains("install = " + post.body));
    EXPECT_TRUE(log.Contains(R"({"status":0})")) << "the reply is logged";
}

TEST_F(ReYunClientTest, EventPostsItsBodyByteForByte) {
    RuxReYunAPI::Event("k", "d", "c", "w", "test-icon-show-7-\"赛车\"");
    auto post = Posted();
    EXPECT_EQ(post.path, "/receive/rest/event");
    // The quotes inside the argument must come out escaped, while the Chinese characters pass
    // through as they are, not as escape sequences.
    EXPECT_EQ(post.body, R"({"appid":"k","context":{"deviceid":"d","channelid":"c"},)"
                         R"("who":"w","what":"test-icon-show-7-\"赛车\""})");
}

TEST_F(ReYunClientTest, EveryCallHasItsPathAndMembers) {
    using Api = RuxReYunAPI;
    struct Case {
        std::function<void()> call;
        std::string path;
        std::string body;
    };
    // Ends with the context object still open, so a case can append further members to it before
    // closing it. Startup adds just "}}", which closes the context and then the body.
    const std::string head = R"({"appid":"k","context":{"deviceid":"d","channelid":"c")";
    // The extra arguments of Economy, Quest and Payment land inside the context, while who and
    // what follow it at the top level. An absent who or what is written as null, not left out.
    const Case cases[] = {
        {[] { Api::Startup("k", "d", "c"); }, "startup", head + "}}"},
        {[] { Api::Register("k", "d", "c", std::nullopt); }, "register", head + R"(},"who":null})"},
        {[] { Api::Loggedin("k", "d", "c", "w"); }, "loggedin", head + R"(},"who":"w"})"},
        {[] { Api::Heartbeat("k", "d", "c", "w"); }, "heartbeat", head + R"(},"who":"w"})"},
        {[] { Api::Economy("k", "d", "c", "w", "1", "car", "6"); }, "economy",
         head + R"(,"itemamount":"1","itemname":"car","itemtotalprice":"6"},"who":"w"})"},
        {[] { Api::Quest("k", "d", "c", "w", "q", "s", "t"); }, "quest",
         head + R"(,"questid":"q","queststatus":"s","questtype":"t"},"who":"w"})"},
        {[] { Api::Payment("k", "d", "c", "w", "6", "CNY", "1", "pack", "ali", "t1", "60"); },
         "payment",
         head + R"(,"currencyAmount":"6","currencytype":"CNY","iapamount":"1","iapname":"pack",)"
                R"("paymenttype":"ali","transactionid":"t1","virtualcoinamount":"60"},"who":"w"})"},
        {[] { Api::Event("k", "d", "c", std::nullopt, std::nullopt); }, "event",
         head + R"(},"who":null,"what":null})"},
    };
    for (const Case& c : cases) {
        // Posts of earlier cases stay in the server's list, so a new one shows as growth. Waiting
        // for it here also makes back() this case's post and not a late one from the case before.
        size_t before = server.Posts().size();
        c.call();
        ASSERT_TRUE(RunUntil([&] { return server.Posts().size() > before; })) << c.path;
        ASSERT_FALSE(server.Posts().empty());
        EXPECT_EQ(server.Posts().back().path, "/receive/rest/" + c.path);
        EXPECT_EQ(server.Posts().back().body, c.body) << c.path;
    }
}

TEST_F(ReYunClientTest, AFailedReportIsLoggedAndTheGameGoesOn) {
    // Replaces the address the fixture set, so the call meets a refused connection. The failure
    // must end up in the log and not reach the caller.
    platform::Settings().reyunBaseUrl = engine::testing::LoopbackServer::RefusedUrl();
    RuxReYunAPI::Install("k", "d", "c");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("ReYun install: "));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(ReYunClientTest, WithoutAReceiverReportsAreOnlyLogged) {
    platform::Settings().reyunBaseUrl = "";
    RuxReYunAPI::Install("k", "d", "c");
    Settle();
    EXPECT_TRUE(server.Posts().empty());
    EXPECT_TRUE(log.Contains("no receiver set"));
}

TEST_F(ReYunClientTest, ThePersistentObjectIsMadeOnFirstUseAndAgainWhenGone) {
    EXPECT_EQ(scene.Find(RuxReYunAPI::kObjectName), nullptr);
    RuxReYunAPI* first = RuxReYunAPI::instance();
    engine::GameObject* object = scene.Find(RuxReYunAPI::kObjectName);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->dontDestroyOnLoad());
    EXPECT_EQ(RuxReYunAPI::instance(), first);
    // Destroying the object leaves first dangling, so it is not used from here on. The static call
    // below has to build a new object before it can post.
    scene.DestroyImmediate(*object);
    RuxReYunAPI::Install("k", "d", "c");
    EXPECT_NE(scene.Find(RuxReYunAPI::kObjectName), nullptr);
    EXPECT_EQ(Posted().path, "/receive/rest/install");
}

}  // namespace
}  // namespace game::testing
