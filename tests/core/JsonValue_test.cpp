// The JSON tree game code reads outside data with: kinds, integers that fit and those that
// do not, members in order, and bad text refused with a reason.
#include <gtest/gtest.h>

#include "platform/data/JsonText.h"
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

std::string nested(int depth, char open, const std::string& inner, char close) {
    return std::string(static_cast<size_t>(depth), open) + inner +
           std::string(static_cast<size_t>(depth), close);
}

// Both parsers stop at the first level past the bound, however deep the text goes: a deeper
// one once overflowed the stack where the tree was built or copied.
TEST(JsonValue, NestingPastTheBoundIsRefusedWhileParsing) {
    struct Case {
        std::string text;
        bool ok;
    };
    const std::string member = R"({"a":)";
    std::string objects64, objects65;
    for (int i = 0; i < 64; ++i) objects64 += member;
    objects65 = objects64 + member;
    objects64 += "1" + std::string(64, '}');
    objects65 += "1" + std::string(65, '}');
    const Case cases[] = {
        {nested(kMaxJsonDepth, '[', "1", ']'), true},
        {nested(kMaxJsonDepth + 1, '[', "", ']'), false},
        {objects64, true},
        {objects65, false},
        {"[" + nested(63, '[', R"({"x": [1]})", ']') + "]", false},  // mixed: 66 levels
        {nested(120000, '[', "", ']'), false},                       // 240 KB of brackets
        {nested(120000, '[', "", ' '), false},                       // and never closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + " bytes)");
        std::string why;
        auto v = JsonValue::parse(c.text, &why);
        EXPECT_EQ(v.has_value(), c.ok);
        nlohmann::json tree;
        nlohmann::ordered_json ordered;
        std::string why2;
        EXPECT_EQ(parseJson(c.text, tree, &why2), c.ok);
        EXPECT_EQ(parseJson(c.text, ordered), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(tree.is_null()) << "nothing half-built is kept";
            EXPECT_EQ(why, "nested deeper than 64 levels");
            EXPECT_EQ(why2, why);
        }
    }
    // At the bound the tree is whole.
    auto v = JsonValue::parse(nested(kMaxJsonDepth, '[', "7", ']'));
    ASSERT_TRUE(v);
    const JsonValue* at = &*v;
    for (int i = 0; i < kMaxJsonDepth; ++i) {
        ASSERT_TRUE(at->isArray());
        ASSERT_EQ(at->size(), 1u);
        at = &at->items()[0];
    }
    EXPECT_EQ(at->integer(), 7);
}

}  // namespace
}  // namespace nw
