// The JSON tree game code reads outside data with: kinds, integers that fit and those that
// do not, members in order, and bad text refused with a reason.
#include <gtest/gtest.h>

#include "platform/data/JsonValue.h"

namespace nw {
namespace {

TEST(JsonValue, ReadsEveryKindAndKeepsMembersInOrder) {
    auto v = JsonValue::parse(
        R"({"b": true, "n": -3, "big": 18446744073709551615, "f": 1.5, "s": "hi", "a": [1, null], "o": {"z": 1, "a": 2}})");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isObject());
    EXPECT_TRUE(v->find("b")->boolean());
    EXPECT_TRUE(v->find("n")->isInteger());
    EXPECT_EQ(v->find("n")->integer(), -3);
    EXPECT_TRUE(v->find("big")->isNumber());
    EXPECT_FALSE(v->find("big")->isInteger()) << "beyond 64 signed bits";
    EXPECT_FALSE(v->find("f")->isInteger());
    EXPECT_DOUBLE_EQ(v->find("f")->number(), 1.5);
    EXPECT_EQ(v->find("s")->string(), "hi");
    ASSERT_EQ(v->find("a")->size(), 2u);
    EXPECT_TRUE(v->find("a")->items()[1].isNull());
    EXPECT_EQ(v->find("o")->members()[0].first, "z");
    EXPECT_EQ(v->find("missing"), nullptr);
    EXPECT_EQ(v->find("s")->find("x"), nullptr) << "a string has no members";
}

TEST(JsonValue, BadTextGivesNothingAndAReason) {
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul"}) {
        std::string why;
        EXPECT_FALSE(JsonValue::parse(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
}  // namespace nw
