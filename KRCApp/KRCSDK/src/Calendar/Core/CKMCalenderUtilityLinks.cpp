// The calendar utility: choosing the meeting link of a text, the grammar of the maker's links,
// links wrapped by the safe-links service, passcodes, the meeting domain and how a meeting was
// scheduled.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include <re2/re2.h>

#include <pmx/Logging.h>
#include <pmx/StringNumber.h>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarTableSearch.h"
#include "Util/KRCRecordDump.h"

// Null until Init stores the module. The parsers then still read plain links, but wrapped ones
// cannot be decoded.
TX_webservice::ITXWebServiceAPI *CKMCalenderUtility::s_pWebService = nullptr;

namespace calendar_links {

using Text = CKMCalenderUtility::Text;

// Used to find where a passcode ends inside a join link.
const char *const kLinkValueClass = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_.";
// Used to read the passcode itself. It runs through "%" and "+", which the class above does not,
// and stops at "_", which the class above accepts.
const char *const kPasscodeValueClass = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-.%+";
// Holds no capitals, so the text has to be lowered before it is scanned with this class.
const char *const kPersonalLinkClass = "-_.0123456789abcdefghijklmnopqrstuvwxyz";
const char *const kUrlClass = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_.~!*'();:@&=+$,/?#[]%";
const char *const kPlainPasscodeClass = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!@#$%^&*.?+=";
const char *const kDigits = "0123456789";
constexpr size_t kMaxPasscode = 1024;

// The end of the run of class characters that starts at from (the text's length when it runs out).
size_t RunEnd(const std::string &s, size_t from, const char *cls) {
    // A start at the end of the text gives an empty run, so callers can subtract the start without
    // a check of their own.
    if (from >= s.size()) return s.size();
    const size_t e = s.find_first_not_of(cls, from);
    return e == std::string::npos ? s.size() : e;
}

std::string Trimmed(const std::string &s) {
    const char *blanks = " \t\r\n";
    const size_t b = s.find_first_not_of(blanks);
    // Text made of blanks alone has to be caught here, because substr throws when it is given npos
    // as its start.
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

std::string Lower(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Pieces of the text cut at every space; empty pieces are skipped.
std::vector<std::string> SpacePieces(const std::string &s) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Tabs and line breaks do not split, so a piece can span lines; the parsers end a link by
    // character class instead. "a  b" gives "a" and "b", the empty piece between the two spaces
    // being dropped.
    while (start <= s.size()) {
        const size_t sp = s.find(' ', start);
        const size_t end = sp == std::string::npos ? s.size() : sp;
        if (end > start) pieces.push_back(s.substr(start, end - start));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    return pieces;
}

bool IsUrlPiece(const std::string &piece) {
    // The scheme is recognized in any letter case, while the piece itself is left unchanged for
    // the parsers.
    const std::string lower = Lower(piece);
    return lower.find("http://") != std::string::npos || lower.find("https://") != std::string::npos;
}

// A number kept for the log: its front half, then "...".
std::string MaskedNumber(int64_t n) { return MaskBackHalfForLog(std::to_string(n)); }

// The partner-host patterns are written for an ECMAScript matcher, where "." matches neither "\n" nor "\r"; the
// linear-time matcher they run on spares only "\n". Every "." outside a bracket class and not escaped is spelt out.
std::string WithEcmaScriptDots(const std::string &pattern) {
    std::string out;
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // An escaped pair is copied whole, so "\." stays a literal dot and "\]" does not end a
        // class. "ringcentral.*kalo\.us" becomes "ringcentral[^\n\r]*kalo\.us".
        if (c == '\\' && i + 1 < pattern.size()) {
            out += c;
            out += pattern[++i];
        } else if (inClass) {
            out += c;
            inClass = c != ']';
        } else if (c == '[') {
            out += c;
            inClass = true;
        } else if (c == '.') {
            out += "[^\\n\\r]";
        } else {
            out += c;
        }
    }
    return out;
}

// The partner-host patterns, compiled once from the constant table. The matcher's time grows with the text and its
// stack not at all: an invitation's sender writes links as long as they like.
const std::vector<std::unique_ptr<RE2>> &NotKaloDomainPatterns() {
    // Compiled on the first call rather than at load time, because the pattern table lives in
    // another unit and the order in which units initialize their statics is not fixed.
    static const std::vector<std::unique_ptr<RE2>> patterns = [] {
        std::vector<std::unique_ptr<RE2>> compiled;
        RE2::Options options;
        options.set_encoding(RE2::Options::EncodingLatin1); // byte by byte, as the links are read
        options.set_log_errors(false);
        for (const std::string &pattern : CKMCalenderUtility::m_setNotKaloDomain) {
            // Heap-allocated since an RE2 object can be neither copied nor moved, while the vector
            // has to grow.
            auto re = std::make_unique<RE2>(WithEcmaScriptDots(pattern), options);
            if (re->ok())
                compiled.push_back(std::move(re));
            else
                PMX_LOG(3) << "CKMCalenderUtility: not-kalo-domain pattern does not compile";
        }
        return compiled;
    }();
    return patterns;
}

// Whether a partner-host pattern matches anywhere in the URL.
bool MatchesNotKaloDomain(const std::string &url) {
    for (const auto &pattern : NotKaloDomainPatterns())
        if (RE2::PartialMatch(url, *pattern)) return true;
    return false;
}

using calendar_text::FindFirstEntry;

// Fails without a module, on a refused text and on an empty result; out is written on success
// alone.
bool DecodeWithModule(const Text &in, Text &out) {
    TX_webservice::ITXWebServiceAPI *module = CKMCalenderUtility::GetWebService();
    if (!module) return false;
    Text decoded;
    if (!module->URLDecode(in, decoded, 0) || decoded.IsEmpty()) return false;
    out = decoded;
    return true;
}

} // namespace calendar_links

using namespace calendar_links;

// Picks the link that agrees with the numbers the event already has, and falls back to the first
// usable link. It stops at the first agreeing link, so later ones are not read.
bool CKMCalenderUtility::ParseNormalMeetingInfoFromDescOrLocation(const Text &text, GOOGCalendarEvent_s &event) {
    if (text.IsEmpty()) return false;
    std::vector<MeetingInfoInEvent> candidates;
    for (const std::string &piece : SpacePieces(text.str())) {
        if (!IsUrlPiece(piece)) continue;
        size_t at = piece.find("https://");
        if (at == std::string::npos) at = piece.find("http://");
        const std::string candidate = at == std::string::npos ? piece : piece.substr(at);
        MeetingInfoInEvent info;
        if (!ParseNormalMeetingInfoFromURL(candidate, info)) continue;
        const int64_t M = event._meetNo, U = event._unique_meeting_num;
        const int64_t m = info.meetNo, o = info.originalMeetingNumber;
        // A personal link has no number, so either of the two makes a link worth keeping.
        const bool usable = m > 0 || !info.meetPersonalLink.empty();
        bool accepted;
        // With both numbers known the link's number must equal the event's, and its original
        // number must equal the unique one or be absent. With the unique number alone, either
        // number of the link may match it. With neither, the first usable link is taken. Example:
        // unique number 123456789 and links for 987654321 and then 123456789: the first becomes a
        // candidate and the second is accepted.
        if (M > 0 && U > 0)
            accepted = M == m && ((o == U && o > 0) || o == 0);
        else if (M > 0 && U == 0)
            accepted = M == m;
        else if (M == 0 && U > 0)
            accepted = U == m || U == o;
        else
            accepted = usable;
        if (accepted) {
            UpdateMeetingInfo(event, info);
            PMX_LOG(2) << "CKMCalenderUtility::ParseNormalMeetingInfoFromDescOrLocation accepted, number:"
                       << MaskedNumber(info.meetNo) << " domain:" << info.strJoinDomain;
            return true;
        }
        if (usable) candidates.push_back(info);
    }
    if (candidates.empty()) return false;
    // No link agreed with the event, so its unique number no longer describes the meeting about to
    // be stored and is cleared.
    event._unique_meeting_num = 0;
    // Candidates keep the order of the text, so the front one is the first usable link.
    UpdateMeetingInfo(event, candidates.front());
    PMX_LOG(2) << "CKMCalenderUtility::ParseNormalMeetingInfoFromDescOrLocation first candidate, count:"
               << candidates.size();
    return true;
}

// Plain links are tried first. A wrapped link falls through to the second parser because its
// slashes are encoded: "%2Fj%2F" does not contain "/j/".
bool CKMCalenderUtility::ParseNormalMeetingInfoFromURL(const Text &url, MeetingInfoInEvent &info) {
    const Text trimmed(Trimmed(url.str()));
    if (trimmed.IsEmpty()) {
        PMX_LOG(3) << "CKMCalenderUtility::ParseNormalMeetingInfoFromURL url is empty";
        return false;
    }
    if (ParseNormalMeetingInfoFromPlainURL(trimmed, info)) return true;
    return ParseNormalMeetingInfoFromSafeLinksURL(trimmed, info);
}

bool CKMCalenderUtility::ParseNormalMeetingInfoFromPlainURL(const Text &url, MeetingInfoInEvent &info) {
    const std::string &s = url.str();
    if (s.empty()) return false;
    size_t symbolPos = std::string::npos, symbolLen = 0;
    FindFirstEntry(s, m_joinSymbols, 0, symbolPos, symbolLen);
    size_t joinEnd = 0;
    if (symbolPos != std::string::npos) {
        // Partner hosts use the same join paths, so the path alone does not prove that the link is
        // the maker's.
        if (MatchesNotKaloDomain(s)) return false;
        const size_t digitsStart = symbolPos + symbolLen;
        const size_t e = RunEnd(s, digitsStart, kDigits);
        const size_t count = e - digitsStart;
        // Meeting numbers have 9 to 12 digits; "/j/12345678" with its 8 is refused.
        if (count < 9 || count > 12) {
            PMX_LOG(3) << "CKMCalenderUtility::ParseNormalMeetingInfoFromPlainURL digits count:" << count;
            return false;
        }
        // The sign test refuses a run of zeros, since 0 means "no number" everywhere else.
        if (!Pmx::StringToInt64(s.substr(digitsStart, count), info.meetNo) || info.meetNo <= 0) return false;
        size_t P = std::string::npos, Lp = 0, O = std::string::npos, Lo = 0;
        // Both searches start behind the number, so nothing in the host or path can pass for a
        // query key.
        const bool hasPwd = FindFirstEntry(s, m_pwdSymbols, e, P, Lp);
        const bool hasOmn = FindFirstEntry(s, m_omnSymbols, e, O, Lo);
        if (hasOmn && (!hasPwd || O >= P))
            joinEnd = RunEnd(s, O + Lo, kDigits);
        else if (hasPwd)
            joinEnd = RunEnd(s, P + Lp, kLinkValueClass);
        else
            joinEnd = e;
    } else {
        const size_t my = s.find("/my/");
        if (my == std::string::npos) return false;
        // Positions found in s are used in this lowered copy, and the two line up only when s has
        // no leading blanks.
        const std::string lower = Lower(Trimmed(s));
        const size_t runStart = my + 4;
        const size_t runEnd = RunEnd(lower, runStart, kPersonalLinkClass);
        // Has to come before the substr, which throws when its start lies past the end.
        if (runStart > lower.size()) return false;
        const std::string run = lower.substr(runStart, runEnd - runStart);
        // A personal name has 1 to 40 characters, and one made of digits alone, as in
        // "/my/123456789", is refused.
        if (run.empty() || run.size() > 40) return false;
        if (run.find_first_not_of(kDigits) == std::string::npos) return false;
        info.meetPersonalLink = run;
        if (runEnd < s.size()) {
            size_t P = std::string::npos, Lp = 0;
            // Ends after the passcode value if there is one: "/my/team.room?pwd=Ab1>" keeps
            // everything up to "Ab1". Without a passcode the link ends at the name.
            joinEnd = FindFirstEntry(s, m_pwdSymbols, runEnd, P, Lp) ? RunEnd(s, P + Lp, kLinkValueClass) : runEnd;
        } else {
            joinEnd = s.size();
        }
    }
    // Cut from the text as received and not from the lowered copy, because the case of a passcode
    // matters.
    Text join(s.substr(0, joinEnd));
    // UpdateMeetingInfo looks for "?pwd=" and "&pwd=" in the stored link, so "?pwd%3DAb1" has to
    // become "?pwd=Ab1" here.
    for (const auto &kv : m_replaceSymbols)
        join.Replace(kv.first.c_str(), kv.second.c_str());
    info.strJoinUrl = join.str();
    Text domain;
    // A missing domain does not fail the parse; the field just stays as it was.
    if (ParseKaloMeetingDomainFromURL(join, domain)) info.strJoinDomain = domain.str();
    // Reads the whole URL and not the cut link: for a personal link such as
    // "?pwd=Ab1&omn=123456789" the cut falls before the omn key. Without a valid original number
    // the field becomes 0.
    ParseKaloOriginalMeetingNumberFromURL(url, info.originalMeetingNumber);
    return true;
}

bool CKMCalenderUtility::ParseNormalMeetingInfoFromSafeLinksURL(const Text &url, MeetingInfoInEvent &info) {
    Text join;
    // The unwrapped target goes to the plain parser alone, so one layer of wrapping is removed and
    // no more.
    if (!ParseKaloMeetingJoinURLFromSafeLinksURL(url, join) || join.IsEmpty()) return false;
    return ParseNormalMeetingInfoFromPlainURL(join, info);
}

bool CKMCalenderUtility::ParseKaloMeetingJoinURLFromSafeLinksURL(const Text &url, Text &joinUrl) {
    return ParseKaloMeetingUrlFromSafeLinksCalendarBody(url, joinUrl);
}

bool CKMCalenderUtility::ParseKaloMeetingUrlFromSafeLinksCalendarBody(const Text &text, Text &url) {
    // A cheap test that spares ordinary texts the splitting and decoding.
    if (text.Find("safelinks") == Text::npos) {
        PMX_LOG(2) << "CKMCalenderUtility: not safelink url";
        return false;
    }
    for (const std::string &piece : SpacePieces(text.str())) {
        if (!IsUrlPiece(piece)) continue;
        const size_t key = piece.find("url=");
        if (key == std::string::npos) continue;
        const size_t start = key + 4;
        const std::string encoded = piece.substr(start, RunEnd(piece, start, kUrlClass) - start);
        if (encoded.empty()) continue;
        Text decoded;
        // A piece that does not decode is passed over, and a later one may still succeed.
        if (!DecodeWithModule(encoded, decoded)) continue;
        // The first target that decodes is returned whatever it points to; whether it is a meeting
        // link is for the caller's parser to decide.
        url = decoded;
        PMX_LOG(2) << "CKMCalenderUtility: safe link decoded" << KRC::TextLengthNote(decoded);
        return true;
    }
    return false;
}

void CKMCalenderUtility::UpdateMeetingInfo(GOOGCalendarEvent_s &event, const MeetingInfoInEvent &info) {
    // These five are overwritten even with 0 or empty values, so number, link and domain always
    // come from the same link.
    event._meetNo = info.meetNo;
    event._meetingOmn = info.originalMeetingNumber;
    event._personal_link = info.meetPersonalLink;
    event._join_url = info.strJoinUrl;
    event._join_domain = info.strJoinDomain;
    // Without a join URL the earlier meeting URL, passcode and flags stay.
    if (info.strJoinUrl.empty()) return;
    event._meeting_url = info.strJoinUrl;
    // A link without a passcode leaves the event's passcode and flags alone, so one learnt from
    // another source survives.
    if (info.strJoinUrl.find("?pwd=") != std::string::npos || info.strJoinUrl.find("&pwd=") != std::string::npos) {
        event._url_has_password = 1;
        event._password_from_url = 1;
        Text passcode;
        ParseKaloMeetingPasswordFromContent(info.strJoinUrl, passcode);
        event._password = passcode;
    }
}

bool CKMCalenderUtility::ParseKaloMeetingPasswordFromContent(const Text &text, Text &passcode) {
    passcode.clear();
    const std::string &s = text.str();
    if (s.empty()) return false;
    // "?pwd=" is preferred wherever it stands; "&pwd=" is searched for only if the first is
    // absent.
    size_t key = s.find("?pwd=");
    if (key == std::string::npos) key = s.find("&pwd=");
    if (key == std::string::npos) return false;
    // Both keys are five characters long.
    const std::string rest = s.substr(key + 5);
    const size_t stop = rest.find_first_not_of(kPasscodeValueClass);
    if (stop == std::string::npos) {
        // A value that reaches the end of the text and is longer than kMaxPasscode is dropped
        // whole, since a shortened passcode would be of no use.
        if (rest.size() <= kMaxPasscode) passcode = rest;
    } else {
        // From "?pwd=aB1%3D&omn=987654321" this takes "aB1%3D"; percent escapes are kept and not
        // decoded.
        passcode = rest.substr(0, stop);
    }
    PMX_LOG(2) << "CKMCalenderUtility::ParseKaloMeetingPasswordFromContent passcode length:" << passcode.GetLength();
    return !passcode.IsEmpty();
}

// Returns true whether or not a passcode was found, so callers have to look at passcode itself.
bool CKMCalenderUtility::ParseKaloMeetingPasswordFromCalendar(const Text &text, Text &passcode) {
    passcode.clear();
    if (text.IsEmpty()) return true;
    // A wrapped link has its key encoded as "%3Fpwd%3D", which the direct search cannot see; hence
    // the second attempt, which unwraps first.
    if (!ParseKaloMeetingPasswordFromContent(text, passcode))
        ParseKaloMeetingPasswordFromSafeLinksCalendarBody(text, passcode);
    return true;
}

bool CKMCalenderUtility::ParseKaloMeetingPasswordFromSafeLinksCalendarBody(const Text &text, Text &passcode) {
    if (text.IsEmpty()) return false;
    Text link;
    if (!ParseKaloMeetingUrlFromSafeLinksCalendarBody(text, link)) return false;
    return ParseKaloMeetingPasswordFromContent(link, passcode);
}

bool CKMCalenderUtility::ParseKaloMeetingPlainPasswordFromCalendarBody(const Text &text, Text &passcode) {
    // A passcode the caller already holds wins over one written in the body, and the body is then
    // not read.
    if (!passcode.IsEmpty()) return true;
    const std::string &s = text.str();
    // Both keywords are nine characters long, which the offset below relies on. "Passcode:" is
    // preferred even if "Password:" stands earlier.
    size_t key = s.find("Passcode:");
    if (key == std::string::npos) key = s.find("Password:");
    if (key == std::string::npos) {
        PMX_LOG(3) << "CKMCalenderUtility::ParseKaloMeetingPlainPasswordFromCalendarBody no keyword";
        return false;
    }
    // Jumps over blanks and markup characters such as "<" up to the first character a passcode may
    // hold, so "Passcode: 12ab" starts at "1".
    const size_t first = s.find_first_of(kPlainPasscodeClass, key + 9);
    if (first == std::string::npos) {
        PMX_LOG(3) << "CKMCalenderUtility::ParseKaloMeetingPlainPasswordFromCalendarBody no passcode";
        return false;
    }
    std::string value = Trimmed(s.substr(first, RunEnd(s, first, kPlainPasscodeClass) - first));
    // An overlong value is emptied, which makes the method return false.
    if (value.size() > kMaxPasscode) value.clear();
    passcode = value;
    PMX_LOG(2) << "CKMCalenderUtility::ParseKaloMeetingPlainPasswordFromCalendarBody passcode length:" << value.size();
    return !passcode.IsEmpty();
}

bool CKMCalenderUtility::ParseKaloMeetingDomainFromURL(const Text &url, Text &domain) {
    const std::string trimmed = Trimmed(url.str());
    if (trimmed.empty()) return false;
    return ParseKaloMeetingDomainFromNormalURL(trimmed, domain);
}

bool CKMCalenderUtility::ParseKaloMeetingDomainFromNormalURL(const Text &url, Text &domain) {
    const std::string &s = url.str();
    size_t at = s.rfind("https://");
    size_t len = 8;
    if (at == std::string::npos) {
        at = s.rfind("http://");
        len = 7;
    }
    if (at == std::string::npos) return false;
    const size_t start = at + len;
    const size_t slash = s.find('/', start);
    // Everything up to the next slash counts as the host, a port included.
    const std::string host = s.substr(start, (slash == std::string::npos ? s.size() : slash) - start);
    if (host.empty()) return false;
    domain = host;
    return true;
}

bool CKMCalenderUtility::ParseKaloMeetingDomainFromSafeLinksURL(const Text &url, Text &domain) {
    Text link;
    if (!ParseKaloMeetingUrlFromSafeLinksCalendarBody(url, link)) return false;
    return ParseKaloMeetingDomainFromNormalURL(link, domain);
}

bool CKMCalenderUtility::ParseKaloMeetingJoinURLFromURL(const Text &url, Text &joinUrl) {
    const std::string trimmed = Trimmed(url.str());
    if (trimmed.empty()) return false;
    return ParseKaloMeetingJoinURLFromNormalURL(trimmed, joinUrl);
}

bool CKMCalenderUtility::ParseKaloMeetingJoinURLFromNormalURL(const Text &url, Text &joinUrl) {
    const std::string &s = url.str();
    // Starts at the last scheme for the same reason as the domain search: the innermost link is
    // the one wanted.
    size_t at = s.rfind("https://");
    if (at == std::string::npos) at = s.rfind("http://");
    if (at == std::string::npos) return false;
    // Ends at the first character that cannot stand in a URL, such as a quote, "<" or a blank.
    const std::string join = s.substr(at, RunEnd(s, at, kUrlClass) - at);
    if (join.empty()) return false;
    joinUrl = join;
    return true;
}

bool CKMCalenderUtility::ParseKaloOriginalMeetingNumberFromURL(const Text &url, int64_t &number) {
    number = 0;
    const std::string &s = url.str();
    if (s.empty()) return false;
    // Table order decides, not position in the URL. The first key present settles the result: if
    // its number is refused, the other spellings are not tried.
    for (const Text &entry : m_omnSymbols) {
        const size_t p = s.find(entry.str());
        if (p == std::string::npos) continue;
        const bool ok = ParseKaloMeetingNumberWithRule(s.substr(p + entry.GetLength()), number);
        if (ok) PMX_LOG(2) << "CKMCalenderUtility::ParseKaloOriginalMeetingNumberFromURL omn:" << number;
        return ok;
    }
    return false;
}

bool CKMCalenderUtility::ParseKaloMeetingNumberWithRule(const Text &text, int64_t &number) {
    number = 0;
    const std::string &s = text.str();
    if (s.empty()) return false;
    // The digits must stand at the very start, and what follows them is ignored: "123456789&pwd=x"
    // gives 123456789.
    const size_t count = RunEnd(s, 0, kDigits);
    if (count < 9 || count > 12) {
        PMX_LOG(3) << "CKMCalenderUtility::ParseKaloMeetingNumberWithRule digits count:" << count;
        return false;
    }
    int64_t value = 0;
    // Refuses a run of zeros, so a true result always comes with a positive number.
    if (!Pmx::StringToInt64(s.substr(0, count), value) || value <= 0) return false;
    number = value;
    return true;
}

int64_t CKMCalenderUtility::GetMeetingScheduledFromValue(const Text &title, const Text &description) {
    // The title has to equal this text as a whole and is tested first, so it outranks the
    // description.
    if (title == "Instant Meeting") return 2;
    if (description.Find("Powered by Kalo") != Text::npos) return 1;
    return 0;
}
