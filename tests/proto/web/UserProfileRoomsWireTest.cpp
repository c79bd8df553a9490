// Byte-level cases for the account profile schema (com.tarnix.webapp.proto) and the room web API
// schema (us.kalo.web.kr.proto): explicit and implicit presence, sign extension, packed lists read
// in both forms, two-byte tags, maps, open enums, unknown and reserved numbers, and UTF-8 checks.

#include "KaloPresence/rooms.pb.h"
#include "UserProfile.pb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace user_profile_rooms_wire_test {

namespace {

namespace up = com::tarnix::webapp::proto;
namespace kr = us::kalo::web::kr::proto;
using google::protobuf::MessageLite;

// Takes ints so that hex values above 0x7F and character literals can stand in one list without
// narrowing errors. The result may hold zero bytes, which a string built from a plain literal
// would be cut at.
std::string B(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes)
        out.push_back(static_cast<char>(b));
    return out;
}

// Nine 0xFF bytes followed by 0x01: the varint of -1 as a 64-bit value.
std::string MinusOne() { return std::string(9, '\xFF') + '\x01'; }

// One row of the table. `make` and `expected` serve both directions; `input` decides whether the
// bytes come from the built message or from the row.
struct WireCase {
    // Becomes part of the test name, so it must be unique and made of letters and digits, as
    // GoogleTest requires.
    const char *name;
    // Builds the message to write, or an empty prototype when `input` is given.
    std::function<std::unique_ptr<MessageLite>()> make;
    // Bytes to parse instead of building; nullopt: the built message is written and read back.
    std::optional<std::string> input;
    // What the message writes (after parsing `input`, when given). Ignored when the parse must fail.
    std::string expected;
    // Makes the test end after the failed parse, so neither `expected` nor `check` is looked at
    // for such a row.
    bool parseFails = false;
    // Further checks on the parsed message.
    std::function<void(const MessageLite &)> check = nullptr;
};

// GoogleTest finds this overload through the namespace of WireCase and uses it to print the
// parameter; without it a failure would show the struct as raw bytes.
void PrintTo(const WireCase &c, std::ostream *os) { *os << c.name; }

// Supplies the message type for rows that start from bytes, and also the message with nothing set
// for the row that must write nothing.
template <typename T> std::unique_ptr<MessageLite> Empty() { return std::make_unique<T>(); }

// Fills the message at once, so the rows wrap the call in a lambda to delay it until their test
// runs. T is named explicitly because it cannot be deduced from a generic lambda.
template <typename T> std::unique_ptr<MessageLite> Make(std::function<void(T &)> fill) {
    auto m = std::make_unique<T>();
    fill(*m);
    return m;
}

// Adapts a check on a concrete type to the common signature. The cast is unchecked, so T must be
// the type that the row's `make` returns.
template <typename T> std::function<void(const MessageLite &)> Check(std::function<void(const T &)> f) {
    // Captures `f` by value, since the returned function outlives this call.
    return [f](const MessageLite &m) { f(static_cast<const T &>(m)); };
}

