// The four lists a room pages in beside the meeting's participants (the breakout room's, the backstage's, the
// unencrypted attendees' and the in-webinar breakout room's), fed without a link as a transport that delivers at
// least once may: every message twice, and the page answered before again, before or after each answer. A list of N
// pages costs at most N + N / 10 + 1 page requests whatever the mix, each new page is told to the sinks once, a copy
// or a stray page is dropped in one line and asks nothing, and the list ends holding the room's people.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCWebinarBOHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCParser.h"
#include "Parser/KRCParserWebinar.h"
#include "Parser/KRCParserWebinarBO.h"
#include "Util/KRCMeetingEvent.h"

namespace listpaging {

using namespace KRC;

constexpr const char *kRoom = "room-list-paging";

enum class Which { Breakout, Backstage, Attendees, WebinarBreakout };

// The starts of the pages each helper tells its sinks.
struct Told {
    std::vector<int> breakout, backstage, attendees, webinarBreakout;
};
int StartOf(const KRCParticipantsInfo &info) { return info.index.has_value() ? info.index.Get() : 0; }

class BreakoutSink : public IKRCBreakoutRoomHelperSink {
public:
    explicit BreakoutSink(Told &t) : told(t) {}
    void OnListBOParticipantsResponse(const KRCParticipantsInfo &info) override {
        told.breakout.push_back(StartOf(info));
    }
    Told &told;
};
class WebinarSink : public IKRCWebinarHelperSink {
public:
    explicit WebinarSink(Told &t) : told(t) {}
    void OnListBackstageParticipantsResponse(const KRCParticipantsInfo &info) override {
        told.backstage.push_back(StartOf(info));
    }
    void OnDynamicWebinarAtteendeeListResponse(const KRCDynamicWebinarAtteendeeListRes &res) override {
        if (res.listType == KRCDynamicWebinarAttendeeListTypeUnencrypted)
            told.attendees.push_back(StartOf(res.participantsInfo));
    }
    Told &told;
};
class WebinarBreakoutSink : public IKRCWebinarBOHelperSink {
public:
    explicit WebinarBreakoutSink(Told &t) : told(t) {}
    void OnListInWebinarBOParticipantsResponse(const KRCParticipantsInfo &info) override {
        told.webinarBreakout.push_back(StartOf(info));
    }
    Told &told;
};

struct ListCase {
    const char *name;
    Which which;
    int pageSize;
    const char *request; // the request's line up to the start it asks for
    int people;
};

const ListCase kLists[] = {
    {"breakout", Which::Breakout, 50, "list breakout room participants, index = ", 1230},
    {"backstage", Which::Backstage, 50, "listBackstageParticipants, index = ", 1230},
    {"unencrypted attendees", Which::Attendees, 100,
     "listAttendees for unencrypted attendees, keywords length = 0, "
     "index = ",
     1150},
    {"webinar breakout", Which::WebinarBreakout, 50, "ListInWebinarBOParticipants : index = ", 1230},
};

struct Mix {
    const char *name;
    bool twice;      // every message comes twice
    bool lateBefore; // the page answered before comes again before each answer
    bool lateAfter;  // ... or after it
};

const Mix kMixes[] = {
    {"clean", false, false, false},
    {"every message twice", true, false, false},
    {"twice, and the page before again before each answer", true, true, false},
    {"twice, and the page before again after each answer", true, false, true},
};

// The bound for a list of N pages.
int Bound(int pages) { return pages + pages / 10 + 1; }

KRCParticipant Person(int n) {
    KRCParticipant p;
    p.id = n << 10;
    p.userGUID = "guid-" + std::to_string(n);
    return p;
}

class ListPagingUnderFaults : public ::testing::Test {
protected:
    void SetUp() override {
        KRCServiceManager::SharedInstance();
        session = std::make_unique<KRCKaloRoomsService>(kRoom, 0);
        breakout = dynamic_cast<KRCBreakoutRoomHelper *>(session->GetServiceInterface(kBreakoutRoomHelperName));
        webinar = dynamic_cast<KRCWebinarHelper *>(session->GetServiceInterface(kWebinarHelperName));
        webinarBreakout = dynamic_cast<KRCWebinarBOHelper *>(session->GetServiceInterface(kWebinarBOHelperName));
        ASSERT_TRUE(breakout && webinar && webinarBreakout);
        breakout->AddSink(breakoutSink);
        webinar->AddSink(webinarSink);
        webinarBreakout->AddSink(webinarBreakoutSink);
        breakoutParser.SetRoomID(kRoom);
        webinarParser.SetRoomID(kRoom);
        webinarBreakoutParser.SetRoomID(kRoom);
    }
    void TearDown() override {
        session.reset();
        IKRCServiceManager::DestroyInstance();
    }

