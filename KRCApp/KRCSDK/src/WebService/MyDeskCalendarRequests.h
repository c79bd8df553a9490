#pragma once
// The workspace, hot-desk, room-calendar, calendar-token and events-lobby requests bound to the facade's result
// receiver (its operation posts the result and deletes the request).

#include "WebService/CalendarWebRequests.h"
#include "WebService/MyKRSettingsRequests.h"
#include "WebService/WorkspaceRequests.h"

namespace KRC {

#define KRC_PARSED_REQUEST(Name, Base)                                                                                 \
    class Name : public MyParsedRequest<TX_webservice::Base> {                                                         \
        using MyParsedRequest::MyParsedRequest;                                                                        \
    }

KRC_PARSED_REQUEST(MyGetWorkspaceFeaturesRequest, GetWorkspaceFeaturesRequest);
KRC_PARSED_REQUEST(MyVerifyWorkspaceReservationRequest, VerifyWorkspaceReservationRequest);
KRC_PARSED_REQUEST(MyBindWorkspaceEventRequest, BindWorkspaceEventRequest);
KRC_PARSED_REQUEST(MyHotDeskListEventsRequest, HotDeskListEventsRequest);
KRC_PARSED_REQUEST(MyHotDeskBatchListEventsRequest, HotDeskBatchListEventsRequest);
KRC_PARSED_REQUEST(KRCMyHotDeskReserveEventRequest, MyHotDeskReserveEventRequest);
KRC_PARSED_REQUEST(MyOtherHotDeskReserveEventRequest, OtherHotDeskReserveEventRequest);
KRC_PARSED_REQUEST(MyHotDeskGetQRCodeRequest, HotDeskGetQRCodeRequest);
KRC_PARSED_REQUEST(MyHotDeskGetUserInfosRequest, HotDeskGetUserInfosRequest);
KRC_PARSED_REQUEST(MyHotDeskUpdateEventRequest, HotDeskUpdateEventRequest);
KRC_PARSED_REQUEST(MyHotDeskDeleteEventRequest, HotDeskDeleteEventRequest);
KRC_PARSED_REQUEST(MyKaloCalendarListEventsRequest, KaloCalendarListEventsRequest);
KRC_PARSED_REQUEST(MyKaloCalendarBatchListEventsRequest, KaloCalendarBatchListEventsRequest);
KRC_PARSED_REQUEST(MyKaloCalendarCreateEventsRequest, KaloCalendarCreateEventsRequest);
KRC_PARSED_REQUEST(MyKaloCalendarDeleteEventsRequest, KaloCalendarDeleteEventsRequest);
KRC_PARSED_REQUEST(MyEWSGetAccessTokenRequest, EWSGetAccessTokenRequest);
KRC_PARSED_REQUEST(MyGraphGetAccessTokenRequest, GraphGetAccessTokenRequest);
KRC_PARSED_REQUEST(MyGetKaloEventLobbyUrlRequest, GetKaloEventLobbyUrlRequest);
KRC_PARSED_REQUEST(MyGetRoDoruEventInvalidateXAuthToken, GetRoDoruEventInvalidateXAuthTokenRequest);

#undef KRC_PARSED_REQUEST

} // namespace KRC
