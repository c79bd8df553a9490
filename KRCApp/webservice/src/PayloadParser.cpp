/*
 * Turns JSON push payloads into the module's structs. Each Parse method gets the root through
 * ReadObject and then reads members with small typed readers, for which an absent member is fine
 * but a wrong type fails the whole payload. ReadFeatures serves both the plain features payload
 * and the "features" member of an amendment response. After a false return the output may be
 * partly filled, so it is only meaningful on true.
 */
#include "PayloadParser.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include <json/json.h>

#include "ModuleLog.h"
#include <pmx/JsonParse.h>

namespace TX_webservice {

namespace {

using Text = Pmx::CStringT<char>;

// A JSON object, or false (payloads are bounded by what the web sends; depth by jsoncpp's limit).
bool ReadObject(const Text &payload, Json::Value &root) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Limits nesting to 64 levels, well under jsoncpp's default, as its reader recurses for each
    // level.
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // The const reference keeps the text alive for the two pointers taken from it below, even if
    // str() returns a temporary.
    const std::string &s = payload.str();
    if (!Pmx::ParseJson(*reader, s.data(), s.data() + s.size(), &root, &errors) || !root.isObject()) {
        // Logs the length only, so the payload's content stays out of the log.
        TXWS_LOG(3, "payload is not a JSON object, length " << s.size());
        return false;
    }
    return true;
}

// Each reader: true when the member is absent (nothing written) or has the right type (written).
bool ReadInt(const Json::Value &obj, const char *name, Pmx::OptionalField<int32_t> &out) {
    // A member sent as null counts as present, so it fails the type test below instead of being
    // taken as absent.
    if (!obj.isMember(name)) return true;
    const Json::Value &v = obj[name];
    // isInt also checks the range: 2147483648 is refused, not truncated.
    if (!v.isInt()) return false;
    out = v.asInt();
    return true;
}
bool ReadInt(const Json::Value &obj, const char *name, int32_t &out) {
    Pmx::OptionalField<int32_t> v;
    if (!ReadInt(obj, name, v)) return false;
    // An absent member leaves out as the caller had it, so the caller's initial value acts as the
    // default.
    if (v) out = *v;
    return true;
}
bool ReadBool(const Json::Value &obj, const char *name, Pmx::OptionalField<bool> &out) {
    if (!obj.isMember(name)) return true;
    if (!obj[name].isBool()) return false;
    out = obj[name].asBool();
    return true;
}
bool ReadText(const Json::Value &obj, const char *name, Pmx::OptionalField<Text> &out) {
    if (!obj.isMember(name)) return true;
    if (!obj[name].isString()) return false;
    out = Text(obj[name].asString());
    return true;
}
bool ReadText(const Json::Value &obj, const char *name, Text &out) {
    Pmx::OptionalField<Text> v;
    if (!ReadText(obj, name, v)) return false;
    if (v) out = *v;
    return true;
}
// A 64-bit word: a non-negative JSON integer, or a decimal text (JSON numbers lose bits above 2^53
// in many writers).
bool ReadWord(const Json::Value &v, uint64_t &out) {
    if (v.isUInt64()) {
        out = v.asUInt64();
        return true;
    }
    if (!v.isString()) return false;
    const std::string s = v.asString();
    // 20 digits is the length of the largest value, 18446744073709551615. The digits-only test
    // matters because strtoull itself takes spaces and signs and would turn "-1" into that largest
    // value.
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull does not clear errno on success, so an old ERANGE would look like an overflow. A
    // 20-digit text can still overflow, as 99999999999999999999 does.
    errno = 0;
    char *end = nullptr;
    const unsigned long long n = std::strtoull(s.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return false;
    out = n;
    return true;
}
bool OptionalObject(const Json::Value &obj, const char *name, const Json::Value *&out) {
    // Cleared first so that a caller reusing one pointer for several blocks never rereads the
    // previous one. True with a null out means absent; otherwise out points into obj's tree and is
    // valid only while that tree lives unchanged.
    out = nullptr;
    if (!obj.isMember(name)) return true;
    if (!obj[name].isObject()) return false;
    out = &obj[name];
    return true;
}

bool ReadFeatures(const Json::Value &root, KRFeatures_s &out) {
    // Starts from defaults so that nothing from an earlier payload survives in members this one
    // leaves out.
    out = KRFeatures_s();
    const Json::Value *obj = nullptr;
    if (!OptionalObject(root, "options", obj)) return false;
    if (obj) {
        // Set even for an empty "options" object, so a block without words differs from no block
        // at all.
        out.hasOptions = true;
        if (obj->isMember("option1") && !ReadWord((*obj)["option1"], out.option1)) return false;
        if (obj->isMember("option2") && !ReadWord((*obj)["option2"], out.option2)) return false;
        if (obj->isMember("changed_bits")) {
            const Json::Value &list = (*obj)["changed_bits"];
            if (!list.isArray()) return false;
            for (const Json::Value &e : list) {
                // Checked before any lookup, as jsoncpp's isMember may only be called on an object
                // or null.
                if (!e.isObject()) return false;
                KRFeatureChangedBits_s bits;
                if (!ReadInt(e, "field", bits.field)) return false;
                if (e.isMember("mask") && !ReadWord(e["mask"], bits.bitMask)) return false;
                out.changedBits.push_back(bits);
            }
        }
    }
    if (!OptionalObject(root, "theme_appearance", obj)) return false;
    if (obj) {
        // Filled in a local and stored only once all its members were read, so a bad member never
        // leaves a half-read block in out. The blocks below work the same way.
        KRThemeAppearance_s theme;
        if (!ReadInt(*obj, "is_locked", theme.isLocked) || !ReadText(*obj, "appearance_mode", theme.appearanceMode) ||
            !ReadBool(*obj, "use_new_ui", theme.useNewUI) || !ReadText(*obj, "theme", theme.theme))
            return false;
        out.themeAppearance = theme;
    }
    if (!OptionalObject(root, "room_capacity_info", obj)) return false;
    if (obj) {
        KRRoomCapacityInfo_s capacity;
        if (!ReadInt(*obj, "capacity", capacity.capacity) ||
            !ReadInt(*obj, "is_display_on_krp", capacity.is_display_on_krp))
            return false;
        out.roomCapacityInfo = capacity;
    }
    if (!ReadInt(root, "home_screen_theme", out.homeScreenTheme)) return false;
    if (!OptionalObject(root, "home_screen_qr_code", obj)) return false;
    if (obj) {
        KRHomeScreenQRCode_s qr;
        if (!ReadText(*obj, "content", qr.content) || !ReadText(*obj, "description", qr.description)) return false;
        out.homeScreenQRCode = qr;
    }
    if (!OptionalObject(root, "settings", obj)) return false;
    if (obj) {
        for (const std::string &key : obj->getMemberNames()) {
            // One value that is not a string refuses the whole payload, not just its own key.
            if (!(*obj)[key].isString()) return false;
            out.settings[Text(key)] = Text((*obj)[key].asString());
        }
    }
    if (!ReadInt(root, "room_work_mode", out.roomWorkMode)) return false;
    if (root.isMember("workspace_checkin_info")) {
        const Json::Value &block = root["workspace_checkin_info"];
        // Exactly seven integers are required, read by position; a shorter or longer list is
        // refused.
        if (!block.isArray() || block.size() != 7) return false;
        KRCheckInInfo_s info{};
        for (Json::ArrayIndex i = 0; i < 7; ++i) {
            if (!block[i].isInt64()) return false;
            info[i] = block[i].asInt64();
        }
        out.workspaceCheckInInfo = info;
    }
    if (!ReadInt(root, "home_screen_info_font_size", out.homeScreenInfoFontSize)) return false;
    if (!OptionalObject(root, "reservation_max_duration", obj)) return false;
    if (obj) {
        KRReservationMaxDuration_s limit;
        if (!ReadBool(*obj, "is_enabled", limit.isEnabled) || !ReadInt(*obj, "duration_mins", limit.durationMins))
            return false;
        out.reservationMaxDuration = limit;
    }
    return true;
}

} // namespace

bool PayloadParser::ParseKRFeatures(const Text &payload, KRFeatures_s &out) {
    Json::Value root;
    // When the payload is not an object, ReadFeatures is not reached and out keeps its earlier
    // content.
    return ReadObject(payload, root) && ReadFeatures(root, out);
}

bool PayloadParser::ParseFeatureAmendmentResponse(const Text &payload, KRFeatureAmendmentResponse_s &out) {
    out = KRFeatureAmendmentResponse_s();
    Json::Value root;
    if (!ReadObject(payload, root)) return false;
    const Json::Value *obj = nullptr;
    if (!OptionalObject(root, "features", obj)) return false;
    if (obj) {
        KRFeatures_s features;
        if (!ReadFeatures(*obj, features)) return false;
        out.features = features;
    }
    if (!OptionalObject(root, "hybrid", obj)) return false;
    if (obj) {
        KRHybrid_s hybrid;
        int32_t flag = 0;
        // The range is checked on the wide integer before the cast below, which would turn 300
        // into 44. An absent flag stays 0.
        if (!ReadInt(*obj, "flag", flag) || flag < 0 || flag > 255 || !ReadText(*obj, "text", hybrid.text))
            return false;
        hybrid.flag = static_cast<uint8_t>(flag);
        out.hybrid = hybrid;
    }
    return true;
}

bool PayloadParser::ParseRemoteCommandNotify(const Text &payload, KRRemoteCommandNotify_s &out) {
    out = KRRemoteCommandNotify_s();
    Json::Value root;
    if (!ReadObject(payload, root)) return false;
    if (!ReadText(root, "notify_id", out.notify_id) || !ReadInt(root, "cmd_event", out.cmdEvent)) return false;
    if (root.isMember("changed_feature_ids")) {
        const Json::Value &ids = root["changed_feature_ids"];
        if (!ids.isArray()) return false;
        // A set, so an id sent twice is kept once.
        std::set<Text> set;
        for (const Json::Value &id : ids) {
            if (!id.isString()) return false;
            set.insert(Text(id.asString()));
        }
        out.changedFeatureIds = set;
    }
    const Json::Value *obj = nullptr;
    if (!OptionalObject(root, "take_screenshot_info", obj)) return false;
    if (obj) {
        KRTakeScreenshotInfo_s info;
        Pmx::OptionalField<Text> admin, room, device;
        if (!ReadText(*obj, "admin_user_id", admin) || !ReadText(*obj, "room_user_id", room) ||
            !ReadText(*obj, "device_id", device))
            return false;
        info.adminUserId = admin;
        info.roomUserId = room;
        info.deviceId = device;
        if (obj->isMember("file_ids")) {
            const Json::Value &files = (*obj)["file_ids"];
            if (!files.isArray()) return false;
            for (const Json::Value &f : files) {
                if (!f.isString()) return false;
                // Kept in the order sent, duplicates included.
                info.fileIds.emplace_back(f.asString());
            }
        }
        out.takeScreenshotInfo = info;
    }
    return true;
}

} // namespace TX_webservice
