// The calendar utility: meeting information from a description or location, event-directory
// links, links wrapped by Google's redirect, the Outlook add-in's meeting number, Google
// conference data and huddle links.

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <pmx/Logging.h>
#include <pmx/StringNumber.h>

#include "Calendar/Core/CalendarTableSearch.h"
#include "Calendar/Core/CKMCalenderUtility.h"
#include "Util/KRCRecordDump.h"

namespace calendar_sources {

using Text = CKMCalenderUtility::Text;

// Characters that may stand in a link. Double quotes, angle brackets, spaces and non-ASCII bytes
// are absent, so a link taken out of HTML ends at the quote or tag that follows it.
const char *const kSourceUrlClass =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_.~!*'();:@&=+$,/?#[]%";

// Splits at the separator and drops empty pieces: "a;;b;" gives "a" and "b". Callers therefore
// don't need to skip blanks caused by doubled or trailing separators.
std::vector<std::string> SourcePieces(const std::string &s, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t sp = s.find(separator, start);
        const size_t end = sp == std::string::npos ? s.size() : sp;
        if (end > start) pieces.push_back(s.substr(start, end - start));
        if (sp == std::string::npos) break;
        start = sp + 1;
    }
    return pieces;
}

// Works byte by byte and keeps the length, so an offset found in the lowered copy is valid in the
// original. The cast to unsigned char is needed because tolower is undefined for negative values.
std::string SourceLower(std::string s) {
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string SourceTrimmed(const std::string &s) {
    const char *blanks = " \t\r\n";
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text can't loop. An empty search text would match everywhere, hence the early return.
void ReplaceAll(std::string &s, const std::string &from, const std::string &to) {
    if (from.empty()) return;
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// An empty decoding counts as failure, and out is written on success alone.
bool SourceDecode(const Text &in, Text &out) {
    TX_webservice::ITXWebServiceAPI *module = CKMCalenderUtility::GetWebService();
    if (!module) return false;
    Text decoded;
    if (!module->URLDecode(in, decoded, 0) || decoded.IsEmpty()) return false;
    out = decoded;
    return true;
}

} // namespace calendar_sources

using namespace calendar_sources;

// Works on a copy, so the caller's text keeps its markup. The result is true whatever was found;
// callers judge success from the event's fields, as IsParseEventContentSuccess does.
bool CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation(const Text &text, GOOGCalendarEvent_s &event) {
    std::string copy = text.str();
    // Breaks become spaces because ParseUrlsFromCalendar splits at spaces; otherwise two links on
    // neighbouring lines would form one piece. These tags are matched in lower case only.
    ReplaceAll(copy, "<br>", " ");
    ReplaceAll(copy, "<br/>", " ");
    ReplaceAll(copy, "<br />", " ");
    // Must precede the "\n" replacement, or each Windows line break would leave a stray "\r"
    // behind.
    ReplaceAll(copy, "\r\n", " ");
    ReplaceAll(copy, "\n", " ");
    ParseEventDirectoryFromCalendar(copy, event);
    if (ParseNormalMeetingInfoFromDescOrLocation(copy, event))
        PMX_LOG(2) << "CKMCalenderUtility::ParseMeetingInfoFromDescOrLocation number:"
                   << MaskBackHalfForLog(std::to_string(event._meetNo)) << " omn:" << event._meetingOmn
                   << " personal link" << KRC::TextLengthNote(event._personal_link) << " start:" << event._start_time
                   << " end:" << event._end_time;
    // Keeps a second, differing number without overwriting an existing one: with _meetNo 111,
    // _unique_meeting_num 222 and _meetingOmn 0, _meetingOmn becomes 222.
    if (event._meetNo > 0 && event._unique_meeting_num > 0 && event._meetNo != event._unique_meeting_num &&
        event._meetingOmn == 0)
        event._meetingOmn = event._unique_meeting_num;
    return true;
}

// Appends to urls without clearing it, and takes at most one link from each space-separated piece.
// The scheme is matched in any case, but the link keeps its original spelling.
bool CKMCalenderUtility::ParseUrlsFromCalendar(const Text &text, std::vector<Text> &urls) {
    if (text.IsEmpty()) return false;
    for (const std::string &piece : SourcePieces(text.str(), ' ')) {
        const std::string lower = SourceLower(piece);
        size_t at = lower.find("http://");
        if (at == std::string::npos) at = lower.find("https://");
        if (at == std::string::npos) continue;
        const size_t end = piece.find_first_not_of(kSourceUrlClass, at);
        const std::string url = SourceTrimmed(piece.substr(at, (end == std::string::npos ? piece.size() : end) - at));
        if (!url.empty()) urls.push_back(url);
    }
    return !urls.empty();
}

// A Parse result of 0 means success. The path is read before Release gives the object back, and
// Release runs whether or not parsing worked.
bool CKMCalenderUtility::GetPathOfUrl(const Text &url, Text &path) {
    if (!s_pWebService) return false;
    TX_webservice::IKaloURLParserFactory *factory = s_pWebService->GetURLParserFactory();
    if (!factory) return false;
    TX_webservice::IKaloURL *object = factory->CreateURL();
    if (!object) return false;
    const bool ok = object->Parse(url, 12) == 0;
    if (ok) path = object->GetPath();
    object->Release();
    return ok;
}

// "/ej/" and "/ejl/" match; "/ejab/" and a path ending in "/ej" don't.
bool CKMCalenderUtility::IsEventDirectoryAttendeeJoinUrl(const Text &path) {
    if (path.IsEmpty()) return false;
    // "/ej.?/": "/ej", at most one character other than a line break, then "/"; found in one pass.
    const std::string &s = path.str();
    for (size_t at = s.find("/ej"); at != std::string::npos; at = s.find("/ej", at + 1)) {
        const size_t next = at + 3;
        if (next < s.size() && s[next] == '/') return true;
        if (next + 1 < s.size() && s[next] != '\n' && s[next] != '\r' && s[next + 1] == '/') return true;
    }
    return false;
}

// Sorts links by path, the first matching branch deciding. With several links of one kind the last
// one wins, since each match overwrites the field.
bool CKMCalenderUtility::ParseEventDirectoryFromCalendar(const Text &text, GOOGCalendarEvent_s &event) {
    std::vector<Text> urls;
    if (text.IsEmpty() || !ParseUrlsFromCalendar(text, urls)) return false;
    bool found = false;
    Text hostJoin;
    for (const Text &url : urls) {
        Text path;
        if (!GetPathOfUrl(url, path)) continue;
        if (path.Find("/ev/") != Text::npos) {
            event._strEventDirectMeetingViewUrl = url;
            found = true;
        } else if (path.Find("/ej") != Text::npos && IsEventDirectoryAttendeeJoinUrl(path)) {
            event._strEventDirectMeetingJoinUrl = url;
            found = true;
        } else if (path.Find("/ed/") != Text::npos) {
            event._strEventDirectMeetingViewUrl = url;
            found = true;
        } else if (path.Find("/s/") != Text::npos) {
            hostJoin = url;
            found = true;
        }
    }
    // An "/s/" link replaces the join link only when a view link is known. On its own it still
    // makes the result true, but sets neither a link field nor the flag.
    if (!event._strEventDirectMeetingViewUrl.IsEmpty() && !hostJoin.IsEmpty())
        event._strEventDirectMeetingJoinUrl = hostJoin;
    if (!event._strEventDirectMeetingJoinUrl.IsEmpty() || !event._strEventDirectMeetingViewUrl.IsEmpty())
        event._has_event_directory_link = 1;
    return found;
}

int CKMCalenderUtility::GetRoDoruCalendarEventType(const GOOGCalendarEvent_s &event) {
    return GetRoDoruCalendarEventTypeByRoDoruUrl(event._strEventDirectMeetingJoinUrl,
                                                event._strEventDirectMeetingViewUrl);
}

// Gives 0 without a join link, 2 for a join link containing "/ejl/" and 1 for other join links. A
// missing view link is logged but doesn't change the result.
int CKMCalenderUtility::GetRoDoruCalendarEventTypeByRoDoruUrl(const Text &joinUrl, const Text &viewUrl) {
    if (viewUrl.IsEmpty()) PMX_LOG(2) << "CKMCalenderUtility::GetRoDoruCalendarEventTypeByRoDoruUrl no view url";
    if (joinUrl.IsEmpty()) return 0;
    return joinUrl.Find("/ejl/") != Text::npos ? 2 : 1;
}

// Tries the plain redirect prefixes first, then the encoded ones, then the Proofpoint ones. Each
// turn unwraps one link and hands it to the normal parser; if that finds nothing, the search goes
// on behind the prefix just used. A failed decoding ends the whole search.
bool CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite(const Text &text, GOOGCalendarEvent_s &event) {
    std::string copy = text.str();
    size_t b = 0;
    bool result = false;
    while (!copy.empty()) {
        size_t found = std::string::npos, foundLen = 0;
        int decodings = 1;
        auto findIn = [&](const std::vector<Text> &table) {
            return calendar_text::FindFirstEntry(copy, table, b, found, foundLen);
        };
        if (!findIn(m_googleSymbols)) {
            decodings = 2;
            if (!findIn(m_encodegoogleSymbols)) {
                if (!findIn(m_encodeProofPointSymbols)) {
                    PMX_LOG(4) << "CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite don't contain inner google url";
                    break;
                }
                // Proofpoint writes '%' as '-' and '/' as '_'. Swapping single characters keeps
                // the length, so found and foundLen remain valid. For example "-253A" becomes
                // "%253A", which the first decoding turns into "%3A" and the second into ":".
                for (char &c : copy) {
                    if (c == '-') c = '%';
                    else if (c == '_') c = '/';
                }
            }
        }
        // The wrapped link runs from the end of the prefix to the next '>', or to the end of the
        // text if there is none.
        b = found + foundLen;
        const size_t close = copy.find('>', b);
        const Text wrapped(copy.substr(b, (close == std::string::npos ? copy.size() : close) - b));
        Text decoded;
        if (decodings == 1) {
            if (!SourceDecode(wrapped, decoded)) {
                PMX_LOG(4) << "CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite decoding failed";
                break;
            }
        } else {
            // A doubly encoded link: whatever the first pass gives is decoded again; only the
            // second pass decides.
            TX_webservice::ITXWebServiceAPI *module = GetWebService();
            Text first;
            if (module) module->URLDecode(wrapped, first, 0);
            if (!module || !SourceDecode(first, decoded)) {
                PMX_LOG(4) << "CKMCalenderUtility::ParseMeetingInfoFromGoogleInvite second decoding failed";
                break;
            }
        }
        if (decoded.IsEmpty()) break;
        result = ParseNormalMeetingInfoFromDescOrLocation(decoded, event);
        if (result) break;
    }
    return result;
}

// Edits the caller's text in place, even when no number is found, and sets number to 0 on those
// paths.
bool CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn(Text &text, int64_t &number) {
    std::string &s = text.str();
    // Unwraps JSON stored as a string inside JSON: the quotes around the inner object go first,
    // then the backslashes that escaped its own quotes.
    ReplaceAll(s, ":\"{", ":{");
    ReplaceAll(s, "}\"}", "}}");
    s.erase(std::remove(s.begin(), s.end(), '\\'), s.end());
    number = 0;
    const size_t key = s.find("meetingKey");
    if (key == std::string::npos) {
        PMX_LOG(4) << "CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn no meetingKey";
        return false;
    }
    const size_t digit = s.find_first_of("0123456789", key);
    if (digit == std::string::npos) {
        PMX_LOG(4) << "CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn no digit";
        return false;
    }
    // The number must be followed by a comma: "meetingKey":123456789, gives 123456789, while a key
    // that is the last text before the closing brace, with no later comma, is rejected.
    const size_t comma = s.find(',', digit);
    if (comma == std::string::npos) {
        PMX_LOG(4) << "CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn no comma";
        return false;
    }
    int64_t value = 0;
    if (!Pmx::StringToInt64(s.substr(digit, comma - digit), value)) {
        PMX_LOG(4) << "CKMCalenderUtility::ParseMeetingNumFromOutlook365AddIn conversion failed";
        return false;
    }
    number = value;
    return true;
}

// The join link only counts towards the emptiness test and isn't parsed. True means that the
// provider matched, not that a meeting number was present: an empty id with a join link passes.
bool CKMCalenderUtility::ParseEventAsConferenceData(const Text &conferenceId, const Text &providerName,
                                                    const Text &phone, const Text &passcode, const Text &sip,
                                                    const Text &joinUrl, int64_t &meetingNumber, Text &outPasscode) {
    PMX_LOG(2) << "CKMCalenderUtility::ParseEventAsConferenceData phone" << KRC::TextLengthNote(phone) << " sip"
               << KRC::TextLengthNote(sip);
    if (conferenceId.IsEmpty() && joinUrl.IsEmpty()) return false;
    if (providerName.CompareNoCase("Kalo Meeting") != 0) {
        PMX_LOG(2) << "CKMCalenderUtility::ParseEventAsConferenceData add-on meeting of another provider ignored";
        return false;
    }
    int64_t value = 0;
    Pmx::StringToInt64(conferenceId.str(), value);
    meetingNumber = value;
    outPasscode = passcode;
    return true;
}

// A meeting number counts only together with its URL, and the event-directory links only as a
// pair. A personal link or either auxiliary text is enough alone.
bool CKMCalenderUtility::IsParseEventContentSuccess(const GOOGCalendarEvent_s &event) {
    if (event._meetNo > 0 && !event._meeting_url.IsEmpty()) return true;
    if (!event._personal_link.IsEmpty()) return true;
    if (!event._strEventDirectMeetingJoinUrl.IsEmpty() && !event._strEventDirectMeetingViewUrl.IsEmpty()) return true;
    return !event._aux_text_4.IsEmpty() || !event._aux_text_7.IsEmpty();
}

// Takes the first valid link containing "/js/" in any case, and leaves huddleUrl untouched if
// there is none.
void CKMCalenderUtility::ParseHuddleUrlFromLocation(const Text &location, Text &huddleUrl) {
    if (location.IsEmpty() || !s_pWebService) return;
    for (const std::string &piece : SourcePieces(location.str(), ' ')) {
        const std::string lower = SourceLower(piece);
        size_t at = lower.find("https://");
        if (at == std::string::npos) at = lower.find("http://");
        if (at == std::string::npos) continue;
        const std::string candidate = SourceTrimmed(piece.substr(at));
        if (candidate.empty()) continue;
        if (SourceLower(candidate).find("/js/") == std::string::npos) continue;
        if (!s_pWebService->IsValidURL(candidate)) continue;
        huddleUrl = candidate;
        return;
    }
}

// Here the separator is ';' and pieces aren't trimmed before the validity check. The first valid
// piece wins; otherwise link keeps its value.
void CKMCalenderUtility::ParseHuddlesLinkFromCalendar(const Text &location, Text &link) {
    if (!s_pWebService) {
        PMX_LOG(2) << "CKMCalenderUtility::ParseHuddlesLinkFromCalendar no web service";
        return;
    }
    if (location.IsEmpty()) {
        PMX_LOG(2) << "CKMCalenderUtility::ParseHuddlesLinkFromCalendar empty location";
        return;
    }
    for (const std::string &piece : SourcePieces(location.str(), ';'))
        if (s_pWebService->IsValidURL(piece)) {
            link = piece;
            return;
        }
}
