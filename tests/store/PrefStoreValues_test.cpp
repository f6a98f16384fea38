// Reading and writing the saved store: types, defaults, odd keys, deletion.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "StoreTestFiles.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace nw {
namespace {

using test::TempDir;
using Entries = std::vector<std::pair<std::string, PrefStore::Value>>;

// These tests write through a PrefStore and read the values back, and where lasting matters they
// close it at the end of a scope and open a new one on the same folder, so what is read comes from
// the file. The fixture gives each test its own folder. The log is shared by everything in the
// process, so it is cleared before each test and checked for errors after it.
class PrefStoreValues : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    // Stores local to the test body are destroyed before this runs, so an error logged while one
    // closes also fails the test, even if every value read back right.
    void TearDown() override { EXPECT_FALSE(Log::contains("", LogLevel::Error)); }
    TempDir dir;
};

TEST_F(PrefStoreValues, ValuesRoundTripAndSurviveReopening) {
    // The length is given because the constructor would otherwise stop at the NUL and leave just
    // "a".
    const std::string withNul("a\0b", 3);
    const std::string big(100000, 'x');
    {
        PrefStore store(dir.str());
        EXPECT_TRUE(store.isDurable());
        EXPECT_EQ(store.path(), dir.file("prefs.db"));
        store.setInt("max", INT_MAX);
        store.setInt("min", INT_MIN);
        store.setInt("zero", 0);
        store.setString("empty", "");
        store.setString("nul", withNul);
        store.setString("big", big);
        store.setString("unicode", "Größe 🚗");
        store.setInt("changed", 1);
        store.setInt("changed", 2);
        EXPECT_EQ(store.getInt("max"), INT_MAX);
        EXPECT_EQ(store.getString("nul"), withNul);
    }
    ASSERT_TRUE(std::filesystem::exists(dir.file("prefs.db")));
    PrefStore store(dir.str());
    EXPECT_EQ(store.getInt("max", 7), INT_MAX);
    EXPECT_EQ(store.getInt("min", 7), INT_MIN);
    // Getting 0 and not the default 7 shows that a stored zero is told apart from a missing key.
    EXPECT_EQ(store.getInt("zero", 7), 0);
    EXPECT_EQ(store.getString("empty", "d"), "");
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_EQ(store.getString("big"), big);
    EXPECT_EQ(store.getString("unicode"), "Größe 🚗");
    EXPECT_EQ(store.getInt("changed"), 2);
}

TEST_F(PrefStoreValues, MissingKeyOrOtherTypeReadsAsDefault) {
    PrefStore store(dir.str());
    EXPECT_EQ(store.getInt("missing", 42), 42);
    EXPECT_EQ(store.getString("missing", "none"), "none");
    EXPECT_FALSE(store.hasKey("missing"));

    store.setInt("number", 5);
    store.setString("text", "12");
    EXPECT_EQ(store.getString("number", "dflt"), "dflt");
    // The text "12" looks like a number, yet the getter gives the default -3: values are not
    // converted between types.
    EXPECT_EQ(store.getInt("text", -3), -3);

    // Setting the other type replaces the value and its type.
    store.setString("number", "five");
    EXPECT_EQ(store.getInt("number", -1), -1);
    EXPECT_EQ(store.getString("number"), "five");
    store.setInt("text", 12);
    EXPECT_EQ(store.getString("text", "dflt"), "dflt");
    EXPECT_EQ(store.getInt("text"), 12);
}

TEST_F(PrefStoreValues, EveryKeyIsItsOwnExactKey) {
    const std::vector<std::string> keys = {
        "Rate US",
        "Rate US ",
        " Rate US",
        "rate us",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "%_*?",
        "a\nb",
        "ключ",
        "🚗",
        "",
        std::string("k\0z", 3),
    };
    {
        PrefStore store(dir.str());
        // Each key gets its own number, so two keys treated as one would show: if case were
        // ignored, "rate us" (103) would overwrite "Rate US" (100).
        for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
    }
    PrefStore store(dir.str());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.hasKey(keys[i])) << i;
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
    // A key cut at its NUL would have been stored as "k" and be found here.
    EXPECT_FALSE(store.hasKey("k"));
    EXPECT_EQ(store.entries().size(), keys.size());
}

