/*
 * Builds the constant tables that the link parsers search: partner hosts, paths before a meeting
 * number, query keys and redirect prefixes. The hosts come from macros that a build may define
 * beforehand, and the helpers below turn them into patterns and prefixes. The tables are filled
 * during static initialization in the order they stand here, so the redirect strings must stay
 * above the tables made from them.
 */
#include "Calendar/Core/CKMCalenderUtility.h"

// Hosts written into the tables; each is a value of the deployment.
#ifndef KRC_MAKER_WEB_DOMAIN
#define KRC_MAKER_WEB_DOMAIN "kalo.us"
#endif
#ifndef KRC_RINGCENTRAL_DOMAIN
#define KRC_RINGCENTRAL_DOMAIN "ringcentral.com"
#endif
#ifndef KRC_GOOGLE_WEB_HOST
#define KRC_GOOGLE_WEB_HOST "www.google.com"
#endif
#ifndef KRC_URL_DEFENSE_SHORT_HOST
#define KRC_URL_DEFENSE_SHORT_HOST "urldefense.com"
#endif
#ifndef KRC_URL_DEFENSE_LONG_HOST
#define KRC_URL_DEFENSE_LONG_HOST "urldefense.proofpoint.com"
#endif

namespace {

// A host as a regular expression that matches it literally.
std::string EscapeDots(const std::string &host) {
    // Dots are the one character escaped, "kalo.us" becoming "kalo\.us", so a configured host must
    // hold no other regular-expression operator.
    std::string escaped;
    for (char c : host) {
        if (c == '.') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

const std::string kGoogleRedirect = std::string("https://") + KRC_GOOGLE_WEB_HOST + "/url?q=";
const std::string kEncodedGoogleRedirect = std::string("https%3A%2F%2F") + KRC_GOOGLE_WEB_HOST + "%2Furl%3Fq%3D";

// URL Defense v2 writes "%3A" as "-3A" and "/" as "_", so the tail is its spelling of a Google
// "/url?q=" link.
std::string ProofPointPrefix(const char *defenseHost) {
    return std::string("https://") + defenseHost + "/v2/url?u=" + "https-3A__" + KRC_GOOGLE_WEB_HOST + "_url-3Fq-3D";
}

} // namespace

// The ".*" is joined on outside EscapeDots and stays a wildcard, letting the first pattern match
// "ringcentral" followed anywhere later by the maker's domain.
const std::set<std::string> CKMCalenderUtility::m_setNotKaloDomain = {
    "ringcentral.*" + EscapeDots(KRC_MAKER_WEB_DOMAIN),
    EscapeDots(KRC_RINGCENTRAL_DOMAIN),
};

const std::vector<Pmx::CStringT<char>> CKMCalenderUtility::m_joinSymbols = {"/j/", "/w/", "/s/", "/pac/join/"};

const std::vector<Pmx::CStringT<char>> CKMCalenderUtility::m_omnSymbols = {
    "?omn=", "&omn=", "?omn%3D", "&omn%3D", "&amp;omn%3D", "&amp;omn=",
};

const std::vector<Pmx::CStringT<char>> CKMCalenderUtility::m_pwdSymbols = {
    "?pwd=", "&pwd=", "?pwd%3D", "&pwd%3D", "&amp;pwd%3D", "&amp;pwd=",
};

const std::vector<Pmx::CStringT<char>> CKMCalenderUtility::m_googleSymbols = {
    "<" + kGoogleRedirect,
    "originalsrc=\"" + kGoogleRedirect,
    "<a href=\"" + kGoogleRedirect,
    "url=" + kGoogleRedirect,
};

const std::vector<Pmx::CStringT<char>> CKMCalenderUtility::m_encodegoogleSymbols = {
    "<" + kEncodedGoogleRedirect,
    "originalsrc=\"" + kEncodedGoogleRedirect,
    "<a href=\"" + kEncodedGoogleRedirect,
    "url=" + kEncodedGoogleRedirect,
};

const std::vector<Pmx::CStringT<char>> CKMCalenderUtility::m_encodeProofPointSymbols = {
    ProofPointPrefix(KRC_URL_DEFENSE_SHORT_HOST),
    ProofPointPrefix(KRC_URL_DEFENSE_LONG_HOST),
};

// The results end in a plain "=" behind "?" or "&", the two forms the passcode search knows:
// "&amp;pwd%3D" becomes "&pwd=".
const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> CKMCalenderUtility::m_replaceSymbols = {
    {"?omn%3D", "?omn="}, {"&omn%3D", "&omn="}, {"&amp;omn%3D", "&omn="}, {"&amp;omn=", "&omn="},
    {"?pwd%3D", "?pwd="}, {"&pwd%3D", "&pwd="}, {"&amp;pwd%3D", "&pwd="}, {"&amp;pwd=", "&pwd="},
};