    KRCParticipantList *List(Which which) {
        KRCMeetingContext &c = *session->GetRawMeetingContext();
        switch (which) {
        case Which::Breakout:
            return c.BOParticipantList.get();
        case Which::Backstage:
            return c.BackstageParticipantList.get();
        case Which::Attendees:
            return c.AttendeesInUnencryptedList.get();
        case Which::WebinarBreakout:
            return c.InWebinarBORParticipantList.get();
        }
        return nullptr;
    }
    std::vector<int> &ToldOf(Which which) {
        switch (which) {
        case Which::Breakout:
            return told.breakout;
        case Which::Backstage:
            return told.backstage;
        case Which::Attendees:
            return told.attendees;
        case Which::WebinarBreakout:
            break;
        }
        return told.webinarBreakout;
    }

    // The room's answer (kind 2) or notice (kind 3) of the list.
    void Deliver(Which which, const KRCParticipantsInfo &info, int kind) {
        switch (which) {
        case Which::Breakout:
            breakoutParser.ParseDone(KRCMeetingEventListBOParticipants, "KRCMeetingEventListBOParticipants", kind,
                                     info);
            return;
        case Which::Backstage:
            webinarParser.ParseDone(KRCMeetingEventListBackstageParticipants,
                                    "KRCMeetingEventListBackstageParticipants", kind, info);
            return;
        case Which::Attendees: {
            KRCDynamicWebinarAtteendeeListRes res;
            res.listType = KRCDynamicWebinarAttendeeListTypeUnencrypted;
            res.participantsInfo = info;
            webinarParser.ParseDone(KRCMeetingEventDynamicWebinarAtteendeeList,
                                    "KRCMeetingEventDynamicWebinarAtteendeeList", 2, res);
            return;
        }
        case Which::WebinarBreakout:
            if (kind == 3) {
                webinarBreakoutParser.ParseDone(KRCMeetingEventInWebinarBOListParticipants,
                                                "KRCMeetingEventInWebinarBOListParticipants", 3, info);
            } else {
                KRCListParticipantsRes res;
                res.participantsInfo = info;
                webinarBreakoutParser.ParseDone(KRCMeetingEventInWebinarBOListParticipants,
                                                "KRCMeetingEventInWebinarBOListParticipants", 2, res);
            }
            return;
        }
    }

    // The room's page of the list at start: the people start + 1 onwards.
    static KRCParticipantsInfo PageAt(const ListCase &list, int start) {
        KRCParticipantsInfo info;
        info.totalOfParticipants = list.people;
        info.index = start;
        for (int n = start + 1; n <= std::min(start + list.pageSize, list.people); ++n)
            info.participantList.push_back(Person(n));
        return info;
    }

