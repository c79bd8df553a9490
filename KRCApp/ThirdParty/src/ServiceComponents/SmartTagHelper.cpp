#include "ServiceComponents/SmartTagHelper.h"

#include <algorithm>

#include <set>

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCClosedCaptionHelper.h"
#include "KRService/IKRCMeetingContext.h"
#include "KRService/IKRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCSmartTagHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {
constexpr uint64_t kSmartTagReadSessions = 511;
constexpr uint64_t kSmartTagCommandSessions = 316; // normal, breakout master and rooms, webinar master, debrief

Pmx::CStringT<char> SmartTagText(const std::string &text) { return Pmx::CStringT<char>(text); }
} // namespace

void CSmartTagHelper::Initialize() {
    m_className = "CSmartTagHelper";
    const std::shared_ptr<CSmartTagHelper> self = GetWeakPtr().lock();
    if (auto core = GetKRCSmartTagHelper().lock(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCSmartTagHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCSmartTagHelper()", "AddSink(GetSharedPtr())");
    m_lastSuggestedAttendeeType = SmartTagTypeName;
    KRC::KRCNotificationCenter *centre = Utils::GetRoomNotificationCenter(m_roomID);
    if (!centre) return;
    for (const char *name : {"kvoUnnamedSmartTagUsers", "kvoSmartSpeakerTagUsers"})
        centre->AddObserver(name, GetWeakPtr(), &CSmartTagHelper::OnNotificationReceived);
}

std::vector<ISmartTagHelperSink *>::iterator CSmartTagHelper::FindSink(ISmartTagHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CSmartTagHelper::AddSink(ISmartTagHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CSmartTagHelper::AddSink] The callback has been registered!");
}

void CSmartTagHelper::RemoveSink(ISmartTagHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CSmartTagHelper::RemoveSink] Failed to find the specified callback!");
}

KRCSDKError CSmartTagHelper::RegisterSink(ISmartTagHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::DeregisterSink(ISmartTagHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

std::weak_ptr<KRC::IKRCSmartTagHelper> CSmartTagHelper::GetKRCSmartTagHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCSmartTagHelper>(m_roomID);
}
std::weak_ptr<KRC::IKRCParticipantHelper> CSmartTagHelper::GetKRCParticipantHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCParticipantHelper>(m_roomID);
}
std::weak_ptr<KRC::IKRCClosedCaptionHelper> CSmartTagHelper::GetKRCClosedCaptionHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCClosedCaptionHelper>(m_roomID);
}

std::vector<SmartTagUser> CSmartTagHelper::Converted(const std::vector<KRC::KRCSmartTagUser> &tags) const {
    std::vector<SmartTagUser> out;
    out.reserve(tags.size());
    for (const KRC::KRCSmartTagUser &tag : tags)
        out.push_back(FromKRCSmartTagUser(m_roomID, tag));
    return out;
}

// ---- reads ----

