#pragma once
// Parser of the channel "nnMeeting": the meeting flow of a room (generic acknowledgements of
// meeting commands, start of a personal or scheduled meeting, connect errors, the end of a
// meeting, call status, going to be in a meeting, third-party meeting invitations, host-key
// starts, leaving and the data-centre region notice). It keeps no state between messages.

#include <vector>

#include "Parser/KRCParser.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCRoomStateRecords.h"

namespace us::kalo::kalopresence {
class PTResponseProto;
class PTNotificationProto;
class MeetingResponseProto;
class MeetingNotificationProto;
class MeetingInfo;
class CountryCode;
class CountryCodeList;
class CompanionKRBOInfo;
class PTMeetingStatus;
class CallOutNumbersInCalling;
class IncomingVideoCallInfo;
class StatisticalMediaInfo;
class NetWorkStatusInfo;
class QualityStatisticalInfo;
class StatisticalOverallInfo;
class StatisticalPhoneInfo;
class StatisticalPhonePeerInfo;
class StatisticalPhoneNetworkInfo;
class StatisticalDebugInfo;
class StatisticalDiagnosticInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCMeetingInfo;
struct KRCCountryCode;
struct KRCCompanionKRBOInfo;
struct KRCIncomingCall;
struct KRCStatisticalMediaInfo;
struct KRCStatisticalNetWorkStatusInfo;
struct KRCQualityStatisticalInfo;
struct KRCStatisticalOverallInfo;
struct KRCStatisticalPhoneInfo;
struct KRCStatisticalPhonePeerInfo;
struct KRCStatisticalPhoneNetworkInfo;
struct KRCStatisticalDebugInfo;
struct KRCStatisticalDiagnosticInfo;

class KRCParserMeeting : public KRCParser {
public:
    KRCParserMeeting() : KRCParser(KRCChannel::kMeeting) {}

    // Each returns 1 when it posted the message, 0 when a required part is absent.
    int ParseMeetingCommonResponseProto(const wire::MeetingResponseProto &response) const;
    int ParseStartPMIRES(const wire::PTResponseProto &response) const;
    int ParseStartPmiNotification(const wire::PTNotificationProto &notification) const;
    int ParseStartMeetingRES(const wire::PTResponseProto &response) const;
    int ParseConnectMeetingErrorNotification(const wire::PTNotificationProto &notification) const;
    int ParseMeetingEndedInfoNotification(const wire::PTNotificationProto &notification) const;
    int ParseCallStatusNotification(const wire::PTNotificationProto &notification) const;
    int ParseGoingToBeInMeetingNotification(const wire::PTNotificationProto &notification) const;
    int ParseAskToJoinThirdPartyMeetingNotification(const wire::PTNotificationProto &notification) const;
    int ParseStartMeetingWithHostKeyNotification(const wire::PTNotificationProto &notification) const;
    int ParseExitMeetingNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseDataCenterRegionNotification(const wire::MeetingNotificationProto &notification) const;

    // Notices about a running meeting; each returns 1 when it posted, 0 when a required part is absent
    // (ParseIntegrationMeetingRES also returns 1, posting nothing, for an answer it does not report).
    int ParseBandwidthLimitNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseUpdateMeetingInfoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseE2eeMeetingStatusNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseMeshInfoNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseShowKMCPairQRCodeNotification(const wire::MeetingNotificationProto &notification) const;
    int ParsePexipMeetingSettingsNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseExtendMeetingTimeNotification(const wire::PTNotificationProto &notification) const;
    int ParseVRTRecordNotification(const wire::PTNotificationProto &notification) const;
    int ParseE2EMeetingSecurityCodeNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseNewJoinFlowNotification(const wire::MeetingNotificationProto &notification) const;
    int ParseIntegrationNotification(const wire::PTNotificationProto &notification) const;
    int ParseIntegrationMeetingRES(const wire::PTResponseProto &response) const;
    // The state of a meeting of another conferencing service that the room has joined, from its notice or from the
    // connect answer's snapshot; 1 always (a value out of range is logged and left out).
    int ParseIntegrationMeetingInfo(const wire::IntegrationMeetingInfo &in, KRCIntegrationMeetingInfo &out) const;

