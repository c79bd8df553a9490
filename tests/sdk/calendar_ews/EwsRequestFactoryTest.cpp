// The Exchange request factory: the SOAP bodies it writes for each request and server version,
// the anchor-mailbox header, the failures that leave the request untouched, and that every value
// reaches the XML escaped (the body stays well-formed and reads back as given).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <tinyxml2.h>

#include "Calendar/Providers/MicrosoftEWSAPIRequestFactory.h"

namespace ews_factory_test {

using namespace kalo_calendarapp;
using kWebService_Biz::kCalendarAPIBaseRequestHandler;

// Drives the factory through ComposeMicrosoftEWSAPIRequest with local handlers, then reads back
// what it left in each handler's request. Made stubs Clone and Invoke, so composing is the only
// step exercised. The table test runs closures that hand body and anchor header to one shared
// loop, while the later tests inspect their handlers directly. A return of 1 means the request was
// composed and 0 that it was refused. The escaping test parses the body again and compares values,
// because a substring search would not show that they survive a reader.
template <class H> struct Made : H {
    TX_webservice::CallbackableEntity *Clone() const override { return nullptr; }
    void Invoke() override {}
};

// Looks the header up with find, since the handler is const and a missing name must not be
// inserted. The marker for a missing header keeps it apart from a header that is present but
// empty.
std::string Header(const kCalendarAPIBaseRequestHandler &h, const char *name) {
    auto it = h.request.headers.find(name);
    return it == h.request.headers.end() ? std::string("<none>") : it->second.str();
}

struct BodyCase {
    const char *what;
    // Results come back through references because ASSERT_EQ may only stand in a function
    // returning void. A failed assertion leaves just the closure: body stays empty, the checks in
    // the loop then fail under the case's name, and the next case still runs.
    std::function<void(MicrosoftEWSAPIRequestFactory &, std::string &body, std::string &anchor)> compose;
    // Plain substrings of the body, found anywhere; neither their order nor their number is
    // checked.
    std::vector<std::string> present;
    std::vector<std::string> absent;
    std::string anchor; // "<none>" when no X-AnchorMailbox header
};

TEST(EwsRequestFactory, BodiesFollowTheServerVersionAndTheMailbox) {
    // Returns a closure that runs later, inside the loop. It captures the pointers and not the
    // text, so the arguments have to outlive the table; string literals do.
    auto find = [](int major, int minor, const char *mailbox, const char *impersonation) {
        return [=](MicrosoftEWSAPIRequestFactory &f, std::string &body, std::string &anchor) {
            Made<MicrosoftEWSFindItemRequestHanlder> h;
            // The version picks both the limit and the version header: 0.0 gives
            // MaxEntriesReturned 1 and no RequestServerVersion, 8.0 gives 1000 and still none, and
            // from 8.1 on the header names a schema, such as Exchange2010 for 14.3.
            h.request.serverMajor = major;
            h.request.serverMinor = minor;
            // The mailbox goes to two places with different rules. "@example.test" is still
            // written as the folder's EmailAddress, but it yields no X-AnchorMailbox header
            // because nothing stands before the @.
            h.request.mailbox = mailbox;
            // When both are given, the anchor header follows the impersonated user and not the
            // mailbox: room@ with boss@ ends in boss@.
            h.request.impersonation = impersonation;
            // Set in every FindItem case but looked for only where the mailbox is empty: there the
            // folder's owner is written as a Name instead of an EmailAddress.
            h.request.userName = "room-user";
            h.params.startTime = "2024-05-06T00:00:00Z";
            h.params.endTime = "2024-05-07T00:00:00Z";
            ASSERT_EQ(f.ComposeMicrosoftEWSAPIRequest(&h), 1);
            EXPECT_EQ(h.request.method, 1);
            // This value shows that composing took place: a refused request still holds 4 here.
            // The method alone would not tell, as it is 1 in both outcomes.
            EXPECT_EQ(h.request.bodyType, 3);
            body = h.request.body.str();
            anchor = Header(h, "X-AnchorMailbox");
        };
    };
    // These cases set neither mailbox nor impersonation, so each expects no anchor header. The
    // version decides which properties are asked for: item:EffectiveRights appears at 8.1 but not
    // at 8.0, and calendar:IsOrganizer at 15.0 but not at 8.1.
    auto getItem = [](int major, int minor, const char *changeKey, int occurrence) {
        return [=](MicrosoftEWSAPIRequestFactory &f, std::string &body, std::string &anchor) {
            Made<MicrosoftEWSGetItemRequestHanlder> h;
            h.request.serverMajor = major;
            h.request.serverMinor = minor;
            h.params.eventId = "AAMk1";
            // An empty key leaves the ChangeKey attribute out of a GetItem body. DeleteItem
            // differs and writes ChangeKey='' when it has none.
            h.params.changeKey = changeKey;
            // With 1 the id is written as the OccurrenceId of a RecurringMasterItemId element;
            // with 0 it is the Id of a plain ItemId.
            h.params.isOccurrenceId = occurrence;
            ASSERT_EQ(f.ComposeMicrosoftEWSAPIRequest(&h), 1);
            body = h.request.body.str();
            anchor = Header(h, "X-AnchorMailbox");
        };
    };
    auto deleteItem = [](int scope) {
        return [=](MicrosoftEWSAPIRequestFactory &f, std::string &body, std::string &anchor) {
            Made<MicrosoftEWSDeleteItemRequestHanlder> h;
            h.params.eventId = "AAMk1";
            // The scope decides both the AffectedTaskOccurrences value and the kind of id: 1 and 2
            // write an ItemId, 4 a RecurringMasterItemId. A scope outside these, such as 5, still
            // composes and returns 1, but with an empty ItemIds, so the event id is nowhere in the
            // body.
            h.params.deleteScope = scope;
            ASSERT_EQ(f.ComposeMicrosoftEWSAPIRequest(&h), 1);
            body = h.request.body.str();
            anchor = Header(h, "X-AnchorMailbox");
        };
    };
    const BodyCase cases[] = {
        {"version unknown",
         find(0, 0, "", ""),
         {"MaxEntriesReturned='1'", "<t:Name>room-user</t:Name>", "<soap:Header></soap:Header>",
          "StartDate='2024-05-06T00:00:00Z' EndDate='2024-05-07T00:00:00Z'", "Traversal='Shallow'"},
         {"RequestServerVersion", "ExchangeImpersonation"},
         "<none>"},
        {"8.0",
         find(8, 0, "room@example.test", ""),
         {"MaxEntriesReturned='1000'", "<t:EmailAddress>room@example.test</t:EmailAddress>"},
         {"RequestServerVersion"},
         "room@example.test"},
        {"8.1", find(8, 1, "room@example.test", ""), {"Version='Exchange2007_SP1'"}, {}, "room@example.test"},
        {"14.3", find(14, 3, "room@example.test", ""), {"Version='Exchange2010'"}, {}, "room@example.test"},
        {"impersonation wins",
         find(15, 1, "room@example.test", "boss@example.test"),
         {"Version='Exchange2013'",
          "<t:ExchangeImpersonation><t:ConnectingSID><t:PrimarySmtpAddress>boss@example.test</t:PrimarySmtpAddress>"},
         {},
         "boss@example.test"},
        {"mailbox starting with @", find(15, 0, "@example.test", ""), {"<t:EmailAddress>@example.test"}, {}, "<none>"},
        {"GetItem 8.0",
         getItem(8, 0, "", 0),
         {"<t:ItemId Id='AAMk1' />", "calendar:Recurrence"},
         {"item:EffectiveRights", "calendar:IsOrganizer", "ChangeKey"},
         "<none>"},
        {"GetItem 8.1 occurrence",
         getItem(8, 1, "CK1", 1),
         {"<t:RecurringMasterItemId OccurrenceId='AAMk1' ChangeKey='CK1' />", "item:EffectiveRights"},
         {"calendar:IsOrganizer"},
         "<none>"},
        {"GetItem 15",
         getItem(15, 0, "", 0),
         {"calendar:IsOrganizer", "PropertySetId='9CDAEBF3-308E-44fa-8EED-F03CF3B60B98' PropertyName='kmMeetingNum'",
          "PropertyName='cecp-c7740fe1-f1ea-4869-9bec-fc827930b38f'"},
         {},
         "<none>"},
        {"delete one",
         deleteItem(1),
         {"AffectedTaskOccurrences=''", "<t:ItemId Id='AAMk1' ChangeKey='' />"},
         {},
         "<none>"},
        {"delete series",
         deleteItem(2),
         {"AffectedTaskOccurrences='AllOccurrences'", "<t:ItemId Id='AAMk1'"},
         {},
         "<none>"},
        {"delete occurrence",
         deleteItem(4),
         {"SpecifiedOccurrenceOnly", "<t:RecurringMasterItemId OccurrenceId='AAMk1' ChangeKey='' />"},
         {},
         "<none>"},
        {"delete unknown scope", deleteItem(5), {"<ItemIds></ItemIds>"}, {"AAMk1"}, "<none>"},
    };
    // One factory serves all the cases in turn, so anything it carried over from an earlier
    // request could show up in a later body.
    MicrosoftEWSAPIRequestFactory factory;
    for (const BodyCase &c : cases) {
        std::string body, anchor;
        c.compose(factory, body, anchor);
        tinyxml2::XMLDocument doc;
        // Checks well-formedness only. tinyxml2 does not resolve namespaces, so a prefix that was
        // never declared would pass here.
        EXPECT_EQ(doc.Parse(body.c_str(), body.size()), tinyxml2::XML_SUCCESS) << c.what;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // "starts with" test.
        EXPECT_EQ(body.rfind("<?xml version='1.0' encoding='utf-8'?><soap:Envelope", 0), 0u) << c.what;
        for (const std::string &p : c.present)
            EXPECT_NE(body.find(p), std::string::npos) << c.what << ": " << p;
        for (const std::string &a : c.absent)
            EXPECT_EQ(body.find(a), std::string::npos) << c.what << ": " << a;
        EXPECT_EQ(anchor, c.anchor) << c.what;
    }
}

TEST(EwsRequestFactory, GetItemsListsEveryItemAndRequiredAttendeesTwiceOnNewServers) {
    MicrosoftEWSAPIRequestFactory factory;
    Made<MicrosoftEWSGetItemsRequestHanlder> h;
    h.request.serverMajor = 15;
    // The first and third fields come out as Id and ChangeKey. The second item has no key, to show
    // that the list form writes an empty ChangeKey where the single GetItem drops it.
    h.params.items = {{"id1", "", "ck1", 0}, {"id2", "", "", 0}};
    ASSERT_EQ(factory.ComposeMicrosoftEWSAPIRequest(&h), 1);
    const std::string body = h.request.body.str();
    // Both elements sit in one search string, so this also fixes their order and that nothing
    // comes between them.
    EXPECT_NE(body.find("<t:ItemId Id='id1' ChangeKey='ck1'/><t:ItemId Id='id2' ChangeKey=''/>"), std::string::npos);
    size_t n = 0;
    // Each search starts one past the last hit, so a hit is not counted twice and the loop ends
    // when none is left.
    for (size_t p = body.find("calendar:RequiredAttendees"); p != std::string::npos;
         p = body.find("calendar:RequiredAttendees", p + 1))
        ++n;
    EXPECT_EQ(n, 2u);
    // The list request leaves the recurrence out, although a single GetItem asks for it even at
    // 8.0.
    EXPECT_EQ(body.find("calendar:Recurrence"), std::string::npos);
}

TEST(EwsRequestFactory, FailuresLeaveTheRequestUntouched) {
    MicrosoftEWSAPIRequestFactory factory;
    Made<MicrosoftEWSGetItemRequestHanlder> noId;
    Made<MicrosoftEWSDeleteItemRequestHanlder> noDeleteId;
    Made<MicrosoftEWSGetItemsRequestHanlder> noItems;
    Made<MicrosoftEWSGetItemRequestHanlder> unknown;
    // The id is filled in so that the type is the only reason left for refusing this handler; the
    // other three are refused for lacking an id or items.
    unknown.type = 9206;
    unknown.params.eventId = "AAMk1";
    // The element type is spelled out because pointers to different handler classes give a braced
    // list no common type to deduce.
    for (kCalendarAPIBaseRequestHandler *h :
         std::vector<kCalendarAPIBaseRequestHandler *>{&noId, &noDeleteId, &noItems, &unknown}) {
        // A composed request would turn this into an X-AnchorMailbox header, so the empty headers
        // below show that a refusal leaves none behind.
        h->request.impersonation = "boss@example.test";
        EXPECT_EQ(factory.ComposeMicrosoftEWSAPIRequest(h), 0) << h->type;
        EXPECT_TRUE(h->request.body.IsEmpty()) << h->type;
        EXPECT_TRUE(h->request.headers.empty()) << h->type;
        EXPECT_EQ(h->request.method, 1) << h->type;
        EXPECT_EQ(h->request.bodyType, 4) << h->type;
    }
    EXPECT_EQ(factory.ComposeMicrosoftEWSAPIRequest(nullptr), 0);
}

TEST(EwsRequestFactory, TheProbeIsABareGet) {
    MicrosoftEWSAPIRequestFactory factory;
    Made<MicrosoftEWSGetAuthMethodRequestHanlder> h;
    // Given on purpose: the probe must ignore it, where other requests would write an anchor
    // header.
    h.request.impersonation = "boss@example.test";
    // The probe succeeds with an empty body, so callers have to judge by the return value and not
    // by whether a body is there.
    ASSERT_EQ(factory.ComposeMicrosoftEWSAPIRequest(&h), 1);
    EXPECT_EQ(h.request.method, 0);
    EXPECT_EQ(h.request.probe, 1);
    EXPECT_TRUE(h.request.body.IsEmpty());
    EXPECT_TRUE(h.request.headers.empty());
}

// Every value that goes into the XML, with each of the five special characters: the body is
// well-formed and the reader gets the values back as they were.
TEST(EwsRequestFactory, EveryValueIsEscaped) {
    // The factory puts attributes between apostrophes, so a raw apostrophe would end the value
    // after the d. Escaping twice is caught as well: the reader would then give back "a&amp;b"
    // instead of "a&b".
    const std::string hostile = "a&b<c>d'e\"f";
    MicrosoftEWSAPIRequestFactory factory;
    // Accepts a null element and a missing attribute, because building a std::string from null is
    // undefined; the marker turns either into an ordinary mismatch.
    auto attr = [](const tinyxml2::XMLElement *e, const char *name) {
        return std::string(e && e->Attribute(name) ? e->Attribute(name) : "<missing>");
    };
    auto text = [](const tinyxml2::XMLElement *e) {
        return std::string(e && e->GetText() ? e->GetText() : "<missing>");
    };
    // The returned elements belong to doc, which is why the caller declares it and keeps it alive
    // while using them. Names are looked up with their prefix as literal text. The check has to be
    // an EXPECT, since a lambda that returns a value cannot hold an ASSERT.
    auto parse = [](tinyxml2::XMLDocument &doc, const kCalendarAPIBaseRequestHandler &h) {
        EXPECT_EQ(doc.Parse(h.request.body.c_str(), h.request.body.GetLength()), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement *env = doc.FirstChildElement("soap:Envelope");
        return std::make_pair(env ? env->FirstChildElement("soap:Header") : nullptr,
                              env ? env->FirstChildElement("soap:Body") : nullptr);
    };

    Made<MicrosoftEWSFindItemRequestHanlder> find;
    // The prefix gives the value an @ that is not its first character, as in an address, so it is
    // written as EmailAddress.
    find.request.mailbox = ("m@" + hostile).c_str();
    find.request.impersonation = hostile.c_str();
    find.params.startTime = hostile.c_str();
    find.params.endTime = hostile.c_str();
    ASSERT_EQ(factory.ComposeMicrosoftEWSAPIRequest(&find), 1);
    {
        tinyxml2::XMLDocument doc;
        auto [header, body] = parse(doc, find);
        const auto *view = body ? body->FirstChildElement("FindItem")->FirstChildElement("CalendarView") : nullptr;
        EXPECT_EQ(attr(view, "StartDate"), hostile);
        EXPECT_EQ(attr(view, "EndDate"), hostile);
        const auto *sid = header ? header->FirstChildElement("t:ExchangeImpersonation") : nullptr;
        EXPECT_EQ(
            text(sid ? sid->FirstChildElement("t:ConnectingSID")->FirstChildElement("t:PrimarySmtpAddress") : nullptr),
            hostile);
        const auto *mailbox = body->FirstChildElement("FindItem")
                                  ->FirstChildElement("ParentFolderIds")
                                  ->FirstChildElement("t:DistinguishedFolderId")
                                  ->FirstChildElement("t:Mailbox");
        EXPECT_EQ(text(mailbox->FirstChildElement("t:EmailAddress")), "m@" + hostile);
    }

    // A second FindItem is needed for the user name: the mailbox stays empty here, which is what
    // makes the factory write t:Name.
    Made<MicrosoftEWSFindItemRequestHanlder> byName;
    byName.request.userName = hostile.c_str();
    ASSERT_EQ(factory.ComposeMicrosoftEWSAPIRequest(&byName), 1);
    {
        tinyxml2::XMLDocument doc;
        auto body = parse(doc, byName).second;
        EXPECT_EQ(text(body->FirstChildElement("FindItem")
                           ->FirstChildElement("ParentFolderIds")
                           ->FirstChildElement("t:DistinguishedFolderId")
                           ->FirstChildElement("t:Mailbox")
                           ->FirstChildElement("t:Name")),
                  hostile);
    }

    // Here the event id is no ItemId: it is the constant that a FindItem restriction compares
    // with, so it takes another path into the XML.
    Made<MicrosoftEWSListInstancesRequestHanlder> instances;
    instances.params.eventId = hostile.c_str();
    ASSERT_EQ(factory.ComposeMicrosoftEWSAPIRequest(&instances), 1);
    {
        tinyxml2::XMLDocument doc;
        auto body = parse(doc, instances).second;
        const auto *constant = body->FirstChildElement("FindItem")
                                   ->FirstChildElement("Restriction")
                                   ->FirstChildElement("t:IsEqualTo")
                                   ->FirstChildElement("t:FieldURIOrConstant")
                                   ->FirstChildElement("t:Constant");
        EXPECT_EQ(attr(constant, "Value"), hostile);
    }

    Made<MicrosoftEWSGetItemRequestHanlder> get;
    get.params.eventId = hostile.c_str();
    get.params.changeKey = hostile.c_str();
    Made<MicrosoftEWSDeleteItemRequestHanlder> del;
    del.params.eventId = hostile.c_str();
    del.params.changeKey = hostile.c_str();
    // Scope 1 yields the t:ItemId that the loop below looks up; 4 would write another element and
    // 5 no id at all.
    del.params.deleteScope = 1;
    Made<MicrosoftEWSGetItemsRequestHanlder> many;
    many.params.items = {{hostile.c_str(), "", hostile.c_str(), 0}};
    // The operation is the element to open under the body. Two of the handlers share GetItem, so
    // failures are labelled with the handler's type.
    struct IdCase {
        kCalendarAPIBaseRequestHandler *h;
        const char *operation;
    } idCases[] = {{&get, "GetItem"}, {&del, "DeleteItem"}, {&many, "GetItem"}};
    for (const IdCase &c : idCases) {
        ASSERT_EQ(factory.ComposeMicrosoftEWSAPIRequest(c.h), 1);
        tinyxml2::XMLDocument doc;
        auto body = parse(doc, *c.h).second;
        const auto *id =
            body->FirstChildElement(c.operation)->FirstChildElement("ItemIds")->FirstChildElement("t:ItemId");
        EXPECT_EQ(attr(id, "Id"), hostile) << c.h->type;
        EXPECT_EQ(attr(id, "ChangeKey"), hostile) << c.h->type;
    }
}

} // namespace ews_factory_test
