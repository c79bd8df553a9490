#pragma once
// Request-type codes of the module's own request form table (src/RequestFormTable.cpp gives the
// HTTP form of each). A request of any other type is not accepted by EmitRequest.

#include <cstdint>

namespace TX_webservice {

// MQTT connection information of a room that is reached through the broker.
// POST <web domain>/nws/kr/1.0/controller/mqtt/connection/info, form fields from CollectParams,
// JSON reply with "result", "errorMessage", "serverUrl", "sessionToken", "groupID", "clientID".
constexpr int32_t kRequestTypeKRGetMQTTConnectionInfo = 13101;

// The controller's device record on the web: report (kind 1) or removal (kind 2).
constexpr int32_t kRequestTypeUpdateDeviceInfo = 7;

// The Open-API room directory: one page of the account's rooms, and a room's LAN or WAN
// connection information (forms in src/RequestFormTable.cpp).
constexpr int32_t kRequestTypeOpenAPIListKaloRooms = 13002;
constexpr int32_t kRequestTypeOpenAPIGetKaloRoomConnectionInfo = 13003;

// The room account's settings under a settings key, and the profile amendment of a list of
// changed fields (forms in src/RequestFormTable.cpp).
constexpr int32_t kRequestTypeGetKRSettings = 27;
constexpr int32_t kRequestTypeProfileAmendent = 1;

// Room set-up by code, room set-up (calendars, locations) and the room directory of the account
// (forms in src/RequestFormTable.cpp, section A; they carry the signed-in session).
constexpr int32_t kRequestTypeKRSetupQueryWithParingCode = 16;
constexpr int32_t kRequestTypeKRSetupAddRoom = 17;
constexpr int32_t kRequestTypeKRSetupUpdateRoom = 18;
constexpr int32_t kRequestTypeKRListCalendar = 20;
constexpr int32_t kRequestTypeKRAssignCalendar = 21;
constexpr int32_t kRequestTypeKRListLocation = 25;
constexpr int32_t kRequestTypeKRAssignLocation = 26;
constexpr int32_t kRequestTypeKRGetRoomParentLocationId = 32;
constexpr int32_t kRequestTypeKRGetLocationInfo = 33;
constexpr int32_t kRequestTypeKRGetAllRooms = 34;
constexpr int32_t kRequestTypeListPersonalKaloRooms = 36;
constexpr int32_t kRequestTypeKRGetRoomInfo = 37;
constexpr int32_t kRequestTypeQueryBindingCode = 60;
constexpr int32_t kRequestTypeCheckStatusWithBindingCode = 61;
// Workspaces of rooms: features, reservation check and event binding.
constexpr int32_t kRequestTypeVerifyWorkspaceReservation = 301;
constexpr int32_t kRequestTypeBindWorkspaceEvent = 302;
constexpr int32_t kRequestTypeGetWorkspaceFeatures = 303;

// Hot desks: listing, reservation, QR code, users, update and deletion of desk events.
constexpr int32_t kRequestTypeHotDeskListEvents = 214;
constexpr int32_t kRequestTypeHotDeskBatchListEvents = 215;
constexpr int32_t kRequestTypeMyHotDeskReserveEvent = 216;
constexpr int32_t kRequestTypeOtherHotDeskReserveEvent = 217;
constexpr int32_t kRequestTypeHotDeskGetQRCode = 218;
constexpr int32_t kRequestTypeHotDeskGetUserInfos = 219;
constexpr int32_t kRequestTypeHotDeskUpdateEvent = 220;
constexpr int32_t kRequestTypeHotDeskDeleteEvent = 221;

// An upload of bytes to the maker's file server (form in src/RequestFormTable.cpp, section A).
constexpr int32_t kRequestTypeUploadToFileServer = 52;

// Room calendars through the maker's web calendar, calendar access tokens and the events lobby.
constexpr int32_t kRequestTypeKaloCalendarListEvents = 200;
constexpr int32_t kRequestTypeKaloCalendarBatchListEvents = 201;
constexpr int32_t kRequestTypeKaloCalendarCreateEvents = 202;
constexpr int32_t kRequestTypeKaloCalendarDeleteEvents = 203;
constexpr int32_t kRequestTypeEWSGetAccessToken = 101;
constexpr int32_t kRequestTypeGraphGetAccessToken = 149;
constexpr int32_t kRequestTypeGetKaloEventLobbyUrl = 68;
constexpr int32_t kRequestTypeInvalidateXAuthToken = 234;

} // namespace TX_webservice
