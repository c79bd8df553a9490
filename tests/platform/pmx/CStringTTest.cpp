/*
 * Pins down what Pmx::CStringT<char> and the free functions around it return, above all for null,
 * empty and boundary input. Most tests run a table of rows through a loop, and SCOPED_TRACE adds
 * the row's text to a failure, since the line number alone is the same for each row. The tests
 * share no objects, so they can run in any order. Expected values are often compared through
 * str(), which shows the text as a std::string.
 */
#include <gtest/gtest.h>

#include <pmx/CStringT.h>
#include <cstring>
#include <sstream>

using Pmx::CStringT;
using S = CStringT<char>;
// The largest size_t, so it can't be mistaken for a real index. The searches report "not found"
// with it, while Tokenize ends with 0.
constexpr size_t NPOS = static_cast<size_t>(-1);

namespace {
// Reduces a comparison result to -1, 0 or 1, so the tables fix the direction and not the size of
// the difference: -32 gives 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }
} // namespace

TEST(CStringT, ConstructionAndComparison) {
    EXPECT_TRUE(S("").empty());
    EXPECT_TRUE(S(static_cast<const char*>(nullptr)).empty());
    S assigned("x");
    assigned = static_cast<const char*>(nullptr);
    EXPECT_TRUE(assigned.empty());
    // A copy replaces the text; the copy of an empty one keeps the memory the text had.
    S kept("a text too long to be held inside the object");
    // The address is taken before the assignments below; finding it again afterwards shows that
    // the memory was reused and not replaced.
    const char* memory = kept.c_str();
    const S empty;
    kept = empty;
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(kept.c_str(), memory);
    const S other("another text");
    // These 12 characters fit in the memory that held 44, so the address still has to be the same.
    kept = other;
    EXPECT_EQ(kept.str(), "another text");
    EXPECT_EQ(kept.c_str(), memory);

    // arg may be null and then compares like an empty text. self must not be null, because the
    // trace builds a std::string from it.
    struct Case { const char* self; const char* arg; int compare; int compareNoCase; };
    const Case cases[] = {
        {"", nullptr, 0, 0}, {"", "", 0, 0}, {"", "a", -1, -1}, {"a", nullptr, 1, 1},
        {"abc", "ABC", 1, 0}, {"abc", "abd", -1, -1}, {"b", "a", 1, 1}, {"a", "", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.self) + " vs " + (c.arg ? c.arg : "(null)"));
        EXPECT_EQ(Sign(S(c.self).Compare(c.arg)), c.compare);
        EXPECT_EQ(Sign(S(c.self).CompareNoCase(c.arg)), c.compareNoCase);
    }
    // Strict weak ordering by CompareNoCase: an empty text sorts first.
    EXPECT_LT(S("").CompareNoCase("B"), 0);
    EXPECT_GT(S("b").CompareNoCase(""), 0);
}

