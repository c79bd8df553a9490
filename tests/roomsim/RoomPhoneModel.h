#pragma once
// The simulated room's SIP phone: a registered SIP service, its calls (placed by the controller or
// coming in), the call commands (answer, decline, hang up, hold, mute, DTMF, merge, transfer,
// upgrade to a meeting), the cloud voicemail box and call history with paging, and voicemail
// playback. Each request is checked field by field as a room checks it; a refused one is recorded
// as a violation, answered with a non-zero result and changes nothing; an accepted one changes the
// phone and yields the notices a room sends about it. Plain data; the simulator keeps one on its
// I/O thread.

#include <map>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomPhoneModel {
public:
    struct Call {
        std::string id;
        std::string peerNumber;
        std::string peerName;
        std::string originalPeerUri; // the number the controller dialled
        bool incoming = false;
        int status = pb::SIPCallStatusChangeNot::SIPCallStatus_Init;
        std::string relatedCallId; // the other call of a warm transfer
        bool merged = false;
        bool emergency = false; // the room flags it as an emergency call
    };

    RoomPhoneModel(); // five voicemails and four call-history entries, newest first

    // False when the request is not one of the phone's; answer is the room's generic answer to it,
    // completed here (the SIP call result).
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out, pb::KaloPresenceMessage &answer);
    // The SIP service the init snapshot carries.
    void FillSnapshot(pb::PTInitInfos &snapshot) const;

    // ---- what happens at the room's end (each adds the notices it causes to pushes) ----
    // A call comes in; returns its id.
    std::string IncomingCall(const std::string &number, const std::string &name,
                             std::vector<pb::KaloPresenceMessage> &pushes);
    // The far end picks up a call placed here.
    void PeerAnswers(const std::string &callId, std::vector<pb::KaloPresenceMessage> &pushes);
    // The far end hangs up.
    void PeerHangsUp(const std::string &callId, std::vector<pb::KaloPresenceMessage> &pushes);
    // A call the room invites to join its meeting; returns its id.
    std::string InviteToMeeting(const std::string &number, std::vector<pb::KaloPresenceMessage> &pushes);
    // The SIP service changes (its region, say): the room's service-status notice.
    void ServiceChanges(std::vector<pb::KaloPresenceMessage> &pushes) const;
    // A new voicemail arrives.
    void NewVoicemail(const std::string &id, std::vector<pb::KaloPresenceMessage> &pushes);

    // ---- state for the tests ----
    std::map<std::string, Call> calls;
    std::vector<pb::Voicemail> voicemails;      // newest first
    std::vector<pb::PBXCloudHistory> histories; // newest first
    int pageSize = 2;
    bool muted = false;
    std::string dtmfSent;
    std::string playingId; // the voicemail being played or paused
    int playProgress = 0;
    bool locationPermission = false;
    std::vector<std::string> transferTargets;
    std::vector<std::string> customEmergencyNumbers; // of the cloud phone system's emergency settings
    std::string countryCode = "US";                  // the cloud phone system's region
    std::vector<std::string> joinedToMeeting;        // calls joined into the room's meeting
    std::vector<std::string> upgradedToMeeting;      // calls upgraded to a meeting of their own

private:
    void SipCall(const pb::PTRequestProto &request, DeviceOutcome &out, pb::SIPCallRES &res);
    void Answer(const pb::SIPCallReq &req, DeviceOutcome &out);
    void Transfer(const pb::SIPCallReq &req, DeviceOutcome &out);
    void History(const pb::PTRequestProto &request, bool voicemail, DeviceOutcome &out);
    void MediaPlay(const pb::PTRequestProto &request, DeviceOutcome &out);
    void ServiceChange(const pb::PTRequestProto &request, DeviceOutcome &out);

    // A new call with the next id: ringing here, or placed by the room (dialled number as original peer URI).
    Call &NewCall(const std::string &number, bool incoming);
    Call *Find(const pb::SIPCallReq &req, DeviceOutcome &out, const std::string &what);
    void SetStatus(Call &call, int status, std::vector<pb::KaloPresenceMessage> &pushes);
    void End(const std::string &callId, int reason, std::vector<pb::KaloPresenceMessage> &pushes);
    static void FillInfo(const Call &call, pb::SIPCallInfo *info);
    // A call's extended notice of this type (pb::SIPCallExNOT::NotifyType); a result notice says it succeeded.
    static pb::KaloPresenceMessage ExNotice(int type, const Call &call, bool succeeded);

    int m_nextCall = 1;
};

} // namespace roomsim
