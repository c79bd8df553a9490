/*
 * Names the result keys under which finished web calls are posted and observed, and declares a
 * table of them all, the TLS version list and three built-in server addresses.
 * KRCWebServiceReceiver passes a key to its Post method with an explicit list of argument types,
 * and an observer registers under the same key with a callable of those types. A key is a plain
 * character pointer, so the compiler does not tie it to its argument list. Whoever changes what is
 * posted under a key must change its observers in the same step.
 */
#pragma once
// The result keys of "webServiceRouter": each constant holds its own name. An observer registers
// for a key with a callable of exactly the key's argument signature (KRCWebServiceReceiver.h).

#include <cstdint>

namespace KRC {

// The extern is needed because a const object at namespace scope otherwise has internal linkage;
// the second const keeps the pointer itself from being reassigned.
extern const char *const KEY_OnLoginFinished;
extern const char *const KEY_OnRefreshXmppTokenFinished;
extern const char *const KEY_OnSearchBuddyOnWebDidFinished;
extern const char *const KEY_OnSendEmailFinished;
// Both OnSendReport and OnSendReportDone post this key with the same three values, so an observer
// cannot tell which of the two completed.
extern const char *const KEY_OnSendReportFinished;
// Posted by KaloPresence_OnNewDeviceInfo with the request id and result only; despite the name, no
// token travels with it.
extern const char *const KEY_OnGetNwsAccessToken;
extern const char *const KEY_OnRefreshNwsAccessToken;
extern const char *const KEY_OnGetKRFeatures;
extern const char *const KEY_OnGetRoomAppsInfo;
extern const char *const KEY_OnSendClientLogsFinished;
extern const char *const KEY_OnRequestMFACodeFinished;
extern const char *const KEY_OnRequestOAuthTokenWithCodeFinished;
extern const char *const KEY_OnRequestResendOTPCodeFinished;
extern const char *const KEY_OnSendFeedbackFinished;
extern const char *const KEY_OnQuerySSOVanityURLFinished;
extern const char *const KEY_OnGetReleaseNoteFinished;
extern const char *const KEY_OnScheduleMeetingFinished;
extern const char *const KEY_OnDeleteMeetingFinished;
// The text posted with the result is empty when the call failed or the address was not among the
// requested option keys.
extern const char *const KEY_OnGetExtraProfileSettingsFinished;
extern const char *const KEY_OnRefreshKAKReturn;
extern const char *const KEY_OnUpdateLoginToken;
extern const char *const KEY_OnBindKeyValueFinished;
extern const char *const KEY_OnRecaptchaRequest;
extern const char *const KEY_OnConnect;
// Carries a raw pointer and a length, so an observer that needs the data later has to copy it
// inside its callback.
extern const char *const KEY_OnDataIndication;
extern const char *const KEY_OnSend;
extern const char *const KEY_OnClose;
extern const char *const KEY_OnQueryWithParingCodeFinished;
extern const char *const KEY_RoDoruPresenceListCalendarFinished;
extern const char *const KEY_RoDoruPresenceListLocationFinished;
extern const char *const KEY_OnCreateRoomFinished;
extern const char *const KEY_OnUpdateRoomFinished;
extern const char *const KEY_OnAssignRoomCalendarFinished;
extern const char *const KEY_OnAssignRoomLocationFinished;
extern const char *const KEY_OnGetKRSettingsFinished;
extern const char *const KEY_OnGetPKRPinCodeFinished;
extern const char *const KEY_OnUpdateDeviceInfoRequestDone;
extern const char *const KEY_OnRequestEWSAccessTokenDone;
extern const char *const KEY_OnRequestGraphCalendarAccessTokenDone;
extern const char *const KEY_OnRequestGoogleCalendarAccessTokenDone;
extern const char *const KEY_OnKRGetRoomLocationIDFinished;
extern const char *const KEY_OnKRGetLocationInfoFinished;
extern const char *const KEY_OnKRGetAllRoomsFinished;
extern const char *const KEY_RoDoruCalendarListEventsFinished;
extern const char *const KEY_RoDoruCalendarBatchListEventsFinished;
extern const char *const KEY_RoDoruCalendarCreateEventFinished;
extern const char *const KEY_RoDoruCalendarDeleteEventFinished;
extern const char *const KEY_OnHotDeskListEventsFinished;
extern const char *const KEY_OnHotDeskBatchListEventsFinished;
extern const char *const KEY_OnMyHotDeskReserveEventFinished;
extern const char *const KEY_OnOtherHotDeskReserveEventFinished;
extern const char *const KEY_OnHotDeskGetQRCodeFinished;
extern const char *const KEY_OnHotDeskGetUserInfosFinished;
extern const char *const KEY_OnHotDeskUpdateEventFinished;
extern const char *const KEY_OnHotDeskDeleteEventFinished;
extern const char *const KEY_OnListPersonalKaloRoomsFinished;
extern const char *const KEY_OnKRGetRoomInfoFinished;
extern const char *const KEY_OnQueryBindingCodeFinished;
extern const char *const KEY_OnCheckStatusWithBindingCodeFinished;
extern const char *const KEY_OnGetKaloEventLobbyURL;
// Shared by SinkDownloadFile and MM_OnDownloadFile; the request id is what tells their downloads
// apart.
extern const char *const KEY_OnDownloadingFinished;
extern const char *const KEY_OnCheckUpdateFinished;
extern const char *const KEY_OnGetWorkspaceFeaturesFinished;
extern const char *const KEY_OnVerifyWorkspaceReservationFinished;
extern const char *const KEY_OnVerifyWorkspaceEventDeleteFinished;
extern const char *const KEY_OnBindWorkspaceEventFinished;
extern const char *const KEY_OnUnBindWorkspaceEventFinished;
extern const char *const KEY_OnRoomsWorkModeFinished;
extern const char *const KEY_OnCertWarningTestDone;
extern const char *const KEY_OnGetRoomOccupancyStatusFinished;
// Posted for result 0 only, and without a result code, so an observer hears nothing of a failed
// request.
extern const char *const KEY_OnProfileAmendentRequestDone;
extern const char *const KEY_OnOpenAPIListKaloRoomsDone;
extern const char *const KEY_OnOpenAPIGetKaloRoomLANConnectionInfoDone;
// Takes ten values where the LAN key takes eight: the relay address and relay token are inserted
// after the room address. One callable type cannot serve both keys.
extern const char *const KEY_OnOpenAPIGetKaloRoomWANConnectionInfoDone;
extern const char *const KEY_KRCSDKForThirdParty_OnExchangeNwsTokenDone;
// Carries a refresh token and an access token, while the access key below carries the access token
// alone.
extern const char *const KEY_KRCSDKForThirdParty_OnRefreshNwsRfsKak;
extern const char *const KEY_KRCSDKForThirdParty_OnRefreshNwsAccessKak;
extern const char *const KEY_KRCSDKForThirdParty_OnRoomConnectionInfoDone;
extern const char *const KEY_KRCSDKForThirdParty_OnReportDeviceInfoDone;
extern const char *const KEY_KRCSDKForThirdParty_OnRemoveDeviceDone;
extern const char *const KEY_OnUploadFile;
// Last of 82 constants. The table below has a fixed bound of 82, so adding or removing a key means
// changing that bound and the table's entries too.
extern const char *const KEY_OnRequestKRHandShakePassiveInfoDone;

// Every key, in table order.
extern const char *const kAllWebServiceKeys[82];

// The TLS protocol versions the web exchanges may use, SSL 3.0 to TLS 1.3 (wire codes).
extern const uint16_t kWebTLSProtocolVersions[5];

// The maker's server addresses (settings of the build): the development web address (a host
// name), and the development and public file servers (URLs ending in "/").
const char *DevelopmentWebAddress();
// GetKaloFileServer returns this address as it is, so it needs its own closing slash to match the
// form built from a kept address.
const char *DevelopmentFileServer();
const char *PublicFileServer();

} // namespace KRC
