// Contacts, devices, room-system devices, meeting items and the call-out country list: wire messages
// in, records out (full, empty, partial, out-of-range values).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCPairedRoomInfoRecords.h"

namespace contact_device_converter_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {
// Copies by pointer and explicit length, so the comparison covers the whole string even if it
// holds a zero character, and gtest can print both sides on a mismatch.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }

// gtest builds a new fixture for each TEST_F, so no parser state passes from one test to the next.
// The tests call the parser's methods directly on hand-built messages, with no manager or posted
// notification in between.
class Converters : public ::testing::Test {
protected:
    void SetUp() override {
        // The log level is set through free functions and so outlives the fixture. It is saved
        // before it is changed, and the fixed level keeps the log expectations below independent
        // of what ran earlier.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    // gtest runs this even after a failed ASSERT has left the test body early, so the saved level
    // is put back on that path too.
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }
    KRCParser parser{"nnContact"};
    int m_oldLevel = 0;
};
} // namespace

TEST_F(Converters, ContactFullAndBuddyTypes) {
    pb::PTIMContactItem item;
    item.set_jid("a@x");
    item.set_screen_name("Ann");
    item.set_email("a@x.example");
    item.set_presence(pb::PTIMContactItem::IM_PRESENCE_BUSY);
    item.set_on_mobile(true);
    // An explicit false. The record must tell it from a field that was not sent: here the optional
    // is present and holds 0, while the empty message at the end of the test leaves it absent.
    item.set_is_same_account(false);
    item.set_resource_type(pb::PTIMContactItem::IM_RESOURCE_TYPE_PAD);
    // Only the extension and the direct numbers are set, so the sub-record must exist while its
    // company number stays absent.
    item.mutable_cloud_pbx_info()->set_extension("12");
    item.mutable_cloud_pbx_info()->add_direct_number("+1");
    item.mutable_cloud_pbx_info()->add_direct_number("+2");
    for (int i = 0; i < 2; ++i) {
        auto *phone = item.add_phone_infos();
        phone->set_label("work");
        phone->set_phone_number(std::to_string(i));
    }

    // Pairs of wire number and stored type. 32 and 1 pass through unchanged; -1, 3 and 64 all end
    // as 0, so an unaccepted number is replaced and the rest of the contact is still parsed.
    const struct {
        int wire;
        int expected;
    } buddies[] = {{-1, 0}, {3, 0}, {32, 32}, {1, 1}, {64, 0}};
    for (const auto &b : buddies) {
        // The message is reused between rounds and only this field changes, so the other
        // expectations must hold whatever the buddy type is.
        item.set_buddy_type(static_cast<pb::PTIMContactItem::IM_BUDDY_TYPE>(b.wire));
        KRCContact contact;
        contact.phoneInfos.push_back(KRCPhoneInfo{}); // appended to, never cleared
        logging::ScopedLogCapture capture;
        parser.ParseIMContactItem(item, contact);
        EXPECT_EQ(static_cast<int>(contact.buddyType), b.expected) << b.wire;
        EXPECT_EQ(S(contact.jid), "a@x");
        EXPECT_EQ(S(contact.screenName), "Ann");
        EXPECT_EQ(contact.presence, 5);
        EXPECT_EQ(contact.onMobile, 1);
        ASSERT_TRUE(contact.isSameAccount.has_value());
        EXPECT_EQ(contact.isSameAccount.Get(), 0);
        // The fallback -1 makes an absent value fail the comparison instead of passing as a real
        // type.
        EXPECT_EQ(contact.resourceType.value_or(-1), 3);
        ASSERT_TRUE(contact.cloudPBXInfo.has_value());
        EXPECT_EQ(S(contact.cloudPBXInfo->extension.Get()), "12");
        EXPECT_FALSE(contact.cloudPBXInfo->companyNumber.has_value());
        EXPECT_EQ(contact.cloudPBXInfo->directNumbers.size(), 2u);
        // One entry put in beforehand plus two from the message: 1 + 2 = 3. A parser that cleared
        // the list first would give 2.
        EXPECT_EQ(contact.phoneInfos.size(), 3u);
        // One log line per phone read from the message. The entry that was already in the list is
        // not logged, hence 2 and not 3.
        EXPECT_EQ(capture.Count("ParseIMContactItem : KRCPhoneInfo = "), 2u);
        EXPECT_FALSE(capture.Contains("a@x.example")) << "the e-mail address is personal";
    }

    // Fields missing from the message must leave the record as it was, so a name set beforehand
    // survives, and no optional is created for a group that was not sent.
    KRCContact empty;
    empty.firstName = "kept";
    parser.ParseIMContactItem(pb::PTIMContactItem(), empty);
    EXPECT_EQ(S(empty.firstName), "kept");
    EXPECT_FALSE(empty.cloudPBXInfo.has_value());
    EXPECT_FALSE(empty.isSameAccount.has_value());
    EXPECT_EQ(static_cast<int>(empty.buddyType), 0);
}

