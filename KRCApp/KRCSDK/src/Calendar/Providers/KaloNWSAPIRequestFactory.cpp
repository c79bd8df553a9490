/*
 * Composes backend requests by type code: the constructor fills a map from codes to member
 * composers, and ComposeKaloNWSAPIRequest runs the entry for the handler's type. Each composer
 * casts the handler to the class it expects, then adds path, method and, where needed, query or
 * body. Paths are appended to the URL already in the request, so the base must be set first and a
 * handler composed only once. A result of 0 means the request must not be sent, as its URL may
 * already have been changed.
 */
#include "Calendar/Providers/KaloNWSAPIRequestFactory.h"

#include <json/json.h>

#include <knetutils/KaloUrlUtils.h>
#include <pmx/Logging.h>

#include "Calendar/Core/CKMCalenderUtility.h"

namespace kalo_calendarapp {

namespace {

// Compared with the keyword's length before percent-encoding, so the encoded text may be longer;
// 200 passes and 201 is refused.
constexpr size_t kMaxGroupKeywordLength = 200;

// The builder's default settings write indented text over several lines, which is the same JSON to
// a parser.
std::string NwsWriteJson(const Json::Value &value) {
    Json::StreamWriterBuilder writer;
    return Json::writeString(writer, value);
}

// Sets body kind and text together, so that a JSON body does not go out under another kind.
void NwsJsonBody(kWebService_Biz::kCalendarAPIRequest_s &request, const Json::Value &body) {
    request.bodyType = 2;
    request.body = NwsWriteJson(body);
}

// The query of the group listings; every value percent-encoded.
std::string NwsGroupQuery(int32_t maxResults, int32_t serviceType, const CalText &pageToken, const CalText &domain,
                          const CalText *keyword) {
    // Each part ends with "&", and this first one is written in all cases, so the string is not
    // empty when the last "&" is cut off. With 200 results, service type 5 and no other values,
    // "maxResults=200&service=kalo&" becomes "maxResults=200&service=kalo".
    std::string query = "maxResults=" + std::to_string(maxResults) + "&";
    if (!domain.IsEmpty()) query += "domain=" + kNet::PercentEncode(domain.str()) + "&";
    // Other service types add nothing to the query.
    if (serviceType == 5) query += "service=kalo&";
    if (!pageToken.IsEmpty()) query += "pageToken=" + kNet::PercentEncode(pageToken.str()) + "&";
    // The member listing has no keyword and passes a null pointer here.
    if (keyword && !keyword->IsEmpty()) query += "q=" + kNet::PercentEncode(keyword->str()) + "&";
    query.pop_back();
    return query;
}

} // namespace

KaloNWSAPIRequestFactory::KaloNWSAPIRequestFactory() { RegisterComposeFunction(); }

void KaloNWSAPIRequestFactory::RegisterComposeFunction() {
    using F = int (KaloNWSAPIRequestFactory::*)(Handler *);
    const std::pair<int32_t, F> table[] = {
        {KaloNWS_SaveCalendarProvider, &KaloNWSAPIRequestFactory::ComposeKaloNWSSaveProviderRequest},
        {KaloNWS_ListUserGroups, &KaloNWSAPIRequestFactory::ComposeKaloNWSListUserGroupsRequest},
        {KaloNWS_ListGroupMembers, &KaloNWSAPIRequestFactory::ComposeKaloNWSListGroupMembersRequest},
        {KaloNWS_RegisterImport, &KaloNWSAPIRequestFactory::ComposeKaloRegisterImportRequest},
        {KaloNWS_GetImportStatus, &KaloNWSAPIRequestFactory::ComposeKaloGetImportStatusRequest},
        {KaloNWS_UpdateImport, &KaloNWSAPIRequestFactory::ComposeKaloUpdateImportRequest},
        {KaloNWS_RevokeSAK, &KaloNWSAPIRequestFactory::ComposeKaloRevokeSakRequest},
        {KaloNWS_StartWatchCalendars, &KaloNWSAPIRequestFactory::ComposeKaloNWSStartWatchCalendarsRequest},
    };
    // The lambdas keep this pointer, so the entries are valid only while this factory lives, and a
    // copied factory would still call into the one it was copied from. The member is captured by
    // an initializer because C++17 does not let a lambda capture a structured binding directly.
    for (const auto &[code, member] : table)
        Register(code, [this, member = member](Handler *h) { return (this->*member)(h); });
}

int KaloNWSAPIRequestFactory::ComposeKaloNWSAPIRequest(Handler *handler) {
    if (!handler) {
        PMX_LOG(4) << "ComposeKaloNWSAPIRequest" << " handler is nullptr";
        return 0;
    }
    // The type code selects the composer and the composer's cast then checks the class, so a
    // handler must match in both.
    auto it = m_composers.find(handler->type);
    if (it == m_composers.end()) {
        PMX_LOG(4) << "ComposeKaloNWSAPIRequest" << "no exist composer with req type: " << handler->type;
        return 0;
    }
    return it->second(handler);
}

int KaloNWSAPIRequestFactory::ComposeKaloNWSStartWatchCalendarsRequest(Handler *handler) {
    // The cast gives null for a null handler and also for one of another class, and both are
    // refused.
    auto *h = dynamic_cast<KaloNWSStartWatchCalendarsRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloNWSStartWatchCalendarsRequest" << " req_handler is nullptr";
        return 0;
    }
    h->request.url += "/nws/calendar/2.0/watch/start";
    h->request.method = 1;
    // This check and the next come after the URL and method are written, so a refused handler
    // keeps the longer URL.
    if (h->params.calendarType == 2) {
        PMX_LOG(4) << "ComposeKaloNWSStartWatchCalendarsRequest" << ":" << " calType is None!";
        return 0;
    }
    if (h->params.calendarIds.empty()) {
        PMX_LOG(4) << "ComposeKaloNWSStartWatchCalendarsRequest" << ":" << " calendarIDs array is empty!";
        return 0;
    }
    Json::Value body(Json::objectValue);
    // The type goes out as a number and the ids as an array of strings: type 0 with ids "a" and
    // "b" gives {"calendarIds":["a","b"],"calendarType":0}.
    body["calendarType"] = h->params.calendarType;
    Json::Value ids(Json::arrayValue);
    for (const CalText &id : h->params.calendarIds) ids.append(id.str());
    body["calendarIds"] = ids;
    NwsJsonBody(h->request, body);
    return 1;
}

