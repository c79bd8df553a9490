#include "Request/KRCRequestSmartTag.h"

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
constexpr const char *kSmartTagMask = "*****";

std::string SmartTagTypeText(KRCSmartTagControlTagType type) {
    if (type >= -1 && type <= 1) return StringFromSmartTagControlTagType(type).c_str();
    return "unknownSmartTagControlTagType( " + std::to_string(static_cast<int>(type)) + " )";
}

std::string SmartTagWireText(const Pmx::CStringT<char> &text) { return std::string(text.c_str(), text.GetLength()); }

KRCSmartTagRequest SmartTagRequestOf(KRCSmartTagControlTagType tagType, KRCSmartTagControlControlType controlType) {
    KRCSmartTagRequest request;
    request.tagType = tagType;
    request.controlType = controlType;
    return request;
}
} // namespace

bool KRCRequestSmartTag::SmartTagControl(const KRCSmartTagRequest &request) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *meeting = MakeMeetingRequestFromMessage(message);
    if (!meeting) return false;
    meeting->set_type(pb::MeetingRequestProto::MT_SMART_TAG);
    pb::SmartTagControlREQ *req = meeting->mutable_smart_tag_control();
    if (request.tagType == 0 || request.tagType == 1)
        req->set_tag_type(static_cast<pb::SmartTagControlREQ::TagType>(request.tagType));
    if (request.controlType >= 0 && request.controlType <= 6)
        req->set_control_type(static_cast<pb::SmartTagControlREQ::ControlType>(request.controlType));
    if (request.enable) req->set_enable(request.enable.Get() != 0);
    if (request.tagID) req->set_tag_id(request.tagID.Get());
    if (request.displayName) req->set_display_name(SmartTagWireText(request.displayName.Get()));
    if (request.bindEmail) req->set_bind_email(SmartTagWireText(request.bindEmail.Get()));
    if (request.userID) req->set_bind_user_id(request.userID.Get());
    if (request.lttMessageID) req->set_ltt_message_id(SmartTagWireText(request.lttMessageID.Get()));
    if (request.bindJid) req->set_bind_jid(SmartTagWireText(request.bindJid.Get()));
    if (request.currentTag) {
        const KRCSmartTagUser &tag = request.currentTag.Get();
        pb::SmartTagUser *wire = req->mutable_current_tag();
        wire->set_name(SmartTagWireText(tag.name));
        wire->set_bind_node_id(tag.bindNodeId);
        wire->set_bind_email(SmartTagWireText(tag.bindEmail));
        wire->set_bind_jid(SmartTagWireText(tag.bindJid));
    }
    return EncodeAndPassMessage(message) != 0;
}