TEST_F(Converters, MediaDeviceAndVirtualAudioDevice) {
    pb::MediaDeviceInfo info;
    info.set_device_id("mic-1");
    info.set_device_name("Mic");
    info.set_selected(true);
    // Setting an empty string still marks the field as sent, which is what the alias expectation
    // below relies on.
    info.set_device_alias_name("");
    info.set_com_id(4);
    info.set_device_pid("p");
    info.set_device_flag_19(false);
    info.mutable_virtual_device_desc()->set_device_type(
        static_cast<pb::VirtualAudioDeviceDesc::VirtualAudioDeviceType>(2));
    info.mutable_virtual_device_desc()->set_max_selected_count(3);
    KRCDevice device;
    parser.ParseMediaDeviceInfo(info, device);
    EXPECT_EQ(S(device.id), "mic-1");
    EXPECT_EQ(device.selected, 1);
    ASSERT_TRUE(device.alias.has_value()); // present although empty
    EXPECT_EQ(S(device.alias.Get()), "");
    EXPECT_EQ(device.comID.value_or(0), 4);
    EXPECT_EQ(S(device.devicePid.Get()), "p");
    EXPECT_FALSE(device.deviceVid.has_value());
    EXPECT_EQ(device.isSelectedForIntelligentDirector, 0);
    ASSERT_TRUE(device.virtualAudioDevice.has_value()); // type 2 is accepted but not stored
    EXPECT_EQ(device.virtualAudioDevice->type, KRCVirtualAudioDeviceTypeUnknown);
    // The count is copied even though the type fell back to unknown, so one unusable field does
    // not discard the other.
    EXPECT_EQ(device.virtualAudioDevice->maxSelectedCount, 3);

    // Clearing the type leaves the count of 3 in the description, yet no virtual device may
    // result: the presence of the type decides. A new record is needed because the first one
    // already holds a virtual device.
    info.mutable_virtual_device_desc()->clear_device_type();
    KRCDevice noType;
    parser.ParseMediaDeviceInfo(info, noType);
    EXPECT_FALSE(noType.virtualAudioDevice.has_value());

    KRCDevice com;
    // The com id is required; without it the call reports failure. Once it is sent, even a
    // negative number is accepted and turned into text, -7 becoming "-7", while a missing name
    // gives an empty string.
    EXPECT_FALSE(parser.ParseComDevice(pb::ComDeviceItem(), com));
    pb::ComDeviceItem item;
    item.set_com_id(-7);
    EXPECT_TRUE(parser.ParseComDevice(item, com));
    EXPECT_EQ(S(com.id), "-7");
    EXPECT_EQ(S(com.name), "");
}

