// The Exchange answer reader: FindItem answers with the server version they report, faults and
// response codes, GetItem answers read into events, DeleteItem answers, and the repair of links in
// angle brackets before an answer is read.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include <string>
#include <vector>

#include "Calendar/Providers/MicrosoftEWSApiAccessor.h"
#include "Calendar/Parsers/MicrosoftEWSApiParser.h"

namespace ews_parser_test {

using namespace kalo_calendarapp;
using Event = TX_webservice::OutlookCalendarEvent_s;

// Builds Exchange answers as text, gives them to the readers of MicrosoftEWSApiParser, and checks
// both the result code and what was written to the out-parameters. Envelope is the outer shell;
// the FindItem, GetItem and DeleteItem builders nest their fragments in it, so a case spells out
// only what it varies. A result of 0 means the answer was read, 5002 is the general failure, and
// codes from 5030 up stand for particular conditions. The link repair is tested apart from this:
// it works on raw characters through MicrosoftEWSApiAccessor and hands back a buffer that the test
// must free.
std::string Envelope(const std::string &header, const std::string &body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<s:Header>" +
           header + "</s:Header><s:Body>" + body + "</s:Body></s:Envelope>";
}

// Goes in as the header argument of FindAnswer; an answer built with an empty header reports no
// version at all.
std::string Version(int major, int minor) {
    return "<h:ServerVersionInfo MajorVersion=\"" + std::to_string(major) + "\" MinorVersion=\"" +
           std::to_string(minor) + "\" xmlns:h=\"t\"/>";
}

// ResponseClass stays "Success" even when code is an error, so the error cases show that the
// reader goes by ResponseCode. The m: and t: prefixes are not declared, which suits a reader that
// takes prefixed names as plain text.
std::string FindAnswer(const std::string &header, const std::string &items, const char *code = "NoError") {
    return Envelope(header, std::string("<m:FindItemResponse><m:ResponseMessages><m:FindItemResponseMessage "
                                        "ResponseClass=\"Success\"><m:ResponseCode>") +
                                code + "</m:ResponseCode><m:RootFolder><t:Items>" + items +
                                "</t:Items></m:RootFolder></m:FindItemResponseMessage></m:ResponseMessages>"
                                "</m:FindItemResponse>");
}

const char *kTwoItems = "<t:CalendarItem><t:ItemId Id=\"id1\" ChangeKey=\"ck1\"/></t:CalendarItem>"
                        "<t:CalendarItem><t:ItemId Id=\"id2\" ChangeKey=\"ck2\"/></t:CalendarItem>";

// A result of 5030 means that a newer class of server was recognised and stored. From 0.0, 15.1 is
// stored with 5030, and the same answer then reads with 0. Storing 8.0 over 0.0 gives 0 instead.
// Within a class nothing changes: 8.0 stays 8.0 when 8.1 is reported. Nor does the version go
// down: 14.2 stays when 8.1 is reported.
TEST(EwsResponseParser, FindItemLearnsTheServerVersionOneClassAtATime) {
    // In order: the version known before, the version the answer reports, the expected result, and
    // the version known afterwards.
    struct Case {
        int storedMajor, storedMinor, major, minor;
        int32_t result;
        int endMajor, endMinor;
    } cases[] = {
        {0, 0, 15, 1, 5030, 15, 1}, {15, 1, 15, 1, 0, 15, 1},   {0, 0, 8, 0, 0, 8, 0},   {8, 0, 8, 1, 0, 8, 0},
        {0, 0, 8, 1, 5030, 8, 1},   {8, 1, 14, 2, 5030, 14, 2}, {14, 2, 8, 1, 0, 14, 2}, {7, 5, 8, 1, 5030, 8, 1},
    };
    for (const Case &c : cases) {
        // Both input and output: the reader compares the reported version with it and may
        // overwrite it.
        TX_webservice::ServerVersionInfo_s stored{c.storedMajor, c.storedMinor};
        std::vector<Event> events;
        const int32_t r = MicrosoftEWSApiParser::ParseOutCalendarEventInfoForFindItem(
            FindAnswer(Version(c.major, c.minor), kTwoItems).c_str(), stored, events);
        const std::string what = std::to_string(c.storedMajor) + "." + std::to_string(c.storedMinor) + " <- " +
                                 std::to_string(c.major) + "." + std::to_string(c.minor);
        EXPECT_EQ(r, c.result) << what;
        EXPECT_EQ(stored.major, c.endMajor) << what;
        EXPECT_EQ(stored.minor, c.endMinor) << what;
        // With 5030 the events stay empty although the answer held two items, so a caller cannot
        // take the list from that same reading.
        EXPECT_EQ(events.size(), r == 0 ? 2u : 0u) << what;
    }
}

TEST(EwsResponseParser, FindItemAnswersFaultsAndCodes) {
    // The fault code carries a namespace attribute and an a: prefix, and has to be recognised in
    // spite of both.
    const std::string fault = [] {
        return Envelope("", "<s:Fault><faultcode xmlns:a=\"x\">a:ErrorImpersonateUserDenied</faultcode>"
                            "<faultstring>no</faultstring></s:Fault>");
    }();
    // An empty Items element is a good answer with no events, but a missing RootFolder is a
    // failure, 5002. An item without an id still counts as an event. A missing mailbox gives 5034
    // by either route, as a response code or as a SOAP fault, while a fault with no code of its
    // own, such as ErrorServerBusy, falls back to 5002.
    struct Case {
        const char *what;
        std::string body;
        int32_t result;
        size_t events;
    } cases[] = {
        {"two items", FindAnswer("", kTwoItems), 0, 2},
        {"empty items", FindAnswer("", ""), 0, 0},
        {"item without id", FindAnswer("", "<t:CalendarItem/>"), 0, 1},
        {"folder not found", FindAnswer("", "", "ErrorFolderNotFound"), 5032, 0},
        {"no mailbox", FindAnswer("", "", "ErrorNonExistentMailbox"), 5034, 0},
        {"impersonation denied", fault, 5033, 0},
        {"no mailbox fault", Envelope("", "<s:Fault><faultcode>a:ErrorNonExistentMailbox</faultcode></s:Fault>"), 5034,
         0},
        {"other fault", Envelope("", "<s:Fault><faultcode>a:ErrorServerBusy</faultcode></s:Fault>"), 5002, 0},
        {"no root folder",
         Envelope("", "<m:FindItemResponse><m:ResponseMessages><m:FindItemResponseMessage><m:ResponseCode>NoError"
                      "</m:ResponseCode></m:FindItemResponseMessage></m:ResponseMessages></m:FindItemResponse>"),
         5002, 0},
        {"soap prefix",
         [] {
             // Turns the usual answer into one that uses the soap: prefix, to show that the reader
             // takes the envelope under either.
             std::string b = FindAnswer("", kTwoItems);
             for (const char *from : {"s:Envelope", "s:Header", "s:Body"}) {
                 // Skipping two characters drops "s:", so "s:Envelope" becomes "soap:Envelope".
                 const std::string to = std::string("soap:") + (from + 2);
                 // Opening and closing tags both change, because the match begins after the
                 // bracket or slash. The search goes on behind the inserted text, which is three
                 // characters longer than what it replaced.
                 for (size_t p = b.find(from); p != std::string::npos; p = b.find(from, p + to.size()))
                     b.replace(p, std::string(from).size(), to);
             }
             return b;
         }(),
         0, 2},
        {"not XML", "<html><body>gateway", 5002, 0},
        {"empty", "", 5002, 0},
    };
    for (const Case &c : cases) {
        // The version is already known and none of these answers reports one, so 5030 cannot hide
        // the result under test.
        TX_webservice::ServerVersionInfo_s stored{15, 0};
        std::vector<Event> events;
        EXPECT_EQ(MicrosoftEWSApiParser::ParseOutCalendarEventInfoForFindItem(c.body.c_str(), stored, events), c.result)
            << c.what;
        EXPECT_EQ(events.size(), c.events) << c.what;
    }
}

// An empty item leaves out the whole m:Items element instead of writing an empty one; the cases
// "without items" rest on this.
std::string GetItemMessage(const std::string &item, const char *code = "NoError") {
    return std::string("<m:GetItemResponseMessage ResponseClass=\"Success\"><m:ResponseCode>") + code +
           "</m:ResponseCode>" + (item.empty() ? std::string() : "<m:Items>" + item + "</m:Items>") +
           "</m:GetItemResponseMessage>";
}

// Takes any number of messages joined together, since an answer holds one message per item.
std::string GetItemAnswer(const std::string &messages) {
    return Envelope("",
                    "<m:GetItemResponse><m:ResponseMessages>" + messages + "</m:ResponseMessages></m:GetItemResponse>");
}

// Mixes ordinary values with awkward ones: rights spelled "false" and "True", a cancelled flag in
// capitals, two different meeting numbers followed by a negative one, an attendee with no address
// and a room with no response. Changing a value here also affects the tests below that reuse the
// item.
const char *kFullItem =
    "<t:CalendarItem>"
    "<t:ItemId Id=\"AAMk1\" ChangeKey=\"CK1\"/>"
    "<t:Subject>Board &amp; budget</t:Subject>"
    "<t:Sensitivity>Private</t:Sensitivity>"
    "<t:EffectiveRights><t:CreateAssociated>false</t:CreateAssociated><t:Delete>true</t:Delete>"
    "<t:Modify>true</t:Modify><t:Read>True</t:Read></t:EffectiveRights>"
    "<t:Body BodyType=\"HTML\"><p>agenda</p></t:Body>"
    "<t:Start>2024-05-06T00:00:00Z</t:Start><t:End>2024-05-07T00:00:00Z</t:End>"
    "<t:LegacyFreeBusyStatus>OOF</t:LegacyFreeBusyStatus>"
    "<t:Location>HQ/1</t:Location>"
    "<t:CalendarItemType>RecurringMaster</t:CalendarItemType>"
    "<t:ExtendedProperty><t:ExtendedFieldURI PropertyName=\"kmMeetingNum\"/><t:Value>111</t:Value></t:ExtendedProperty>"
    "<t:ExtendedProperty><t:ExtendedFieldURI "
    "PropertyName=\"mapi_kaloMeetingKey\"/><t:Value>222</t:Value></t:ExtendedProperty>"
    "<t:ExtendedProperty><t:ExtendedFieldURI PropertyName=\"kmMeetingNum\"/><t:Value>-5</t:Value></t:ExtendedProperty>"
    "<t:ExtendedProperty><t:ExtendedFieldURI "
    "PropertyName=\"EVENT-USER-ID\"/><t:Value>u-7</t:Value></t:ExtendedProperty>"
    "<t:ExtendedProperty><t:ExtendedFieldURI "
    "PropertyName=\"KALO_CheckInStatus\"/><t:Value>1</t:Value></t:ExtendedProperty>"
    "<t:Organizer><t:Mailbox><t:Name>Ann</t:Name><t:EmailAddress>ann@example.test</t:EmailAddress></t:Mailbox></"
    "t:Organizer>"
    "<t:RequiredAttendees>"
    "<t:Attendee><t:Mailbox><t:Name>Bob</t:Name><t:EmailAddress>bob@example.test</t:EmailAddress></t:Mailbox>"
    "<t:ResponseType>Accept</t:ResponseType></t:Attendee>"
    "<t:Attendee><t:Mailbox><t:Name>No address</t:Name></t:Mailbox></t:Attendee>"
    "</t:RequiredAttendees>"
    "<t:OptionalAttendees><t:Attendee><t:Mailbox><t:EmailAddress>cy@example.test</t:EmailAddress></t:Mailbox>"
    "<t:ResponseType>Tentative</t:ResponseType></t:Attendee></t:OptionalAttendees>"
    "<t:Resources><t:Attendee><t:Mailbox><t:EmailAddress>room1@example.test</t:EmailAddress></t:Mailbox>"
    "</t:Attendee></t:Resources>"
    "<t:IsAllDayEvent>true</t:IsAllDayEvent>"
    "<t:UID>uid-1</t:UID>"
    "<t:MyResponseType>Organizer</t:MyResponseType>"
    "<t:IsResponseRequested>false</t:IsResponseRequested>"
    "<t:IsCancelled>TRUE</t:IsCancelled>"
    "</t:CalendarItem>";

TEST(EwsResponseParser, OneItemReadsIntoAnEvent) {
    Event e;
    ASSERT_EQ(MicrosoftEWSApiParser::ParseOutCalendarEventInfo(GetItemAnswer(GetItemMessage(kFullItem)).c_str(), e), 0);
    EXPECT_EQ(e.id, "AAMk1");
    EXPECT_EQ(e.changeKey, "CK1");
    // Text fields come back with entities decoded.
    EXPECT_EQ(e.subject, "Board & budget");
    EXPECT_EQ(e.sensitivityCode, 2);
    EXPECT_EQ(e.effectiveRights, (std::set<Pmx::CStringT<char>>{"Delete", "Modify"})) << "only exactly \"true\" counts";
    // The body is kept as markup, including its own t:Body tag and attributes, and not just the
    // inner content.
    EXPECT_EQ(e.body, "<t:Body BodyType=\"HTML\"><p>agenda</p></t:Body>");
    EXPECT_EQ(e.start, "2024-05-06") << "an all-day event keeps the date";
    // The end is kept as sent and not moved back a day: one whole day, midnight to midnight, reads
    // as 05-06 to 05-07.
    EXPECT_EQ(e.end, "2024-05-07");
    EXPECT_EQ(e.isBusy, 1) << "OOF keeps the busy status";
    // OOF differs from plain busy only here; isBusy is 1 for both.
    EXPECT_EQ(e.showAsCode, 2);
    EXPECT_EQ(e.eventType, 2);
    // The properties are read in order: 111 is taken first, 222 from the other property replaces
    // it, and -5 is ignored.
    EXPECT_EQ(e.uniqueMeetingNumber, 222);
    // Set because 222 differed from the 111 already held; the ignored -5 plays no part.
    EXPECT_EQ(e.hasConflictingMeetingNumbers, 1);
    EXPECT_EQ(e.eventUserId, "u-7");
    EXPECT_EQ(e.organizerName, "Ann");
    EXPECT_EQ(e.organizerEmail, "ann@example.test");
    ASSERT_EQ(e.attendees.size(), 2u) << "the attendee without address is skipped";
    EXPECT_EQ(e.attendees[0].email, "bob@example.test");
    EXPECT_EQ(e.attendees[0].responseStatus, "accepted");
    EXPECT_EQ(e.attendees[0].optional, 0);
    // Optional attendees follow the required ones in the same list and are told apart by the flag
    // alone, while rooms go to a list of their own.
    EXPECT_EQ(e.attendees[1].email, "cy@example.test");
    EXPECT_EQ(e.attendees[1].responseStatus, "tentative");
    EXPECT_EQ(e.attendees[1].optional, 1);
    ASSERT_EQ(e.resources.size(), 1u);
    // The room's entry has no ResponseType, and that reads as not answered yet.
    EXPECT_EQ(e.resources[0].responseStatus, "needsAction");
    EXPECT_EQ(e.isAllDay, 1);
    EXPECT_EQ(e.uid, "uid-1");
    // The organizer has no answer to give, so "Organizer" is mapped to accepted.
    EXPECT_EQ(e.responseStatus, "accepted");
    EXPECT_EQ(e.responseRequested, 0);
    // "TRUE" counts here, unlike the rights above, where "True" was not accepted: the two fields
    // compare text differently.
    EXPECT_EQ(e.isCancelled, 1);

    // Each of the seven rights, granted, is read by its element's name.
    const std::set<Pmx::CStringT<char>> seven = {"CreateAssociated", "CreateContents", "CreateHierarchy", "Delete",
                                                 "Modify",           "Read",           "ViewPrivateItems"};
    std::string granted;
    for (const auto &right : seven) granted += "<t:" + right.str() + ">true</t:" + right.str() + ">";
    // A fresh event, so that no right read from the first answer can count towards the seven.
    Event all;
    ASSERT_EQ(MicrosoftEWSApiParser::ParseOutCalendarEventInfo(
                  GetItemAnswer(GetItemMessage("<t:CalendarItem><t:ItemId Id=\"AAMk2\" ChangeKey=\"CK2\"/>"
                                               "<t:EffectiveRights>" +
                                               granted + "</t:EffectiveRights></t:CalendarItem>"))
                      .c_str(),
                  all),
              0);
    EXPECT_EQ(all.effectiveRights, seven);
}

TEST(EwsResponseParser, MeetingNumbersAndFreeBusyTexts) {
    auto item = [](const std::string &inner) {
        return GetItemAnswer(GetItemMessage("<t:CalendarItem>" + inner + "</t:CalendarItem>"));
    };
    auto number = [](const char *value) {
        return std::string("<t:ExtendedProperty><t:ExtendedFieldURI PropertyName=\"kmMeetingNum\"/><t:Value>") + value +
               "</t:Value></t:ExtendedProperty>";
    };
    // Only positive numbers count: 0 and -3 leave the number at 0 with no conflict. The same
    // number twice is no conflict either; with 111 and then 222 the last one wins and the conflict
    // is flagged. In the UCInband value the quotes reach the reader with a backslash before each,
    // and 987 must still be found.
    struct Case {
        const char *what;
        std::string inner;
        int64_t meetingNumber;
        int32_t conflict;
        int32_t busy; // 7: left as it was
        int32_t showAs;
    } cases[] = {
        {"same twice", number("111") + number("111"), 111, 0, 1, 0},
        {"two different numbers", number("111") + number("222"), 222, 1, 1, 0},
        {"zero and negative", number("0") + number("-3"), 0, 0, 1, 0},
        {"UCInband",
         "<t:ExtendedProperty><t:ExtendedFieldURI PropertyName=\"UCInband\"/>"
         "<t:Value>{\\\"meetingKey\\\":\\\"987\\\"}</t:Value></t:ExtendedProperty>",
         987, 0, 1, 0},
        {"free", "<t:LegacyFreeBusyStatus>Free</t:LegacyFreeBusyStatus>", 0, 0, 0, 0},
        {"tentative leaves the status", "<t:LegacyFreeBusyStatus>Tentative</t:LegacyFreeBusyStatus>", 0, 0, 7, 0},
    };
    // Has to exist before the loop, because the message checked at the end is logged while the
    // UCInband case is parsed.
    logging::ScopedLogCapture log;
    for (const Case &c : cases) {
        Event e;
        e.isBusy = 7; // shows whether the reader set it
        ASSERT_EQ(MicrosoftEWSApiParser::ParseOutCalendarEventInfo(item(c.inner).c_str(), e), 0) << c.what;
        EXPECT_EQ(e.uniqueMeetingNumber, c.meetingNumber) << c.what;
        EXPECT_EQ(e.hasConflictingMeetingNumbers, c.conflict) << c.what;
        // An item with no free/busy element is set to busy, so 1 replaces the 7, and "Free" gives
        // 0. Only "Tentative" leaves the 7 standing.
        EXPECT_EQ(e.isBusy, c.busy) << c.what;
        EXPECT_EQ(e.showAsCode, c.showAs) << c.what;
    }
    // The number found in the add-in's JSON is logged whole: it is no secret.
    EXPECT_TRUE(log.Contains("ParseExtendedProperty: Mac plugin event._unique_meeting_num:987"));
}

TEST(EwsResponseParser, GetItemAndDeleteResults) {
    // The same answer goes to both readers, which treat gaps differently. The reader for one event
    // goes by the first message: ErrorItemNotFound there gives 5035 even though a full item
    // follows. The reader for many skips messages without an item and still returns 0, so three
    // messages with one gap give two events, and a lone message without items gives 0 and none.
    // Both give 5002 when there is no GetItemResponse.
    struct Case {
        const char *what;
        std::string body;
        int32_t one; // ParseOutCalendarEventInfo
        size_t many; // events from ParseOutCalendarEventDatas
        int32_t manyResult;
    } cases[] = {
        {"three messages, one without items",
         GetItemAnswer(GetItemMessage(kFullItem) + GetItemMessage("") + GetItemMessage(kFullItem)), 0, 2, 0},
        {"item not found", GetItemAnswer(GetItemMessage("", "ErrorItemNotFound") + GetItemMessage(kFullItem)), 5035, 1,
         0},
        {"no items", GetItemAnswer(GetItemMessage("")), 5002, 0, 0},
        {"no GetItemResponse", Envelope("", "<s:Fault><faultcode>x</faultcode></s:Fault>"), 5002, 0, 5002},
        {"not XML", "oops", 5002, 0, 5002},
    };
    for (const Case &c : cases) {
        Event e;
        EXPECT_EQ(MicrosoftEWSApiParser::ParseOutCalendarEventInfo(c.body.c_str(), e), c.one) << c.what;
        std::vector<Event> events;
        EXPECT_EQ(MicrosoftEWSApiParser::ParseOutCalendarEventDatas(c.body.c_str(), events), c.manyResult) << c.what;
        EXPECT_EQ(events.size(), c.many) << c.what;
    }
    // The message carries nothing but its ResponseClass, so for a deletion the class alone
    // decides, unlike FindItem, where the code does.
    auto deleteAnswer = [](const char *cls) {
        return Envelope("", std::string("<m:DeleteItemResponse><m:ResponseMessages><m:DeleteItemResponseMessage "
                                        "ResponseClass=\"") +
                                cls + "\"/></m:ResponseMessages></m:DeleteItemResponse>");
    };
    EXPECT_EQ(MicrosoftEWSApiParser::ParseDeleteItemResponseInfo(deleteAnswer("Success").c_str()), 0);
    // A warning counts as a failed deletion: of the classes tried, only "Success" gives 0.
    EXPECT_EQ(MicrosoftEWSApiParser::ParseDeleteItemResponseInfo(deleteAnswer("Warning").c_str()), 5002);
    EXPECT_EQ(MicrosoftEWSApiParser::ParseDeleteItemResponseInfo(deleteAnswer("Error").c_str()), 5002);
    EXPECT_EQ(MicrosoftEWSApiParser::ParseDeleteItemResponseInfo(""), 5002);
}

TEST(EwsResponseParser, LinksInAngleBracketsAreBlankedBeforeReading) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"<p><https://x.test/a></p>", "<p> https://x.test/a </p>"},
        {"<HTTPS://X.TEST>", " HTTPS://X.TEST "},
        {"<mailto:a@b.test>", " mailto:a@b.test "},
        {"<http:x>", "<http:x>"},
        {"<p a='<https://x'>", "<p a='<https://x'>"},
        {"ab<https:/", "ab<https:/"},
        {"<https://no-close", "<https://no-close"},
        {"", ""},
    };
    for (const Case &c : cases) {
        char *out = nullptr;
        // The result is true and a buffer is handed out even when there was nothing to repair, and
        // for an empty text too.
        ASSERT_TRUE(MicrosoftEWSApiAccessor::fixInvalidTagsFromEwsResponse(c.in.data(), c.in.size(), &out)) << c.in;
        ASSERT_NE(out, nullptr);
        // The result is measured with the input's length, so this also checks that the repair kept
        // it.
        EXPECT_EQ(std::string(out, c.in.size()), c.out) << c.in;
        // The buffer holds one character more than the text, for a terminator the given length
        // does not include.
        EXPECT_EQ(out[c.in.size()], '\0');
        // The buffer belongs to the caller and has to be released with the array form of delete.
        delete[] out;
    }
    char *out = nullptr;
    // A null text is refused even with length 0, whereas the empty string with length 0 succeeded
    // above.
    EXPECT_FALSE(MicrosoftEWSApiAccessor::fixInvalidTagsFromEwsResponse(nullptr, 0, &out));
    // Without a place to put the buffer the call is refused, even though the text itself is fine.
    EXPECT_FALSE(MicrosoftEWSApiAccessor::fixInvalidTagsFromEwsResponse("x", 1, nullptr));
}

} // namespace ews_parser_test
