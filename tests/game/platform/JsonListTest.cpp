#include "game/platform/net/JsonList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using game::platform::Json;
using game::platform::JsonError;
using game::platform::ReadObjectList;

// Reads `text` with a cap of two kept objects; an object is kept when its "keep" is true.
// Gives the "n" of every object looked at.
std::vector<int> Looked(const std::string& text) {
    std::vector<int> looked;
    ReadObjectList(text, "test list", 2, [&looked](const Json& item) {
        looked.push_back(item.value("n", 0));
        return item.value("keep", true);
    });
    return looked;
}

TEST(JsonList, TheCapCountsKeptObjectsAndLeavesTheRestUnread) {
    // Two kept: the third object, and the non-object after it, are never looked at.
    EXPECT_EQ(Looked(R"([{"n":1},{"n":2},{"n":3},"not an object"])"), (std::vector<int>{1, 2}));
    // A refused object does not use up the cap.
    EXPECT_EQ(Looked(R"([{"n":1,"keep":false},{"n":2},{"n":3},{"n":4}])"),
              (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Looked("[]").empty());
}

TEST(JsonList, ATextThatIsNoListOrAnEntryThatIsNoObjectBeforeTheCapIsRefused) {
    for (const char* text : {"<html></html>", "", R"({"n":1})", R"([{"n":1},2])", "[null]"})
        EXPECT_THROW(Looked(text), JsonError) << text;
}

std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]",
                   const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Lists and objects nest at most 64 deep; brackets inside texts are no nesting.
TEST(JsonDepth, TextsNestedDeeperThanTheLimitAreRefusedBeforeParsing) {
    using game::platform::kMaxJsonDepth;
    using game::platform::ParseJson;
    const std::string deepBrackets(1000, '[');
    struct Case {
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {Nested(kMaxJsonDepth), false},
        {Nested(kMaxJsonDepth + 1), true},
        {Nested(kMaxJsonDepth + 1, "{\"a\":", "}"), true},
        {Nested(kMaxJsonDepth / 2, "[{\"a\":", "}]", "1"), false},
        {Nested(kMaxJsonDepth / 2 + 1, "[{\"a\":", "}]"), true},
        {"[\"" + deepBrackets + "\"]", false},
        // An escaped quote does not end the text; an escaped backslash before the quote does.
        {"[\"\\\"" + deepBrackets + "\"]", false},
        {"[\"\\\\\"," + deepBrackets, true},
        // Megabytes of "[" are refused at the 65th.
        {std::string(8'000'000, '['), true},
    };
    for (const Case& c : cases) {
        const std::string shown = c.text.substr(0, 80);
        if (!c.refused) {
            EXPECT_NO_THROW(ParseJson(c.text)) << shown;
            continue;
        }
        try {
            ParseJson(c.text);
            ADD_FAILURE() << "accepted: " << shown;
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("nested deeper than 64 levels")) << shown;
        }
    }
}

// The parser quotes the token it failed on; a token of megabytes is not carried along.
TEST(JsonDepth, AnErrorQuotesOnlyAShortPieceOfTheText) {
    const std::string unterminated = "[\"" + std::string(1'000'000, 'a');
    try {
        game::platform::ParseJson(unterminated);
        ADD_FAILURE() << "accepted";
    } catch (const JsonError& e) {
        EXPECT_LT(std::string(e.what()).size(), 600u);
        EXPECT_THAT(e.what(), ::testing::HasSubstr("bytes)"));
    }
}

}  // namespace
