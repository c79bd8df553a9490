#pragma once
// How the simulated room plays a meeting: the join path it takes (password, waiting for the host,
// a connect error, a refused join), the phase it is in, the prompts it shows and the answers the
// controller gave them. Plain data and message builders; the simulator keeps one on its I/O
// thread and drives it from the start, join, password, exit and prompt-answer requests.

#include <cstdint>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

namespace pb = us::kalo::kalopresence;

struct MeetingPlayOptions {
    // A join asks for this password first (empty: no password).
    std::string password;
    // A join waits for the host until HostJoins().
    bool waitForHost = false;
    // Non-zero: a join is refused with this result in the answer and nothing else happens.
    int refuseJoinResult = 0;
    // Non-zero: a join connects, then fails with this error code and the room is out of the meeting again.
    int connectErrorCode = 0;
    // A join waits in the host's waiting room until AdmitRoom().
    bool waitingRoom = false;
};

enum class MeetingPhase { NotInMeeting, Connecting, WaitingPassword, WaitingHost, InMeeting, WaitingRoom };
const char *MeetingPhaseName(MeetingPhase phase);

// One answer of the controller to a prompt, as the room received it.
struct PromptAnswer {
    int event = -1;           // the meeting event of the request (MT_CONSENT, MT_COMBINED_CONSENT, ...)
    int64_t consentType = -1; // consent type, or a customised disclaimer's sub type (-1 where the request has none)
    bool agree = false;
    int disagreeType = 0; // MT_CONSENT only
    // "consent:2:agree", "combined:6:disagree", "recording:agree", "customized:2:agree"
    std::string ToString() const;
};

class RoomMeetingPlay {
public:
    MeetingPlayOptions options;
    MeetingPhase phase = MeetingPhase::NotInMeeting;
    int wrongPasswords = 0;
    std::vector<PromptAnswer> answers;
    // The sub type of the customised disclaimer the room shows; -1 while it shows none.
    int customizedShown = -1;

    static pb::MeetingNotificationProto NeedPassword(bool open, bool errorRetry);
    static pb::MeetingNotificationProto WaitingHost(bool open);
    static pb::MeetingNotificationProto Consent(int consentType, bool show);
    static pb::MeetingNotificationProto CombinedConsent(int64_t consentType, bool show);
    static pb::MeetingNotificationProto RecordingConsent(bool show);
    // A customised disclaimer (a meeting confirmation of type 5) with the room's texts, shown or withdrawn.
    static pb::MeetingNotificationProto CustomizedDisclaimer(int subType, bool show);
    static pb::PTNotificationProto ConnectError(int code, const std::string &info);
    static pb::PTNotificationProto GoingToBeInMeeting(int roomMeetingType, bool starting);
    static pb::PTNotificationProto MeetingEnded(int code, const std::string &info);

    // The prompt answer a request carries; false for a request that answers no prompt.
    static bool AnswerFrom(const pb::MeetingRequestProto &request, PromptAnswer &answer);
    // The answer to the customised disclaimer shown, checked field by field against it; false for a request that is
    // no such answer. An answer the room refuses is left in out (a violation, a non-zero result); an accepted one
    // withdraws the disclaimer (its notice in out's pushes).
    bool AnswerCustomized(const pb::MeetingRequestProto &request, PromptAnswer &answer, DeviceOutcome &out);
};

} // namespace roomsim
