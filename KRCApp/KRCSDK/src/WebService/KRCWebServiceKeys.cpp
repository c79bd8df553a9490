#include "WebService/KRCWebServiceKeys.h"

namespace KRC {

const char *const KEY_OnLoginFinished = "OnLoginFinished";
const char *const KEY_OnRefreshXmppTokenFinished = "OnRefreshXmppTokenFinished";
const char *const KEY_OnSearchBuddyOnWebDidFinished = "OnSearchBuddyOnWebDidFinished";
const char *const KEY_OnSendEmailFinished = "OnSendEmailFinished";
const char *const KEY_OnSendReportFinished = "OnSendReportFinished";
const char *const KEY_OnGetNwsAccessToken = "OnGetNwsAccessToken";
const char *const KEY_OnRefreshNwsAccessToken = "OnRefreshNwsAccessToken";
const char *const KEY_OnGetKRFeatures = "OnGetKRFeatures";
const char *const KEY_OnGetRoomAppsInfo = "OnGetRoomAppsInfo";
const char *const KEY_OnSendClientLogsFinished = "OnSendClientLogsFinished";
const char *const KEY_OnRequestMFACodeFinished = "OnRequestMFACodeFinished";
const char *const KEY_OnRequestOAuthTokenWithCodeFinished = "OnRequestOAuthTokenWithCodeFinished";
const char *const KEY_OnRequestResendOTPCodeFinished = "OnRequestResendOTPCodeFinished";
const char *const KEY_OnSendFeedbackFinished = "OnSendFeedbackFinished";
const char *const KEY_OnQuerySSOVanityURLFinished = "OnQuerySSOVanityURLFinished";
const char *const KEY_OnGetReleaseNoteFinished = "OnGetReleaseNoteFinished";
const char *const KEY_OnScheduleMeetingFinished = "OnScheduleMeetingFinished";
const char *const KEY_OnDeleteMeetingFinished = "OnDeleteMeetingFinished";
const char *const KEY_OnGetExtraProfileSettingsFinished = "OnGetExtraProfileSettingsFinished";
const char *const KEY_OnRefreshKAKReturn = "OnRefreshKAKReturn";
const char *const KEY_OnUpdateLoginToken = "OnUpdateLoginToken";
const char *const KEY_OnBindKeyValueFinished = "OnBindKeyValueFinished";
const char *const KEY_OnRecaptchaRequest = "OnRecaptchaRequest";
const char *const KEY_OnConnect = "OnConnect";
const char *const KEY_OnDataIndication = "OnDataIndication";
const char *const KEY_OnSend = "OnSend";
const char *const KEY_OnClose = "OnClose";
const char *const KEY_OnQueryWithParingCodeFinished = "OnQueryWithParingCodeFinished";
const char *const KEY_RoDoruPresenceListCalendarFinished = "RoDoruPresenceListCalendarFinished";
const char *const KEY_RoDoruPresenceListLocationFinished = "RoDoruPresenceListLocationFinished";
const char *const KEY_OnCreateRoomFinished = "OnCreateRoomFinished";
const char *const KEY_OnUpdateRoomFinished = "OnUpdateRoomFinished";
const char *const KEY_OnAssignRoomCalendarFinished = "OnAssignRoomCalendarFinished";
const char *const KEY_OnAssignRoomLocationFinished = "OnAssignRoomLocationFinished";
const char *const KEY_OnGetKRSettingsFinished = "OnGetKRSettingsFinished";
const char *const KEY_OnGetPKRPinCodeFinished = "OnGetPKRPinCodeFinished";
const char *const KEY_OnUpdateDeviceInfoRequestDone = "OnUpdateDeviceInfoRequestDone";
const char *const KEY_OnRequestEWSAccessTokenDone = "OnRequestEWSAccessTokenDone";
const char *const KEY_OnRequestGraphCalendarAccessTokenDone = "OnRequestGraphCalendarAccessTokenDone";
const char *const KEY_OnRequestGoogleCalendarAccessTokenDone = "OnRequestGoogleCalendarAccessTokenDone";
const char *const KEY_OnKRGetRoomLocationIDFinished = "OnKRGetRoomLocationIDFinished";
const char *const KEY_OnKRGetLocationInfoFinished = "OnKRGetLocationInfoFinished";
const char *const KEY_OnKRGetAllRoomsFinished = "OnKRGetAllRoomsFinished";
const char *const KEY_RoDoruCalendarListEventsFinished = "RoDoruCalendarListEventsFinished";
const char *const KEY_RoDoruCalendarBatchListEventsFinished = "RoDoruCalendarBatchListEventsFinished";
const char *const KEY_RoDoruCalendarCreateEventFinished = "RoDoruCalendarCreateEventFinished";
const char *const KEY_RoDoruCalendarDeleteEventFinished = "RoDoruCalendarDeleteEventFinished";
const char *const KEY_OnHotDeskListEventsFinished = "OnHotDeskListEventsFinished";
const char *const KEY_OnHotDeskBatchListEventsFinished = "OnHotDeskBatchListEventsFinished";
const char *const KEY_OnMyHotDeskReserveEventFinished = "OnMyHotDeskReserveEventFinished";
const char *const KEY_OnOtherHotDeskReserveEventFinished = "OnOtherHotDeskReserveEventFinished";
const char *const KEY_OnHotDeskGetQRCodeFinished = "OnHotDeskGetQRCodeFinished";
const char *const KEY_OnHotDeskGetUserInfosFinished = "OnHotDeskGetUserInfosFinished";
const char *const KEY_OnHotDeskUpdateEventFinished = "OnHotDeskUpdateEventFinished";
const char *const KEY_OnHotDeskDeleteEventFinished = "OnHotDeskDeleteEventFinished";
const char *const KEY_OnListPersonalKaloRoomsFinished = "OnListPersonalKaloRoomsFinished";
const char *const KEY_OnKRGetRoomInfoFinished = "OnKRGetRoomInfoFinished";
const char *const KEY_OnQueryBindingCodeFinished = "OnQueryBindingCodeFinished";
const char *const KEY_OnCheckStatusWithBindingCodeFinished = "OnCheckStatusWithBindingCodeFinished";
const char *const KEY_OnGetKaloEventLobbyURL = "OnGetKaloEventLobbyURL";
const char *const KEY_OnDownloadingFinished = "OnDownloadingFinished";
const char *const KEY_OnCheckUpdateFinished = "OnCheckUpdateFinished";
const char *const KEY_OnGetWorkspaceFeaturesFinished = "OnGetWorkspaceFeaturesFinished";
const char *const KEY_OnVerifyWorkspaceReservationFinished = "OnVerifyWorkspaceReservationFinished";
const char *const KEY_OnVerifyWorkspaceEventDeleteFinished = "OnVerifyWorkspaceEventDeleteFinished";
const char *const KEY_OnBindWorkspaceEventFinished = "OnBindWorkspaceEventFinished";
const char *const KEY_OnUnBindWorkspaceEventFinished = "OnUnBindWorkspaceEventFinished";
const char *const KEY_OnRoomsWorkModeFinished = "OnRoomsWorkModeFinished";
const char *const KEY_OnCertWarningTestDone = "OnCertWarningTestDone";
const char *const KEY_OnGetRoomOccupancyStatusFinished = "OnGetRoomOccupancyStatusFinished";
const char *const KEY_OnProfileAmendentRequestDone = "OnProfileAmendentRequestDone";
const char *const KEY_OnOpenAPIListKaloRoomsDone = "OnOpenAPIListKaloRoomsDone";
const char *const KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone = "OnOpenAPIGetKaloRoomLANConnectionInfoDone";
const char *const KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone = "OnOpenAPIGetKaloRoomWANConnectionInfoDone";
const char *const KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone = "KRCSDKForThirdParty_OnExchangeNwsTokenDone";
const char *const KEY_KRCSDKForThirdParty_OnRefreshNwsRfsKak = "KRCSDKForThirdParty_OnRefreshNwsRfsKak";
const char *const KEY_KRCSDKForThirdParty_OnRefreshNwsAccessKak = "KRCSDKForThirdParty_OnRefreshNwsAccessKak";
const char *const KEY_KRCSDKForThirdParty_OnRoomConnectionInfoDone = "KRCSDKForThirdParty_OnRoomConnectionInfoDone";
const char *const KEY_KRCSDKForThirdParty_OnReportDeviceInfoDone = "KRCSDKForThirdParty_OnReportDeviceInfoDone";
const char *const KEY_KRCSDKForThirdParty_OnRemoveDeviceDone = "KRCSDKForThirdParty_OnRemoveDeviceDone";
const char *const KEY_OnUploadFile = "OnUploadFile";
const char *const KEY_OnRequestKRHandShakePassiveInfoDone = "OnRequestKRHandShakePassiveInfoDone";

const char *const kAllWebServiceKeys[82] = {
    "OnLoginFinished",
    "OnRefreshXmppTokenFinished",
    "OnSearchBuddyOnWebDidFinished",
    "OnSendEmailFinished",
    "OnSendReportFinished",
    "OnGetNwsAccessToken",
    "OnRefreshNwsAccessToken",
    "OnGetKRFeatures",
    "OnGetRoomAppsInfo",
    "OnSendClientLogsFinished",
    "OnRequestMFACodeFinished",
    "OnRequestOAuthTokenWithCodeFinished",
    "OnRequestResendOTPCodeFinished",
    "OnSendFeedbackFinished",
    "OnQuerySSOVanityURLFinished",
    "OnGetReleaseNoteFinished",
    "OnScheduleMeetingFinished",
    "OnDeleteMeetingFinished",
    "OnGetExtraProfileSettingsFinished",
    "OnRefreshKAKReturn",
    "OnUpdateLoginToken",
    "OnBindKeyValueFinished",
    "OnRecaptchaRequest",
    "OnConnect",
    "OnDataIndication",
    "OnSend",
    "OnClose",
    "OnQueryWithParingCodeFinished",
    "RoDoruPresenceListCalendarFinished",
    "RoDoruPresenceListLocationFinished",
    "OnCreateRoomFinished",
    "OnUpdateRoomFinished",
    "OnAssignRoomCalendarFinished",
    "OnAssignRoomLocationFinished",
    "OnGetKRSettingsFinished",
    "OnGetPKRPinCodeFinished",
    "OnUpdateDeviceInfoRequestDone",
    "OnRequestEWSAccessTokenDone",
    "OnRequestGraphCalendarAccessTokenDone",
    "OnRequestGoogleCalendarAccessTokenDone",
    "OnKRGetRoomLocationIDFinished",
    "OnKRGetLocationInfoFinished",
    "OnKRGetAllRoomsFinished",
    "RoDoruCalendarListEventsFinished",
    "RoDoruCalendarBatchListEventsFinished",
    "RoDoruCalendarCreateEventFinished",
    "RoDoruCalendarDeleteEventFinished",
    "OnHotDeskListEventsFinished",
    "OnHotDeskBatchListEventsFinished",
    "OnMyHotDeskReserveEventFinished",
    "OnOtherHotDeskReserveEventFinished",
    "OnHotDeskGetQRCodeFinished",
    "OnHotDeskGetUserInfosFinished",
    "OnHotDeskUpdateEventFinished",
    "OnHotDeskDeleteEventFinished",
    "OnListPersonalKaloRoomsFinished",
    "OnKRGetRoomInfoFinished",
    "OnQueryBindingCodeFinished",
    "OnCheckStatusWithBindingCodeFinished",
    "OnGetKaloEventLobbyURL",
    "OnDownloadingFinished",
    "OnCheckUpdateFinished",
    "OnGetWorkspaceFeaturesFinished",
    "OnVerifyWorkspaceReservationFinished",
    "OnVerifyWorkspaceEventDeleteFinished",
    "OnBindWorkspaceEventFinished",
    "OnUnBindWorkspaceEventFinished",
    "OnRoomsWorkModeFinished",
    "OnCertWarningTestDone",
    "OnGetRoomOccupancyStatusFinished",
    "OnProfileAmendentRequestDone",
    "OnOpenAPIListKaloRoomsDone",
    "OnOpenAPIGetKaloRoomLANConnectionInfoDone",
    "OnOpenAPIGetKaloRoomWANConnectionInfoDone",
    "KRCSDKForThirdParty_OnExchangeNwsTokenDone",
    "KRCSDKForThirdParty_OnRefreshNwsRfsKak",
    "KRCSDKForThirdParty_OnRefreshNwsAccessKak",
    "KRCSDKForThirdParty_OnRoomConnectionInfoDone",
    "KRCSDKForThirdParty_OnReportDeviceInfoDone",
    "KRCSDKForThirdParty_OnRemoveDeviceDone",
    "OnUploadFile",
    "OnRequestKRHandShakePassiveInfoDone",
};

const uint16_t kWebTLSProtocolVersions[5] = {0x0300, 0x0301, 0x0302, 0x0303, 0x0304};

#ifndef KRC_DEVELOPMENT_WEB_ADDRESS
#define KRC_DEVELOPMENT_WEB_ADDRESS "dev.kalo.team"
#endif
#ifndef KRC_DEVELOPMENT_FILE_SERVER
#define KRC_DEVELOPMENT_FILE_SERVER "https://file.dev.kalo.team/"
#endif
#ifndef KRC_PUBLIC_FILE_SERVER
#define KRC_PUBLIC_FILE_SERVER "https://file.kalo.us/"
#endif

const char *DevelopmentWebAddress() { return KRC_DEVELOPMENT_WEB_ADDRESS; }
const char *DevelopmentFileServer() { return KRC_DEVELOPMENT_FILE_SERVER; }
const char *PublicFileServer() { return KRC_PUBLIC_FILE_SERVER; }

} // namespace KRC
