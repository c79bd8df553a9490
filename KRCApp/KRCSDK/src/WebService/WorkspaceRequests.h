#pragma once
// The module requests of workspaces (features, reservation check, event binding) and hot desks
// (listing, reservation, QR code, users, update, deletion). Forms and replies in the module's
// web-call table; each reply is read by WebJsonRequest::ParseReply.

#include <map>
#include <vector>

#include <webservice/RequestTypes.h>

#include "Util/KaloCalendarEventUserInfo_s.h"
#include "WebService/WebJsonRequest.h"

namespace TX_webservice {

using WebText = Pmx::CStringT<char>;
using WebTextMap = std::map<WebText, WebText>;

class GetWorkspaceFeaturesRequest : public WebJsonRequest {
public:
    GetWorkspaceFeaturesRequest() : WebJsonRequest(kRequestTypeGetWorkspaceFeatures) {}
    void SetInputs(const WebText &workspace);

    WebText workspace;
    uint8_t featureBlock[32] = {};
    int32_t value1 = 0;
    WebText value2Text; // a decimal number
    int64_t value3 = 0;
    int32_t value4 = 0;
    int32_t lastValue = 0;

protected:
    bool ReadData(const Json::Value &data) override;
};

class VerifyWorkspaceReservationRequest : public WebJsonRequest {
public:
    VerifyWorkspaceReservationRequest() : WebJsonRequest(kRequestTypeVerifyWorkspaceReservation) {}
    void SetInputs(const WebText &first, const WebText &second);

    WebText first;
    WebText second;
    WebText resultText;

protected:
    bool ReadData(const Json::Value &data) override;
};

class BindWorkspaceEventRequest : public WebJsonRequest {
public:
    BindWorkspaceEventRequest() : WebJsonRequest(kRequestTypeBindWorkspaceEvent) {}
    // The ten texts in the request's order (scheduled by, workspace id, event id, meeting name,
    // start, end, user text, meeting number, check-in status, last text).
    void SetInputs(const std::vector<WebText> &texts);
};

class HotDeskListEventsRequest : public WebJsonRequest {
public:
    HotDeskListEventsRequest() : WebJsonRequest(kRequestTypeHotDeskListEvents) {}
    std::vector<KaloCalendarEvent_s> events;

protected:
    bool ReadData(const Json::Value &data) override;
};

class HotDeskBatchListEventsRequest : public WebJsonRequest {
public:
    HotDeskBatchListEventsRequest() : WebJsonRequest(kRequestTypeHotDeskBatchListEvents) {}
    void SetInputs(const std::vector<WebText> &ids, const WebText &start, const WebText &end, const WebText &zone);
    std::vector<KaloCalendarRoomEvents_s> results;

protected:
    bool ReadData(const Json::Value &data) override;
};

// A desk reserved for the signed-in user (type 216) or, with a user, for another user (217).
class HotDeskReserveRequest : public WebJsonRequest {
public:
    using WebJsonRequest::WebJsonRequest;
    void SetInputs(const WebText &start, const WebText &end, const WebText &zone, const WebTextMap &properties);
    KaloCalendarEvent_s event;

protected:
    bool ReadData(const Json::Value &data) override;
};

class MyHotDeskReserveEventRequest : public HotDeskReserveRequest {
public:
    MyHotDeskReserveEventRequest() : HotDeskReserveRequest(kRequestTypeMyHotDeskReserveEvent) {}
};

class OtherHotDeskReserveEventRequest : public HotDeskReserveRequest {
public:
    OtherHotDeskReserveEventRequest() : HotDeskReserveRequest(kRequestTypeOtherHotDeskReserveEvent) {}
    void SetUser(const WebText &u);
    WebText user;
};

class HotDeskGetQRCodeRequest : public WebJsonRequest {
public:
    HotDeskGetQRCodeRequest() : WebJsonRequest(kRequestTypeHotDeskGetQRCode) {}
    // The event id is sent only when eventId is set.
    void SetInputs(const WebText &keyword, const WebText &hotDesk, const WebText &device, const WebText &resource,
                   const WebText *eventId);
    WebText action; // the keyword sent
    WebText hotDeskId;
    WebText qrCodeInfo;
    int64_t qrCodeInfoTtl = 0;

protected:
    bool ReadData(const Json::Value &data) override;
};

class HotDeskGetUserInfosRequest : public WebJsonRequest {
public:
    HotDeskGetUserInfosRequest() : WebJsonRequest(kRequestTypeHotDeskGetUserInfos) {}
    void SetInputs(const std::vector<WebText> &userIds);
    std::vector<KaloCalendarEventUserInfo_s> users;

protected:
    bool ReadData(const Json::Value &data) override;
};

class HotDeskUpdateEventRequest : public WebJsonRequest {
public:
    HotDeskUpdateEventRequest() : WebJsonRequest(kRequestTypeHotDeskUpdateEvent) {}
    void SetInputs(const WebText &t1, const WebText &t2, const WebText &t3, const WebText &t4, int32_t action);
    int32_t action = 0;
};

class HotDeskDeleteEventRequest : public WebJsonRequest {
public:
    HotDeskDeleteEventRequest() : WebJsonRequest(kRequestTypeHotDeskDeleteEvent) {}
    void SetInputs(const WebText &eventId);
};

} // namespace TX_webservice
