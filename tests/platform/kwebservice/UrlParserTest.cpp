// The module's URL objects and URL check, as the calendar code uses them on links out of events.

#include <gtest/gtest.h>

#include <string>

#include "ModuleFixture.h"

using namespace TX_webservice;
using Text = Pmx::CStringT<char>;

namespace {

// Parses with the option the calendar code passes; "!" when the parse fails.
std::string PathOf(IKaloURLParserFactory &factory, const std::string &url, int option = 12) {
    IKaloURL *object = factory.CreateURL();
    if (!object) return "no object";
    const bool ok = object->Parse(Text(url), option) == 0;
    const std::string path = ok ? object->GetPath().str() : "!";
    object->Release();
    return path;
}

} // namespace

TEST(KWebUrls, PathsOfAbsoluteWebUrlsAndTheCheck) {
    kwebtest::LoadedModule m;
    ASSERT_TRUE(m.ok()) << m.error();
    IKaloURLParserFactory *factory = m.api()->GetURLParserFactory();
    ASSERT_NE(factory, nullptr);

    const std::string overLong = "https://events.example/ev/" + std::string(8 * 1024, 'a');
    struct Case {
        std::string url;
        std::string path; // "!" refused
        bool valid;       // the URL check
    };
    const Case cases[] = {
        {"https://events.example/ev/abc?tk=1&x=2#top", "/ev/abc", true},
        {"HTTPS://Events.Example:8443/ej1/abc", "/ej1/abc", true},
        {"https://kalo.example", "/", true},
        {"https://user@kalo.example/js/h1?pwd=x", "/js/h1", true},
        {"https://[2001:db8::1]:443/s/host", "/s/host", true},
        {"https://events.example/a/../ed/x", "/ed/x", true},
        {"http://events.example/ev/abc", "/ev/abc", false}, // parsed, but the check wants https
        {"events.example/ev/abc", "!", false},              // no scheme
        {"//events.example/ev/abc", "!", false},
        {"https://", "!", false}, // no host
        {"https:///ev/abc", "!", false},
        {"https:/events.example/ev/abc", "!", false},
        {"https://events example/ev", "!", false}, // spaces
        {"https://events.example/ev/a b", "!", false},
        {" https://events.example/ev/a", "!", false},
        {"https://events.example/ev/a\r\nX: y", "!", false},
        {"https://events.example:99999/ev", "!", false}, // port out of range
        {"ftp://events.example/ev/abc", "!", false},     // not a web scheme
        {"file:///etc/passwd", "!", false},
        {"javascript://events.example/%0aalert(1)", "!", false},
        {"", "!", false},
        {overLong, "!", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PathOf(*factory, c.url), c.path) << c.url.substr(0, 80);
        EXPECT_EQ(m.api()->IsValidURL(Text(c.url)), c.valid) << c.url.substr(0, 80);
    }
    // A NUL inside the text is not cut off silently.
    const std::string withNul("https://events.example/ev/a\0/ed/b", 33);
    EXPECT_EQ(PathOf(*factory, withNul), "!");
    EXPECT_FALSE(m.api()->IsValidURL(Text(withNul)));
    // Only the full parse of an absolute web URL is offered.
    EXPECT_EQ(PathOf(*factory, "https://events.example/ev/abc", 0), "!");

    // An object parsed again keeps nothing of the earlier URL.
    IKaloURL *object = factory->CreateURL();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Parse("https://events.example/ev/abc", 12), 0);
    EXPECT_NE(object->Parse("no url", 12), 0);
    EXPECT_TRUE(object->GetPath().IsEmpty());
    object->Release();
}
