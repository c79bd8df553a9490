#pragma once
// The backend calendar requests: calls the calendar side makes to the maker's own services (start
// watching calendars, save the provider in use, list the user's groups and a group's members,
// register, query and update a calendar import, revoke the SAK token), their parameter records
// and the request handlers that carry them.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>

#include "Calendar/Core/CalendarRequestRecords.h"

namespace kalo_calendarapp {

enum KaloNWSRequestType : int32_t {
    KaloNWS_StartWatchCalendars = 9802,
    KaloNWS_SaveCalendarProvider = 9803,
    KaloNWS_ListUserGroups = 9804,
    KaloNWS_ListGroupMembers = 9805,
    KaloNWS_RegisterImport = 9806,
    KaloNWS_GetImportStatus = 9807,
    KaloNWS_UpdateImport = 9808,
    KaloNWS_RevokeSAK = 9809,
};

struct StartWatchCalendarsQueryParam_ {
    int32_t calendarType = 0; // 2: no calendar type
    std::vector<CalText> calendarIds;
};

struct SaveCalendarProviderQueryParam_ {
    int32_t calendarInUseType = -1;
    CalText source;
    CalText reason;
};

struct ListUserGroupsQueryParam_ {
    int32_t maxResults = 200;
    int32_t serviceType = 0; // 5: the maker's own calendar service
    CalText pageToken;
    CalText domain;
    CalText keyword;
};

struct ListGroupMembersQueryParam_ {
    int32_t maxResults = 200;
    int32_t serviceType = 0;
    CalText pageToken;
    CalText domain;
    CalText groupId;
};

struct CalendarImportQueryParam {
    CalText vendor;
    CalText extEmail;
    CalText status;
    CalText aux;
};

// Taken by the revoke operation and never read.
struct CalendarRevokeSakParam {};

// The handlers: a base part with the type code, then the parameter copy. The object that travels
// completes them (clone and invoke).
class KaloNWSStartWatchCalendarsRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSStartWatchCalendarsRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_StartWatchCalendars) {}
    StartWatchCalendarsQueryParam_ params;
};

class KaloNWSSaveCalendarProviderRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSSaveCalendarProviderRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_SaveCalendarProvider) {}
    SaveCalendarProviderQueryParam_ params;
};

class KaloNWSListUserGroupsRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSListUserGroupsRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_ListUserGroups) {}
    ListUserGroupsQueryParam_ params;
};

class KaloNWSListGroupMembersRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSListGroupMembersRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_ListGroupMembers) {}
    ListGroupMembersQueryParam_ params;
};

class KaloNWSRegisterImportRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSRegisterImportRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_RegisterImport) {}
    CalendarImportQueryParam params;
};

class KaloNWSGetImportStatusRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSGetImportStatusRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_GetImportStatus) {}
    CalendarImportQueryParam params;
};

class KaloNWSUpdateImportRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSUpdateImportRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_UpdateImport) {}
    CalendarImportQueryParam params;
};

class KaloNWSRevokeSAKRequestHanlder : public kWebService_Biz::kCalendarAPIBaseRequestHandler {
public:
    KaloNWSRevokeSAKRequestHanlder() : kCalendarAPIBaseRequestHandler(KaloNWS_RevokeSAK) {}
};

} // namespace kalo_calendarapp