// Builds the whole table by value before the tests run; a test later receives one row as its
// parameter.
std::vector<WireCase> Cases() {
    // C3 announces a two-byte character, but 28 is not in the range 80 to BF that a second byte
    // must have, so the pair is invalid although its length is right.
    const std::string invalidUtf8 = B({0xC3, 0x28});
    return {
        // --- Account profile schema ---
        {"KeyValOptionEmptyKeyPresentAndNegativeInt",
         [] {
             // The empty key must still appear as 0A 00, because this schema records presence
             // separately from the value. The tag 18 is field 3 as a varint, followed by ten bytes
             // for -1.
             return Make<up::KeyValOption>([](auto &m) {
                 m.set_key("");
                 m.set_value_3(-1);
             });
         },
         std::nullopt, B({0x0A, 0x00, 0x18}) + MinusOne(), false, Check<up::KeyValOption>([](const auto &m) {
             // Presence must survive the round trip: the empty key counts as set, while the value
             // text that was never touched does not.
             EXPECT_TRUE(m.has_key());
             EXPECT_FALSE(m.has_val());
             EXPECT_EQ(m.value_3(), -1);
         })},
        {"ProfileOptionListKeepsOrderAndPresence",
         [] {
             // Covers the four combinations of key and value in one list. Field 67 with a length
             // is 67 * 8 + 2 = 538, or 4 * 128 + 26, hence the tag 9A 04; the record lengths that
             // follow are 3, 3, 4 and 0.
             return Make<up::UserProfile>([](auto &m) {
                 m.add_keyvaloption_67()->set_key("a");
                 m.add_keyvaloption_67()->set_val("x");
                 auto *both = m.add_keyvaloption_67();
                 both->set_key("");
                 both->set_val("");
                 // An entry with nothing set is still an element and takes the record 9A 04 00.
                 m.add_keyvaloption_67();
             });
         },
         std::nullopt, B({0x9A, 0x04, 0x03, 0x0A, 0x01, 'a',  0x9A, 0x04, 0x03, 0x12, 0x01,
                          'x',  0x9A, 0x04, 0x04, 0x0A, 0x00, 0x12, 0x00, 0x9A, 0x04, 0x00}),
         false, Check<up::UserProfile>([](const auto &m) {
             // Must hold before the indexed reads below, which would otherwise run past the end of
             // the list.
             ASSERT_EQ(m.keyvaloption_67_size(), 4);
             EXPECT_TRUE(m.keyvaloption_67(0).has_key());
             EXPECT_EQ(m.keyvaloption_67(0).key(), "a");
             EXPECT_FALSE(m.keyvaloption_67(0).has_val());
             EXPECT_FALSE(m.keyvaloption_67(1).has_key());
             EXPECT_EQ(m.keyvaloption_67(1).val(), "x");
             // Differs from the last entry only in presence: both read as empty text, but here the
             // two fields were set.
             EXPECT_TRUE(m.keyvaloption_67(2).has_key());
             EXPECT_TRUE(m.keyvaloption_67(2).has_val());
             EXPECT_FALSE(m.keyvaloption_67(3).has_key());
             EXPECT_FALSE(m.keyvaloption_67(3).has_val());
         })},
        {"ProfileOptionWithWrongWireTypeKeptUnknown", Empty<up::KeyValOption>, B({0x08, 0x05}), B({0x08, 0x05}), false,
         Check<up::KeyValOption>([](const auto &m) { EXPECT_FALSE(m.has_key()); })},
        {"ProfileAddressTokensAndEmptyHandshakeSection",
         [] {
             // The three field numbers are 24, 132 and 237, each with a two-byte tag: 132 * 8 + 2
             // = 1058 is 8 * 128 + 34 and so A2 08.
             return Make<up::UserProfile>([](auto &m) {
                 m.set_roomaddr("");
                 m.set_roomlimitedtoken("t");
                 // Creates the section without filling it; that alone makes it present and gives
                 // the record EA 0E 00.
                 m.mutable_kr_hand_shake_public_info();
             });
         },
         std::nullopt, B({0xC2, 0x01, 0x00, 0xA2, 0x08, 0x01, 't', 0xEA, 0x0E, 0x00}), false,
         Check<up::UserProfile>([](const auto &m) {
             EXPECT_TRUE(m.has_roomaddr());
             // The token that was not set must stay absent although the address and the limited
             // token beside it are present.
             EXPECT_FALSE(m.has_roomtoken());
             EXPECT_TRUE(m.has_kr_hand_shake_public_info());
         })},
        {"ProfilePackedListReadInBothForms", Empty<up::UserProfile>,
         B({0xF8, 0x0B, 0x05, 0xFA, 0x0B, 0x03, 0x01, 0xAC, 0x02}), B({0xFA, 0x0B, 0x04, 0x05, 0x01, 0xAC, 0x02}),
         false, Check<up::UserProfile>([](const auto &m) { EXPECT_EQ(m.values_191_size(), 3); })},
        {"ProfileUnusedNumberKeptAfterKnownFields", Empty<up::UserProfile>,
         B({0xB8, 0x04, 0x05, 0xD2, 0x04, 0x02, 0xC3, 0x28, 0x0A, 0x01, 'a'}),
         B({0x0A, 0x01, 'a', 0xB8, 0x04, 0x05, 0xD2, 0x04, 0x02, 0xC3, 0x28})},
        {"ProfileInvalidUtf8FailsParse", Empty<up::UserProfile>, B({0x22, 0x02}) + invalidUtf8, "", true},
        {"ProfileInvalidUtf8InNestedTlsFailsParse", Empty<up::UserProfile>,
         B({0xCA, 0x0E, 0x06, 0x12, 0x04, 0x12, 0x02}) + invalidUtf8, "", true},
        {"CheckInInfoEveryFieldZeroIsWritten",
         [] {
             // Eight fields at zero or false give sixteen bytes, a tag and a 00 for each. With
             // implicit presence the same calls would write nothing.
             return Make<up::CheckInInfo>([](auto &m) {
                 m.set_flag_1(false);
                 m.set_value_2(0);
                 m.set_value_3(0);
                 m.set_flag_4(false);
                 m.set_value_5(0);
                 m.set_flag_6(false);
                 m.set_flag_7(false);
                 m.set_value_8(0);
             });
         },
         std::nullopt,
         B({0x08, 0x00, 0x10, 0x00, 0x18, 0x00, 0x20, 0x00, 0x28, 0x00, 0x30, 0x00, 0x38, 0x00, 0x40, 0x00}), false,
         Check<up::CheckInInfo>([](const auto &m) {
             // A merge takes the zeros over as set values; an empty source changes nothing.
             up::CheckInInfo target;
             // The target starts with values other than zero, so a merge that skipped zeros would
             // leave 5 and 2^40 in place.
             target.set_value_2(5);
             target.set_value_8(int64_t{1} << 40);
             target.MergeFrom(m);
             EXPECT_TRUE(target.has_value_2());
             EXPECT_EQ(target.value_2(), 0);
             EXPECT_EQ(target.value_8(), 0);
             target.set_value_3(7);
             // The temporary has no field marked as set, so the 7 written just before must stay,
             // as must the flag taken over by the first merge.
             target.MergeFrom(up::CheckInInfo());
             EXPECT_EQ(target.value_3(), 7);
             EXPECT_TRUE(target.has_flag_7());
         })},
        {"CheckInInfoNothingSetWritesNothing", Empty<up::CheckInInfo>, std::nullopt, ""},
        {"LedFlagFromAnyNonZeroVarintIsTrue", Empty<up::LedHZ>, B({0x08, 0x05, 0x10, 0x00}),
         B({0x08, 0x01, 0x10, 0x00}), false, Check<up::LedHZ>([](const auto &m) {
             // The input holds 5 for the flag. It reads as true and is written back as 1, so this
             // row's output differs from its input.
             EXPECT_TRUE(m.flag_1());
             EXPECT_TRUE(m.has_value_2());
             EXPECT_FALSE(m.has_value_3());
         })},
        {"AlertOptionEmptyKeyAndMinusOne",
         [] {
             // The number is field 2 here, tag 10, unlike the profile option above, where the
             // number is field 3.
             return Make<up::KRAlertOptions>([](auto &m) {
                 m.set_key("");
                 m.set_value_2(-1);
             });
         },
         std::nullopt, B({0x0A, 0x00, 0x10}) + MinusOne()},
        {"AlertOptionWithWrongWireTypeKeptUnknown", Empty<up::KRAlertOptions>, B({0x12, 0x01, 'x', 0x0A, 0x01, 'k'}),
         B({0x0A, 0x01, 'k', 0x12, 0x01, 'x'}), false, Check<up::KRAlertOptions>([](const auto &m) {
             // Field 2 arrives with a length and the text "x" although it is a number, so it is
             // kept as an unknown record and written after the key. Reading it into the field
             // would lose those bytes.
             EXPECT_FALSE(m.has_value_2());
             EXPECT_EQ(m.key(), "k");
         })},
        {"AlertOptionInvalidUtf8KeyFailsTheProfile", Empty<up::UserProfile>,
         B({0xD2, 0x03, 0x04, 0x0A, 0x02}) + invalidUtf8, "", true},
        {"ChatOptionsIntListAndEmptyLimit", Empty<up::MessengerOptions>,
         B({0x88, 0x01, 0x05, 0x52, 0x00, 0x8A, 0x01, 0x01, 0x07}), B({0x52, 0x00, 0x8A, 0x01, 0x02, 0x05, 0x07}),
         false, Check<up::MessengerOptions>([](const auto &m) { EXPECT_TRUE(m.has_channel_limit()); })},
        {"ChatOptionsUnusedNumberKept", Empty<up::MessengerOptions>, B({0x90, 0x01, 0x01}), B({0x90, 0x01, 0x01})},
        {"TelephonyFalseFlagAndEmptyMediaNumber",
         [] {
             // The sub-message is touched first but written second, since field 5 (28) comes
             // before field 9 (4A). Both carry nothing but their presence.
             return Make<up::TSPProto>([](auto &m) {
                 m.mutable_medianumber();
                 m.set_flag_5(false);
             });
         },
         std::nullopt, B({0x28, 0x00, 0x4A, 0x00}), false, Check<up::TSPProto>([](const auto &m) {
             EXPECT_TRUE(m.has_flag_5());
             EXPECT_TRUE(m.has_medianumber());
         })},
        {"TelephonyAccountNumbersAfterField4",
         [] {
             // The numbers are added before the value, yet 20 01 leads because field 4 precedes
             // field 5. The empty number keeps its place as 2A 00.
             return Make<up::TSPAccountProto>([](auto &m) {
                 m.add_tspnumber("");
                 m.add_tspnumber("1");
                 m.set_value_4(1);
             });
         },
         std::nullopt, B({0x20, 0x01, 0x2A, 0x00, 0x2A, 0x01, '1'}), false,
         Check<up::TSPAccountProto>([](const auto &m) { EXPECT_EQ(m.tspnumber(0), ""); })},
        {"CountryCodeMinusOne", [] { return Make<up::CountryCodeProto>([](auto &m) { m.set_value_8(-1); }); },
         std::nullopt, B({0x40}) + MinusOne()},
        {"TeamsJoinMethodsPackedOpenEnum", Empty<up::KRTeamsIntegrationInfo>,
         B({0x20, 0x01, 0x22, 0x02, 0x00, 0x07, 0x60, 0x00}), B({0x22, 0x03, 0x01, 0x00, 0x07, 0x60, 0x00}), false,
         Check<up::KRTeamsIntegrationInfo>([](const auto &m) {
             // The single record 20 01 and the packed record with 0 and 7 join into one list in
             // the order of arrival, giving 1, 0, 7, which is written as a single packed record of
             // length 3.
             ASSERT_EQ(m.joinmethod_4_size(), 3);
             EXPECT_EQ(m.joinmethod_4(2), 7);
             // The input carries 60 00, so the setting counts as present while its value is zero.
             EXPECT_TRUE(m.has_pexipcvidisplaycountsetting_12());
         })},
        {"ChangedOptionSignedList",
         [] {
             // The packed length 0B is 11: one byte for 1 and ten for -1. The empty feature id
             // then follows as 1A 00.
             return Make<up::OptionsChangedKVProto>([](auto &m) {
                 m.add_values_2(1);
                 m.add_values_2(-1);
                 m.add_featureids("");
             });
         },
         std::nullopt, B({0x12, 0x0B, 0x01}) + MinusOne() + B({0x1A, 0x00})},
        {"H323DeviceOpenEnumKeepsValue", Empty<up::H323DeviceProto>, B({0x18, 0x07, 0x20, 0x00}),
         B({0x18, 0x07, 0x20, 0x00}), false,
         Check<up::H323DeviceProto>([](const auto &m) { EXPECT_EQ(m.devicetype_3(), 7); })},
        {"DocsMapEntryAlwaysWritesKeyAndValue",
         [] { return Make<up::KaloDocsProto>([](auto &m) { (*m.mutable_featureswitch())[-1] = false; }); },
         std::nullopt, B({0x72, 0x0D, 0x08}) + MinusOne() + B({0x10, 0x00})},
        {"DocsMapRecordInAnyOrderOrWithoutValue", Empty<up::KaloDocsProto>,
         B({0x72, 0x04, 0x10, 0x01, 0x08, 0x03, 0x72, 0x04, 0x08, 0x03, 0x10, 0x00}),
         B({0x72, 0x04, 0x08, 0x03, 0x10, 0x00}), false, Check<up::KaloDocsProto>([](const auto &m) {
             // The first record gives value 1 before key 3 and the second gives key 3 with value
             // 0. They must end as one entry, with the later value, written key first.
             ASSERT_EQ(m.featureswitch().count(3), 1u);
             EXPECT_FALSE(m.featureswitch().at(3));
         })},
        {"AppsConfigTwoByteTagsAndEmptyListElement",
         [] {
             // Fields 16, 17 and 36 all need two tag bytes; 36 * 8 + 2 = 290 is 2 * 128 + 34,
             // hence A2 02.
             return Make<up::KappsProto>([](auto &m) {
                 m.set_flag_16(true);
                 m.set_value_17(-1);
                 m.add_autostartappids("a");
                 // The trailing empty id must be written as A2 02 00, or the list would come back
                 // with one element.
                 m.add_autostartappids("");
             });
         },
         std::nullopt, B({0x80, 0x01, 0x01, 0x88, 0x01}) + MinusOne() + B({0xA2, 0x02, 0x01, 'a', 0xA2, 0x02, 0x00})},
        {"AppsConfigUnusedNumberKeptAfterKnownFields", Empty<up::KappsProto>, B({0x40, 0x01, 0x38, 0x00}),
         B({0x38, 0x00, 0x40, 0x01})},
        {"MediaDeviceFlagsReadAnyNonZero", Empty<up::MediaDeviceSetting>, B({0x30, 0x02, 0xA0, 0x01, 0x01}),
         B({0x30, 0x01, 0xA0, 0x01, 0x01})},
        {"SmartTag64BitPlainVarint", [] { return Make<up::KRSmartTagSetting>([](auto &m) { m.set_value_5(300); }); },
         std::nullopt, B({0x28, 0xAC, 0x02})},
        {"SipFlagAndTextAboveFifteen",
         [] {
             // The text has the higher number, 24, so it is written after the flag, 23, although
             // it is set first. The empty text and the false flag both appear because they were
             // set.
             return Make<up::SipPhoneIntegration>([](auto &m) {
                 m.set_dtmfmethod("");
                 m.set_flag_23(false);
             });
         },
         std::nullopt, B({0xB8, 0x01, 0x00, 0xC2, 0x01, 0x00})},
        {"ProfileTlsInfoKeepsAddressOrder",
         [] {
             // The repeated "b" tells a list from a set: neither removing duplicates nor sorting
             // would give b, a, b.
             return Make<up::KRTLS>([](auto &m) {
                 m.add_ip_list("b");
                 m.add_ip_list("a");
                 m.add_ip_list("b");
             });
         },
         std::nullopt, B({0x12, 0x01, 'b', 0x12, 0x01, 'a', 0x12, 0x01, 'b'}), false,
         Check<up::KRTLS>([](const auto &m) { EXPECT_EQ(m.GetTypeName(), "com.tarnix.webapp.proto.KRTLS"); })},

        // --- Room web API schema ---
        {"ResponseResultNegativeTakesTenBytes", [] { return Make<kr::Response>([](auto &m) { m.set_result(-1); }); },
         std::nullopt, B({0x10}) + MinusOne()},
        {"ResponseUnusedNumberAndWrongWireTypeKept", Empty<kr::Response>, B({0x58, 0x01, 0x12, 0x00, 0x1A, 0x01, 'e'}),
         B({0x1A, 0x01, 'e', 0x58, 0x01, 0x12, 0x00}), false,
         Check<kr::Response>([](const auto &m) { EXPECT_FALSE(m.has_result()); })},
        {"RequestHandshakeApply",
         [] { return Make<kr::Request>([](auto &m) { m.mutable_hand_shake_request()->set_is_apply(true); }); },
         std::nullopt, B({0x8A, 0x01, 0x02, 0x08, 0x01})},
        {"RequestDeviceInfoNested",
         [] {
             // The outer length 07 is two bytes for the number (08 03) and five for the nested
             // device (12 03 0A 01 'd'), so an inner change also alters the lengths around it.
             return Make<kr::Request>([](auto &m) {
                 auto *r = m.mutable_device_info_request();
                 r->set_value_1(3);
                 r->mutable_device_info()->set_device_id("d");
             });
         },
         std::nullopt, B({0x32, 0x07, 0x08, 0x03, 0x12, 0x03, 0x0A, 0x01, 'd'})},
        {"DeviceInfoNumberBetweenTextsAndUnusedNumberKept", Empty<kr::DeviceInfo>,
         B({0x30, 0x08, 0x58, 0x01, 0x0A, 0x03, 'a', 'b', 'c'}),
         B({0x0A, 0x03, 'a', 'b', 'c', 0x30, 0x08, 0x58, 0x01})},
        {"DeviceExtFloatsAndTwoByteTags",
         [] {
             // Spans the change in tag size: field 15 still fits one byte (78), while field 16
             // needs two (82 01). The float is tagged 2D, 5 * 8 + 5, and takes four little-endian
             // bytes whatever its value.
             return Make<kr::DeviceExtInfo>([](auto &m) {
                 m.set_value_5(1.0f);
                 m.set_flag_15(true);
                 m.set_rom_device_id("x");
                 m.set_value_20(1);
                 m.set_vendor_info_json("{}");
             });
         },
         std::nullopt,
         B({0x2D, 0x00, 0x00, 0x80, 0x3F, 0x78, 0x01, 0x82, 0x01, 0x01, 'x', 0xA0, 0x01, 0x01, 0xD2, 0x01, 0x02, '{',
            '}'})},
        {"RequestInvalidUtf8DeepInsideFailsParse", Empty<kr::Request>,
         B({0x32, 0x06, 0x12, 0x04, 0x2A, 0x02}) + invalidUtf8, "", true},
        {"UsbDeviceImplicitPresence",
         [] {
             // Plain fields of this message have no presence of their own: the zero enum and the
             // empty name leave no bytes, unlike zeros in the account profile rows.
             return Make<kr::KriUsbDevice>([](auto &m) {
                 m.set_type(kr::KriUsbDevice::DEVICE_UNKNOWN);
                 m.set_name("");
                 // The false flag is not written, but the sub-message holding it is present, so 5A
                 // 00 remains.
                 m.mutable_capability()->set_supported(false);
                 // Touching the inner error makes both levels present: 22 00 for the error inside
                 // 4A 02 for its parent.
                 m.mutable_firmware_update_status()->mutable_error();
                 m.set_pid("x");
             });
         },
         std::nullopt, B({0x4A, 0x02, 0x22, 0x00, 0x5A, 0x00, 0x82, 0x01, 0x01, 'x'})},
        {"PrinterValueUnsigned",
         [] { return Make<kr::KRPrinterInfo>([](auto &m) { m.set_printer_value(4294967295u); }); }, std::nullopt,
         B({0x28, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        {"PairKeyNumberNegative64", [] { return Make<kr::KRPairKeyInfo>([](auto &m) { m.set_key_number(-1); }); },
         std::nullopt, B({0x10}) + MinusOne()},
        {"RoomAppsValuesReadInBothForms", Empty<kr::RoomAppsRequest>,
         B({0x10, 0x05, 0x0A, 0x00, 0x10, 0x06, 0x12, 0x01, 0x07}), B({0x0A, 0x00, 0x12, 0x03, 0x05, 0x06, 0x07})},
        {"RoomAppsValuesNegativeSignExtended",
         [] {
             // The length 0D counts 1 + 10 + 2 bytes for 1, -1 and 300. Implicit presence plays no
             // part here, since list elements are written whatever their value.
             return Make<kr::RoomAppsRequest>([](auto &m) {
                 m.add_values(1);
                 m.add_values(-1);
                 m.add_values(300);
             });
         },
         std::nullopt, B({0x12, 0x0D, 0x01}) + MinusOne() + B({0xAC, 0x02})},
        {"FeaturesTwoByteTagsAndUnusedNumberKept", Empty<kr::KPFeatures>,
         B({0xA2, 0x01, 0x00, 0x8A, 0x02, 0x00, 0x78, 0x00}), B({0x78, 0x00, 0x8A, 0x02, 0x00, 0xA2, 0x01, 0x00}),
         false, Check<kr::KPFeatures>([](const auto &m) {
             // Fields 15 and 33 are read as present although one holds zero and the other is
             // empty. Field 20 came first in the input but is unused, so it is written after both.
             EXPECT_TRUE(m.has_home_screen_theme());
             EXPECT_TRUE(m.has_customize_home_screen_info());
         })},
        {"ContactDeviceOpenEnum", Empty<kr::DeviceContactInfo>, B({0x18, 0x07}), B({0x18, 0x07}), false,
         Check<kr::DeviceContactInfo>([](const auto &m) { EXPECT_EQ(m.device_type(), 7); })},
        {"ScreenshotInfoMarkedEmptyTexts",
         [] {
             // Three empty texts give three records, since these fields track presence although
             // they belong to the room schema; the tag 22 shows that the last one is field 4, not
             // 3.
             return Make<kr::TakeScreenShotInfo>([](auto &m) {
                 m.set_admin_user_id("");
                 m.set_room_user_id("");
                 m.set_device_id("");
             });
         },
         std::nullopt, B({0x0A, 0x00, 0x12, 0x00, 0x22, 0x00})},
        {"OccupancyInvalidRoomIdFailsParse", Empty<kr::OccupancyRequest>,
         B({0x0A, 0x01, 'a', 0x0A, 0x02}) + invalidUtf8, "", true},
        {"RoomTlsInfoIsItsOwnType", [] { return Make<kr::KRTLS>([](auto &m) { m.add_ip_list("a"); }); }, std::nullopt,
         B({0x12, 0x01, 'a'}), false,
         Check<kr::KRTLS>([](const auto &m) { EXPECT_EQ(m.GetTypeName(), "us.kalo.web.kr.proto.KRTLS"); })},
    };
}

// Holds no state of its own; the fixture exists so that a row becomes a separate test that can
// fail or be filtered alone.
class UserProfileRoomsWireTest : public ::testing::TestWithParam<WireCase> {};

// A built row is written and compared first, while a row with input goes straight to parsing. Both
// then share the second half: parse into a new object, write again, and compare with the same
// expected bytes.
TEST_P(UserProfileRoomsWireTest, WritesAndReadsBytes) {
    const WireCase &c = GetParam();
    // Serves as the message to write or, when input is given, only as the source of the type for
    // the parse below.
    std::unique_ptr<MessageLite> built = c.make();
    std::string toParse;
    if (c.input) {
        toParse = *c.input;
    } else {
        std::string written;
        ASSERT_TRUE(built->SerializeToString(&written));
        // A mismatch does not end the test, because the read below uses the expected bytes and
        // still gives a useful result.
        EXPECT_EQ(written, c.expected);
        // Takes the table's bytes, not the written ones, so an error in writing cannot hide or
        // cause one in reading.
        toParse = c.expected;
    }

    // Creates an empty message of the same concrete type, which unique_ptr then owns. Parsing into
    // a new object keeps the values set by `make` from passing for parsed ones.
    std::unique_ptr<MessageLite> parsed(built->New());
    const bool ok = parsed->ParseFromString(toParse);
    // Leaves before the comparison: after a failed parse the message may be partly filled and has
    // no defined expected bytes.
    if (c.parseFails) {
        EXPECT_FALSE(ok);
        return;
    }
    ASSERT_TRUE(ok);
    std::string rewritten;
    ASSERT_TRUE(parsed->SerializeToString(&rewritten));
    // For rows with input this is the only byte comparison. It covers the repacking of lists, the
    // order of fields and the unknown records at the end.
    EXPECT_EQ(rewritten, c.expected);
    // Runs last and only if given. It finds what bytes cannot show, such as a value that was kept
    // as an unknown record and not in its field.
    if (c.check) c.check(*parsed);
}

// Uses the row's name as the test suffix in place of a running index, so adding or moving a row
// does not rename the others.
INSTANTIATE_TEST_SUITE_P(Cases, UserProfileRoomsWireTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WireCase> &info) { return std::string(info.param.name); });

} // namespace

} // namespace user_profile_rooms_wire_test