    // One load of the list under the mix, the room answering each page asked in turn; returns the pages asked.
    int Load(const ListCase &list, const Mix &mix) {
        logging::ScopedLogCapture log;
        size_t seen = 0;
        std::deque<int> asked;
        int requests = 0;
        const auto collect = [&] {
            const auto lines = log.Lines();
            for (; seen < lines.size(); ++seen) {
                const size_t at = lines[seen].text.find(list.request);
                if (at == std::string::npos) continue;
                asked.push_back(std::atoi(lines[seen].text.c_str() + at + std::string(list.request).size()));
                ++requests;
            }
        };
        // The breakout lists and the backstage are begun by the room's count notice; the attendees by the helper's
        // own request for the first page.
        if (list.which == Which::Attendees) {
            webinar->ListUnencryptedWebinarAttendees();
        } else {
            KRCParticipantsInfo notice;
            notice.totalOfParticipants = list.people;
            for (int copy = 0; copy < (mix.twice ? 2 : 1); ++copy)
                Deliver(list.which, notice, 3);
        }
        collect();
        std::optional<KRCParticipantsInfo> before; // the page answered before
        // Past the cap the load multiplies without end; its figure is then the cap's.
        while (!asked.empty() && requests < 1000) {
            const KRCParticipantsInfo answer = PageAt(list, asked.front());
            asked.pop_front();
            if (mix.lateBefore && before) Deliver(list.which, *before, 2);
            Deliver(list.which, answer, 2);
            if (mix.twice) Deliver(list.which, answer, 2);
            if (mix.lateAfter && before) Deliver(list.which, *before, 2);
            before = answer;
            collect();
        }
        return requests;
    }

    std::unique_ptr<KRCKaloRoomsService> session;
    KRCBreakoutRoomHelper *breakout = nullptr;
    KRCWebinarHelper *webinar = nullptr;
    KRCWebinarBOHelper *webinarBreakout = nullptr;
    Told told;
    std::shared_ptr<BreakoutSink> breakoutSink = std::make_shared<BreakoutSink>(told);
    std::shared_ptr<WebinarSink> webinarSink = std::make_shared<WebinarSink>(told);
    std::shared_ptr<WebinarBreakoutSink> webinarBreakoutSink = std::make_shared<WebinarBreakoutSink>(told);
    KRCParser breakoutParser{KRCChannel::kBreakoutRoom};
    KRCParserWebinar webinarParser;
    KRCParserWebinarBO webinarBreakoutParser;
};

TEST_F(ListPagingUnderFaults, EachListCostsItsPagesAndEachPageIsToldOnce) {
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    for (const ListCase &list : kLists)
        for (const Mix &mix : kMixes) {
            SCOPED_TRACE(std::string(list.name) + ", " + mix.name);
            ToldOf(list.which).clear();
            const int pages = (list.people + list.pageSize - 1) / list.pageSize;
            logging::ScopedLogCapture log;
            const int asked = Load(list, mix);
            std::printf("list paging figures: %s, %s: %d pages, %d asked\n", list.name, mix.name, pages, asked);
            EXPECT_LE(asked, Bound(pages));
            // Each page dropped says which it is, once: a copy of the page just taken (a late page that comes before
            // the next answer is one too), or a page taken before.
            const size_t copies = mix.twice ? size_t(pages) + (mix.lateBefore ? size_t(pages) - 1 : 0) : 0;
            EXPECT_EQ(log.Count(") is a second copy of the page just taken"), copies);
            EXPECT_EQ(log.Count(") is a page taken before"), mix.lateAfter ? size_t(pages) - 1 : 0);
            // A page at a start nobody asked for, with a stranger, is dropped in one line and asks nothing.
            log.Clear();
            KRCParticipantsInfo stray = PageAt(list, list.pageSize / 2);
            stray.participantList = {Person(list.people + 1)};
            Deliver(list.which, stray, 2);
            EXPECT_EQ(log.Count(") is an answer to no page awaited"), 1u);
            EXPECT_EQ(log.Count(list.request), 0u);
            std::vector<int> starts;
            for (int page = 0; page < pages; ++page)
                starts.push_back(page * list.pageSize);
            EXPECT_EQ(ToldOf(list.which), starts) << "each new page told once, in order";
            KRCParticipantList *held = List(list.which);
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->ParticipantCount(), list.people);
            int missing = 0;
            for (int n = 1; n <= list.people; ++n)
                missing += held->ParticipantByUserId(Person(n).id) ? 0 : 1;
            EXPECT_EQ(missing, 0) << "the list holds the room's people";
        }
    logging::SetMinLogLevel(level);
}

} // namespace listpaging
