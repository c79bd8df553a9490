#pragma once
// Reading a JSON text that came from outside. jsoncpp's readers throw when a text nests deeper than
// their stack limit (a thousand levels by default) instead of reporting a failed read; a text like
// that is refused here like any other that does not read, so that no answer from a peer can end the
// program. Include it only where jsoncpp is already used.

#include <json/json.h>

#include <string>

namespace Pmx {

inline bool ParseJson(Json::CharReader &reader, const char *begin, const char *end, Json::Value *root,
                      std::string *errors) noexcept {
    try {
        return reader.parse(begin, end, root, errors);
    } catch (const std::exception &e) {
        if (errors) *errors = e.what();
        return false;
    }
}

inline bool ParseJson(Json::Reader &reader, const std::string &text, Json::Value &root, bool collectComments) noexcept {
    try {
        return reader.parse(text, root, collectComments);
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace Pmx
