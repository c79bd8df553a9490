#pragma once
// What the core meeting chat service tells the public layer, after its store holds the change. Records are valid
// only during the call.

#include <vector>

#include "Util/KRCChatRecords.h"
#include "Util/KRCMeetingStateRecords.h"

namespace KRC {

class IKRCMeetingChatServiceSink {
public:
    virtual ~IKRCMeetingChatServiceSink() = default;
    virtual void OnUpdatePMCInfo(int /*isPMCForBackendEnabled*/, int /*isTeamChatEnabled*/) {}
    virtual void OnUpdatePMCTip(KRCPMCUserType /*pmcUserType*/, int /*pmcTipNeedShow*/) {}
    virtual void OnIsReadyForLoadMessageChanged() {}
    virtual void OnThreadReceived(const KRCNewMeetingChatMessage & /*thread*/) {}
    virtual void OnCommentReceived(const KRCNewMeetingChatMessage & /*comment*/,
                                   const KRCNewMeetingChatMessage & /*thread*/) {}
    virtual void OnThreadSent(const KRCNewMeetingChatMessage & /*thread*/) {}
    virtual void OnCommentSent(const KRCNewMeetingChatMessage & /*comment*/,
                               const KRCNewMeetingChatMessage & /*thread*/) {}
    virtual void OnThreadDeleted(const KRCNewMeetingChatMessage & /*thread*/) {}
    virtual void OnCommentDeleted(const KRCNewMeetingChatMessage & /*comment*/,
                                  const KRCNewMeetingChatMessage & /*thread*/) {}
    virtual void OnMessagesUpdated(const std::vector<KRCNewMeetingChatMessage> & /*messages*/) {}
    virtual void OnEmojiUpdated(const std::vector<KRCNewMeetingChatMessage> & /*messages*/) {}
    virtual void OnMessageLoaded(const KRCChatMessageSyncFilter & /*filter*/, int /*result*/,
                                 const std::vector<KRCNewMeetingChatMessage> & /*messages*/, int /*hasMoreHistory*/,
                                 int /*hasMoreRecent*/) {}
    virtual void OnEmojiDetail(const Pmx::CStringT<char> & /*messageID*/, const Pmx::CStringT<char> & /*emojiCode*/,
                               int /*isFirstPage*/, int /*isLastPage*/,
                               const std::vector<KRCChatEmojiComment> & /*emojiSenders*/) {}
    virtual void OnSendMessageFailed(const Pmx::CStringT<char> & /*requestID*/) {}
    virtual void OnChatDisplaySettingsNotification(const KRCMTChatDisplaySettingsNot & /*note*/) {}
    virtual void OnMeetingChatPrivilegeNotification(const KRCMeetingChatPrivilege & /*privilege*/) {}
    virtual void OnChatMessageResponse(const KRCChatMessageRes & /*res*/) {}
    virtual void OnMeetingChatMessagesNotification(const KRCMTMeetingChatMessageNot & /*note*/) {}
};

} // namespace KRC
