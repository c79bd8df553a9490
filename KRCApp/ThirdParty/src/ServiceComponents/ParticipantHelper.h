#pragma once
// The room's public helper for the participants of the room's meeting, created by the meeting service's registry with
// the room id and initialised once. It keeps the application's sinks; its clean-ups have nothing of its own to drop.

#include <vector>

#include "KRCSDKHelperBase.h"
#include "ServiceComponents/IParticipantHelper.h"

namespace KRCSDK {

class CParticipantHelper : public IParticipantHelper, public KRCSDKHelperBase<CParticipantHelper> {
public:
    CParticipantHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CParticipantHelper() override = default;

    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;
    // A finished download: this helper acts only on request ids it issued, and it has issued none yet.
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned int result);

    KRCSDKError RegisterSink(IParticipantHelperSink *sink) override;
    KRCSDKError DeregisterSink(IParticipantHelperSink *sink) override;
    KRCSDKError GetParticipantsInMeeting(std::vector<MeetingParticipant> &out, ConfSessionType session) override;
    KRCSDKError GetVirtualParticipantsInMeeting(std::vector<MeetingParticipant> &out, ConfSessionType session) override;
    KRCSDKError AssignHost(int userID) override;
    KRCSDKError AssignCohost(int userID, bool assign) override;
    KRCSDKError ClaimHost(const std::string &hostKey) override;
    KRCSDKError RenameUser(int userID, const std::string &name) override;
    KRCSDKError RaiseHand(bool raise) override;
    KRCSDKError LowerUserHand(int userID) override;
    KRCSDKError LowerAllHands() override;
    KRCSDKError ExpelUsers(const std::vector<int> &userIDs) override;

private:
    std::vector<IParticipantHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