    // Calls from outside the room's meeting: incoming calls, local presentation, phone call-out.
    // Each returns 1 when it posted, 0 when a required part is absent (the answer to an incoming
    // call without the echoed request also returns 1 and posts nothing).
    int ParseIncomingCallNotification(const wire::PTNotificationProto &notification) const;
    int ParseAnswerInComingCallRES(const wire::PTResponseProto &response) const;
    int ParseTreatedIncomingCallNotification(const wire::PTNotificationProto &notification) const;
    int ParseStartLocalPresentMeetingNotification(const wire::PTNotificationProto &notification) const;
    int ParseStartLocalPresentationRES(const wire::PTResponseProto &response) const;
    int ParsePSTNCallOutResponse(const wire::MeetingResponseProto &response) const;
    int ParsePSTNCalloutNotification(const wire::MeetingNotificationProto &notification) const;
    // Fills call from info; no field is required. The caller name, meeting id and password are never logged.
    void ParseIncomingVideoCallInfo(const wire::IncomingVideoCallInfo &info, KRCIncomingCall &call) const;

    // The meeting statistics; 1 when posted, 0 when the notification carries none.
    int ParseMeetingStatisticalInfoNotification(const wire::MeetingNotificationProto &notification) const;
    // Each copies the fields the room sent into out and leaves the others as they are.
    void ParseStatisticalMediaInfo(const wire::StatisticalMediaInfo &in, KRCStatisticalMediaInfo &out) const;
    void ParseStatisticalNetWorkStatusInfo(const wire::NetWorkStatusInfo &in,
                                           KRCStatisticalNetWorkStatusInfo &out) const;
    void ParseQualityStatisticalInfo(const wire::QualityStatisticalInfo &in, KRCQualityStatisticalInfo &out) const;
    void ParseStatisticalOverallInfo(const wire::StatisticalOverallInfo &in, KRCStatisticalOverallInfo &out) const;
    void ParseStatisticalPhoneInfo(const wire::StatisticalPhoneInfo &in, KRCStatisticalPhoneInfo &out) const;
    void ParseStatisticalPhonePeerInfo(const wire::StatisticalPhonePeerInfo &in,
                                       KRCStatisticalPhonePeerInfo &out) const;
    void ParseStatisticalPhoneNetworkInfo(const wire::StatisticalPhoneNetworkInfo &in,
                                          KRCStatisticalPhoneNetworkInfo &out) const;
    void ParseStatisticalDebugInfo(const wire::StatisticalDebugInfo &in, KRCStatisticalDebugInfo &out) const;
    void ParseStatisticalDiagnosticInfo(const wire::StatisticalDiagnosticInfo &in,
                                        KRCStatisticalDiagnosticInfo &out) const;

    // --- converters of the meeting information and the snapshots' call state (they post nothing) ---
    // The whole meeting information of one wire message; absent fields keep their defaults.
    KRCMeetingInfo ParseMeetingInfo(const wire::MeetingInfo &in) const;
    KRCCountryCode ParseCallinItem(const wire::CountryCode &in) const;
    // 1 when all four fields were present; what was copied before a missing one stays in out.
    int ParseCompanionKRBOInfo(const wire::CompanionKRBOInfo &in, KRCCompanionKRBOInfo &out) const;
    // 1 when the status was present (an unknown value gives "not in meeting"); 0 leaves status alone.
    int ParsePTMeetingStatus(const wire::PTMeetingStatus &in, KRCMeetingStatus &status) const;
    std::vector<Pmx::CStringT<char>> ParseCallOutNumbersInCalling(const wire::CallOutNumbersInCalling &in) const;

    // The meeting command a wire meeting event is acknowledged as; 0 for an event without one.
    static int32_t CommandFromMeetingEvent(int wireEvent);

private:
    void ReadCallinList(const wire::CountryCodeList &list, std::vector<KRCCountryCode> &out) const;
    // The generic answer of a start request: its result and, when the answer repeats the request,
    // that request and its id. False (logged under `method`) when a required part is absent.
    bool ReadStartAnswer(const char *method, const wire::PTResponseProto &response, int32_t &result,
                         const wire::PTRequestProto *&request, Pmx::CStringT<char> &requestId) const;
};

} // namespace KRC
