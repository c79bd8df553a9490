#pragma once
// The emoji a meeting offers, as JSON texts built when the library loads: the reactions that can
// be sent, the picker's emoji by category, and the skin-tone variants of the emoji that have
// them. The picker for a chosen skin tone is built on first use and cached.

#include <string>

namespace KRC {

// [["<clap>", "<clap tone 1>", ...], ["<thumbs up>", ...], ["<joy>"], ["<hushed>"], ["<heart>"], ["<party>"]]
extern const std::string g_strReactionEmojis;
// {"emoji_category_people":[...], ...}, one category per line.
extern const std::string g_strEmojiCategories;
// {"<emoji>":["<emoji>","<emoji tone 1>",...,"<emoji tone 5>"],...}, compact.
extern const std::string g_strEmojiSkinToneVariants;
// The picker for skin tones 1 to 5; empty until first asked for.
extern std::string g_strEmojiCategoriesForSkinTone[5];

// The categories with every emoji that has variants replaced by its variant for skin tone
// 1 to 5 (tone 0 leaves them as they are; a variant that is no text becomes the empty text);
// compact JSON. Empty, after a level-4 line, when the tables do not parse.
std::string BuildEmojiCategoriesForSkinTone(int tone, const std::string &categories = g_strEmojiCategories,
                                            const std::string &variants = g_strEmojiSkinToneVariants);

// The picker for the hand skin-tone setting: 0 nothing, 1 the default categories, 2 to 6 the
// categories for skin tone setting - 1, built once and cached.
std::string EmojiCategoriesForHandSkinTone(int setting);

} // namespace KRC
