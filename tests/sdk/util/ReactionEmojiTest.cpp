/*
 * Checks the built-in emoji tables first as raw text, since spacing, line breaks and order are
 * part of what they promise, and then as JSON read back through Parse. The picker tests follow a
 * hand skin tone setting to its tone and on to the category text, in which each emoji that has
 * variants is replaced by the one for that tone. Built texts are kept in a global array that
 * outlives a test, so the test that overwrites a slot puts the real text back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <jsoncpp/json/json.h>

#include <pmx/Logging.h>

#include "Util/KRCReactionEmoji.h"

using namespace KRC;

namespace {

// A parse error is recorded as a non-fatal failure with the reader's message, and the caller still
// gets whatever value the reader left, so size checks after it fail as well.
Json::Value Parse(const std::string &text) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
    return value;
}

const std::string kClap = "\U0001F44F";
const std::string kGrinning = "\U0001F600";

} // namespace

TEST(ReactionEmoji, ReactionsText) {
    const std::string &text = g_strReactionEmojis;
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(text.rfind("[[\"" + kClap + "\", \"" + kClap + "\U0001F3FB\", ", 0), 0u);
    EXPECT_NE(text.find("\"" + kClap + "\U0001F3FF\"], [\"\U0001F44D\", "), std::string::npos);
    EXPECT_NE(text.find("], [\"\U0001F602\"], [\"\U0001F62F\"], [\"\U00002764\U0000FE0F\"], [\"\U0001F389\"]]"),
              std::string::npos);
    const Json::Value reactions = Parse(text);
    // Six reactions. The first holds six entries, the plain emoji and five skin tones, so index 3
    // of a toned list is the third tone, U+1F3FD; the heart, the last but one, has a single entry.
    ASSERT_EQ(reactions.size(), 6u);
    EXPECT_EQ(reactions[0].size(), 6u);
    EXPECT_EQ(reactions[1][3].asString(), "\U0001F44D\U0001F3FD");
    EXPECT_EQ(reactions[5].size(), 1u);
}

TEST(ReactionEmoji, CategoriesAndVariantsTables) {
    const std::string &text = g_strEmojiCategories;
    EXPECT_EQ(text.rfind("{\n    \"emoji_category_people\":[\"" + kGrinning + "\",", 0), 0u);
    EXPECT_NE(text.find("\"],\n    \"emoji_category_animals\":[\"\U0001F436\","), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "\"]\n}");

    // The count, the first, second and last emoji of each category: the catalogue keeps the picker's order.
    struct Case {
        // One expected category. The count is asserted before the entries are read, because the
        // last one is looked up at count - 1.
        const char *key;
        unsigned count;
        std::string first, second, last;
    };
    const Case cases[] = {
        {"emoji_category_people", 143, kGrinning, "\U0001F603", "\U0001F302"},
        {"emoji_category_animals", 123, "\U0001F436", "\U0001F431", "\U00002614"},
        {"emoji_category_food", 60, "\U0001F34F", "\U0001F34E", "\U0001F374"},
        {"emoji_category_activity", 32, "\U000026BD", "\U0001F3C0", "\U0001F3B0"},
        {"emoji_category_travel", 86, "\U0001F697", "\U0001F695", "\U0001F301"},
        {"emoji_category_objects", 117, "\U0000231A", "\U0001F4F1", "\U0001F513"},
        {"emoji_category_symboles", 245, "\U00002764\U0000FE0F", "\U0001F49B", "\U0001F567"},
        {"emoji_category_flags", 13, "\U0001F3C1", "\U0001F6A9", "\U0001F1FA\U0001F1F8"},
    };
    const Json::Value categories = Parse(text);
    EXPECT_EQ(categories.size(), 8u);
    for (const auto &c : cases) {
        const Json::Value &list = categories[c.key];
        ASSERT_EQ(list.size(), c.count) << c.key;
        EXPECT_EQ(list[0].asString(), c.first) << c.key;
        EXPECT_EQ(list[1].asString(), c.second) << c.key;
        EXPECT_EQ(list[c.count - 1].asString(), c.last) << c.key;
    }
    // Smiling face with its variation selector stands eighth among the people.
    EXPECT_EQ(categories["emoji_category_people"][7].asString(), "\U0000263A\U0000FE0F");
    EXPECT_EQ(categories["emoji_category_flags"][7].asString(), "\U0001F38C");

    const std::string &variantsText = g_strEmojiSkinToneVariants;
    // Unlike the categories text, which is indented over several lines, this table has neither
    // blanks nor line feeds.
    EXPECT_EQ(variantsText.find_first_of(" \n"), std::string::npos);
    const Json::Value variants = Parse(variantsText);
    EXPECT_EQ(variants.size(), 33u);
    EXPECT_EQ(variantsText.rfind("{\"\U0001F469\":[\"\U0001F469\",\"\U0001F469\U0001F3FB\",", 0), 0u);
    for (const std::string &key : variants.getMemberNames()) {
        // The index in a variants list is the tone: 0 is the emoji itself and 5 the darkest,
        // U+1F3FF. The picker relies on this order.
        ASSERT_EQ(variants[key].size(), 6u) << key;
        EXPECT_EQ(variants[key][0].asString(), key);
        EXPECT_EQ(variants[key][5].asString(), key + "\U0001F3FF");
    }
}

TEST(ReactionEmoji, PickerForSkinTone) {
    // Setting 1 returns the untouched table, line breaks included. Settings 0, 7 and -1 give the
    // empty text.
    EXPECT_EQ(EmojiCategoriesForHandSkinTone(0), "");
    EXPECT_EQ(EmojiCategoriesForHandSkinTone(1), g_strEmojiCategories);
    EXPECT_EQ(EmojiCategoriesForHandSkinTone(7), "");
    EXPECT_EQ(EmojiCategoriesForHandSkinTone(-1), "");

    // Setting 4 is skin tone 3.
    const std::string toned = EmojiCategoriesForHandSkinTone(4);
    EXPECT_EQ(toned.find('\n'), std::string::npos);
    const Json::Value categories = Parse(toned);
    const Json::Value &people = categories["emoji_category_people"];
    ASSERT_EQ(people.size(), 143u);
    EXPECT_EQ(people[0].asString(), kGrinning);
    bool clapFound = false;
    // The plain clap must be gone and its tone 3 form present, while the count stays 143: emoji
    // are replaced in place, not added.
    for (const Json::Value &emoji : people) {
        EXPECT_NE(emoji.asString(), kClap);
        clapFound = clapFound || emoji.asString() == kClap + "\U0001F3FD";
    }
    EXPECT_TRUE(clapFound);
    EXPECT_EQ(categories["emoji_category_flags"].size(), 13u);
    // UTF-8 is written as is, not as \u escapes.
    EXPECT_EQ(toned.find("\\u"), std::string::npos);

    // The text is kept: a second query answers from the cache.
    EXPECT_EQ(g_strEmojiCategoriesForSkinTone[2], toned);
    // A marker text in slot 2 proves that setting 4 reads the cache and does not build again. The
    // slot is global, so the real text is restored for later callers.
    g_strEmojiCategoriesForSkinTone[2] = "{\"cached\":[]}";
    EXPECT_EQ(EmojiCategoriesForHandSkinTone(4), "{\"cached\":[]}");
    g_strEmojiCategoriesForSkinTone[2] = toned;

    // Tone 0 picks element 0 of each variants list: the emoji itself.
    EXPECT_EQ(Parse(BuildEmojiCategoriesForSkinTone(0)), Parse(g_strEmojiCategories));
}

// A variant that is no text becomes the empty text; tables that do not parse give no picker and say which one failed,
// as the picker query's line.
TEST(ReactionEmoji, PickerFromOddTables) {
    const std::string categories = R"({"b":["x","y"],"a":["y"],"c":1})";
    // With tone 1, x becomes x1, and y, whose entry 1 is the number 7, becomes empty. The member c
    // is no list and passes through; members come out sorted by key.
    EXPECT_EQ(BuildEmojiCategoriesForSkinTone(1, categories, R"({"x":["x","x1"],"y":["y",7]})"),
              R"({"a":[""],"b":["x1",""],"c":1})");
    EXPECT_EQ(BuildEmojiCategoriesForSkinTone(2, categories, R"({"x":["x","x1"]})"),
              R"({"a":["y"],"b":["x","y"],"c":1})")
        << "too few variants: the emoji stays";

    logging::ScopedLogCapture log;
    // Each call breaks one table only, so the two log lines show in order which parse failed. Only
    // the start of each line is compared.
    EXPECT_EQ(BuildEmojiCategoriesForSkinTone(1, "{\"a\":[", g_strEmojiSkinToneVariants), "");
    EXPECT_EQ(BuildEmojiCategoriesForSkinTone(1, categories, "[\"x\""), "");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, 4);
    EXPECT_EQ(
        lines[0].text.rfind("KRC_THIRDPARTY_SDK: GetSupportedEmojisBySkinTone  Failed to parse emoji JSON data! ", 0),
        0u)
        << lines[0].text;
    EXPECT_EQ(
        lines[1].text.rfind("KRC_THIRDPARTY_SDK: GetSupportedEmojisBySkinTone  Failed to parse skin JSON data!", 0), 0u)
        << lines[1].text;
}