bool KRCRequestSmartTag::EnableSmartTag(KRCSmartTagControlTagType tagType, int enable) {
    KRC_LOG(2) << "making request - enable smart tag, tagType = " << SmartTagTypeText(tagType)
               << ", enable = " << (enable ? "true" : "false") << " ";
    KRCSmartTagRequest request = SmartTagRequestOf(tagType, KRCSmartTagControlControlTypeToggle);
    request.enable = enable;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::RequestSuggestedContacts(KRCSmartTagControlTagType tagType) {
    KRC_LOG(2) << "making request - request suggested contacts, tagType =  " << SmartTagTypeText(tagType) << " ";
    return SmartTagControl(SmartTagRequestOf(tagType, KRCSmartTagControlControlTypeRequestSuggestedContacts));
}

bool KRCRequestSmartTag::RequestUserAvatar(KRCSmartTagControlTagType tagType, const int &tagID) {
    KRC_LOG(2) << "making request - request user avatar, tagType =  " << SmartTagTypeText(tagType) << " ";
    KRCSmartTagRequest request = SmartTagRequestOf(tagType, KRCSmartTagControlControlType(6));
    request.tagID = tagID;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::RenameSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag,
                                                           const Pmx::CStringT<char> &name,
                                                           const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - rename smart speaker tag, currentTag = " << currentTag
               << ", name = " << kSmartTagMask << " ";
    KRCSmartTagRequest request = SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeRename);
    request.currentTag = currentTag;
    request.displayName = name;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::RenameSmartSpeakerTagByTagID(const int &tagID, const Pmx::CStringT<char> &name,
                                                      const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - rename smart speaker tag, tagID = " << tagID << ", name = " << kSmartTagMask << " ";
    KRCSmartTagRequest request = SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeRename);
    request.tagID = tagID;
    request.displayName = name;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::RenameSmartNameTag(const int &tagID, const Pmx::CStringT<char> &name) {
    KRC_LOG(2) << "making request - rename smart name tag, tagID = " << tagID << ", name = " << kSmartTagMask << " ";
    KRCSmartTagRequest request = SmartTagRequestOf(KRCSmartTagControlTagTypeFace, KRCSmartTagControlControlTypeRename);
    request.tagID = tagID;
    request.displayName = name;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::BindSmartSpeakerTagToEmailByCurrentTag(const KRCSmartTagUser &currentTag,
                                                                const Pmx::CStringT<char> &email,
                                                                const Pmx::CStringT<char> &name,
                                                                const Pmx::CStringT<char> &lttMessageID,
                                                                const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - bind smart speaker tag, currentTag = " << currentTag
               << ", email = " << kSmartTagMask << ", name = " << kSmartTagMask << ", jid = " << kSmartTagMask << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeBindUser);
    request.currentTag = currentTag;
    request.bindEmail = email;
    request.displayName = name;
    request.lttMessageID = lttMessageID;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::BindSmartSpeakerTagToEmailByTagID(const int &tagID, const Pmx::CStringT<char> &email,
                                                           const Pmx::CStringT<char> &name,
                                                           const Pmx::CStringT<char> &lttMessageID,
                                                           const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - bind smart speaker tag, tagID = " << tagID << ", email = " << kSmartTagMask
               << ", name = " << kSmartTagMask << ", jid = " << kSmartTagMask << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeBindUser);
    request.tagID = tagID;
    request.bindEmail = email;
    request.displayName = name;
    request.lttMessageID = lttMessageID;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::BindSmartNameTagToEmail(const int &tagID, const Pmx::CStringT<char> &email,
                                                 const Pmx::CStringT<char> &name,
                                                 const Pmx::CStringT<char> &lttMessageID) {
    KRC_LOG(2) << "making request - bind smart name tag, tagID = " << tagID << ", email = " << kSmartTagMask
               << ", name = " << kSmartTagMask << ", jid = " << kSmartTagMask << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeFace, KRCSmartTagControlControlTypeBindUser);
    request.tagID = tagID;
    request.bindEmail = email;
    request.displayName = name;
    request.lttMessageID = lttMessageID;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::BindSmartSpeakerTagToUserIDByCurrentTag(const KRCSmartTagUser &currentTag, const int &userID,
                                                                 const Pmx::CStringT<char> &name,
                                                                 const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - bind smart speaker tag, currentTag = " << currentTag << ", userID = " << userID
               << ", name = " << kSmartTagMask << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeBindUser);
    request.currentTag = currentTag;
    request.userID = userID;
    request.displayName = name;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::BindSmartSpeakerTagToUserIDByTagID(const int &tagID, const int &userID,
                                                            const Pmx::CStringT<char> &name,
                                                            const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - bind smart speaker tag, tagID = " << tagID << ", userID = " << userID
               << ", name = " << kSmartTagMask << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeBindUser);
    request.tagID = tagID;
    request.userID = userID;
    request.displayName = name;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::BindSmartNameTagToUserID(const int &tagID, const int &userID,
                                                  const Pmx::CStringT<char> &name) {
    KRC_LOG(2) << "making request - bind smart name tag, tagID = " << tagID << ", userID = " << userID
               << ", name = " << kSmartTagMask << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeFace, KRCSmartTagControlControlTypeBindUser);
    request.tagID = tagID;
    request.userID = userID;
    request.displayName = name;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::UnbindSmartSpeakerTagByCurrentTag(const KRCSmartTagUser &currentTag,
                                                           const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - unbind smart speaker tag, currentTag = " << currentTag << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeRemoveTag);
    request.currentTag = currentTag;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::UnbindSmartTagByTagID(const int &tagID, const Pmx::CStringT<char> &bindJid) {
    KRC_LOG(2) << "making request - unbind smart speaker tag, tagID = " << tagID << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeVoice, KRCSmartTagControlControlTypeRemoveTag);
    request.tagID = tagID;
    request.bindJid = bindJid;
    return SmartTagControl(request);
}

bool KRCRequestSmartTag::UnbindSmartNameTag(const int &tagID) {
    KRC_LOG(2) << "making request - unbind smart name tag, tagID = " << tagID << " ";
    KRCSmartTagRequest request =
        SmartTagRequestOf(KRCSmartTagControlTagTypeFace, KRCSmartTagControlControlTypeRemoveTag);
    request.tagID = tagID;
    return SmartTagControl(request);
}

} // namespace KRC
