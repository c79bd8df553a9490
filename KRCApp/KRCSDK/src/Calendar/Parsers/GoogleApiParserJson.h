#pragma once
// The JSON steps the calendar answer parsers share: reading a text (comments allowed, any root,
// nesting bounded by the reader's stack limit) and the text conversions. Members are read with the
// readers of pmx/JsonValue.h, which treat a member of the wrong type as absent.

#include <json/json.h>

#include <exception>
#include <memory>
#include <string>

#include <pmx/CStringT.h>
#include <pmx/JsonParse.h>
#include <pmx/JsonValue.h>

namespace kalo_calendarapp {
namespace calendar_json {

// False, with the reader's error text, when the text is not JSON (nesting past the reader's
// limit included, which it reports by throwing).
inline bool ReadText(const Pmx::CStringT<char> &text, Json::Value &root, std::string &errors) {
    static const Json::CharReaderBuilder builder = [] {
        Json::CharReaderBuilder b;
        b["collectComments"] = true;
        b["allowComments"] = true;
        b["strictRoot"] = false;
        return b;
    }();
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string &s = text.str();
    root = Json::Value();
    bool read = false;
    try {
        read = Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors);
    } catch (const std::exception &e) { // the reader throws past its nesting limit
        errors = e.what();
    }
    if (!read) root = Json::Value();
    return read;
}

inline std::string Lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

inline std::string Upper(std::string s) {
    for (char &c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Whole-text decimal conversions (no blanks, no trailing characters).
bool ToInt32(const std::string &text, int32_t &out);

} // namespace calendar_json
} // namespace kalo_calendarapp
