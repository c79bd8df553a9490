#include "WebService/CKMSimpleJsonParser.h"

#include <pmx/Logging.h>

namespace TX_webservice {

namespace {

std::string Trim(const std::string &s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool Quoted(const std::string &s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

} // namespace

bool CKMSimpleJsonParser::Parse(const Pmx::CStringT<char> &text) {
    m_values.clear();
    const std::string &t = text.str();
    if (t.empty()) return false;
    if (t.front() != '{' || t.back() != '}') {
        // The text itself may hold secrets: only its length is logged.
        PMX_LOG(3) << "[CKMSimpleJsonParser::Parse] Wrong format for JSON string: length " << t.size();
        return false;
    }
    const std::string body = t.substr(1, t.size() - 2);
    size_t start = 0;
    while (start <= body.size()) {
        const size_t comma = body.find(',', start);
        const std::string token = body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? body.size() + 1 : comma + 1;
        const size_t colon = token.find(':');
        if (token.empty() || colon == std::string::npos || colon == 0 || colon + 1 >= token.size()) continue;
        std::string key = Trim(token.substr(0, colon));
        std::string value = Trim(token.substr(colon + 1));
        if (key.empty() || key.front() != '"' || key.back() != '"') continue;
        if (key.size() > 2) key = key.substr(1, key.size() - 2);
        if (Quoted(value) && value.size() >= 3) value = value.substr(1, value.size() - 2);
        m_values[key] = value;
    }
    return true;
}

bool CKMSimpleJsonParser::Query(const Pmx::CStringT<char> &key, Pmx::CStringT<char> &value) const {
    if (key.empty()) return false;
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    value = it->second;
    return true;
}

} // namespace TX_webservice
