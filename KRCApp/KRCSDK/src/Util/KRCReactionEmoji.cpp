/*
 * Builds the JSON texts that describe the supported emoji: the reactions, the categories of the
 * picker, and the skin-tone variants of single emoji. The first three texts are put together by
 * string concatenation from constant tables while the program's globals are initialised. A picker
 * for one skin tone is made later and on demand: the category and variant texts are parsed again,
 * each emoji that has variants is replaced by the form for that tone, and the tree is written back
 * as text. EmojiCategoriesForHandSkinTone maps a setting to one of these texts and keeps the toned
 * ones in a cache, so a successful build happens once per tone.
 */
#include "Util/KRCReactionEmoji.h"

#include <memory>
#include <sstream>
#include <vector>

#include <jsoncpp/json/json.h>

#include "Util/KRCLog.h"
#include <pmx/JsonParse.h>

namespace KRC {

namespace {

// Skin-tone modifiers, lightest to darkest.
const char *const kSkinTones[] = {"\U0001F3FB", "\U0001F3FC", "\U0001F3FD", "\U0001F3FE", "\U0001F3FF"};

// One category of the picker: key becomes the member name in the JSON object, and emoji becomes
// the array under it, in the order given here. The pointers refer to string literals, so copying
// or destroying a category frees no text.
struct EmojiCategory {
    const char *key;
    std::vector<const char *> emoji;
};

// The order here is the order in g_strEmojiCategories. The toned pickers do not keep it for the
// categories, because jsoncpp sorts object members by name, but the emoji inside a category stay
// in sequence. An emoji written with the variation selector U+FE0F is a different string from the
// bare code point, so an entry has to be spelled exactly as in kSkinToneEmoji to be given a tone.
// The vectors are filled at run time, so this table must stay above the globals that are built
// from it.
const EmojiCategory kCategories[] = {
    {"emoji_category_people",
     {
        "\U0001F600", "\U0001F603", "\U0001F604", "\U0001F601", "\U0001F606", "\U0001F605", "\U0001F602",
        "\U0000263A\U0000FE0F", "\U0001F60A", "\U0001F607", "\U0001F609", "\U0001F60C", "\U0001F60D", "\U0001F618",
        "\U0001F617", "\U0001F619", "\U0001F61A", "\U0001F60B", "\U0001F61C", "\U0001F61D", "\U0001F61B", "\U0001F60E",
        "\U0001F60F", "\U0001F612", "\U0001F61E", "\U0001F614", "\U0001F61F", "\U0001F615", "\U0001F623", "\U0001F616",
        "\U0001F62B", "\U0001F629", "\U0001F624", "\U0001F620", "\U0001F621", "\U0001F636", "\U0001F610", "\U0001F611",
        "\U0001F62F", "\U0001F626", "\U0001F627", "\U0001F62E", "\U0001F632", "\U0001F635", "\U0001F633", "\U0001F631",
        "\U0001F628", "\U0001F630", "\U0001F622", "\U0001F625", "\U0001F62D", "\U0001F613", "\U0001F62A", "\U0001F634",
        "\U0001F62C", "\U0001F637", "\U0001F608", "\U0001F47F", "\U0001F479", "\U0001F47A", "\U0001F4A9", "\U0001F47B",
        "\U0001F480", "\U0001F47D", "\U0001F47E", "\U0001F383", "\U0001F63A", "\U0001F638", "\U0001F639", "\U0001F63B",
        "\U0001F63C", "\U0001F63D", "\U0001F640", "\U0001F63F", "\U0001F63E", "\U0001F450", "\U0001F64C", "\U0001F44F",
        "\U0001F64F", "\U0001F44D", "\U0001F44E", "\U0001F44A", "\U0000270A", "\U0001F44C", "\U0001F448", "\U0001F449",
        "\U0001F446", "\U0001F447", "\U0001F44B", "\U0001F4AA", "\U0001F485", "\U0001F48D", "\U0001F484", "\U0001F48B",
        "\U0001F444", "\U0001F445", "\U0001F442", "\U0001F443", "\U0001F463", "\U0001F440", "\U0001F464", "\U0001F465",
        "\U0001F476", "\U0001F466", "\U0001F467", "\U0001F469", "\U0001F474", "\U0001F475", "\U0001F472", "\U0001F385",
        "\U0001F478", "\U0001F470", "\U0001F47C", "\U0001F483", "\U0001F46B", "\U0001F46D", "\U0001F46C", "\U0001F491",
        "\U0001F48F", "\U0001F46A", "\U0001F45A", "\U0001F455", "\U0001F456", "\U0001F454", "\U0001F457", "\U0001F459",
        "\U0001F458", "\U0001F460", "\U0001F461", "\U0001F462", "\U0001F45E", "\U0001F45F", "\U0001F452", "\U0001F3A9",
        "\U0001F393", "\U0001F451", "\U0001F392", "\U0001F45D", "\U0001F45B", "\U0001F45C", "\U0001F4BC", "\U0001F453",
        "\U0001F302"
     }},
    {"emoji_category_animals",
     {
        "\U0001F436", "\U0001F431", "\U0001F42D", "\U0001F439", "\U0001F430", "\U0001F43B", "\U0001F43C", "\U0001F428",
        "\U0001F42F", "\U0001F42E", "\U0001F437", "\U0001F43D", "\U0001F438", "\U0001F435", "\U0001F648", "\U0001F649",
        "\U0001F64A", "\U0001F412", "\U0001F414", "\U0001F427", "\U0001F426", "\U0001F424", "\U0001F423", "\U0001F425",
        "\U0001F43A", "\U0001F417", "\U0001F434", "\U0001F41D", "\U0001F41B", "\U0001F40C", "\U0001F41A", "\U0001F41E",
        "\U0001F41C", "\U0001F422", "\U0001F40D", "\U0001F419", "\U0001F420", "\U0001F41F", "\U0001F421", "\U0001F42C",
        "\U0001F433", "\U0001F40B", "\U0001F40A", "\U0001F406", "\U0001F405", "\U0001F403", "\U0001F402", "\U0001F404",
        "\U0001F42A", "\U0001F42B", "\U0001F418", "\U0001F40E", "\U0001F416", "\U0001F410", "\U0001F40F", "\U0001F411",
        "\U0001F415", "\U0001F429", "\U0001F408", "\U0001F413", "\U0001F407", "\U0001F401", "\U0001F400", "\U0001F43E",
        "\U0001F409", "\U0001F432", "\U0001F335", "\U0001F384", "\U0001F332", "\U0001F333", "\U0001F334", "\U0001F331",
        "\U0001F33F", "\U0001F340", "\U0001F38D", "\U0001F38B", "\U0001F343", "\U0001F342", "\U0001F341", "\U0001F344",
        "\U0001F33E", "\U0001F490", "\U0001F337", "\U0001F339", "\U0001F33B", "\U0001F33C", "\U0001F338", "\U0001F33A",
        "\U0001F30E", "\U0001F30D", "\U0001F30F", "\U0001F315", "\U0001F316", "\U0001F317", "\U0001F318", "\U0001F311",
        "\U0001F312", "\U0001F313", "\U0001F314", "\U0001F31A", "\U0001F31D", "\U0001F31E", "\U0001F31B", "\U0001F31C",
        "\U0001F319", "\U0001F4AB", "\U00002B50", "\U0001F31F", "\U00002728", "\U000026A1", "\U0001F525", "\U0001F4A5",
        "\U00002600\U0000FE0F", "\U000026C5", "\U0001F308", "\U00002601\U0000FE0F", "\U000026C4",
        "\U00002744\U0000FE0F", "\U0001F4A8", "\U0001F30A", "\U0001F4A7", "\U0001F4A6", "\U00002614"
     }},
    {"emoji_category_food",
     {
        "\U0001F34F", "\U0001F34E", "\U0001F350", "\U0001F34A", "\U0001F34B", "\U0001F34C", "\U0001F349", "\U0001F347",
        "\U0001F353", "\U0001F348", "\U0001F352", "\U0001F351", "\U0001F34D", "\U0001F345", "\U0001F346", "\U0001F33D",
        "\U0001F360", "\U0001F330", "\U0001F36F", "\U0001F35E", "\U0001F373", "\U0001F364", "\U0001F357", "\U0001F356",
        "\U0001F355", "\U0001F354", "\U0001F35F", "\U0001F35D", "\U0001F35C", "\U0001F372", "\U0001F365", "\U0001F363",
        "\U0001F371", "\U0001F35B", "\U0001F359", "\U0001F35A", "\U0001F358", "\U0001F362", "\U0001F361", "\U0001F367",
        "\U0001F368", "\U0001F366", "\U0001F370", "\U0001F382", "\U0001F36E", "\U0001F36D", "\U0001F36C", "\U0001F36B",
        "\U0001F369", "\U0001F36A", "\U0001F37C", "\U00002615", "\U0001F375", "\U0001F376", "\U0001F37A", "\U0001F37B",
        "\U0001F377", "\U0001F378", "\U0001F379", "\U0001F374"
     }},
    {"emoji_category_activity",
     {
        "\U000026BD", "\U0001F3C0", "\U0001F3C8", "\U000026BE", "\U0001F3BE", "\U0001F3C9", "\U0001F3B1", "\U000026F3",
        "\U0001F3A3", "\U0001F3BF", "\U0001F3C2", "\U0001F3C7", "\U0001F3BD", "\U0001F3C6", "\U0001F3AB", "\U0001F3AA",
        "\U0001F3AD", "\U0001F3A8", "\U0001F3AC", "\U0001F3A4", "\U0001F3A7", "\U0001F3BC", "\U0001F3B9", "\U0001F3B7",
        "\U0001F3BA", "\U0001F3B8", "\U0001F3BB", "\U0001F3B2", "\U0001F3AF", "\U0001F3B3", "\U0001F3AE", "\U0001F3B0"
     }},
    {"emoji_category_travel",
     {
        "\U0001F697", "\U0001F695", "\U0001F699", "\U0001F68C", "\U0001F68E", "\U0001F693", "\U0001F691", "\U0001F692",
        "\U0001F690", "\U0001F69A", "\U0001F69B", "\U0001F69C", "\U0001F6B2", "\U0001F6A8", "\U0001F694", "\U0001F68D",
        "\U0001F698", "\U0001F696", "\U0001F6A1", "\U0001F6A0", "\U0001F69F", "\U0001F683", "\U0001F68B", "\U0001F69E",
        "\U0001F69D", "\U0001F684", "\U0001F685", "\U0001F688", "\U0001F682", "\U0001F686", "\U0001F687", "\U0001F68A",
        "\U0001F689", "\U0001F681", "\U00002708\U0000FE0F", "\U0001F680", "\U0001F4BA", "\U000026F5", "\U0001F6A4",
        "\U0001F6A2", "\U00002693", "\U0001F6A7", "\U000026FD", "\U0001F68F", "\U0001F6A6", "\U0001F6A5", "\U0001F5FF",
        "\U0001F5FD", "\U000026F2", "\U0001F5FC", "\U0001F3F0", "\U0001F3EF", "\U0001F3A1", "\U0001F3A2", "\U0001F3A0",
        "\U0001F5FB", "\U0001F30B", "\U000026FA", "\U0001F3ED", "\U0001F3E0", "\U0001F3E1", "\U0001F3E2", "\U0001F3EC",
        "\U0001F3E3", "\U0001F3E4", "\U0001F3E5", "\U0001F3E6", "\U0001F3E8", "\U0001F3EA", "\U0001F3EB", "\U0001F3E9",
        "\U0001F492", "\U000026EA", "\U0001F5FE", "\U0001F391", "\U0001F305", "\U0001F304", "\U0001F320", "\U0001F387",
        "\U0001F386", "\U0001F307", "\U0001F306", "\U0001F303", "\U0001F30C", "\U0001F309", "\U0001F301"
     }},
    {"emoji_category_objects",
     {
        "\U0000231A", "\U0001F4F1", "\U0001F4F2", "\U0001F4BB", "\U0001F4BD", "\U0001F4BE", "\U0001F4BF", "\U0001F4C0",
        "\U0001F4FC", "\U0001F4F7", "\U0001F4F9", "\U0001F3A5", "\U0001F4DE", "\U0000260E\U0000FE0F", "\U0001F4DF",
        "\U0001F4E0", "\U0001F4FA", "\U0001F4FB", "\U000023F0", "\U0000231B", "\U000023F3", "\U0001F4E1", "\U0001F50B",
        "\U0001F50C", "\U0001F4A1", "\U0001F526", "\U0001F4B8", "\U0001F4B5", "\U0001F4B4", "\U0001F4B6", "\U0001F4B7",
        "\U0001F4B0", "\U0001F4B3", "\U0001F48E", "\U0001F527", "\U0001F528", "\U0001F529", "\U0001F52B", "\U0001F4A3",
        "\U0001F52A", "\U0001F6AC", "\U0001F52E", "\U0001F488", "\U0001F52D", "\U0001F52C", "\U0001F48A", "\U0001F489",
        "\U0001F6BD", "\U0001F6B0", "\U0001F6BF", "\U0001F6C1", "\U0001F6C0", "\U0001F511", "\U0001F6AA", "\U0001F381",
        "\U0001F388", "\U0001F38F", "\U0001F380", "\U0001F38A", "\U0001F389", "\U0001F38E", "\U0001F3EE", "\U0001F390",
        "\U00002709\U0000FE0F", "\U0001F4E9", "\U0001F4E8", "\U0001F4E7", "\U0001F48C", "\U0001F4E5", "\U0001F4E4",
        "\U0001F4E6", "\U0001F4EA", "\U0001F4EB", "\U0001F4EC", "\U0001F4ED", "\U0001F4EE", "\U0001F4EF", "\U0001F4DC",
        "\U0001F4C3", "\U0001F4C4", "\U0001F4D1", "\U0001F4CA", "\U0001F4C8", "\U0001F4C9", "\U0001F4C6", "\U0001F4C5",
        "\U0001F4C7", "\U0001F4CB", "\U0001F4C1", "\U0001F4C2", "\U0001F4F0", "\U0001F4D3", "\U0001F4D4", "\U0001F4D2",
        "\U0001F4D5", "\U0001F4D7", "\U0001F4D8", "\U0001F4D9", "\U0001F4DA", "\U0001F4D6", "\U0001F516", "\U0001F517",
        "\U0001F4CE", "\U0001F4D0", "\U0001F4CF", "\U0001F4CC", "\U0001F4CD", "\U00002702\U0000FE0F",
        "\U00002712\U0000FE0F", "\U0001F4DD", "\U0000270F\U0000FE0F", "\U0001F50D", "\U0001F50E", "\U0001F50F",
        "\U0001F510", "\U0001F512", "\U0001F513"
     }},
    {"emoji_category_symboles",
     {
        "\U00002764\U0000FE0F", "\U0001F49B", "\U0001F49A", "\U0001F499", "\U0001F49C", "\U0001F494", "\U0001F495",
        "\U0001F49E", "\U0001F493", "\U0001F497", "\U0001F496", "\U0001F498", "\U0001F49D", "\U0001F49F", "\U0001F52F",
        "\U000026CE", "\U00002648", "\U00002649", "\U0000264A", "\U0000264B", "\U0000264C", "\U0000264D", "\U0000264E",
        "\U0000264F", "\U00002650", "\U00002651", "\U00002652", "\U00002653", "\U0001F194", "\U0001F251", "\U0001F4F4",
        "\U0001F4F3", "\U0001F236", "\U0001F21A", "\U0001F238", "\U0001F23A", "\U0001F237\U0000FE0F",
        "\U00002734\U0000FE0F", "\U0001F19A", "\U0001F4AE", "\U0001F250", "\U00003299\U0000FE0F",
        "\U00003297\U0000FE0F", "\U0001F234", "\U0001F235", "\U0001F239", "\U0001F232", "\U0001F170\U0000FE0F",
        "\U0001F171\U0000FE0F", "\U0001F18E", "\U0001F191", "\U0001F17E\U0000FE0F", "\U0001F198", "\U0000274C",
        "\U00002B55", "\U000026D4", "\U0001F4DB", "\U0001F6AB", "\U0001F4AF", "\U0001F4A2", "\U00002668\U0000FE0F",
        "\U0001F6B7", "\U0001F6AF", "\U0001F6B3", "\U0001F6B1", "\U0001F51E", "\U0001F4F5", "\U0001F6AD", "\U00002757",
        "\U00002755", "\U00002753", "\U00002754", "\U0000203C\U0000FE0F", "\U00002049\U0000FE0F", "\U0001F505",
        "\U0001F506", "\U0000303D\U0000FE0F", "\U000026A0\U0000FE0F", "\U0001F6B8", "\U0001F531", "\U0001F530",
        "\U0000267B\U0000FE0F", "\U00002705", "\U0001F22F", "\U0001F4B9", "\U00002747\U0000FE0F",
        "\U00002733\U0000FE0F", "\U0000274E", "\U0001F310", "\U0001F4A0", "\U000024C2\U0000FE0F", "\U0001F300",
        "\U0001F4A4", "\U0001F3E7", "\U0001F6BE", "\U0000267F", "\U0001F17F\U0000FE0F", "\U0001F233",
        "\U0001F202\U0000FE0F", "\U0001F6C2", "\U0001F6C3", "\U0001F6C4", "\U0001F6C5", "\U0001F6B9", "\U0001F6BA",
        "\U0001F6BC", "\U0001F6BB", "\U0001F6AE", "\U0001F3A6", "\U0001F4F6", "\U0001F201", "\U0001F523",
        "\U00002139\U0000FE0F", "\U0001F524", "\U0001F521", "\U0001F520", "\U0001F196", "\U0001F197", "\U0001F199",
        "\U0001F192", "\U0001F195", "\U0001F193", "\U00000030\U0000FE0F\U000020E3", "\U00000031\U0000FE0F\U000020E3",
        "\U00000032\U0000FE0F\U000020E3", "\U00000033\U0000FE0F\U000020E3", "\U00000034\U0000FE0F\U000020E3",
        "\U00000035\U0000FE0F\U000020E3", "\U00000036\U0000FE0F\U000020E3", "\U00000037\U0000FE0F\U000020E3",
        "\U00000038\U0000FE0F\U000020E3", "\U00000039\U0000FE0F\U000020E3", "\U0001F51F", "\U0001F522",
        "\U00000023\U0000FE0F\U000020E3", "\U000025B6\U0000FE0F", "\U000023E9", "\U000023EA", "\U000023EB",
        "\U000023EC", "\U000025C0\U0000FE0F", "\U0001F53C", "\U0001F53D", "\U000027A1\U0000FE0F",
        "\U00002B05\U0000FE0F", "\U00002B06\U0000FE0F", "\U00002B07\U0000FE0F", "\U00002197\U0000FE0F",
        "\U00002198\U0000FE0F", "\U00002199\U0000FE0F", "\U00002196\U0000FE0F", "\U00002195\U0000FE0F",
        "\U00002194\U0000FE0F", "\U000021AA\U0000FE0F", "\U000021A9\U0000FE0F", "\U00002934\U0000FE0F",
        "\U00002935\U0000FE0F", "\U0001F500", "\U0001F501", "\U0001F502", "\U0001F504", "\U0001F503", "\U0001F3B5",
        "\U0001F3B6", "\U00002795", "\U00002796", "\U00002797", "\U00002716\U0000FE0F", "\U0001F4B2", "\U0001F4B1",
        "\U00002122\U0000FE0F", "\U000000A9\U0000FE0F", "\U000000AE\U0000FE0F", "\U00003030\U0000FE0F", "\U000027B0",
        "\U000027BF", "\U0001F51A", "\U0001F519", "\U0001F51B", "\U0001F51D", "\U0001F51C", "\U00002714\U0000FE0F",
        "\U00002611\U0000FE0F", "\U0001F518", "\U000026AA", "\U000026AB", "\U0001F534", "\U0001F535", "\U0001F53A",
        "\U0001F53B", "\U0001F538", "\U0001F539", "\U0001F536", "\U0001F537", "\U0001F533", "\U0001F532",
        "\U000025AA\U0000FE0F", "\U000025AB\U0000FE0F", "\U000025FE", "\U000025FD", "\U000025FC\U0000FE0F",
        "\U000025FB\U0000FE0F", "\U00002B1B", "\U00002B1C", "\U0001F508", "\U0001F507", "\U0001F509", "\U0001F50A",
        "\U0001F514", "\U0001F515", "\U0001F4E3", "\U0001F4E2", "\U0001F4AC", "\U0001F4AD", "\U00002660\U0000FE0F",
        "\U00002663\U0000FE0F", "\U00002665\U0000FE0F", "\U00002666\U0000FE0F", "\U0001F0CF", "\U0001F3B4",
        "\U0001F004", "\U0001F550", "\U0001F551", "\U0001F552", "\U0001F553", "\U0001F554", "\U0001F555", "\U0001F556",
        "\U0001F557", "\U0001F558", "\U0001F559", "\U0001F55A", "\U0001F55B", "\U0001F55C", "\U0001F55D", "\U0001F55E",
        "\U0001F55F", "\U0001F560", "\U0001F561", "\U0001F562", "\U0001F563", "\U0001F564", "\U0001F565", "\U0001F566",
        "\U0001F567"
     }},
    {"emoji_category_flags",
     {
        "\U0001F3C1", "\U0001F6A9", "\U0001F1E8\U0001F1F3", "\U0001F1EB\U0001F1F7", "\U0001F1E9\U0001F1EA",
        "\U0001F1EE\U0001F1F9", "\U0001F1EF\U0001F1F5", "\U0001F38C", "\U0001F1F7\U0001F1FA", "\U0001F1F0\U0001F1F7",
        "\U0001F1EA\U0001F1F8", "\U0001F1EC\U0001F1E7", "\U0001F1FA\U0001F1F8"
     }},
};

// Emoji that have skin-tone variants, in the order of the variants table.
const char *const kSkinToneEmoji[] = {
    "\U0001F469", "\U0001F64C", "\U0001F44D", "\U0001F478", "\U0001F44E", "\U0000270A", "\U0001F44F",
    "\U0001F6C0", "\U0001F64F", "\U0001F450", "\U0001F442", "\U0001F3C2", "\U0001F443", "\U0001F47C",
    "\U0001F470", "\U0001F446", "\U0001F4AA", "\U0001F447", "\U0001F3C7", "\U0001F472", "\U0001F448",
    "\U0001F449", "\U0001F474", "\U0001F466", "\U0001F44A", "\U0001F483", "\U0001F475", "\U0001F467",
    "\U0001F44B", "\U0001F476", "\U0001F44C", "\U0001F485", "\U0001F385",
};

// Adds the quotes without escaping anything. That is enough for the keys and emoji of the tables
// here, which contain no quote, backslash or control character. A text that has one would make the
// JSON invalid.
std::string Quoted(const std::string &text) { return "\"" + text + "\""; }

// "[" + the quoted texts joined by separator + "]".
std::string JsonArray(const std::vector<std::string> &texts, const char *separator) {
    // Two texts a and b with the separator "," give ["a","b"], and an empty vector gives []. The
    // separator changes the spacing of the text and not its meaning as JSON: the reactions use a
    // comma and a space, the other two texts a bare comma.
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        // The separator goes in front of all entries but the first, since JSON does not allow a
        // comma after the last one.
        if (i) out += separator;
        out += Quoted(texts[i]);
    }
    return out + "]";
}

// Returns six forms: the plain emoji at index 0, then the five tones from lightest to darkest at 1
// to 5. BuildEmojiCategoriesForSkinTone relies on this order, as it uses the tone number directly
// as the index.
std::vector<std::string> WithSkinTones(const std::string &emoji) {
    std::vector<std::string> forms{emoji};
    // In Unicode a skin-tone modifier directly follows the emoji it colours, so appending it is
    // all that is needed. U+1F44D with the first tone becomes U+1F44D U+1F3FB, which is shown as
    // one character.
    for (const char *tone : kSkinTones)
        forms.push_back(emoji + tone);
    return forms;
}

// Gives an array of arrays, one inner array per reaction. The two hand reactions hold six forms
// each and the other four hold one, so a reader must not assume that a tone index exists in an
// inner array.
std::string BuildReactionEmojis() {
    // The outer order is the order in which the reactions appear in the text, and the first string
    // of an inner array is the form without a tone.
    const std::vector<std::vector<std::string>> reactions = {
        WithSkinTones("\U0001F44F"),
        WithSkinTones("\U0001F44D"),
        {"\U0001F602"},
        {"\U0001F62F"},
        {"\U00002764\U0000FE0F"},
        {"\U0001F389"},
    };
    std::string out = "[";
    for (size_t i = 0; i < reactions.size(); ++i) {
        if (i) out += ", ";
        out += JsonArray(reactions[i], ", ");
    }
    return out + "]";
}

// Writes one object with a member per category, each on its own line and indented by four spaces.
// The result begins with {, a line break and "emoji_category_people":[ and so on. These line
// breaks mark a difference from the toned pickers, which are written on one line, so the texts
// should be compared as JSON and not byte by byte.
std::string BuildEmojiCategories() {
    std::string out = "{\n";
    bool first = true;
    for (const EmojiCategory &category : kCategories) {
        // The comma is written before a member once there is an earlier one, which leaves none
        // after the last member. The flag is needed because a range-based loop has no index to
        // test.
        if (!first) out += ",\n";
        first = false;
        // The table holds C strings while JsonArray takes std::string, so the iterator pair makes
        // a converted copy of the list for this call.
        out += "    " + Quoted(category.key) + ":" +
               JsonArray(std::vector<std::string>(category.emoji.begin(), category.emoji.end()), ",");
    }
    return out + "\n}";
}

// Gives an object whose member names are the plain emoji and whose values are their six forms. The
// plain emoji is thus both the lookup key and the entry at index 0, so tone 0 replaces an emoji
// with itself.
std::string BuildSkinToneVariants() {
    std::string out = "{";
    bool first = true;
    for (const char *emoji : kSkinToneEmoji) {
        if (!first) out += ",";
        first = false;
        out += Quoted(emoji) + ":" + JsonArray(WithSkinTones(emoji), ",");
    }
    return out + "}";
}

// Parses text into value with a reader made for this call, so no parser state is carried from one
// text to the next. The result is passed on from Pmx::ParseJson, and callers log what is in errors
// when it is false.
bool ParseJson(const std::string &text, Json::Value *value, std::string *errors) {
    Json::CharReaderBuilder builder;
    // newCharReader returns a heap object that the caller owns, and the unique_ptr deletes it on
    // return.
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The text is handed over as a begin pointer and a pointer one past its last byte, so its
    // length does not depend on a terminating zero. The Pmx qualifier also separates this call
    // from the function around it, which has the same name.
    return Pmx::ParseJson(*reader, text.data(), text.data() + text.size(), value, errors);
}

} // namespace

