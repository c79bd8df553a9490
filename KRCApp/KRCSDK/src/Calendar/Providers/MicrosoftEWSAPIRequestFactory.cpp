#include "Calendar/Providers/MicrosoftEWSAPIRequestFactory.h"
#include "Calendar/Providers/ComposerDispatch.h"

#include <initializer_list>
#include <string>

#include <pmx/Logging.h>

namespace kalo_calendarapp {

namespace ews_factory {

using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;
using Request = kWebService_Biz::kCalendarAPIRequest_s;

constexpr const char *kEnvelopeStart = "<?xml version='1.0' encoding='utf-8'?>"
                                       "<soap:Envelope xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/' "
                                       "xmlns:t='http://schemas.microsoft.com/exchange/services/2006/types'>";
constexpr const char *kMessagesNs = "http://schemas.microsoft.com/exchange/services/2006/messages";
constexpr const char *kTypesNs = "http://schemas.microsoft.com/exchange/services/2006/types";

std::string Esc(const CalText &text) { return MicrosoftEWSAPIRequestFactory::EscapeXml(text).str(); }

// EffectiveRights is known from Exchange 2007 SP1 on.
bool KnowsEffectiveRights(const Request &r) { return r.serverMajor > 8 || (r.serverMajor == 8 && r.serverMinor >= 1); }

void AddAnchorMailboxHeader(Request &r) {
    if (!r.impersonation.IsEmpty()) {
        r.headers.emplace("X-AnchorMailbox", r.impersonation);
        return;
    }
    const size_t at = r.mailbox.Find('@');
    if (!r.mailbox.IsEmpty() && at != static_cast<size_t>(-1) && at >= 1)
        r.headers.emplace("X-AnchorMailbox", r.mailbox);
}

std::string BuildSoapHeader(const Request &r) {
    std::string out = "<soap:Header>";
    if (r.serverMajor >= 15)
        out += "<t:RequestServerVersion Version='Exchange2013' />";
    else if (r.serverMajor == 14)
        out += "<t:RequestServerVersion Version='Exchange2010' />";
    else if (r.serverMajor >= 8 && r.serverMajor <= 13 && r.serverMinor >= 1)
        out += "<t:RequestServerVersion Version='Exchange2007_SP1' />";
    if (!r.impersonation.IsEmpty())
        out += "<t:ExchangeImpersonation><t:ConnectingSID><t:PrimarySmtpAddress>" + Esc(r.impersonation) +
               "</t:PrimarySmtpAddress></t:ConnectingSID></t:ExchangeImpersonation>";
    return out + "</soap:Header>";
}

std::string MailboxElement(const Request &r) {
    if (r.mailbox.Find('@') != static_cast<size_t>(-1))
        return "<t:EmailAddress>" + Esc(r.mailbox) + "</t:EmailAddress>";
    return "<t:Name>" + Esc(r.userName) + "</t:Name>";
}

std::string BuildExtendedFieldURIs() {
    static const char *const kNames[] = {"KALO_CheckInStatus",
                                         "KALO_AbsentTimesForRecurringMeeting",
                                         "EVENT-USER-ID",
                                         "KALO_ConferenceNumber",
                                         "KALO_ConferencePassword",
                                         "kmMeetingNum",
                                         "kmMeetingNum",
                                         "mapi_kaloMeetingKey",
                                         "UCInband",
                                         "cecp-67ca6c74-33fb-43a4-a3e4-981078f0eff3",
                                         "cecp-4fa924b8-3de1-4c8a-9f6d-c093ee6311e0",
                                         "cecp-a7ca6c74-33fb-43a4-a3e4-781078f0eff5",
                                         "cecp-c7740fe1-f1ea-4869-9bec-fc827930b38f"};
    std::string out;
    for (size_t i = 0; i < sizeof(kNames) / sizeof(kNames[0]); ++i) {
        if (i == 6)
            out += "<t:ExtendedFieldURI PropertySetId='9CDAEBF3-308E-44fa-8EED-F03CF3B60B98' PropertyName='";
        else
            out += "<t:ExtendedFieldURI DistinguishedPropertySetId='PublicStrings' PropertyName='";
        out += kNames[i];
        out += "' PropertyType='String' />";
    }
    return out;
}

std::string FieldURIs(std::initializer_list<const char *> paths) {
    std::string out;
    for (const char *p : paths)
        out += std::string("<t:FieldURI FieldURI='") + p + "'/>";
    return out;
}

// The whole envelope around one operation element.
void SetSoapBody(Handler *h, const std::string &operation) {
    Request &r = h->request;
    AddAnchorMailboxHeader(r);
    r.body =
        std::string(kEnvelopeStart) + BuildSoapHeader(r) + "<soap:Body>" + operation + "</soap:Body></soap:Envelope>";
    r.method = 1;
    r.bodyType = 3;
}

std::string CalendarViewFind(const Request &r, const CalText &start, const CalText &end, int maxEntries,
                             const std::string &restriction) {
    return std::string("<FindItem xmlns='") + kMessagesNs + "' xmlns:t='" + kTypesNs +
           "' Traversal='Shallow'><ItemShape><t:BaseShape>IdOnly</t:BaseShape></ItemShape>"
           "<CalendarView MaxEntriesReturned='" +
           std::to_string(maxEntries) + "' StartDate='" + Esc(start) + "' EndDate='" + Esc(end) + "' />" + restriction +
           "<ParentFolderIds><t:DistinguishedFolderId Id='calendar'><t:Mailbox>" + MailboxElement(r) +
           "</t:Mailbox></t:DistinguishedFolderId></ParentFolderIds></FindItem>";
}

std::string GetItemShape(const std::string &properties) {
    return "<ItemShape><t:BaseShape>IdOnly</t:BaseShape><t:BodyType>Text</t:BodyType><t:AdditionalProperties>" +
           properties + BuildExtendedFieldURIs() + "</t:AdditionalProperties></ItemShape>";
}

} // namespace ews_factory

using namespace ews_factory;

MicrosoftEWSAPIRequestFactory::MicrosoftEWSAPIRequestFactory() { RegisterComposeFunction(); }

void MicrosoftEWSAPIRequestFactory::RegisterComposeFunction() {
    auto bind = [this](int (MicrosoftEWSAPIRequestFactory::*fn)(Handler *)) {
        return Composer([this, fn](Handler *h) { return (this->*fn)(h); });
    };
    m_composers.emplace(MicrosoftEWS_FindItem,
                        bind(&MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSFindItemRequest));
    m_composers.emplace(MicrosoftEWS_GetItems,
                        bind(&MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSGetItemsRequest));
    m_composers.emplace(MicrosoftEWS_GetItem, bind(&MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSGetItemRequest));
    m_composers.emplace(MicrosoftEWS_DeleteItem,
                        bind(&MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSDeleteItemRequest));
    m_composers.emplace(MicrosoftEWS_ListInstances,
                        bind(&MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSListInstancesRequest));
    m_composers.emplace(MicrosoftEWS_GetAuthMethod,
                        bind(&MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSGetAuthMethodRequest));
}

CalText MicrosoftEWSAPIRequestFactory::EscapeXml(const CalText &text) {
    std::string out;
    out.reserve(text.GetLength());
    for (char c : text.str()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
            break;
        }
    }
    return CalText(out);
}

int MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSAPIRequest(Handler *handler) {
    return DispatchToComposer(m_composers, handler, "ComposeMicrosoftEWSAPIRequest");
}

int MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSFindItemRequest(Handler *handler) {
    auto *h = static_cast<MicrosoftEWSFindItemRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeMicrosoftEWSFindItemRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const Request &r = h->request;
    const int maxEntries = (r.serverMajor != 0 || r.serverMinor != 0) ? 1000 : 1;
    SetSoapBody(h, CalendarViewFind(r, h->params.startTime, h->params.endTime, maxEntries, std::string()));
    return 1;
}

int MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSListInstancesRequest(Handler *handler) {
    auto *h = static_cast<MicrosoftEWSListInstancesRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeMicrosoftEWSListInstancesRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const std::string restriction = "<Restriction><t:IsEqualTo><t:FieldURI FieldURI='calendar:RecurringMasterItemId' />"
                                    "<t:FieldURIOrConstant><t:Constant Value='" +
                                    Esc(h->params.eventId) + "' /></t:FieldURIOrConstant></t:IsEqualTo></Restriction>";
    SetSoapBody(h, CalendarViewFind(h->request, h->params.timeMin, h->params.timeMax, 1000, restriction));
    return 1;
}

int MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSGetItemRequest(Handler *handler) {
    auto *h = static_cast<MicrosoftEWSGetItemRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeMicrosoftEWSGetItemRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const GetCalendarEventQueryParam_ &p = h->params;
    if (p.eventId.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftEWSGetItemRequest"
                   << " vector eventId is empty";
        return 0;
    }
    const Request &r = h->request;
    std::string properties =
        FieldURIs({"item:Subject", "item:Body", "calendar:Start", "calendar:End", "calendar:Organizer",
                   "calendar:Location", "calendar:LegacyFreeBusyStatus", "item:Sensitivity", "calendar:IsAllDayEvent",
                   "calendar:IsRecurring", "calendar:UID", "calendar:CalendarItemType", "calendar:IsCancelled",
                   "calendar:RequiredAttendees", "calendar:OptionalAttendees", "calendar:Resources",
                   "calendar:MyResponseType", "calendar:IsResponseRequested", "calendar:Recurrence"});
    if (KnowsEffectiveRights(r)) properties += "<t:FieldURI FieldURI='item:EffectiveRights'/>";
    if (r.serverMajor >= 15) properties += "<t:FieldURI FieldURI='calendar:IsOrganizer'/>";
    std::string id = p.isOccurrenceId ? "<t:RecurringMasterItemId OccurrenceId='" : "<t:ItemId Id='";
    id += Esc(p.eventId) + "'";
    id += p.changeKey.IsEmpty() ? std::string(" />") : " ChangeKey='" + Esc(p.changeKey) + "' />";
    SetSoapBody(h, std::string("<GetItem xmlns='") + kMessagesNs + "'>" + GetItemShape(properties) + "<ItemIds>" + id +
                       "</ItemIds></GetItem>");
    return 1;
}

int MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSGetItemsRequest(Handler *handler) {
    auto *h = static_cast<MicrosoftEWSGetItemsRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeMicrosoftEWSGetItemsRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    if (h->params.items.empty()) {
        PMX_LOG(4) << "ComposeMicrosoftEWSGetItemsRequest"
                   << " vector items is empty";
        return 0;
    }
    const Request &r = h->request;
    std::string properties = FieldURIs({"item:Subject",
                                        "item:Body",
                                        "calendar:Start",
                                        "calendar:End",
                                        "calendar:Organizer",
                                        "calendar:Location",
                                        "calendar:LegacyFreeBusyStatus",
                                        "item:Sensitivity",
                                        "calendar:CalendarItemType",
                                        "calendar:IsAllDayEvent",
                                        "calendar:IsRecurring",
                                        "calendar:UID",
                                        "calendar:IsCancelled",
                                        "calendar:OriginalStart",
                                        "item:LastModifiedTime",
                                        "calendar:RequiredAttendees",
                                        "calendar:OptionalAttendees",
                                        "calendar:Resources",
                                        "calendar:MyResponseType",
                                        "calendar:IsResponseRequested"});
    if (KnowsEffectiveRights(r)) properties += "<t:FieldURI FieldURI='item:EffectiveRights'/>";
    if (r.serverMajor >= 15) properties += "<t:FieldURI FieldURI='calendar:IsOrganizer'/>";
    if (KnowsEffectiveRights(r)) properties += "<t:FieldURI FieldURI='calendar:RequiredAttendees'/>";
    std::string ids;
    for (const EWSCalendarEventItem_s &item : h->params.items)
        ids += "<t:ItemId Id='" + Esc(item.itemId) + "' ChangeKey='" + Esc(item.changeKey) + "'/>";
    SetSoapBody(h, std::string("<GetItem xmlns='") + kMessagesNs + "'>" + GetItemShape(properties) + "<ItemIds>" + ids +
                       "</ItemIds></GetItem>");
    return 1;
}

int MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSDeleteItemRequest(Handler *handler) {
    auto *h = static_cast<MicrosoftEWSDeleteItemRequestHanlder *>(handler);
    if (!h) {
        PMX_LOG(4) << "ComposeMicrosoftEWSDeleteItemRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    const DeleteCalendarEventQueryParam_ &p = h->params;
    if (p.eventId.IsEmpty()) {
        PMX_LOG(4) << "ComposeMicrosoftEWSDeleteItemRequest"
                   << " vector eventId is empty";
        return 0;
    }
    std::string id;
    const char *occurrences = "";
    const std::string idAndKey = Esc(p.eventId) + "' ChangeKey='" + Esc(p.changeKey) + "' />";
    switch (p.deleteScope) {
    case 1:
        id = "<t:ItemId Id='" + idAndKey;
        break;
    case 2:
        id = "<t:ItemId Id='" + idAndKey;
        occurrences = "AllOccurrences";
        break;
    case 3:
    case 4:
        id = "<t:RecurringMasterItemId OccurrenceId='" + idAndKey;
        occurrences = "SpecifiedOccurrenceOnly";
        break;
    default:
        break;
    }
    SetSoapBody(h, std::string("<DeleteItem xmlns='") + kMessagesNs +
                       "' DeleteType='HardDelete' SendMeetingCancellations='SendOnlyToAll' AffectedTaskOccurrences='" +
                       occurrences + "'><ItemIds>" + id + "</ItemIds></DeleteItem>");
    return 1;
}

int MicrosoftEWSAPIRequestFactory::ComposeMicrosoftEWSGetAuthMethodRequest(Handler *handler) {
    if (!handler) {
        PMX_LOG(4) << "ComposeMicrosoftEWSGetAuthMethodRequest"
                   << " req_handler is nullptr";
        return 0;
    }
    handler->request.method = 0;
    handler->request.probe = 1;
    return 1;
}

} // namespace kalo_calendarapp
