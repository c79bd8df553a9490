#pragma once
// Request-type codes of the calendar requests of the Google-format clients: the Google Calendar
// API's and the maker's calendar API's (which speaks the same resource model under its own paths).

#include <cstdint>

namespace TX_webservice {

enum ExternalRequestType : int32_t {
    GoogleAPI_ListCalendarEvents = 9402,
    GoogleAPI_GetCalendarEvent = 9403,
    GoogleAPI_InsertCalendarEvent = 9404,
    GoogleAPI_UpdateCalendarEvent = 9405,
    GoogleAPI_DeleteCalendarEvent = 9406,
    GoogleAPI_PatchCalendarEvent = 9407, // also the move
    GoogleAPI_BatchPatchCalendarEvents = 9408,
    GoogleAPI_ListCalendarList = 9409,
    GoogleAPI_InsertCalendarList = 9410,
    GoogleAPI_PatchCalendarList = 9411,
    GoogleAPI_DeleteCalendarList = 9412,
    GoogleAPI_GetCalendarList = 9413,
    GoogleAPI_GetUserProfile = 9414,
    GoogleAPI_GetFreeBusyStatus = 9415,
    GoogleAPI_GetCalendar = 9418,
    GoogleAPI_InsertCalendar = 9419,
    GoogleAPI_DeleteCalendar = 9421,
    GoogleAPI_PatchCalendar = 9422,
    GoogleAPI_ListCalendarUserSettings = 9423,
    GoogleAPI_ListCalendarACLRules = 9424,
    GoogleAPI_DeleteCalendarACLRules = 9425,
    GoogleAPI_PatchCalendarACLRules = 9426,
    GoogleAPI_InsertCalendarACLRules = 9427,
    GoogleAPI_GetCalendarACLRules = 9428,
    GoogleAPI_ListEventInstances = 9429,
    GoogleAPI_GetColors = 9430,
    GoogleAPI_UploadCalendarEventAttachment = 9432,
    GoogleAPI_DownloadCalendarEventAttachment = 9433,
    GoogleAPI_DeleteCalendarEventAttachment = 9434,
    GoogleAPI_GetCalendarEventAttachment = 9435,
    GoogleAPI_SendEventResponseStatus = 9436,
    GoogleAPI_BatchListCalendarEvents = 9437,
    GoogleAPI_SearchCalendarEvent = 9438,

    KaloCalendarAPI_ListCalendarEvents = 9603,
    KaloCalendarAPI_GetCalendarEvent = 9604,
    KaloCalendarAPI_InsertCalendarEvent = 9605,
    KaloCalendarAPI_DeleteCalendarEvent = 9607,
    KaloCalendarAPI_PatchCalendarEvent = 9608,
    KaloCalendarAPI_ListCalendarList = 9610,
    KaloCalendarAPI_PatchCalendarList = 9612,
    KaloCalendarAPI_GetFreeBusyStatus = 9616,
    KaloCalendarAPI_CreateSubScription = 9617,
    KaloCalendarAPI_StopSubScription = 9618,
    KaloCalendarAPI_SendEventResponseStatus = 9619,
    KaloCalendarAPI_ListEventInstances = 9634,
    KaloCalendarAPI_GetCalendarFolder = 9641,
    KaloCalendarAPI_BatchListCalendarEvents = 9662,
    KaloCalendarAPI_SearchCalendarEvent = 9663,
    KaloCalendarAPI_SendHttpReq = 9664,
    KaloCalendarAPI_GetCalendarUserSettings = 9665,
    KaloCalendarAPI_BatchGetCalendarUserSettings = 9666,
    KaloCalendarAPI_GetWorkingLocations = 9667,
    KaloCalendarAPI_ListWorkingLocations = 9668,
    KaloCalendarAPI_InsertWorkingLocation = 9669,
    KaloCalendarAPI_PatchWorkingLocation = 9670,
    KaloCalendarAPI_SearchCalendars = 9743,
    KaloCalendarAPI_SearchRooms = 9744,
};

} // namespace TX_webservice
