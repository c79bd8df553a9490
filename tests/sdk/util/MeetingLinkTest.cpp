/*
 * Runs sample meeting links through a small reader that is built on the calendar utility's static
 * tables, so a wrong, missing or misplaced table entry shows up as a wrong number or passcode.
 * Read refuses look-alike hosts first, then normalises the query keys, then cuts the values out of
 * the normalised text with TextAfterFirst. The remaining tests check table entries directly: the
 * key replacements, the wrapped-link prefixes and the HTTP method codes. Table order matters
 * throughout, because the first entry that is found wins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Util/KRCCalendarKeys.h"

namespace {

using Table = CKMCalenderUtility;

// A refused number stays in number while found is false, so a case can tell "too short" (number
// "12345678") from "no join path" (number empty).
struct LinkInfo {
    bool found = false;
    std::string number, passcode, originalNumber;
};

std::string Normalised(std::string link) {
    for (const auto &[from, to] : Table::m_replaceSymbols) {
        // The search resumes behind the inserted text, at + to.length(), so a replacement is not
        // scanned again and the loop ends even if the new text contained the old one. "?pwd%3DA1"
        // becomes "?pwd=A1".
        for (size_t at = link.find(from.str()); at != std::string::npos; at = link.find(from.str(), at + to.length()))
            link.replace(at, from.length(), to.str());
    }
    return link;
}

// The order of keys decides, not the position in the link, and the first key found ends the search
// even when nothing usable follows it. An empty result therefore means either no key or an empty
// value.
std::string TextAfterFirst(const std::string &link, const std::vector<Pmx::CStringT<char>> &keys, bool digitsOnly) {
    for (const auto &key : keys) {
        const size_t at = link.find(key.str());
        if (at == std::string::npos) continue;
        std::string value;
        for (size_t i = at + key.length(); i < link.size(); ++i) {
            // The character classification functions need a value in unsigned char range; a
            // negative char would be undefined behaviour.
            const unsigned char c = link[i];
            const bool accepted = digitsOnly ? std::isdigit(c) : (std::isalnum(c) || c == '-' || c == '_' || c == '.');
            if (!accepted) break;
            value += link[i];
        }
        return value;
    }
    return "";
}

// Reads a link the way the calendar utility uses the tables: hosts that only look like the
// maker's are refused, encoded query keys are made plain, the first join path in table order
// gives the number (9 to 12 digits), the first passcode key gives the passcode.
LinkInfo Read(const std::string &link) {
    LinkInfo info;
    // The patterns are searched in the link as given, before normalisation, and a match leaves
    // every field empty. That is why the look-alike cases expect an empty number even where a join
    // path follows.
    for (const auto &pattern : Table::m_setNotKaloDomain)
        if (std::regex_search(link, std::regex(pattern))) return info;
    const std::string plain = Normalised(link);
    info.number = TextAfterFirst(plain, Table::m_joinSymbols, true);
    // The length test has to come before std::stoll, which throws on an empty text and on a value
    // out of range; at most 12 digits fit easily. "000000000" has a good length and is refused by
    // the value test.
    if (info.number.size() < 9 || info.number.size() > 12 || std::stoll(info.number) <= 0) return info;
    info.found = true;
    info.passcode = TextAfterFirst(plain, Table::m_pwdSymbols, false);
    info.originalNumber = TextAfterFirst(plain, Table::m_omnSymbols, true);
    return info;
}

} // namespace

TEST(MeetingLinkTables, RecogniseRealLookingLinks) {
    struct Case {
        const char *link;
        bool found;
        const char *number;
        const char *passcode;
        const char *originalNumber;
    };
    // In the case with "%26omn%3D" the passcode stops at the percent sign, giving "A1", and the
    // original number stays empty because that spelling is not turned into a plain key.
    const Case cases[] = {
        {"https://kalo.us/j/81234567890?pwd=AbC.d-e_f1", true, "81234567890", "AbC.d-e_f1", ""},
        {"https://acme.kalo.us/j/81234567890?pwd=Zx9#success", true, "81234567890", "Zx9", ""},
        {"https://acme.kalo.us/w/812345678?tk=abc&amp;pwd%3Dsecret123&amp;uuid=1", true, "812345678", "secret123", ""},
        {"https://kalo.us/s/123456789012?from=addon&amp;pwd=Q1w2", true, "123456789012", "Q1w2", ""},
        {"https://kalo.us/pac/join/812345678?omn=81234567890&pwd=1a", true, "812345678", "1a", "81234567890"},
        {"https://kalo.us/j/812345678?pwd%3DA1%26omn%3D98765432101", true, "812345678", "A1", ""},
        {"https://kalo.us/j/812345678?tk=a&amp;omn%3D98765432101", true, "812345678", "", "98765432101"},
        // Both paths present: "/j/" comes first in the table and wins.
        {"https://kalo.us/w/999999999/j/812345678", true, "812345678", "", ""},
        // Too short, too long, zero.
        {"https://kalo.us/j/12345678", false, "12345678", "", ""},
        {"https://kalo.us/j/1234567890123", false, "1234567890123", "", ""},
        {"https://kalo.us/j/000000000", false, "000000000", "", ""},
        // Hosts that only look like the maker's.
        {"https://meetings.ringcentral.kalo.us/j/81234567890?pwd=abc", false, "", "", ""},
        {"https://ringcentral-video.kalo.us/j/81234567890", false, "", "", ""},
        {"https://v.ringcentral.com/j/81234567890", false, "", "", ""},
        // No join path at all (a personal link is read elsewhere).
        {"https://kalo.us/my/jdoe?pwd=abc", false, "", "", ""},
    };
    for (const auto &c : cases) {
        const LinkInfo info = Read(c.link);
        EXPECT_EQ(info.found, c.found) << c.link;
        EXPECT_EQ(info.number, c.number) << c.link;
        EXPECT_EQ(info.passcode, c.passcode) << c.link;
        EXPECT_EQ(info.originalNumber, c.originalNumber) << c.link;
    }
}

TEST(MeetingLinkTables, NormalisationOfQueryKeys) {
    ASSERT_EQ(Table::m_replaceSymbols.size(), 8u);
    EXPECT_EQ(Table::m_replaceSymbols.at("&amp;pwd%3D"), "&pwd=");
    EXPECT_EQ(Table::m_replaceSymbols.at("&amp;pwd="), "&pwd=");
    EXPECT_EQ(Table::m_replaceSymbols.at("?pwd%3D"), "?pwd=");
    EXPECT_EQ(Table::m_replaceSymbols.at("&amp;omn%3D"), "&omn=");
    // Every encoded key normalises to a plain key of its own table.
    for (const auto &[from, to] : Table::m_replaceSymbols) {
        const auto &plainKeys = from.str().find("pwd") != std::string::npos ? Table::m_pwdSymbols : Table::m_omnSymbols;
        // Only the first two entries of the table are searched, so the plain keys must stay at its
        // front and the table must hold at least two. A count of 1 also rules out the same key
        // standing there twice.
        EXPECT_EQ(std::count(plainKeys.begin(), plainKeys.begin() + 2, to), 1) << from;
    }
}

TEST(MeetingLinkTables, WrappedLinksInInvitations) {
    // A Google invitation body: the redirect link starts where the maker's link is wrapped.
    const std::string invite = "Join: <a href=\"https://www.google.com/url?q=https://kalo.us/j/81234567890"
                               "?pwd%3DxYz12&amp;sa=D&amp;ust=1\">link</a>";
    size_t begin = std::string::npos;
    for (const auto &symbol : Table::m_googleSymbols) {
        begin = invite.find(symbol.str());
        if (begin != std::string::npos) {
            begin += symbol.length();
            break;
        }
    }
    // Without a match begin is npos and substr would throw, so the test has to stop here.
    ASSERT_NE(begin, std::string::npos);
    const LinkInfo info = Read(invite.substr(begin));
    EXPECT_TRUE(info.found);
    EXPECT_EQ(info.number, "81234567890");
    EXPECT_EQ(info.passcode, "xYz12");

    const std::string encoded = "url=https%3A%2F%2Fwww.google.com%2Furl%3Fq%3Dhttps%253A%252F%252Fkalo.us";
    EXPECT_EQ(encoded.find(Table::m_encodegoogleSymbols.back().str()), 0u);
    const std::string defended = "https://urldefense.proofpoint.com/v2/url?u=https-3A__www.google.com_url-3Fq-3D"
                                 "https-253A-252F-252Fkalo.us-252Fj-252F81234567890&d=DwMFaQ";
    ASSERT_EQ(Table::m_encodeProofPointSymbols.size(), 2u);
    // The two entries differ in host, so this link must miss the first and start with the second.
    EXPECT_EQ(defended.find(Table::m_encodeProofPointSymbols[0].str()), std::string::npos);
    EXPECT_EQ(defended.find(Table::m_encodeProofPointSymbols[1].str()), 0u);
    EXPECT_EQ(Table::m_encodeProofPointSymbols[0],
              "https://urldefense.com/v2/url?u=https-3A__www.google.com_url-3Fq-3D");
}

TEST(CalendarKeys, ResultKeysAndMethodCodes) {
    EXPECT_EQ(KRC::KEY_Sink_ListCalendarEvents, "Sink_ListCalendarEvents");
    EXPECT_EQ(KRC::KEY_Sink_RefreshGoogleAccessTokenEx, "Sink_RefreshGoogleAccessTokenEx");

    const auto &codes = KRC::kCalendarHttpMethodCodes;
    EXPECT_EQ(codes.size(), 5u);
    EXPECT_EQ(codes.at("GET"), 0);
    EXPECT_EQ(codes.at("POST"), 1);
    EXPECT_EQ(codes.at("PATCH"), 2);
    EXPECT_EQ(codes.at("DELETE"), 3);
    EXPECT_EQ(codes.at("PUT"), 4);
    // Look-ups are exact: case and surrounding blanks count. The test uses count because at would
    // throw for a missing key.
    for (const char *missing : {"get", "Post", " GET", "GET ", ""})
        EXPECT_EQ(codes.count(missing), 0u) << '"' << missing << '"';
    EXPECT_LE(codes.load_factor(), 1.0f);
}
