#pragma once
// Request handlers of the workspace calls of the room web service (event deletion check, event
// unbinding, room occupancy, rooms' work mode) and of the reservation statistics report: the
// inputs the facade sets and the outputs the protocol object parses.

#include <map>
#include <utility>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <webservice/CallbackableEntity.h>

namespace kWebService_Biz {

class kUnbindWorkspaceEventHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0; // copied into the entity's request option
        Pmx::CStringT<char> actUserId;
        Pmx::CStringT<char> workspaceId;
        Pmx::CStringT<char> calEventId;
    } request;
};

class kVerifyDeleteWorkspaceEventHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0; // copied into the entity's request option
        Pmx::CStringT<char> actUserEmail;
        Pmx::CStringT<char> workspaceId;
        Pmx::CStringT<char> calEventId;
    } request;
    struct {
        Pmx::CStringT<char> actUserId;
    } response;
};

struct KROccupancyStatusEntry {
    Pmx::CStringT<char> roomID;
    int32_t isPeopleDetected = 0;
    int32_t isInMeeting = 0;
};

class kGetRoomOccupancyStatusEventHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        std::vector<Pmx::CStringT<char>> roomIds;
    } request;
    struct {
        std::vector<KROccupancyStatusEntry> occupancyStatuses; // in reply order
    } response;
};

class kRoomsWorkModeHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        std::vector<Pmx::CStringT<char>> roomIds;
    } request;
    struct {
        std::map<Pmx::CStringT<char>, int32_t> workModes;
    } response;
};

// What a reservation report tells: 1 list, 2 check in, 3 check out, 4 auto release.
enum KRStatisticalReservationAction : int32_t {
    KRStatisticalReservationActionList = 1,
    KRStatisticalReservationActionCheckIn = 2,
    KRStatisticalReservationActionCheckOut = 3,
    KRStatisticalReservationActionAutoRelease = 4,
};
// The text of an action for log lines; empty outside 1-4.
const char *StatisticalReservationActionText(int32_t action);

enum KRStatisticalEvent : int32_t {
    KRStatisticalEventReservation = 1,
    KRStatisticalEventThirdPartyMeeting = 2,
};

// An external meeting the room took part in: its kind (1 and 2 known), the devices and the network.
struct KRStatisticalThirdPartyMeetingData {
    int32_t meetingType = 0;
    int64_t firstValue = 0;
    int64_t secondValue = 0;
    int32_t firstFlag = 0;
    int32_t secondFlag = 0;
    Pmx::CStringT<char> ip;
    int32_t networkType = 0; // 1 wired, 2 wireless, 3 other
    Pmx::CStringT<char> microphone;
    Pmx::CStringT<char> speaker;
    Pmx::CStringT<char> camera;
};

// One reserved event of the day; the times in milliseconds since the epoch.
struct KRStatisticalReservationDetail {
    Pmx::CStringT<char> eventId;
    int64_t startTime = 0;
    int64_t endTime = 0;
    Pmx::CStringT<char> timezone;
    Pmx::CStringT<char> userId;
    Pmx::CStringT<char> organizerEmail;
    Pmx::CStringT<char> meetingNumber;
    int32_t checkedIn = 0;
    Pmx::CStringT<char> meetingId;
};

// The day's reservations: the start and end of the day and the report time in milliseconds.
struct KRStatisticalReservationData {
    KRStatisticalReservationAction actionType = KRStatisticalReservationAction(0);
    Pmx::OptionalField<int64_t> startTime;
    Pmx::OptionalField<int64_t> endTime;
    Pmx::OptionalField<int64_t> reportTime;
    std::vector<KRStatisticalReservationDetail> details;
};

class kKRStatisticalReportHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0; // copied into the entity's request option
        KRStatisticalEvent event = KRStatisticalEventReservation;
        Pmx::OptionalField<KRStatisticalThirdPartyMeetingData> thirdPartyMeeting; // event 2
        Pmx::OptionalField<KRStatisticalReservationData> reservation;             // event 1
        int32_t retryCount = 0;  // attempts made so far; counted by the facade, not sent
        int32_t retryWaitMs = 0; // copied into the entity's wait of a repeated attempt
    } request;
};

} // namespace kWebService_Biz