KRCSDKError CSmartTagHelper::GetAllInstanceSpeakerTagList(int userID, std::vector<SmartTagUser> &tags) {
    KRC_TP_OP_LOG(2, "GetAllInstanceSpeakerTagList") << "tracking ";
    const auto participants = GetKRCParticipantHelper().lock();
    if (!participants) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "GetAllInstanceSpeakerTagList", kSmartTagReadSessions, [&](APICheckType kind) {
            return kind == APICheckTypeParameter && userID <= 0 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const auto current = participants->GetCurrentConfParticipantList().lock();
    const auto master = participants->GetMasterConfParticipantList().lock();
    if (!current || !master) return KRCSDKErrorFailed;
    const KRC::KRCParticipant *p = current->ParticipantByUserId(userID);
    if (!p) p = master->ParticipantByUserId(userID);
    if (!p) return KRCSDKErrorInvalidParameter;
    tags = Converted(p->smartSpeakerTagUsers);
    return KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::GetNamedNameTagList(int userID, std::vector<SmartTagUser> &tags) {
    KRC_TP_OP_LOG(2, "GetNamedNameTagList") << "tracking ";
    const auto participants = GetKRCParticipantHelper().lock();
    if (!participants) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "GetNamedNameTagList", kSmartTagReadSessions, [&](APICheckType kind) {
            return kind == APICheckTypeParameter && userID <= 0 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const auto current = participants->GetCurrentConfParticipantList().lock();
    if (!current) return KRCSDKErrorFailed;
    const KRC::KRCParticipant *p = current->ParticipantByUserId(userID);
    if (!p) return KRCSDKErrorInvalidParameter;
    tags = Converted(p->smartNameTagUsers);
    return KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::GetUnnamedNameTagList(std::vector<SmartTagUser> &tags) {
    KRC_TP_OP_LOG(2, "GetUnnamedNameTagList") << "tracking ";
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "GetUnnamedNameTagList", kSmartTagReadSessions,
                                                 [](APICheckType) { return KRCSDKErrorSuccess; });
    if (checked != KRCSDKErrorSuccess) return checked;
    tags = Converted(meeting->GetUnnamedSmartTagUsers());
    return KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::GetParticipantSmartTag(SmartTagType type, int userID, int tagID, SmartTagUser &tag) {
    KRC_TP_OP_LOG(2, "GetParticipantSmartTag") << "tracking ";
    const auto participants = GetKRCParticipantHelper().lock();
    if (!participants) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "GetParticipantSmartTag", kSmartTagReadSessions, [&](APICheckType kind) {
            return kind == APICheckTypeParameter && (type == -1 || userID <= 0) ? KRCSDKErrorInvalidParameter
                                                                                : KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const auto current = participants->GetCurrentConfParticipantList().lock();
    const auto master = participants->GetMasterConfParticipantList().lock();
    if (!current || !master) return KRCSDKErrorFailed;
    const KRC::KRCSmartTagUser *found = nullptr;
    if (type == SmartTagTypeName) {
        found = current->GetSmartNameTagUserByUserId(userID, tagID);
    } else if (type == SmartTagTypeSpeaker) {
        found = current->GetSmartSpeakerTagByUserId(userID, static_cast<unsigned int>(tagID));
        if (!found) found = master->GetSmartSpeakerTagByUserId(userID, static_cast<unsigned int>(tagID));
    } else {
        return KRCSDKErrorInvalidParameter;
    }
    if (found) tag = FromKRCSmartTagUser(m_roomID, *found);
    return KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::GetSpeakerTagAvatarByJid(const std::string &jid, std::string &avatar) {
    KRC_TP_OP_LOG(2, "GetSpeakerTagAvatarByJid") << "tracking ";
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    if (!GetKRCSmartTagHelper().lock()) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "GetSpeakerTagAvatarByJid", kSmartTagReadSessions, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter) return jid.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
            if (kind == APICheckTypeBusinessLogic) return CheckSmartTagAvailable(SmartTagTypeSpeaker);
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    avatar = meeting->GetSmartSpeakerTagAvatarByJid(Utils::ConvertToInternalID(m_roomID, jid)).str();
    return KRCSDKErrorSuccess;
}

// ---- checks ----

KRCSDKError CSmartTagHelper::CheckSmartTagAvailable(SmartTagType type) {
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
    int supported = 0;
    int enabled = 0;
    if (type == SmartTagTypeSpeaker) {
        supported = meeting->IsSmartSpeakerTagSupport();
        enabled = meeting->IsSmartSpeakerTagEnabled();
    } else if (type == SmartTagTypeName) {
        supported = meeting->IsSmartNameTagSupport();
        enabled = meeting->IsSmartNameTagEnabled();
    } else {
        return KRCSDKErrorInvalidParameter;
    }
    if (!supported) return KRCSDKErrorSmartTagNotSupported;
    return enabled ? KRCSDKErrorSuccess : KRCSDKErrorSmartTagNotAvailable;
}

KRCSDKError CSmartTagHelper::CheckSmartTagUnbindable(SmartTagType type, int tagID, const std::string &messageID) {
    const auto captions = GetKRCClosedCaptionHelper().lock();
    if (!captions) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    const int own = meeting->GetMeetingInfo().myUserId;
    SmartTagUser out;
    if (type == SmartTagTypeSpeaker && !messageID.empty()) {
        const KRC::KRCLTTCaptionMessage *m = captions->GetLTTCaptionMessageByMessageID(SmartTagText(messageID));
        return m && m->instanceOnlySpeakerTag && !m->instanceOnlySpeakerTag->name.IsEmpty()
                   ? KRCSDKErrorSuccess
                   : KRCSDKErrorInvalidParameter;
    }
    if (type != SmartTagTypeName && type != SmartTagTypeSpeaker) return KRCSDKErrorInvalidParameter;
    GetParticipantSmartTag(type, own, tagID, out);
    return out.name.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::CheckUnnamedNameTagIDEditable(int tagID) {
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    for (const KRC::KRCSmartTagUser &tag : meeting->GetUnnamedSmartTagUsers())
        if (tag.tagID == tagID) return KRCSDKErrorSuccess;
    return KRCSDKErrorInvalidParameter;
}

// A name tag the room's own participant carries under that id (named or not yet).
KRCSDKError CSmartTagHelper::CheckNamedNameTagIDEditable(int tagID) {
    if (!GetKRCClosedCaptionHelper().lock()) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    SmartTagUser out;
    GetParticipantSmartTag(SmartTagTypeName, meeting->GetMeetingInfo().myUserId, tagID, out);
    return out.tagID == -1 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::CheckSpeakerTagIDEditable(int tagID, const std::string &messageID) {
    const auto captions = GetKRCClosedCaptionHelper().lock();
    if (!captions) return KRCSDKErrorNotInitialized;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return KRCSDKErrorFailed;
    if (messageID.empty()) {
        SmartTagUser out;
        GetParticipantSmartTag(SmartTagTypeSpeaker, meeting->GetMeetingInfo().myUserId, tagID, out);
        return out.tagID <= 0 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess;
    }
    const KRC::KRCLTTCaptionMessage *m = captions->GetLTTCaptionMessageByMessageID(SmartTagText(messageID));
    return m && static_cast<int64_t>(m->speakerID) == tagID ? KRCSDKErrorSuccess : KRCSDKErrorInvalidParameter;
}

KRCSDKError CSmartTagHelper::CheckNameTagIDEditable(int tagID) {
    const KRCSDKError unnamed = CheckUnnamedNameTagIDEditable(tagID);
    const KRCSDKError named = CheckNamedNameTagIDEditable(tagID);
    return unnamed != KRCSDKErrorSuccess && named != KRCSDKErrorSuccess ? KRCSDKErrorInvalidParameter
                                                                        : KRCSDKErrorSuccess;
}

KRCSDKError CSmartTagHelper::CheckCaptionMessage(const std::string &messageID) {
    if (messageID.empty()) return KRCSDKErrorSuccess;
    const auto captions = GetKRCClosedCaptionHelper().lock();
    return captions && captions->GetLTTCaptionMessageByMessageID(SmartTagText(messageID)) ? KRCSDKErrorSuccess
                                                                                          : KRCSDKErrorInvalidParameter;
}

// ---- suggested attendees ----

std::vector<SmartTagUser> CSmartTagHelper::GetCompanionModeUserList() {
    std::vector<SmartTagUser> out;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    const auto participants = GetKRCParticipantHelper().lock();
    if (!meeting || !participants) return out;
    const auto current = participants->GetCurrentConfParticipantList().lock();
    if (!current) return out;
    const auto krw = static_cast<unsigned>(meeting->GetKRWUserID());
    std::vector<std::weak_ptr<KRC::KRCParticipant>> found;
    current->GetAllParticipants(found, [krw](int, std::weak_ptr<KRC::KRCParticipant> weak) {
        const auto p = weak.lock();
        if (!p || !p->isCompanionModeUser || p->isCompanionKRUser) return 0;
        const auto id = static_cast<unsigned>(p->id);
        return (id ^ static_cast<unsigned>(p->parentUserID)) <= 1023u && (id ^ krw) < 1024u ? 1 : 0;
    });
    for (const auto &weak : found) {
        const auto p = weak.lock();
        if (!p) continue;
        SmartTagUser user;
        user.name = p->name.str();
        user.bindNodeId = p->id;
        user.avatarUrl = p->avatarUrl.str();
        out.push_back(std::move(user));
    }
    return out;
}

// A name-tag suggestion offers the people the room knows by voice, a speaker-tag suggestion those it knows by face.
std::vector<SmartTagUser> CSmartTagHelper::GetEditedSmartTagList(SmartTagType type) {
    std::vector<SmartTagUser> out;
    if (type != SmartTagTypeName && type != SmartTagTypeSpeaker) return out;
    const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (!meeting) return out;
    const int own = meeting->GetMeetingInfo().myUserId;
    if (type == SmartTagTypeName)
        GetAllInstanceSpeakerTagList(own, out);
    else
        GetNamedNameTagList(own, out);
    return out;
}

void CSmartTagHelper::RemoveDuplicateSuggestedAttendee(std::vector<SmartTagUser> &list) {
    std::set<int> nodes;
    std::set<std::string> emails;
    std::set<std::string> jids;
    for (size_t i = 0; i < list.size();) {
        bool dup = false;
        const SmartTagUser &u = list[i];
        if (u.bindNodeId != 0) dup = !nodes.insert(u.bindNodeId).second;
        if (!u.bindEmail.empty() && !emails.insert(u.bindEmail).second) dup = true;
        if (!u.bindJid.empty() && !jids.insert(u.bindJid).second) dup = true;
        if (dup)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// ---- commands ----

template <typename Check, typename Call>
KRCSDKError CSmartTagHelper::RunCommand(const char *api, bool needsCaptions, bool needsContext, Check &&check,
                                        Call &&call) {
    if (logging::IsLevelOn(2)) KRC_TP_OP_LOG(2, api) << "tracking ";
    const std::shared_ptr<KRC::IKRCSmartTagHelper> core = GetKRCSmartTagHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    std::shared_ptr<KRC::IKRCClosedCaptionHelper> captions;
    if (needsCaptions && !(captions = GetKRCClosedCaptionHelper().lock())) return KRCSDKErrorNotInitialized;
    const std::shared_ptr<KRC::IKRCMeetingContext> meeting = Utils::GetMeetingContext(m_roomID).lock();
    if (needsContext && !meeting) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, kSmartTagCommandSessions, check);
    if (checked != KRCSDKErrorSuccess) return checked;
    return call(*core) == 1 ? KRCSDKErrorSuccess : KRCSDKErrorFailed;
}

namespace {
// Parameter checks run in order and stop at the first failure; so do business-logic checks.
template <typename Params, typename Logic> auto SmartTagChecks(Params &&params, Logic &&logic) {
    return [params, logic](APICheckType kind) {
        if (kind == APICheckTypeParameter) return params();
        if (kind == APICheckTypeBusinessLogic) return logic();
        return KRCSDKErrorSuccess;
    };
}
// Each check runs only while those before it passed: a later one may look the room's tags up, which is logged and
// tracked, and must not run for a command that has already failed.
template <typename... Checks> KRCSDKError FirstFailure(Checks &&...checks) {
    KRCSDKError result = KRCSDKErrorSuccess;
    (void)((result = checks(), result == KRCSDKErrorSuccess) && ...);
    return result;
}
} // namespace

KRCSDKError CSmartTagHelper::EnableSmartTag(SmartTagType type, bool enable) {
    return RunCommand(
        "EnableSmartTag", false, true,
        SmartTagChecks([] { return KRCSDKErrorSuccess; },
                       [this, type, enable] {
                           const auto meeting = Utils::GetMeetingContext(m_roomID).lock();
                           if (!meeting) return KRCSDKErrorFailed;
                           if (!Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
                           int current = 0;
                           if (type == SmartTagTypeSpeaker) {
                               if (!meeting->IsSmartSpeakerTagSupport()) return KRCSDKErrorSmartTagNotSupported;
                               current = meeting->IsSmartSpeakerTagEnabled();
                           } else if (type == SmartTagTypeName) {
                               if (!meeting->IsSmartNameTagSupport()) return KRCSDKErrorSmartTagNotSupported;
                               current = meeting->IsSmartNameTagEnabled();
                           } else {
                               return KRCSDKErrorInvalidParameter;
                           }
                           return (current != 0) == enable ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
                       }),
        [&](KRC::IKRCSmartTagHelper &core) {
            return core.EnableSmartTag(ToKRCSmartTagControlTagType(type), enable ? 1 : 0);
        });
}

KRCSDKError CSmartTagHelper::RequestSmartTagSuggestedAttendee(SmartTagType type) {
    return RunCommand(
        "RequestSmartTagSuggestedAttendee", false, true,
        SmartTagChecks([] { return KRCSDKErrorSuccess; }, [this, type] { return CheckSmartTagAvailable(type); }),
        [&](KRC::IKRCSmartTagHelper &core) {
            m_lastSuggestedAttendeeType = type;
            return core.RequestSuggestedContacts(ToKRCSmartTagControlTagType(type));
        });
}

KRCSDKError CSmartTagHelper::RequestSmartNameTagAvatarData(int tagID) {
    return RunCommand("RequestSmartNameTagAvatarData", false, true,
                      SmartTagChecks([tagID] { return tagID == -1 ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess; },
                                     [this] { return CheckSmartTagAvailable(SmartTagTypeName); }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.RequestSmartTagAvatar(KRC::KRCSmartTagControlTagTypeFace, tagID);
                      });
}

KRCSDKError CSmartTagHelper::RenameEditedSpeakerTag(const SmartTagUser &tag, const std::string &name,
                                                    const std::string &messageID) {
    const int tagID = tag.tagID;
    return RunCommand("RenameEditedSpeakerTag", true, true,
                      SmartTagChecks(
                          [this, tagID, name, messageID] {
                              if (tagID <= 0 || name.empty()) return KRCSDKErrorInvalidParameter;
                              return CheckCaptionMessage(messageID);
                          },
                          [this, tagID, messageID] {
                              return FirstFailure([&] { return CheckSmartTagAvailable(SmartTagTypeSpeaker); },
                                                  [&] { return CheckSpeakerTagIDEditable(tagID, messageID); });
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.RenameSmartSpeakerTagByCurrentTag(ToKRCSmartTagUser(m_roomID, tag),
                                                                        SmartTagText(name), SmartTagText(messageID));
                      });
}

KRCSDKError CSmartTagHelper::RenameGenericSpeakerTag(int tagID, const std::string &name, const std::string &messageID) {
    return RunCommand("RenameGenericSpeakerTag", true, true,
                      SmartTagChecks(
                          [this, tagID, name, messageID] {
                              if (tagID <= 0 || name.empty()) return KRCSDKErrorInvalidParameter;
                              return CheckCaptionMessage(messageID);
                          },
                          [this, tagID, messageID] {
                              return FirstFailure([&] { return CheckSmartTagAvailable(SmartTagTypeSpeaker); },
                                                  [&] { return CheckSpeakerTagIDEditable(tagID, messageID); });
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.RenameSmartSpeakerTagByTagID(tagID, SmartTagText(name), SmartTagText(messageID));
                      });
}

KRCSDKError CSmartTagHelper::RenameNameTag(int tagID, const std::string &name) {
    return RunCommand(
        "RenameNameTag", false, true,
        SmartTagChecks(
            [tagID, name] { return tagID == -1 || name.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess; },
            [this, tagID] {
                const KRCSDKError available = CheckSmartTagAvailable(SmartTagTypeName);
                return available != KRCSDKErrorSuccess ? available : CheckNameTagIDEditable(tagID);
            }),
        [&](KRC::IKRCSmartTagHelper &core) { return core.RenameSmartNameTag(tagID, SmartTagText(name)); });
}

KRCSDKError CSmartTagHelper::BindEditedSpeakerTagToEmail(const SmartTagUser &tag, const std::string &email,
                                                         const std::string &name, const std::string &jid,
                                                         const std::string &messageID) {
    const int tagID = tag.tagID;
    return RunCommand("BindEditedSpeakerTagToEmail", true, true,
                      SmartTagChecks(
                          [this, tagID, email, name, jid, messageID] {
                              if (tagID <= 0 || name.empty() || (email.empty() && jid.empty()))
                                  return KRCSDKErrorInvalidParameter;
                              return CheckCaptionMessage(messageID);
                          },
                          [this, tagID, messageID] {
                              return FirstFailure([&] { return CheckSmartTagAvailable(SmartTagTypeSpeaker); },
                                                  [&] { return CheckSpeakerTagIDEditable(tagID, messageID); });
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.BindSmartSpeakerTagToEmailByCurrentTag(
                              ToKRCSmartTagUser(m_roomID, tag), SmartTagText(email), SmartTagText(name),
                              Utils::ConvertToInternalID(m_roomID, jid), SmartTagText(messageID));
                      });
}

KRCSDKError CSmartTagHelper::BindGenericSpeakerTagToEmail(int tagID, const std::string &email, const std::string &name,
                                                          const std::string &jid, const std::string &messageID) {
    return RunCommand("BindGenericSpeakerTagToEmail", true, false,
                      SmartTagChecks(
                          [this, tagID, email, name, jid, messageID] {
                              if (tagID <= 0 || name.empty() || (email.empty() && jid.empty()))
                                  return KRCSDKErrorInvalidParameter;
                              return CheckCaptionMessage(messageID);
                          },
                          [this, tagID, messageID] {
                              return FirstFailure([&] { return CheckSmartTagAvailable(SmartTagTypeSpeaker); },
                                                  [&] { return CheckSpeakerTagIDEditable(tagID, messageID); });
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.BindSmartSpeakerTagToEmailByTagID(tagID, SmartTagText(email), SmartTagText(name),
                                                                        Utils::ConvertToInternalID(m_roomID, jid),
                                                                        SmartTagText(messageID));
                      });
}

KRCSDKError CSmartTagHelper::BindNameTagToEmail(int tagID, const std::string &email, const std::string &name,
                                                const std::string &jid) {
    return RunCommand("BindNameTagToEmail", false, false,
                      SmartTagChecks(
                          [tagID, email, name, jid] {
                              return tagID == -1 || name.empty() || (email.empty() && jid.empty())
                                         ? KRCSDKErrorInvalidParameter
                                         : KRCSDKErrorSuccess;
                          },
                          [this, tagID] {
                              const KRCSDKError available = CheckSmartTagAvailable(SmartTagTypeName);
                              return available != KRCSDKErrorSuccess ? available : CheckNameTagIDEditable(tagID);
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.BindSmartNameTagToEmail(tagID, SmartTagText(email), SmartTagText(name),
                                                              Utils::ConvertToInternalID(m_roomID, jid));
                      });
}

KRCSDKError CSmartTagHelper::BindEditedSpeakerTagToUserID(const SmartTagUser &tag, int userID, const std::string &name,
                                                          const std::string &messageID) {
    const int tagID = tag.tagID;
    return RunCommand("BindEditedSpeakerTagToUserID", true, false,
                      SmartTagChecks(
                          [this, tagID, userID, name, messageID] {
                              if (tagID <= 0 || userID <= 0 || name.empty()) return KRCSDKErrorInvalidParameter;
                              return CheckCaptionMessage(messageID);
                          },
                          [this, tagID, messageID] {
                              return FirstFailure([&] { return CheckSmartTagAvailable(SmartTagTypeSpeaker); },
                                                  [&] { return CheckSpeakerTagIDEditable(tagID, messageID); });
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.BindSmartSpeakerTagToUserIDByCurrentTag(
                              ToKRCSmartTagUser(m_roomID, tag), userID, SmartTagText(name), SmartTagText(messageID));
                      });
}

KRCSDKError CSmartTagHelper::BindGenericSpeakerTagToUserID(int tagID, int userID, const std::string &name,
                                                           const std::string &messageID) {
    return RunCommand("BindGenericSpeakerTagToUserID", true, false,
                      SmartTagChecks(
                          [this, tagID, userID, name, messageID] {
                              if (tagID <= 0 || userID <= 0 || name.empty()) return KRCSDKErrorInvalidParameter;
                              return CheckCaptionMessage(messageID);
                          },
                          [this, tagID, messageID] {
                              return FirstFailure([&] { return CheckSmartTagAvailable(SmartTagTypeSpeaker); },
                                                  [&] { return CheckSpeakerTagIDEditable(tagID, messageID); });
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.BindSmartSpeakerTagToUserIDByTagID(tagID, userID, SmartTagText(name),
                                                                         SmartTagText(messageID));
                      });
}

KRCSDKError CSmartTagHelper::BindNameTagToUserID(int tagID, int userID, const std::string &name) {
    return RunCommand(
        "BindNameTagToUserID", false, false,
        SmartTagChecks(
            [userID, name] { return userID <= 0 || name.empty() ? KRCSDKErrorInvalidParameter : KRCSDKErrorSuccess; },
            [this, tagID] {
                const KRCSDKError available = CheckSmartTagAvailable(SmartTagTypeName);
                return available != KRCSDKErrorSuccess ? available : CheckNameTagIDEditable(tagID);
            }),
        [&](KRC::IKRCSmartTagHelper &core) {
            return core.BindSmartNameTagToUserID(tagID, userID, SmartTagText(name));
        });
}

KRCSDKError CSmartTagHelper::UnbindEditedSpeakerTag(const SmartTagUser &tag, const std::string &messageID) {
    const int tagID = tag.tagID;
    return RunCommand("UnbindEditedSpeakerTag", true, false,
                      SmartTagChecks(
                          [this, tagID, messageID] {
                              return tagID <= 0 ? KRCSDKErrorInvalidParameter : CheckCaptionMessage(messageID);
                          },
                          [this, tagID, messageID] {
                              return FirstFailure(
                                  [&] { return CheckSmartTagAvailable(SmartTagTypeSpeaker); },
                                  [&] { return CheckSmartTagUnbindable(SmartTagTypeSpeaker, tagID, messageID); });
                          }),
                      [&](KRC::IKRCSmartTagHelper &core) {
                          return core.UnbindSmartSpeakerTagByCurrentTag(ToKRCSmartTagUser(m_roomID, tag),
                                                                        SmartTagText(messageID));
                      });
}

KRCSDKError CSmartTagHelper::UnbindNameTag(int tagID) {
    return RunCommand("UnbindNameTag", false, false,
                      SmartTagChecks([] { return KRCSDKErrorSuccess; },
                                     [this, tagID] {
                                         return FirstFailure(
                                             [&] { return CheckSmartTagAvailable(SmartTagTypeName); },
                                             [&] { return CheckSmartTagUnbindable(SmartTagTypeName, tagID, ""); });
                                     }),
                      [&](KRC::IKRCSmartTagHelper &core) { return core.UnbindSmartNameTag(tagID); });
}

// ---- events ----

void CSmartTagHelper::OnEnabledSmartTag(KRC::KRCSmartTagControlTagType tagType, int isEnabled, int isSupport) {
    KRC_TP_OP_LOG(2, "OnEnabledSmartTag") << "tracking ";
    const auto type = SmartTagType(FromKRCSmartTagControlTagType(tagType));
    CallEachSink(m_sinks, [&](ISmartTagHelperSink &s) { s.OnEnabledSmartTag(type, isEnabled != 0, isSupport != 0); });
}

void CSmartTagHelper::OnUpdateSmartTagAttendee(const std::vector<KRC::KRCMeetingInvitationAttendee> &attendees) {
    KRC_TP_OP_LOG(2, "OnUpdateSmartTagAttendee") << "tracking ";
    std::vector<SmartTagUser> list;
    for (const KRC::KRCMeetingInvitationAttendee &a : attendees)
        list.push_back(FromKRCMeetingInvitationAttendee(m_roomID, a));
    for (SmartTagUser &u : GetCompanionModeUserList())
        list.push_back(std::move(u));
    const auto type = static_cast<SmartTagType>(m_lastSuggestedAttendeeType);
    for (SmartTagUser &u : GetEditedSmartTagList(type))
        list.push_back(std::move(u));
    RemoveDuplicateSuggestedAttendee(list);
    CallEachSink(m_sinks, [&](ISmartTagHelperSink &s) { s.OnUpdateSmartTagAttendee(type, list); });
}

void CSmartTagHelper::OnUpdateSmartTagUnnamedTagList(KRC::KRCSmartTagControlTagType,
                                                     const std::vector<KRC::KRCSmartTagUser> &) {
    KRC_TP_OP_LOG(2, "OnUpdateSmartTagUnnamedTagList") << "tracking ";
}

void CSmartTagHelper::OnUpdateSmartTagSpeakerTagList(const std::vector<KRC::KRCSmartTagUser> &) {
    KRC_TP_OP_LOG(2, "OnUpdateSmartTagSpeakerTagList") << "tracking ";
}

void CSmartTagHelper::OnUpdateSmartNameTagAvatar(int tagId, const Pmx::CStringT<char> &avatarData) {
    KRC_TP_OP_LOG(2, "OnUpdateSmartNameTagAvatar") << "tracking ";
    const std::string data = avatarData.str();
    CallEachSink(m_sinks, [&](ISmartTagHelperSink &s) { s.OnUpdateSmartNameTagAvatar(tagId, data); });
}

void CSmartTagHelper::OnUpdateSmartSpeakerTagAvatar(const Pmx::CStringT<char> &jid,
                                                    const Pmx::CStringT<char> &avatarUrl) {
    KRC_TP_OP_LOG(2, "OnUpdateSmartSpeakerTagAvatar") << "tracking ";
    const std::string external = Utils::ConvertToExternalIDInMeeting(m_roomID, jid);
    const std::string url = avatarUrl.str();
    CallEachSink(m_sinks, [&](ISmartTagHelperSink &s) { s.OnUpdateSmartSpeakerTagAvatar(external, url); });
}

void CSmartTagHelper::OnUpdateSmartNameTagUnsupportedReason(KRC::KRCUnsupportedReason reason) {
    KRC_TP_OP_LOG(2, "OnUpdateSmartNameTagUnsupportedReason") << "tracking ";
    if (reason == KRC::KRCUnsupportedReasonNone) return;
    const int value = FromKRCUnsupportedReason(reason);
    CallEachSink(m_sinks, [&](ISmartTagHelperSink &s) { s.OnUpdateSmartNameTagUnsupportedReason(value); });
}

void CSmartTagHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    const bool unnamed = name == "kvoUnnamedSmartTagUsers";
    if (!unnamed && name != "kvoSmartSpeakerTagUsers") return;
    const auto *kvo = KRC::AsKVO<std::vector<KRC::KRCSmartTagUser>>(notification);
    if (!kvo) return;
    const std::vector<SmartTagUser> tags = Converted(kvo->GetNewValue());
    CallEachSink(m_sinks, [&](ISmartTagHelperSink &s) {
        if (unnamed)
            s.OnUpdateSmartTagUnnamedTagList(tags);
        else
            s.OnUpdateSmartTagSpeakerTagList(tags);
    });
}

} // namespace KRCSDK
