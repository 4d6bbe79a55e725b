#include "game/platform/net/JsonList.h"

#include <gtest/gtest.h>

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

}  // namespace