TEST(CStringT, Search) {
    struct Case { const char* text; const char* op; const char* arg; size_t start; size_t expected; };
    // An empty needle is found at the start position as long as that is not past the end: 3 works
    // on "abc", 4 does not. FindOneOf gives the earliest hit in the text, whatever the order of
    // the set: "cb" on "abc" gives 1, the b.
    const Case cases[] = {
        {"abc", "Find", "", 3, 3},          {"abc", "Find", "", 4, NPOS},       {"abc", "Find", "c", 3, NPOS},
        {"abcabc", "Find", "bc", 2, 4},     {"abc", "Find", "x", 0, NPOS},      {"abc", "ReverseFind", "", 0, 3},
        {"abcb", "ReverseFind", "b", 0, 3}, {"abc", "ReverseFind", "x", 0, NPOS},
        {"abc", "FindOneOf", "", 0, NPOS},  {"abc", "FindOneOf", "cb", 0, 1},   {"abc", "FindOneOf", "a", 3, NPOS},
        {"   ", "FindFirstNotOf", " ", 0, NPOS}, {"  x", "FindFirstNotOf", " ", 0, 2},
        {"  x", "FindFirstNotOf", "", 1, 1},    {"  x", "FindFirstNotOf", " ", 3, NPOS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + "('" + c.arg + "') on '" + c.text + "'");
        const S text(c.text);
        size_t got = 0;
        // op picks the method, and a name that matches none of the first three runs
        // FindFirstNotOf. ReverseFind takes no start, so its rows leave that at 0.
        if (std::string(c.op) == "Find") got = text.Find(c.arg, c.start);
        else if (std::string(c.op) == "ReverseFind") got = text.ReverseFind(S(c.arg));
        else if (std::string(c.op) == "FindOneOf") got = text.FindOneOf(c.arg, c.start);
        else got = text.FindFirstNotOf(S(c.arg), c.start);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_EQ(S("abc").FindOneOf(nullptr, 0), NPOS);

    const S t("hello");
    // The result is a begin and end pointer pair. The count is cut to what is left: from 1,
    // "hello" has four characters, not ten.
    auto r = t.MidRange(1, 10);
    EXPECT_EQ(std::string(r.first, r.second), "ello");
    // A start at the length, or a count of 0 as below, gives null pointers and not an empty range
    // inside the text.
    r = t.MidRange(5, 1);
    EXPECT_EQ(r.first, nullptr);
    EXPECT_EQ(r.second, nullptr);
    r = t.MidRange(0, 0);
    EXPECT_EQ(r.first, nullptr);
}

TEST(CStringT, TokenizeWalksAllTokens) {
    S token("unchanged");
    const S ab("a,b");
    // The result is where the next token starts: "a" ends at 1, the separator is skipped, so 2.
    // The last token returns the length, 3, and a call from there returns 0 and leaves token as it
    // was.
    EXPECT_EQ(ab.Tokenize(0, ",", token), 2u);
    EXPECT_EQ(token, S("a"));
    EXPECT_EQ(ab.Tokenize(2, ",", token), 3u);
    EXPECT_EQ(token, S("b"));
    EXPECT_EQ(ab.Tokenize(3, ",", token), 0u);
    EXPECT_EQ(token, S("b"));
    EXPECT_EQ(S("").Tokenize(0, ",", token), 0u);

    struct Case { const char* text; const char* sep; std::vector<std::string> tokens; };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a::b::c", "::", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
        {"a,", ",", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        S tok;
        // The position is what carries the walk, as the text is built anew for each call. "a,"
        // returns 2, its length, after "a", so the next call ends the loop without an empty last
        // token.
        for (size_t pos = S(c.text).Tokenize(0, c.sep, tok); pos != 0; pos = S(c.text).Tokenize(pos, c.sep, tok))
            got.push_back(tok.str());
        EXPECT_EQ(got, c.tokens);
        // The one-byte separator form walks the same way.
        if (std::strlen(c.sep) == 1) {
            std::vector<std::string> got1;
            for (size_t pos = S(c.text).Tokenize(0, c.sep[0], tok); pos != 0; pos = S(c.text).Tokenize(pos, c.sep[0], tok))
                got1.push_back(tok.str());
            EXPECT_EQ(got1, c.tokens);
        }
    }
}

TEST(CStringT, SplitStringKeepsEmptyPieces) {
    struct Case { const char* text; const char* sep; std::vector<std::string> pieces; };
    // Unlike Tokenize, a separator at the end yields a last empty piece. Matches do not overlap:
    // in "aaa" the first "aa" leaves "" before it and "a" after it.
    const Case cases[] = {
        {"", ",", {""}}, {"a,,b", ",", {"a", "", "b"}}, {"a,", ",", {"a", ""}}, {"aXYbXY", "XY", {"a", "b", ""}},
        {"aaa", "aa", {"", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> got;
        for (const auto& p : Pmx::SplitString(S(c.text), S(c.sep))) got.push_back(p.str());
        EXPECT_EQ(got, c.pieces);
    }
}

TEST(CStringT, Editing) {
    // Trimming takes space, tab, CR and LF; a vertical tab here, and a form feed below, stop it.
    S left(" \t\r\n\vx ");
    left.TrimLeft();
    EXPECT_EQ(left.str(), "\vx ");
    S right("x \f \r\n\t ");
    right.TrimRight();
    EXPECT_EQ(right.str(), "x \f");
    S blank(" \t ");
    blank.TrimLeft();
    EXPECT_TRUE(blank.empty());

    struct Case { const char* text; const char* from; const char* to; const char* expected; };
    // Inserted text is not searched again: "aaaa" with "aa" to "a" gives "aa", not "a". A null or
    // empty from changes nothing, while a null to deletes the matches.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "x", "abc"}, {"abc", nullptr, "x", "abc"},
        {"abc", "b", nullptr, "ac"},  {"abab", "ab", "b", "bb"}, {"xyz", "q", "r", "xyz"}, {"aaaa", "aa", "a", "aa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        S s(c.text);
        s.Replace(c.from, c.to);
        EXPECT_EQ(s.str(), c.expected);
    }

    S r("a.b.c");
    r.Remove('.');
    EXPECT_EQ(r.str(), "abc");

    S lower("MiXeD");
    lower.MakeLower();
    EXPECT_EQ(lower.str(), "mixed");

    S buf;
    EXPECT_EQ(buf.GetBufferSetLength(0), nullptr);
    // The length is 3 at once, before anything is written, and the new characters read as zero.
    char* p = buf.GetBufferSetLength(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(buf.length(), 3u);
    EXPECT_EQ(p[2], '\0');

    S f;
    f.Format("%d-%s", 7, "x");
    EXPECT_EQ(f.str(), "7-x");
}

namespace {
// A variadic entry point of its own over the library routine, as a caller with its own argument list has.
S VFormat(const char *fmt, ...) {
    // Starts filled, so that a format with no output has to clear it.
    S out("left over");
    va_list args;
    va_start(args, fmt);
    Pmx::_cstring_vfmt(out, fmt, args);
    va_end(args);
    return out;
}
} // namespace

// Format replaces, AppendFormat appends, both through the routine, which sizes its output to what it formats.
TEST(CStringT, FormattingThroughTheLibraryRoutine) {
    EXPECT_EQ(VFormat("%s=%d", "a", -3).str(), "a=-3");
    EXPECT_EQ(VFormat("").str(), "") << "an empty output empties the text";
    EXPECT_EQ(VFormat(nullptr).str(), "");
    // The output is 5,003 characters, and the %c after the long text shows that the later argument
    // is still read correctly.
    const std::string wide(5000, 'w');
    EXPECT_EQ(VFormat("[%s]%c", wide.c_str(), '!').str(), "[" + wide + "]!");

    S text("old");
    text.Format("%u:%s", 12u, "x");
    EXPECT_EQ(text.str(), "12:x");
    text.AppendFormat("/%02d", 5);
    text.AppendFormat("%s", "");
    EXPECT_EQ(text.str(), "12:x/05");
}

TEST(CStringT, ConcatenationAndStreams) {
    const S a("ab");
    EXPECT_EQ((a + S("cd")).str(), "abcd");
    // The cast gives the null a pointer type for choosing the operator; on either side it adds
    // nothing.
    EXPECT_EQ((a + static_cast<const char*>(nullptr)).str(), "ab");
    EXPECT_EQ((static_cast<const char*>(nullptr) + a).str(), "ab");
    EXPECT_EQ(("x" + a).str(), "xab");
    EXPECT_EQ((a + '/').str(), "ab/");
    EXPECT_EQ(('/' + a).str(), "/ab");

    S withNul;
    // The explicit length 5 keeps the NUL and "cd" in the text, yet streaming stops at the NUL.
    withNul.str() = std::string("ab\0cd", 5);
    std::ostringstream os;
    os << withNul;
    EXPECT_EQ(os.str(), "ab");
}

TEST(CStringT, SensitiveAndConvertedStrings) {
    Pmx::CSensitiveStringT<char> empty(nullptr);
    EXPECT_TRUE(empty.empty());
    Pmx::CSensitiveStringT<char> secret("passcode");
    EXPECT_EQ(secret.str(), "passcode");

    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((Pmx::A2Pmx<65001, 0>(nullptr).empty()));
    EXPECT_EQ((Pmx::A2Pmx<65001, 0>("h\xC3\xA9llo").str()), "h\xC3\xA9llo");
    // A malformed byte becomes U+FFFD; the rest is kept.
    EXPECT_EQ((Pmx::A2Pmx<0, 65001>(S("a\xFF" "b")).str()), "a\xEF\xBF\xBD" "b");
}

TEST(CStringT, LogMasks) {
    struct Case { const char* in; const char* front; const char* back; };
    // The cut is at half the length, rounded down: "abcde" is cut at 2, giving "...cde" and
    // "ab...". A single character is cut at 0, so the front mask still shows it whole. Empty text
    // gets no dots.
    const Case cases[] = {
        {"", "", ""}, {"a", "...a", "..."}, {"ab", "...b", "a..."}, {"abcde", "...cde", "ab..."},
        {"abcdef", "...def", "abc..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MaskFrontHalfForLog(S(c.in)).str(), c.front);
        EXPECT_EQ(MaskBackHalfForLog(S(c.in)).str(), c.back);
        EXPECT_EQ(MaskFrontHalfForLog(std::string(c.in)), c.front);
        EXPECT_EQ(MaskBackHalfForLog(std::string(c.in)), c.back);
    }
}
