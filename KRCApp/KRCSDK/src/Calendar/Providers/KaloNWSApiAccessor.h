#pragma once
// The client of the backend calendar requests: builds each handler from its parameter record,
// takes the access token of its kind from the web-service module, chooses the base URL, has the
// factory compose the request and hands it to the module; each answer is judged, parsed where it
// carries data and reported to the calendar service sink. The two group listings follow their
// page tokens and report all pages at once. Requests still in flight are cancelled when the
// accessor goes, and no completion reaches a freed accessor. Runs on the SDK thread.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <webservice/ITXWebServiceAPI.h>

#include "Calendar/Core/Callbackable2.h"
#include "Calendar/Core/IKMCalendarServiceSink.h"
#include "Calendar/Providers/KaloNWSAPIRequestFactory.h"
#include "Calendar/Parsers/KaloNWSApiParser.h"

namespace kalo_calendarapp {

// Turns a finished backend request into its error record; the handler's result code ends as the
// code the completions report.
void ParseKaloNWSApiBaseRequest(kWebService_Biz::kCalendarAPIBaseRequestHandler *handler, KMCalendarAPIErrorInfo_s &info);
// Reads the import service's error body ("error" with "code" and "message").
bool ParseKaloImportServiceErrorInfo(const CalText &body, KMCalendarAPIErrorInfo_s &info);

class KaloNWSApiAccessor {
public:
    // Pages a group listing follows at most; the listing is then reported as it stands.
    static constexpr size_t kMaxListingPages = 100;

    KaloNWSApiAccessor() = default;
    KaloNWSApiAccessor(const KaloNWSApiAccessor &) = delete;
    KaloNWSApiAccessor &operator=(const KaloNWSApiAccessor &) = delete;
    ~KaloNWSApiAccessor();

    void Init(TX_webservice::ITXWebServiceAPI *api, IKMCalendarServiceSink *sink) {
        m_pWebService = api;
        m_pCalendarSink = sink;
    }

    bool StartWatchCalendars(const StartWatchCalendarsQueryParam_ &query, CalText &requestId);
    bool SaveCalendarProvider(SaveCalendarProviderQueryParam_ &query, CalText &requestId);
    bool ListUserGroups(const ListUserGroupsQueryParam_ &query, const CalText &listingId, CalText &requestId);
    bool ListGroupMembers(const ListGroupMembersQueryParam_ &query, const CalText &listingId, CalText &requestId);
    bool RegisterImport(const CalendarImportQueryParam &query, CalText &requestId);
    bool GetImportStatus(CalText &requestId);
    bool UpdateImport(const CalendarImportQueryParam &query, CalText &requestId);
    bool RevokeSAK(const CalendarRevokeSakParam &query, CalText &requestId);

private:
    enum class TokenKind { KAK, EAK, SAK };
    template <class Handler, class Param>
    bool SendRequest(const Param *param, void (KaloNWSApiAccessor::*completion)(const Handler *, const KMCalendarAPIErrorInfo_s &),
                     TokenKind token, const CalText &listingId, CalText &requestId);

    void OnStartWatchCalendarsDone(const KaloNWSStartWatchCalendarsRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnSaveCalendarProviderDone(const KaloNWSSaveCalendarProviderRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnListUserGroupsDone(const KaloNWSListUserGroupsRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnListGroupMembersDone(const KaloNWSListGroupMembersRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnRegisterImportDone(const KaloNWSRegisterImportRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnGetImportStatusDone(const KaloNWSGetImportStatusRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnUpdateImportDone(const KaloNWSUpdateImportRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);
    void OnRevokeSAKDone(const KaloNWSRevokeSAKRequestHanlder *h, const KMCalendarAPIErrorInfo_s &e);

    // The listing's next page: false (and the listing reported with code) when it is not sent.
    struct Paging {
        std::set<CalText> tokens; // page tokens followed so far
        size_t pages = 0;
    };
    bool NextPageAllowed(Paging &paging, const CalText &token, const CalText &listingId);

    TX_webservice::ITXWebServiceAPI *m_pWebService = nullptr;
    IKMCalendarServiceSink *m_pCalendarSink = nullptr;
    KaloNWSAPIRequestFactory m_factory;
    std::map<CalText, std::vector<KaloGroupInfo_>> m_groups;
    std::map<CalText, std::vector<KaloGroupMemberInfo_>> m_members;
    std::map<CalText, Paging> m_groupPaging, m_memberPaging;
    std::set<CalText> m_pending; // ids of the requests in flight
    // Completions hold it weakly: once the accessor is gone they do nothing.
    std::shared_ptr<KaloNWSApiAccessor *> m_life = std::make_shared<KaloNWSApiAccessor *>(this);
};

} // namespace kalo_calendarapp