int KaloNWSAPIRequestFactory::ComposeKaloNWSSaveProviderRequest(Handler *handler) {
    auto *h = dynamic_cast<KaloNWSSaveCalendarProviderRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloNWSSaveProviderRequest" << " req_handler is nullptr";
        return 0;
    }
    h->request.url += "/nws/calendar/1.0/";
    h->request.url += "user/calendar_type";
    h->request.method = 4;
    Json::Value body(Json::objectValue);
    // The values are sent as they stand: a record nobody filled gives -1 and two empty strings.
    body["calendarInUseType"] = h->params.calendarInUseType;
    body["source"] = h->params.source.str();
    body["reason"] = h->params.reason.str();
    NwsJsonBody(h->request, body);
    return 1;
}

int KaloNWSAPIRequestFactory::ComposeKaloNWSListUserGroupsRequest(Handler *handler) {
    auto *h = dynamic_cast<KaloNWSListUserGroupsRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloNWSListUserGroupsRequest" << " req_handler is nullptr";
        return 0;
    }
    const ListUserGroupsQueryParam_ &p = h->params;
    // Checked before the request is touched, so a refused handler keeps its URL.
    if (p.keyword.GetLength() > kMaxGroupKeywordLength) {
        PMX_LOG(4) << "ComposeKaloNWSListUserGroupsRequest" << " keyword length is over MAX_LENGTH limitation";
        return 0;
    }
    h->request.url += "/bridge/group/v1/groups";
    // With the default record and the keyword "a b" this appends "?maxResults=200&q=a%20b".
    h->request.url += "?" + NwsGroupQuery(p.maxResults, p.serviceType, p.pageToken, p.domain, &p.keyword);
    h->request.method = 0;
    return 1;
}