// This global and the two after it are filled during dynamic initialisation, which follows the
// order of definition within one source file. They must therefore stay below the tables they read,
// kCategories above all, because its vectors are empty until its own initialiser has run. Code
// that runs in the initialisers of another source file cannot count on these texts being ready.
const std::string g_strReactionEmojis = BuildReactionEmojis();
const std::string g_strEmojiCategories = BuildEmojiCategories();
const std::string g_strEmojiSkinToneVariants = BuildSkinToneVariants();
// Cache of the toned pickers, filled by EmojiCategoriesForHandSkinTone. Slot 0 holds tone 1 and
// slot 4 holds tone 5. An empty string means that the slot has not been built yet, which works
// because a successful build contains at least the braces of an object.
std::string g_strEmojiCategoriesForSkinTone[5];

// Replaces, in all categories, each emoji that is a member of the variants object by its form
// number tone, and returns the changed categories as one line of JSON. Tone 0 is the plain form
// and 1 to 5 run from lightest to darkest. With tone 1, U+1F44D becomes U+1F44D U+1F3FB, while
// U+1F600 has no variants and stays. Both texts must have an object at the top level, since
// jsoncpp's member functions used below accept nothing else but null. If either text cannot be
// parsed, the result is empty.
std::string BuildEmojiCategoriesForSkinTone(int tone, const std::string &categoriesText,
                                            const std::string &variantsText) {
    Json::Value categories;
    Json::Value variants;
    std::string errors;
    // The picker is built for the public reaction helper's query, so its failures are that query's lines.
    if (!ParseJson(categoriesText, &categories, &errors)) {
        PMX_LOG(4) << "KRC_THIRDPARTY_SDK: GetSupportedEmojisBySkinTone  Failed to parse emoji JSON data! " << errors;
        return std::string();
    }
    if (!ParseJson(variantsText, &variants, &errors)) {
        PMX_LOG(4) << "KRC_THIRDPARTY_SDK: GetSupportedEmojisBySkinTone  Failed to parse skin JSON data!" << errors;
        return std::string();
    }
    // getMemberNames returns a copy of the names, so the loop does not depend on the tree it
    // edits. The replacement is not limited to the people category: U+1F3C2 under activity and
    // U+1F6C0 under objects have variants too.
    for (const std::string &key : categories.getMemberNames()) {
        // A reference into the tree. With a copy the replacements below would be lost, and the
        // text written at the end would be the unchanged picker.
        Json::Value &list = categories[key];
        if (!list.isArray()) continue;
        for (Json::Value &emoji : list) {
            // isString has to come first, because asString throws for an array or an object. The
            // isMember test also guards the next line: operator[] on a non-const Json::Value adds
            // a null member when the name is absent.
            if (!emoji.isString() || !variants.isMember(emoji.asString())) continue;
            const Json::Value &forms = variants[emoji.asString()];
            // The tone is an index, so it must be below the number of forms. With six forms tone 5
            // passes (6 > 5), and tone 6 leaves the emoji plain. A negative tone is refused before
            // the cast, since jsoncpp's array index is unsigned. In these cases the entry is kept,
            // so the list does not change its length.
            if (forms.isArray() && tone >= 0 && forms.size() > static_cast<Json::ArrayIndex>(tone)) {
                const Json::Value &form = forms[static_cast<Json::ArrayIndex>(tone)];
                // An entry among the forms that is not a string turns into an empty text, so the
                // list goes on holding a string at this position. The assignment copies the form,
                // and the variants tree stays as it was for the next emoji.
                emoji = form.isString() ? form : Json::Value("");
            }
        }
    }
    Json::StreamWriterBuilder writer;
    writer["commentStyle"] = "None";
    // An empty indentation makes the writer put the whole document on one line without line
    // breaks.
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    // The writer visits members sorted by name, so the toned picker starts with
    // emoji_category_activity, whereas g_strEmojiCategories starts with emoji_category_people.
    return Json::writeString(writer, categories);
}

// Maps a setting of 1 to 6 to a picker text: 1 is the plain picker, and 2 to 6 are the tones 1 to
// 5. Any other number gives an empty text. The result is a copy, so a caller can change it without
// touching the cache.
std::string EmojiCategoriesForHandSkinTone(int setting) {
    // The plain picker is already there from start-up, so this setting needs neither parsing nor a
    // cache slot.
    if (setting == 1) return g_strEmojiCategories;
    // Must stay ahead of the array access below, since setting - 2 is a valid slot, 0 to 4, just
    // for the settings 2 to 6.
    if (setting < 2 || setting > 6) return std::string();
    // Two offsets are in play: the slot is setting - 2 and the tone is setting - 1. Setting 4 uses
    // slot 2 and tone 3, the middle one of the five. The reference matters, because the assignment
    // below has to reach the global array.
    std::string &cache = g_strEmojiCategoriesForSkinTone[setting - 2];
    // Passes the tone alone, so the category and variant texts come from the default arguments of
    // the declaration. A failed build returns an empty string, which leaves the slot looking
    // unbuilt, and the next call for this setting tries again.
    if (cache.empty()) cache = BuildEmojiCategoriesForSkinTone(setting - 1);
    return cache;
}

} // namespace KRC
