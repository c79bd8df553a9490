#pragma once
// The calendar utility's recognition tables: the texts it searches for when it takes the
// maker's meeting number, original meeting number and passcode out of links in calendar
// entries (locations, bodies, invitations rewritten by mail-security services). Built once when
// the library loads and only read afterwards.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

class CKMCalenderUtility {
public:
    // Regular expressions of hosts that look like the maker's but are not.
    static const std::set<std::string> m_setNotKaloDomain;
    // Paths before a meeting number, in search order.
    static const std::vector<Pmx::CStringT<char>> m_joinSymbols;
    // Query keys of the original meeting number, plain, percent-encoded and HTML-escaped.
    static const std::vector<Pmx::CStringT<char>> m_omnSymbols;
    // Query keys of the passcode, in the same forms.
    static const std::vector<Pmx::CStringT<char>> m_pwdSymbols;
    // Google redirect links in the contexts where a wrapped meeting link begins.
    static const std::vector<Pmx::CStringT<char>> m_googleSymbols;
    // The same, percent-encoded.
    static const std::vector<Pmx::CStringT<char>> m_encodegoogleSymbols;
    // Google redirect links rewritten by Proofpoint URL Defense (v2).
    static const std::vector<Pmx::CStringT<char>> m_encodeProofPointSymbols;
    // Encoded or escaped query keys and their plain forms, walked in key order.
    static const std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> m_replaceSymbols;
};
