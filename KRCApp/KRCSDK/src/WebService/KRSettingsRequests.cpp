/*
 * Sends the settings and profile amendment requests and decodes their protobuf replies. Each
 * ParseReply passes the same gates in order: an earlier failure in resultCode, an unreadable body
 * or a nonzero web result, then a missing payload. Only after these is the web's record stored and
 * converted into the controller's own. A failed call therefore leaves the record members as they
 * were, and resultCode must be checked before they are used.
 */
#include "WebService/KRSettingsRequests.h"

#include <json/json.h>

namespace TX_webservice {

namespace {
// The web's answer: false (result 5002) when it cannot be read.
bool ReadResponse(BaseRequest &request, com::tarnix::webapp::proto::Response &reply) {
    const std::string &body = request.replyBody.str();
    if (!reply.ParseFromString(body)) {
        request.resultCode = 5002;
        return false;
    }
    // A reply without a result field counts as success (0). A nonzero result still returns true,
    // since the body was readable, so callers have to test resultCode as well.
    request.resultCode = reply.has_result() ? reply.result() : 0;
    return true;
}

// Copies only the fields the web really set, so an absent value stays distinguishable from an
// empty text or a 0. An option with no field set still gets an entry.
std::vector<KRKeyValueOption_s> ToKeyValueOptions(const WebUserProfile &web) {
    std::vector<KRKeyValueOption_s> out;
    for (const auto &o : web.keyvaloption_67()) {
        KRKeyValueOption_s option;
        if (o.has_key()) option.key = Pmx::CStringT<char>(o.key());
        if (o.has_val()) option.value = Pmx::CStringT<char>(o.val());
        if (o.has_value_3()) option.number = o.value_3();
        out.push_back(option);
    }
    return out;
}
} // namespace

UserProfile ToUserProfile(const WebUserProfile &web) {
    UserProfile profile;
    profile.keyValueOptions = ToKeyValueOptions(web);
    return profile;
}

ProfileAmendment_s ToProfileAmendment(const WebProfileAmendment &web) {
    ProfileAmendment_s amendment;
    for (const auto &b : web.changedbits()) {
        KRProfileChangedBit_s bit;
        bit.field = b.value_1();
        bit.mask = static_cast<uint64_t>(b.value_2());
        bit.value = b.flag_3();
        amendment.changedBits.push_back(bit);
    }
    // Without a user profile, amendment.profile stays unset. A profile that is present but has no
    // options gives a set profile with an empty list.
    if (web.has_userprofile()) {
        KRProfileAmendmentProfile_s profile;
        profile.keyValueOptions = ToKeyValueOptions(web.userprofile());
        amendment.profile = profile;
    }
    return amendment;
}

int GetKRSettingsRequest::CollectParams(Params &params) const {
    params["key"] = settingsKey;
    return 1;
}

void GetKRSettingsRequest::ParseReply() {
    if (resultCode != 0) return; // transport or HTTP failure: kept as it came
    com::tarnix::webapp::proto::Response reply;
    if (!ReadResponse(*this, reply) || resultCode != 0) return;
    if (!reply.has_profile()) {
        resultCode = 5002;
        return;
    }
    webProfile = reply.profile();
    userProfile = ToUserProfile(webProfile);
    roomShortName = webProfile.roomshortname();
    // Cleared first so that parsing again replaces the entries instead of adding to them. If the
    // profile has no issue configuration, protobuf returns an empty default message and the loop
    // does nothing.
    roomIssueConfiguration.entries.clear();
    for (const auto &item : webProfile.roomissueconfiguration().roomissueitem_1()) {
        RoomIssueConfigurationEntry_s e;
        e.id = item.value_1();
        // The flag records whether the name was present, as item.name() gives an empty text both
        // for an absent and for an empty name.
        e.flag = item.has_name() ? 1 : 0;
        e.text = item.name();
        roomIssueConfiguration.entries.push_back(e);
    }
}

// The whole list travels as one JSON array in the "fields" parameter; no changed fields gives
// "[]".
int ProfileAmendentRequest::CollectParams(Params &params) const {
    Json::Value list(Json::arrayValue);
    for (const ChangedField &f : changedFields) {
        Json::Value item(Json::objectValue);
        item["flag"] = f.flag;
        item["name"] = f.name.str();
        item["number1"] = Json::Int64(f.numbers[0]);
        item["number2"] = Json::Int64(f.numbers[1]);
        list.append(item);
    }
    Json::StreamWriterBuilder writer;
    // An empty indentation makes jsoncpp write the array on one line without added whitespace.
    writer["indentation"] = "";
    params["fields"] = Json::writeString(writer, list);
    return 1;
}

void ProfileAmendentRequest::ParseReply() {
    if (resultCode != 0) return;
    com::tarnix::webapp::proto::Response reply;
    if (!ReadResponse(*this, reply) || resultCode != 0) return;
    if (!reply.has_pamendment()) {
        resultCode = 5002;
        return;
    }
    webAmendment = reply.pamendment();
    amendment = ToProfileAmendment(webAmendment);
}

} // namespace TX_webservice