TEST_F(Converters, RoomSystemDeviceRequiredFieldsAndRanges) {
    // The three flags choose which required fields are sent, and the two values are what is sent.
    // A missing field fails the call, whereas an out-of-range one is only logged and keeps the old
    // value: type 5 leaves the preset 3, and the call still succeeds.
    const struct {
        const char *what;
        bool name, type, encrypt;
        int typeValue, encryptValue;
        bool ok;
        const char *log;
        int expectedType, expectedEncrypt;
    } cases[] = {
        {"no name", false, true, true, 1, 1, false, "H323RoomDeviceItem: name is absent", 3, 2},
        {"no type", true, false, true, 1, 1, false, "H323RoomDeviceItem: type is absent", 3, 2},
        {"no encrypt", true, true, false, 1, 1, false, "H323RoomDeviceItem: encrypt type is absent", 3, 2},
        {"full", true, true, true, 1, 0, true, "H323RoomDeviceInfo: ", 1, 0},
        {"type out of range", true, true, true, 5, 2, true, "unknown H323RoomDeviceType", 3, 2},
        {"encrypt out of range", true, true, true, 2, 3, true, "unknown H323RoomDeviceEncryptType", 2, 2},
    };
    for (const auto &c : cases) {
        pb::H323RoomDeviceItem item;
        if (c.name) item.set_name("Board room");
        // A field that is skipped stays absent on the wire, which the parser treats differently
        // from a field sent with an unknown number.
        if (c.type) item.set_type(static_cast<pb::H323RoomDeviceItem::H323_ROOM_DEVICE_TYPE>(c.typeValue));
        if (c.encrypt)
            item.set_encrypt_type(static_cast<pb::H323RoomDeviceItem::H323_ROOM_ENCRYPT_TYPE>(c.encryptValue));
        item.set_ip("10.0.0.1");
        KRCH323RoomDeviceItem device;
        // Starting values that show whether the parser wrote: in the failing rows 3 and 2 must
        // still be there afterwards, and in the full row they become 1 and 0.
        device.deviceType = KRCH323RoomDeviceType(3);
        device.encryptType = KRCH323RoomDeviceEncryptType(2);
        logging::ScopedLogCapture capture;
        EXPECT_EQ(parser.ParseH323RoomDeviceItem(item, device), c.ok) << c.what;
        EXPECT_TRUE(capture.Contains(c.log)) << c.what;
        EXPECT_EQ(static_cast<int>(device.deviceType), c.expectedType) << c.what;
        EXPECT_EQ(static_cast<int>(device.encryptType), c.expectedEncrypt) << c.what;
        // The address is sent in every row, but it may reach the record only when the call
        // succeeds. A rejected item must not leave it half filled.
        EXPECT_EQ(device.ip.has_value(), c.ok) << c.what;
    }
}

