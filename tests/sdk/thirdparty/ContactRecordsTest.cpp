/*
 * Fills core contacts, room-system records, room profiles and network adapters by hand, converts
 * them and compares the public records with literal values. Much of the checking is about numbers
 * outside the known ranges, which must come out as a fixed fallback and not leak through. Contact
 * IDs depend on a resolver installed by a free function, so the fixture sets it before each test
 * and takes it away afterwards. Some records go through the convert template and others through
 * the named functions, so both ways in are covered.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/ContactRecordsConvert.h"
#include "Internal/DataUtil/IdentityConversion.h"

using namespace KRCSDK;
using Text = Pmx::CStringT<char>;

namespace {

class ContactRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        // Joins scope, room and internal ID with colons, so an expected value shows which scope
        // and room the converter passed on. A scope other than PreMeeting gives the "m:" prefix.
        SetExternalIDResolver([](ExternalIDScope scope, const Text &roomId, const Text &internalId) {
            return std::string(scope == ExternalIDScope::PreMeeting ? "p:" : "m:") + roomId.str() + ":" +
                   internalId.str();
        });
    }
    // The resolver lives outside the fixture object; without this reset it would stay installed
    // for tests that run later in the same process.
    void TearDown() override { SetExternalIDResolver(nullptr); }
};

TEST_F(ContactRecordsTest, FullContact) {
    KRC::KRCContact core;
    core.jid = "ann@xmpp.example.com";
    core.screenName = "Ann S";
    core.firstName = "Ann";
    core.lastName = "Smith";
    core.phoneNumber = "+15550100";
    core.email = "ann@example.com"; // reaches no public field
    core.avatarURL = "https://a";
    core.sipPhoneNumber = "sip:100";
    core.location = "HQ";
    core.pronouns = "she/her";
    core.signature = "sig";
    core.company = "Example";
    core.department = "R&D";
    core.jobTitle = "Lead";
    // 16 has a single bit set and is carried as it is; 3, with two bits set, becomes 0 in the
    // table test below.
    core.buddyType = static_cast<KRC::KRCIMBuddyType>(16);
    core.accountStatus = 2;
    // Presence 2 is refined by presenceStatus: 2 with status 3 becomes the public value 7.
    core.presence = 2;
    core.presenceStatus = 3;
    core.phoneInfos = {{"work", "+1", "5550100"}, {"mobile", "+44", "7700900"}};
    KRC::KRCCloudPBXInfo pbx;
    pbx.extension = Text("100");
    pbx.directNumbers = {"+15550101", "+15550102"};
    core.cloudPBXInfo = pbx;

    // The room text is passed along with the record because the public jid is built from both.
    const Contact c = convert<Contact, KRC::KRCContact>(Text("room-1"), core);
    EXPECT_EQ(c.accountStatus, 2);
    EXPECT_EQ(c.buddyType, 16);
    EXPECT_EQ(c.presence, 7);
    EXPECT_EQ(c.jid, "p:room-1:ann@xmpp.example.com");
    EXPECT_EQ(c.screenName, "Ann S");
    EXPECT_EQ(c.firstName, "Ann");
    EXPECT_EQ(c.lastName, "Smith");
    EXPECT_EQ(c.phoneNumber, "+15550100");
    // The one core phone number fills two public fields, so both are checked.
    EXPECT_EQ(c.phoneNumberCopy, "+15550100");
    EXPECT_EQ(c.pronouns, "she/her");
    EXPECT_EQ(c.company, "Example");
    EXPECT_EQ(c.department, "R&D");
    EXPECT_EQ(c.jobTitle, "Lead");
    EXPECT_EQ(c.avatarURL, "https://a");
    EXPECT_EQ(c.location, "HQ");
    EXPECT_EQ(c.signature, "sig");
    EXPECT_EQ(c.sipPhoneNumber, "sip:100");
    EXPECT_EQ(c.extension, "100");
    EXPECT_EQ(c.companyNumber, ""); // absent in the phone-system information
    EXPECT_EQ(c.directNumbers, (std::vector<std::string>{"+15550101", "+15550102"}));
    ASSERT_EQ(c.phoneContacts.size(), 2u);
    EXPECT_EQ(c.phoneContacts[1].label, "mobile");
    EXPECT_EQ(c.phoneContacts[1].countryCode, "+44");
    EXPECT_EQ(c.phoneContacts[1].phoneNumber, "7700900");

    // A default contact has to convert without any field being set: texts and lists come out
    // empty.
    const Contact empty = FromKRCContact(Text("room-1"), KRC::KRCContact{});
    EXPECT_EQ(empty.presence, 2); // presence 0 is "available"
    EXPECT_TRUE(empty.directNumbers.empty());
    EXPECT_EQ(empty.extension, "");
    EXPECT_TRUE(empty.phoneContacts.empty());
}

TEST_F(ContactRecordsTest, PresenceAccountAndBuddyTables) {
    // Each row is core presence, core status and expected public presence. With presence 2 the
    // status decides: 1 gives 3, 3 gives 7, 4 gives 8, and 2 gives 9, as do the unlisted 0 and 5.
    // Presence 7, 9 and -1 fall to 0.
    const struct {
        int32_t presence, status, expected;
    } presences[] = {{0, 0, 2}, {1, 0, 6}, {2, 1, 3}, {2, 2, 9},  {2, 3, 7}, {2, 4, 8}, {2, 0, 9}, {2, 5, 9},
                     {3, 0, 1}, {4, 0, 5}, {5, 0, 4}, {6, 0, 10}, {7, 0, 0}, {9, 0, 0}, {-1, 0, 0}};
    for (const auto &p : presences) {
        KRC::KRCContact core;
        core.presence = p.presence;
        core.presenceStatus = p.status;
        EXPECT_EQ(FromKRCContact(Text("r"), core).presence, p.expected) << p.presence << "/" << p.status;
    }
    // Account status 0 to 2 passes unchanged; 3 and -1 become 0.
    for (const auto &[status, expected] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
        KRC::KRCContact core;
        core.accountStatus = status;
        core.buddyType = static_cast<KRC::KRCIMBuddyType>(3); // not one bit
        EXPECT_EQ(FromKRCContact(Text("r"), core).accountStatus, expected) << status;
        EXPECT_EQ(FromKRCContact(Text("r"), core).buddyType, 0);
    }
}

TEST_F(ContactRecordsTest, LegacyRoomSystemsRoundTrip) {
    const LegacyRoomSystem full{"Board room", "10.0.0.5", "5551234", 3, 2, true};
    const KRC::KRCH323RoomDeviceItem core = ToKRCH323RoomDeviceItem(full);
    // Stops the test if an optional was left unset, since the way back would then have nothing to
    // compare.
    ASSERT_TRUE(core.ip.has_value());
    ASSERT_TRUE(core.e164num.has_value());
    const LegacyRoomSystem back = convert<LegacyRoomSystem, KRC::KRCH323RoomDeviceItem>(core);
    EXPECT_EQ(back.name, "Board room");
    EXPECT_EQ(back.ip, "10.0.0.5");
    EXPECT_EQ(back.e164num, "5551234");
    EXPECT_EQ(back.deviceType, 3);
    EXPECT_EQ(back.encryptType, 2);
    EXPECT_TRUE(back.isPexipCVI);

    // Device type 4 and encryption -1 are out of range on the way to the core. The results are
    // compared with a fresh core record, so the test holds whatever its defaults are.
    const LegacyRoomSystem bare{"Lobby", "", "", 4, -1, false};
    const KRC::KRCH323RoomDeviceItem bareCore = ToKRCH323RoomDeviceItem(bare);
    EXPECT_FALSE(bareCore.ip.has_value()); // an empty address is no address
    EXPECT_FALSE(bareCore.e164num.has_value());
    EXPECT_EQ(bareCore.deviceType, KRC::KRCH323RoomDeviceItem{}.deviceType);
    EXPECT_EQ(bareCore.encryptType, KRC::KRCH323RoomDeviceItem{}.encryptType);
    EXPECT_EQ(bareCore.isPexipCVI, 0);

    // The same guard in the other direction: unknown core values become 0 in the public record.
    KRC::KRCH323RoomDeviceItem odd;
    odd.deviceType = static_cast<KRC::KRCH323RoomDeviceType>(4);
    odd.encryptType = static_cast<KRC::KRCH323RoomDeviceEncryptType>(3);
    EXPECT_EQ(FromKRCH323RoomDeviceItem(odd).deviceType, 0);
    EXPECT_EQ(FromKRCH323RoomDeviceItem(odd).encryptType, 0);
}

TEST_F(ContactRecordsTest, ProfilesAndAdapters) {
    // The issue devices are deliberately unsorted, which shows that their order is kept.
    const RoomProfile p = FromKRCRoomProfile(KRC::KRCRoomProfile{"p1", "Default", 1, {2, 0, 1}});
    EXPECT_EQ(p.profileID, "p1");
    EXPECT_EQ(p.profileName, "Default");
    EXPECT_TRUE(p.isSelected);
    EXPECT_EQ(p.issueDevices, (std::vector<int32_t>{2, 0, 1}));
    // 0 is a valid update type here, so unknown values such as 2 become -1 and stay distinct from
    // it.
    for (const auto &[type, expected] : {std::pair{0, 0}, {1, 1}, {2, -1}, {-1, -1}}) {
        KRC::KRCNetworkAdapterInfo core;
        core.updateType = static_cast<KRC::KRCNetworkAdapterUpdateType>(type);
        core.adapter = "eth0";
        core.ip = "192.0.2.1";
        const NetworkAdapterInfo a = convert<NetworkAdapterInfo, KRC::KRCNetworkAdapterInfo>(core);
        EXPECT_EQ(a.updateType, expected) << type;
        EXPECT_EQ(a.adapter, "eth0");
        EXPECT_EQ(a.ip, "192.0.2.1");
    }
}

} // namespace