TEST_F(PrefStoreValues, DeletingRemovesOnlyWhatWasAskedAndLasts) {
    {
        PrefStore store(dir.str());
        store.setInt("a", 1);
        store.setString("b", "two");
        store.setInt("c", 3);
        store.deleteKey("b");
        // Deleting a key that is not there must be silent; an error logged for it would fail the
        // test in TearDown.
        store.deleteKey("never set");
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_EQ(store.getString("b", "gone"), "gone");
        EXPECT_EQ(store.getInt("a"), 1);
    }
    {
        PrefStore store(dir.str());
        // This store was opened after the deletion, so the missing "b" shows that the delete
        // reached the file.
        EXPECT_EQ(store.entries(), (Entries{{"a", 1}, {"c", 3}}));
        store.deleteAll();
        EXPECT_TRUE(store.entries().empty());
        store.setInt("after", 9);
    }
    PrefStore store(dir.str());
    EXPECT_EQ(store.entries(), (Entries{{"after", 9}}));
}

TEST_F(PrefStoreValues, EntriesAreSortedAndTyped) {
    PrefStore store(dir.str());
    store.setString("name", "Ana");
    store.setInt("coins", 250);
    store.setString("Rate US", "later");
    store.setInt("neg", -4);
    // The order is by byte value, so the capital R comes before the lowercase c, whatever order
    // the keys were set in.
    EXPECT_EQ(store.entries(), (Entries{{"Rate US", std::string("later")},
                                        {"coins", 250},
                                        {"name", std::string("Ana")},
                                        {"neg", -4}}));
}

// Another SQLite client may put in values the game cannot hold; they read as the default
// rather than wrapping or being converted.
TEST_F(PrefStoreValues, OutsideValuesOutOfRangeReadAsDefault) {
    { PrefStore store(dir.str()); }
    {
        // The insert needs the prefs table, which the store opened and closed just before has
        // created. This connection also closes before the store reads the rows.
        test::RawDb raw(dir.file("prefs.db"));
        ASSERT_TRUE(
            raw.exec("INSERT INTO prefs VALUES"
                     "('over', 2147483648), ('under', -2147483649), ('huge', 4294967301),"
                     "('max', 2147483647), ('real', 1.5), ('blob', x'3132'), ('null', NULL),"
                     "('Rate US', 1), ('txt', 'hi')"));
    }
    PrefStore store(dir.str());
    struct Case {
        const char* key;
        // An empty optional means that the getter of that type must return the caller's default.
        std::optional<int> asInt;
        std::optional<std::string> asString;
    };
    // 2147483648 is INT_MAX + 1, and 4294967301 is 2^32 + 5, which would read as 5 if cut to 32
    // bits. The blob holds the bytes of "12" but is still not text.
    const Case cases[] = {
        {"over", {}, {}},     {"under", {}, {}},  {"huge", {}, {}},
        {"max", INT_MAX, {}}, {"real", {}, {}},   {"blob", {}, {}},
        {"null", {}, {}},     {"Rate US", 1, {}}, {"txt", {}, "hi"},
    };
    for (const Case& c : cases) {
        // A row counts as present even when neither getter can return its value, NULL included.
        EXPECT_TRUE(store.hasKey(c.key)) << c.key;
        EXPECT_EQ(store.getInt(c.key, -7), c.asInt.value_or(-7)) << c.key;
        EXPECT_EQ(store.getString(c.key, "dflt"), c.asString.value_or("dflt")) << c.key;
    }
    // Of the nine rows, just the three that fit an int or a string are listed.
    EXPECT_EQ(store.entries(),
              (Entries{{"Rate US", 1}, {"max", INT_MAX}, {"txt", std::string("hi")}}));
}

}  // namespace
}  // namespace nw