TEST_F(Converters, MeetingItem) {
    pb::PTMeetingListItem in;
    in.set_meeting_number("123");
    // The instant flag comes from this exact text. The second message below uses the same words in
    // lower case and must not count as instant.
    in.set_meeting_name("Instant Meeting");
    in.add_effective_rights("edit");
    in.add_effective_rights("delete");
    in.set_is_host(false);
    in.set_kalo_meeting_item_type(pb::PTMeetingListItem::KALO_MEETING_ITEM_TYPE_KE_SUB_SESSION);
    in.mutable_lobby()->add_speakers("s1");
    in.mutable_scheduled_by_user_info()->set_name("Bob");
    auto *third = in.mutable_third_party_meeting();
    // 9 is not a known provider. It becomes unknown and is logged once, while the dial numbers of
    // the same meeting are still read.
    third->set_service_provider(9);
    third->set_meeting_number("999");
    third->add_dial_numbers()->set_phone_number("555");

    KRCMeetingItem item;
    logging::ScopedLogCapture capture;
    parser.ParsePTMeetingItem(in, item);
    EXPECT_EQ(item.isInstantMeeting, 1);
    // The message carries no such value, and -1 marks that; a sent 2 is stored as 2 further down.
    EXPECT_EQ(item.scheduledFrom, -1);
    EXPECT_EQ(item.effectiveRights.size(), 2u);
    EXPECT_EQ(item.isHost.value_or(-1), 0);
    EXPECT_EQ(item.meetingItemType, KRCKaloMeetingItemTypeSubSession);
    ASSERT_TRUE(item.lobbyInfo.has_value());
    // Only a speaker was sent, so the lobby record exists with an empty name.
    EXPECT_EQ(S(item.lobbyInfo->lobbyName), "");
    EXPECT_EQ(item.lobbyInfo->speakers.size(), 1u);
    ASSERT_TRUE(item.scheduledByUserInfo.has_value());
    EXPECT_EQ(S(item.scheduledByUserInfo->userName), "Bob");
    EXPECT_EQ(S(item.scheduledByUserInfo->extraUserText), "");
    ASSERT_TRUE(item.thirdPartyMeeting.has_value());
    EXPECT_EQ(item.thirdPartyMeeting->serviceProvider, KRCThirdPartyMeetingServiceProviderUnknown);
    EXPECT_EQ(item.thirdPartyMeeting->dialNumbers.size(), 1u);
    EXPECT_EQ(capture.Count("unknown serviceProvider  = 9"), 1u);

    pb::PTMeetingListItem lower;
    lower.set_meeting_name("instant meeting");
    lower.set_scheduled_from(2);
    lower.set_kalo_meeting_item_type(static_cast<pb::PTMeetingListItem::KALO_MEETING_ITEM_TYPE>(7));
    KRCMeetingItem other;
    // Preset because an unknown item type, 7 here, must leave the old value in place. The provider
    // behaves differently and is overwritten with unknown.
    other.meetingItemType = KRCKaloMeetingItemTypeMultiSession;
    parser.ParsePTMeetingItem(lower, other);
    EXPECT_EQ(other.isInstantMeeting, 0);
    EXPECT_EQ(other.scheduledFrom, 2);
    EXPECT_EQ(other.meetingItemType, KRCKaloMeetingItemTypeMultiSession);
    EXPECT_FALSE(other.thirdPartyMeeting.has_value());

    KRCThirdPartyMeeting noProvider;
    // An absent provider also resets the preset 3 to unknown, but silently, since nothing
    // unexpected was received.
    noProvider.serviceProvider = KRCThirdPartyMeetingServiceProvider(3);
    // The capture still holds the line about provider 9, which would make the last expectation
    // fail.
    capture.Clear();
    parser.ParseThirdPartyMeeting(pb::ThirdPartyMeeting(), noProvider);
    EXPECT_EQ(noProvider.serviceProvider, KRCThirdPartyMeetingServiceProviderUnknown);
    EXPECT_FALSE(capture.Contains("serviceProvider"));
}

TEST_F(Converters, CountryCodesDeduplicatedAndSortedIgnoringCase) {
    pb::CountryCodeList list;
    // Five entries, three survivors: the second FR repeats an id and code already taken, and XX
    // has no code. The first FR wins, so "France" stays and "Francia" is dropped.
    const struct {
        const char *id;
        const char *name;
        long long code;
        bool hasCode;
    } items[] = {{"FR", "France", 33, true},
                 {"DE", "germany", 49, true},
                 {"FR", "Francia", 33, true},
                 {"XX", "Nowhere", 0, false},
                 {"EM", "", 7, true}};
    for (const auto &i : items) {
        auto *code = list.add_country_codes();
        code->set_id(i.id);
        code->set_name(i.name);
        // Leaves the code of XX absent instead of sending 0.
        if (i.hasCode) code->set_code(i.code);
    }
    std::vector<KRCCountryCode> codes;
    logging::ScopedLogCapture capture;
    parser.ParseCalloutCountryCodeList(list, codes);
    ASSERT_EQ(codes.size(), 3u);
    // An empty name is no reason to drop an entry; it sorts before the others, although it was
    // sent last.
    EXPECT_EQ(S(codes[0].name), "");
    EXPECT_EQ(S(codes[1].name), "France");
    // The display form is the code with a plus sign, 33 giving "+33". The number field is not
    // filled from the code.
    EXPECT_EQ(S(codes[1].displayNumber), "+33");
    EXPECT_EQ(S(codes[1].number), "");
    EXPECT_EQ(S(codes[2].name), "germany");
    EXPECT_EQ(S(codes[2].code), "49");
    EXPECT_EQ(capture.Count("remove duplicate callout country code: Francia"), 1u);
    // The entry without a code is dropped without its name reaching the log; only the duplicate is
    // reported.
    EXPECT_EQ(capture.Count("Nowhere"), 0u);
    // The logged number is the size of the result after dropping, not the five entries received.
    EXPECT_EQ(capture.Count("parsing calloutCountryCodeList, number = 3"), 1u);
}

} // namespace contact_device_converter_test
