#pragma once
// Request handlers of the room web service's hot-desk calls (desk data, the desk's calendar events
// of the next 24 hours, reservation, deletion): inputs under request, outputs under response.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <webservice/CallbackableEntity.h>

#include "WebService/KRCCalendarWebRecords.h"

namespace kWebService_Biz {

struct KRHotDeskCheckInOutFeature {
    Pmx::OptionalField<bool> status;
    Pmx::OptionalField<int32_t> timeForPriorCheckIn;
    Pmx::OptionalField<int32_t> timeForNoCheckInRelease;
    Pmx::OptionalField<bool> enableNotification;
    Pmx::OptionalField<int32_t> countForReleaseRecurringMeetings;
    Pmx::OptionalField<bool> unusedFlag; // not filled by the desk-data reply
    Pmx::OptionalField<bool> enableAutoRelease;
    Pmx::OptionalField<int64_t> unusedNumber; // not filled by the desk-data reply
};

class kKRGetHotDeskDataHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        Pmx::CStringT<char> keys;
        std::vector<Pmx::CStringT<char>> deskFeatureKeys;
        Pmx::CStringT<char> deviceId;
        Pmx::CStringT<char> appId;
        Pmx::CStringT<char> deviceType;
        Pmx::CStringT<char> clientType;
        Pmx::CStringT<char> clientId;
        int32_t retryTimes = 0;
    } request;
    struct {
        Pmx::CStringT<char> keys;
        std::vector<Pmx::CStringT<char>> deskFeatureKeys;
        Pmx::CStringT<char> errorMessage;
        Pmx::OptionalField<Pmx::CStringT<char>> roomName;
        Pmx::OptionalField<Pmx::CStringT<char>> capName;
        Pmx::OptionalField<Pmx::CStringT<char>> backgroundImage;
        Pmx::OptionalField<Pmx::CStringT<char>> checkInInfo;
        Pmx::OptionalField<int32_t> checkInInfoTtl;
        Pmx::OptionalField<Pmx::CStringT<char>> reserveInfo;
        Pmx::OptionalField<int32_t> reserveInfoTtl;
        Pmx::OptionalField<int32_t> hasCalendar;
        Pmx::OptionalField<int32_t> displayUserAvatarOnRoomDesk;
        Pmx::OptionalField<int32_t> displayUserInfoOnReservation;
        Pmx::OptionalField<int32_t> enableReservationRequestApproval;
        Pmx::OptionalField<int32_t> maxReserveDuration;
        Pmx::OptionalField<KRHotDeskCheckInOutFeature> checkInOutFeature;
    } response;
};

class kKRGetHotDeskCalendarEventsHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        int32_t retryTimes = 0;
    } request;
    struct {
        std::vector<TX_webservice::KaloCalendarEvent_s> events;
        Pmx::CStringT<char> errorMessage;
    } response;
};

class kKRReserveHotDeskEventHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        Pmx::CStringT<char> startTime;
        Pmx::CStringT<char> endTime;
        Pmx::CStringT<char> timeZone;
        Pmx::CStringT<char> bookingItemTimezone;
        bool allowOverbook = false;
        Pmx::CStringT<char> description;
        Pmx::OptionalField<Pmx::CStringT<char>> eventUserEmail;
        Pmx::OptionalField<Pmx::CStringT<char>> eventUserId;
        Pmx::OptionalField<bool> reservationRequestPermission;
        Pmx::OptionalField<Pmx::CStringT<char>> reservationRequestComment;
        Pmx::CStringT<char> taggerFrom;
    } request;
    struct {
        Pmx::CStringT<char> errorMessage;
    } response;
};

class kKRDeleteHotDeskEventHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        Pmx::CStringT<char> eventId;
    } request;
    struct {
        Pmx::CStringT<char> errorMessage;
    } response;
};

} // namespace kWebService_Biz
