#pragma once
// The room's public helper for the smart tags of the room's meeting, created by the meeting service's registry with the
// room id and initialised once. It keeps no tag of its own: every read goes to the room's core state at the time of
// the call; every command goes through its checks to the core smart-tag helper. It hears the core helper's reports
// and the meeting context's tag lists and passes them to the application's sinks.

#include "Internal/CoreCommand.h"

#include <memory>
#include <string>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCSmartTagHelperSink.h"
#include "ServiceComponents/ISmartTagHelper.h"

namespace KRC {
class IKRCSmartTagHelper;
class IKRCParticipantHelper;
class IKRCClosedCaptionHelper;
class IKRCMeetingContext;
class KRCNotification;
} // namespace KRC

namespace KRCSDK {

class CSmartTagHelper : public ISmartTagHelper,
                        public KRC::IKRCSmartTagHelperSink,
                        public KRCSDKHelperBase<CSmartTagHelper> {
public:
    CSmartTagHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CSmartTagHelper() override = default;

    void Initialize() override;

    KRCSDKError RegisterSink(ISmartTagHelperSink *sink) override;
    KRCSDKError DeregisterSink(ISmartTagHelperSink *sink) override;

    KRCSDKError GetAllInstanceSpeakerTagList(int userID, std::vector<SmartTagUser> &tags) override;
    KRCSDKError GetNamedNameTagList(int userID, std::vector<SmartTagUser> &tags) override;
    KRCSDKError GetUnnamedNameTagList(std::vector<SmartTagUser> &tags) override;
    KRCSDKError GetParticipantSmartTag(SmartTagType type, int userID, int tagID, SmartTagUser &tag) override;
    KRCSDKError GetSpeakerTagAvatarByJid(const std::string &jid, std::string &avatar) override;

    KRCSDKError EnableSmartTag(SmartTagType type, bool enable) override;
    KRCSDKError RequestSmartTagSuggestedAttendee(SmartTagType type) override;
    KRCSDKError RequestSmartNameTagAvatarData(int tagID) override;
    KRCSDKError RenameEditedSpeakerTag(const SmartTagUser &tag, const std::string &name,
                                       const std::string &messageID) override;
    KRCSDKError RenameGenericSpeakerTag(int tagID, const std::string &name, const std::string &messageID) override;
    KRCSDKError RenameNameTag(int tagID, const std::string &name) override;
    KRCSDKError BindEditedSpeakerTagToEmail(const SmartTagUser &tag, const std::string &email, const std::string &name,
                                            const std::string &jid, const std::string &messageID) override;
    KRCSDKError BindGenericSpeakerTagToEmail(int tagID, const std::string &email, const std::string &name,
                                             const std::string &jid, const std::string &messageID) override;
    KRCSDKError BindNameTagToEmail(int tagID, const std::string &email, const std::string &name,
                                   const std::string &jid) override;
    KRCSDKError BindEditedSpeakerTagToUserID(const SmartTagUser &tag, int userID, const std::string &name,
                                             const std::string &messageID) override;
    KRCSDKError BindGenericSpeakerTagToUserID(int tagID, int userID, const std::string &name,
                                              const std::string &messageID) override;
    KRCSDKError BindNameTagToUserID(int tagID, int userID, const std::string &name) override;
    KRCSDKError UnbindEditedSpeakerTag(const SmartTagUser &tag, const std::string &messageID) override;
    KRCSDKError UnbindNameTag(int tagID) override;

    // The checks the commands share.
    KRCSDKError CheckSmartTagAvailable(SmartTagType type);
    KRCSDKError CheckSmartTagUnbindable(SmartTagType type, int tagID, const std::string &messageID);
    KRCSDKError CheckUnnamedNameTagIDEditable(int tagID);
    KRCSDKError CheckNamedNameTagIDEditable(int tagID);
    KRCSDKError CheckSpeakerTagIDEditable(int tagID, const std::string &messageID);
    KRCSDKError CheckNameTagIDEditable(int tagID);

    // What the suggested-attendee event is made of.
    std::vector<SmartTagUser> GetCompanionModeUserList();
    std::vector<SmartTagUser> GetEditedSmartTagList(SmartTagType type);
    static void RemoveDuplicateSuggestedAttendee(std::vector<SmartTagUser> &list);

    // The core smart-tag helper's reports.
    void OnEnabledSmartTag(KRC::KRCSmartTagControlTagType tagType, int isEnabled, int isSupport) override;
    void OnUpdateSmartTagAttendee(const std::vector<KRC::KRCMeetingInvitationAttendee> &attendees) override;
    void OnUpdateSmartTagUnnamedTagList(KRC::KRCSmartTagControlTagType tagType,
                                        const std::vector<KRC::KRCSmartTagUser> &tags) override;
    void OnUpdateSmartNameTagAvatar(int tagId, const Pmx::CStringT<char> &avatarData) override;
    void OnUpdateSmartTagSpeakerTagList(const std::vector<KRC::KRCSmartTagUser> &tags) override;
    void OnUpdateSmartSpeakerTagAvatar(const Pmx::CStringT<char> &jid, const Pmx::CStringT<char> &avatarUrl) override;
    void OnUpdateSmartNameTagUnsupportedReason(KRC::KRCUnsupportedReason reason) override;

    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The room's core helpers, looked up afresh on each call and locked only for it; empty while the room has none.
    std::weak_ptr<KRC::IKRCSmartTagHelper> GetKRCSmartTagHelper() const;
    std::weak_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
    std::weak_ptr<KRC::IKRCClosedCaptionHelper> GetKRCClosedCaptionHelper() const;
    std::vector<SmartTagUser> Converted(const std::vector<KRC::KRCSmartTagUser> &tags) const;
    // The caption rule: 0 for no message id or one the caption helper holds, else 6.
    KRCSDKError CheckCaptionMessage(const std::string &messageID);
    // Lookups, checks (scenario mask 316), then the core call; 1 when the core did not send.
    template <typename Check, typename Call>
    KRCSDKError RunCommand(const char *api, bool needsCaptions, bool needsContext, Check &&check, Call &&call);

    // Behind RegisterSink and DeregisterSink.
    void AddSink(ISmartTagHelperSink *sink);
    void RemoveSink(ISmartTagHelperSink *sink);
    std::vector<ISmartTagHelperSink *>::iterator FindSink(ISmartTagHelperSink *sink);

    std::vector<ISmartTagHelperSink *> m_sinks; // not owned
    int m_lastSuggestedAttendeeType = SmartTagTypeName; // a SmartTagType value
};

} // namespace KRCSDK