int KaloNWSAPIRequestFactory::ComposeKaloNWSListGroupMembersRequest(Handler *handler) {
    auto *h = dynamic_cast<KaloNWSListGroupMembersRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloNWSListGroupMembersRequest" << " req_handler is nullptr";
        return 0;
    }
    const ListGroupMembersQueryParam_ &p = h->params;
    // An empty id would leave an empty path segment, "/groups//members".
    if (p.groupId.IsEmpty()) {
        PMX_LOG(4) << "ComposeKaloNWSListGroupMembersRequest" << " groupId is empty";
        return 0;
    }
    // The group id is one path segment: when the module cannot encode it, the network layer does,
    // so that no "/", "?" or "#" of the id reaches the path as it is.
    CalText encoded;
    if (!CKMCalenderUtility::URLEncode(p.groupId, encoded)) encoded = kNet::PercentEncode(p.groupId.str());
    h->request.url += "/bridge/group/v1/groups";
    // For the id "g1" and the default record the path and query end as
    // "/bridge/group/v1/groups/g1/members?maxResults=200".
    h->request.url += "/" + encoded + "/members";
    h->request.url += "?" + NwsGroupQuery(p.maxResults, p.serviceType, p.pageToken, p.domain, nullptr);
    h->request.method = 0;
    return 1;
}

int KaloNWSAPIRequestFactory::ComposeKaloRegisterImportRequest(Handler *handler) {
    auto *h = dynamic_cast<KaloNWSRegisterImportRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloRegisterImportRequest" << "reqHandler is nullptr";
        return 0;
    }
    // Registering, querying and updating an import share this path, and the method tells them
    // apart: 1 here, 0 for the query and 4 for the update.
    h->request.url += "/kmail/v1/users/me/import";
    h->request.method = 1;
    Json::Value body(Json::objectValue);
    body["vendor"] = h->params.vendor.str();
    body["extEmail"] = h->params.extEmail.str();
    // A constant, as this composer registers calendar imports only; the record's status is not
    // sent here.
    body["importType"] = "calendar";
    NwsJsonBody(h->request, body);
    return 1;
}

int KaloNWSAPIRequestFactory::ComposeKaloGetImportStatusRequest(Handler *handler) {
    auto *h = dynamic_cast<KaloNWSGetImportStatusRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloGetImportStatusRequest" << "reqHandler is nullptr";
        return 0;
    }
    h->request.url += "/kmail/v1/users/me/import";
    // The query is fixed and nothing is read from the handler's params, so values set there have
    // no effect.
    h->request.url += "?type=calendar";
    h->request.method = 0;
    return 1;
}

int KaloNWSAPIRequestFactory::ComposeKaloUpdateImportRequest(Handler *handler) {
    auto *h = dynamic_cast<KaloNWSUpdateImportRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloUpdateImportRequest" << "reqHandler is nullptr";
        return 0;
    }
    h->request.url += "/kmail/v1/users/me/import";
    h->request.method = 4;
    Json::Value body(Json::objectValue);
    body["vendor"] = h->params.vendor.str();
    body["extEmail"] = h->params.extEmail.str();
    body["importType"] = "calendar";
    Json::Value info(Json::objectValue);
    // The status sits in a nested calInfo object, while vendor and extEmail stay at the top level
    // as in the registration.
    info["status"] = h->params.status.str();
    body["calInfo"] = info;
    NwsJsonBody(h->request, body);
    return 1;
}

int KaloNWSAPIRequestFactory::ComposeKaloRevokeSakRequest(Handler *handler) {
    auto *h = dynamic_cast<KaloNWSRevokeSAKRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeKaloRevokeSakRequest" << "reqHandler is nullptr";
        return 0;
    }
    h->request.url += "kscheduler/v1/token/revoke";
    h->request.method = 1;
    h->request.bodyType = 2;
    // The handler carries no parameters, so the body is a fixed empty JSON object, with the same
    // body kind the JSON helper sets.
    h->request.body = "{}";
    return 1;
}

} // namespace kalo_calendarapp
