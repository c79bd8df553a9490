/*
 * Declares one request class per room set-up or directory call, each joining a web-service request
 * to a handler on KRCWebServiceReceiver. The classes add no code of their own: MyParsedRequest
 * supplies the constructor, parses the reply on completion and then calls the handler. When
 * CallHandler reports true the completion returns null, otherwise it returns the request itself.
 */
#pragma once
// The room set-up and room directory requests bound to the facade's result receiver (the bound
// operation posts the result and deletes the request).

#include "WebService/KRRoomDirectoryRequests.h"
#include "WebService/KRSetupRequests.h"
#include "WebService/MyKRSettingsRequests.h"

namespace KRC {

// Bound keeps its default, so the handler receives a request it may change. Inherited constructors
// keep the base's public access, although the using line stands in the private part of the class.
#define KRC_MY_PARSED_REQUEST(Name, Base)                                                                              \
    class Name : public MyParsedRequest<TX_webservice::Base> {                                                         \
        using MyParsedRequest::MyParsedRequest;                                                                        \
    }

KRC_MY_PARSED_REQUEST(MyKRSetup_QueryWithParingCodeRequest, KRSetup_QueryWithParingCodeRequest);
KRC_MY_PARSED_REQUEST(MyQueryBindingCodeRequest, KaloPresence_QueryBindingCodeRequest);
KRC_MY_PARSED_REQUEST(MyCheckStatusWithBindingCodeRequest, KaloPresence_CheckStatusWithBindingCodeRequest);
KRC_MY_PARSED_REQUEST(MyKRListCalendarRequest, KRListCalendarRequest);
KRC_MY_PARSED_REQUEST(MyKRListLocationRequest, KRListLocationRequest);
KRC_MY_PARSED_REQUEST(MyKRAssignCalendarRequest, KRAssignCalendarRequest);
KRC_MY_PARSED_REQUEST(MyKRAssignLocationRequest, KRAssignLocationRequest);
KRC_MY_PARSED_REQUEST(MyKRGetRoomParentLocationIdRequest, KRGetRoomParentLocationIdRequest);
KRC_MY_PARSED_REQUEST(MyKRGetLocationInfoRequest, KRGetLocationInfoRequest);
KRC_MY_PARSED_REQUEST(MyKRSetup_AddRoomRequest, KRSetup_AddRoomRequest);
KRC_MY_PARSED_REQUEST(MyKRSetup_UpdateRoomRequest, KRSetup_UpdateRoomRequest);
KRC_MY_PARSED_REQUEST(MyKRGetAllRoomsRequest, KRGetAllRoomsRequest);
KRC_MY_PARSED_REQUEST(MyListPersonalKaloRoomsRequest, ListPersonalKaloRoomsRequest);
KRC_MY_PARSED_REQUEST(MyKRGetRoomInfoRequest, KRGetRoomInfoRequest);

#undef KRC_MY_PARSED_REQUEST

} // namespace KRC
