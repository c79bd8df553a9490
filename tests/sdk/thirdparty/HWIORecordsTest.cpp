/*
 * Fills hardware input/output records, from the overall state down to devices, channels,
 * assignments and audio or video settings, and checks what their public counterparts hold. One
 * helper builds a channel with mixed known and unknown values, which both the full-state test and
 * the template test use. Absent optionals become zeros or empty texts, except that an absent
 * channel ID becomes -1. The last test checks the generic single and list conversions, including
 * the text types they rest on.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/HWIORecordsConvert.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"

using namespace KRCSDK;

namespace {

// Lets a test put a raw number into an enumeration, including numbers outside the range that the
// converters accept.
template <typename T> T As(int32_t v) { return static_cast<T>(v); }

// The values here are tied to the expectations in the full-state test, so change both together.
KRC::KRCHWIOChannelInfo FullCoreChannel() {
    KRC::KRCHWIOChannelInfo c;
    c.channelID = 7;
    c.modality = As<KRC::KRCHWIOChannelModality>(2);
    c.connectorType = As<KRC::KRCHWIOChannelConnectorType>(3);
    KRC::KRCHWIOVideoAssignment video;
    // Assignment type 8 is still carried; 9, used in the request test, is not.
    video.assignmentType = As<KRC::KRCHWIOVideoAssignmentType>(8);
    video.userGuid = "guid-1";
    video.virtualInputID = 11u;
    video.testSignalFrameRGB = 0xFF00FFu;
    video.screenShare = 2u;
    video.pinGroupScreen = 3u;
    video.galleryPage = 4u;
    video.galleryGrid = KRC::KRCHWIOGalleryGrid{5, 6};
    c.assignmentStatus.videoAssignment = video;
    KRC::KRCHWIOAudioAssignment audio;
    audio.assignType = As<KRC::KRCHWIOAudioAssignmentType>(2);
    audio.userGuid = "guid-2";
    audio.virtualInputID = 12u;
    c.assignmentStatus.audioAssignment = audio;
    // Input gets only video settings and output only audio settings, so the halves left out show
    // what an absent setting becomes.
    c.inputConfiguration.videoSettings = KRC::KRCHWIOVideoSettings{
        As<KRC::KRCHWIOVideoResolution>(3), As<KRC::KRCHWIOVideoFrameRate>(6), As<KRC::KRCHWIOVideoFormat>(2)};
    c.outputConfiguration.audioSettings = KRC::KRCHWIOAudioSettings{
        As<KRC::KRCHWIOAudioSampleRate>(44100), As<KRC::KRCHWIOAudioChannels>(8), As<KRC::KRCHWIOAudioFormat>(1)};
    // The first entry is in range, while in the second resolution 4, frame rate 7 and format 3 are
    // each one past the last value accepted elsewhere in this record.
    c.supportedInputVideoSettings = {
        {As<KRC::KRCHWIOVideoResolution>(1), As<KRC::KRCHWIOVideoFrameRate>(1), {}},
        {As<KRC::KRCHWIOVideoResolution>(4), As<KRC::KRCHWIOVideoFrameRate>(7), As<KRC::KRCHWIOVideoFormat>(3)}};
    // Here a bad field must not spoil its neighbours: channel count 3 becomes 0 while format 5
    // beside it becomes 1, and sample rate 1 becomes 48000 while 32 channels are kept.
    c.supportedOutputAudioSettings = {{{}, As<KRC::KRCHWIOAudioChannels>(3), As<KRC::KRCHWIOAudioFormat>(5)},
                                      {As<KRC::KRCHWIOAudioSampleRate>(1), As<KRC::KRCHWIOAudioChannels>(32), {}}};
    c.name = "SDI 1";
    c.videoConvertPreferenceType = As<KRC::KRCHWIOVideoConvertPreferenceType>(1);
    return c;
}

TEST(HWIORecords, FullStateIsCarriedWithRangesGuarded) {
    KRC::KRCHWIOInfo core;
    // The IDs are unsorted so that the comparison also proves their order is kept.
    core.virtualVideoInputIDs = {3, 1, 2};
    core.virtualAudioInputIDs = {9};
    // These flags are true for 2 as well as for 1, and false for 0.
    core.isServiceAvailable = 2;
    core.isFeatureAllowed = 0;
    KRC::KRCHWIODeviceInfo device;
    device.deviceID = 4;
    // The same number is valid in one field and not in the next: manufacturer 4 is carried,
    // connection type 4 becomes 0.
    device.manufacturer = As<KRC::KRCHWIODeviceManufacturer>(4);
    device.connectionType = As<KRC::KRCHWIODeviceConnectionType>(4);
    device.name = "Card";
    device.internalIdentifier = "pci-1";
    device.driverVersion = "2.1";
    // The second channel is all defaults; it must still be counted and not skipped.
    device.channelInfos = {FullCoreChannel(), KRC::KRCHWIOChannelInfo{}};
    core.deviceInfos = {device};

    const HWIOInfo info = FromKRCHWIOInfo(core);
    EXPECT_EQ(info.virtualVideoInputIDs, (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(info.virtualAudioInputIDs, std::vector<int32_t>{9});
    EXPECT_TRUE(info.isServiceAvailable);
    EXPECT_FALSE(info.isFeatureAllowed);
    // Ends the test on a wrong size, since the references below point into these vectors.
    ASSERT_EQ(info.deviceInfos.size(), 1u);
    const HWIODeviceInfo &d = info.deviceInfos[0];
    EXPECT_EQ(d.deviceID, 4);
    EXPECT_EQ(d.manufacturer, 4);
    EXPECT_EQ(d.connectionType, 0); // 4 is beyond the known connections
    EXPECT_EQ(d.name, "Card");
    EXPECT_EQ(d.internalIdentifier, "pci-1");
    EXPECT_EQ(d.driverVersion, "2.1");
    ASSERT_EQ(d.channelInfos.size(), 2u);

    const HWIOChannelInfo &c = d.channelInfos[0];
    EXPECT_EQ(c.channelID, 7);
    EXPECT_EQ(c.modality, 2);
    EXPECT_EQ(c.connectorType, 3);
    const HWIOVideoAssignment &v = c.assignmentStatus.videoAssignment;
    EXPECT_EQ(v.assignmentType, 8);
    EXPECT_EQ(v.userGuid, "guid-1");
    EXPECT_EQ(v.virtualInputID, 11);
    // The unsigned core colour fits in the signed public field: 0xFF00FF is 16711935.
    EXPECT_EQ(v.testSignalFrameRGB, 0xFF00FF);
    EXPECT_EQ(v.screenShare, 2);
    EXPECT_EQ(v.pinGroupScreen, 3);
    EXPECT_EQ(v.galleryPage, 4);
    // The optional grid is flattened into two plain fields, 5 rows and 6 columns.
    EXPECT_EQ(v.maxRows, 5);
    EXPECT_EQ(v.maxColumns, 6);
    EXPECT_EQ(c.assignmentStatus.audioAssignment.assignmentType, 2);
    EXPECT_EQ(c.assignmentStatus.audioAssignment.userGuid, "guid-2");
    EXPECT_EQ(c.assignmentStatus.audioAssignment.virtualInputID, 12);
    EXPECT_EQ(c.inputConfiguration.videoSettings.resolution, 3);
    EXPECT_EQ(c.inputConfiguration.videoSettings.frameRate, 6);
    EXPECT_EQ(c.inputConfiguration.videoSettings.format, 2);
    EXPECT_EQ(c.inputConfiguration.audioSettings.sampleRate, 0); // absent: all zero
    EXPECT_EQ(c.inputConfiguration.audioSettings.channels, 0);
    EXPECT_EQ(c.inputConfiguration.audioSettings.format, 0);
    EXPECT_EQ(c.outputConfiguration.audioSettings.sampleRate, 48000); // any nonzero rate
    EXPECT_EQ(c.outputConfiguration.audioSettings.channels, 8);
    EXPECT_EQ(c.outputConfiguration.audioSettings.format, 1);
    ASSERT_EQ(c.supportedInputVideoSettings.size(), 2u);
    EXPECT_EQ(c.supportedInputVideoSettings[0].resolution, 1);
    EXPECT_EQ(c.supportedInputVideoSettings[1].resolution, 0); // 4, 7 and 3 are all unknown
    EXPECT_EQ(c.supportedInputVideoSettings[1].frameRate, 0);
    EXPECT_EQ(c.supportedInputVideoSettings[1].format, 0);
    ASSERT_EQ(c.supportedOutputAudioSettings.size(), 2u);
    EXPECT_EQ(c.supportedOutputAudioSettings[0].channels, 0); // 3 is not a channel count
    EXPECT_EQ(c.supportedOutputAudioSettings[0].format, 1);
    EXPECT_EQ(c.supportedOutputAudioSettings[1].sampleRate, 48000);
    EXPECT_EQ(c.supportedOutputAudioSettings[1].channels, 32);
    // The helper never fills this list, so it must stay empty and not borrow entries from the
    // input or audio lists.
    EXPECT_TRUE(c.supportedOutputVideoSettings.empty());
    EXPECT_EQ(c.name, "SDI 1");
    EXPECT_EQ(c.videoConvertPreferenceType, 1);
}

TEST(HWIORecords, EmptyRecordsGiveTheDefaults) {
    const HWIOChannelInfo c = FromKRCHWIOChannelInfo(KRC::KRCHWIOChannelInfo{});
    EXPECT_EQ(c.channelID, 0);
    EXPECT_EQ(c.assignmentStatus.videoAssignment.assignmentType, 0);
    // Without a video assignment there is no grid either, and both layers of absence end in a
    // plain 0.
    EXPECT_EQ(c.assignmentStatus.videoAssignment.maxRows, 0);
    EXPECT_EQ(c.assignmentStatus.audioAssignment.userGuid, "");
    EXPECT_EQ(c.videoConvertPreferenceType, 0); // the core default is 0, a known value
    EXPECT_TRUE(c.supportedInputAudioSettings.empty());

    const HWIOInfo info = FromKRCHWIOInfo(KRC::KRCHWIOInfo{});
    EXPECT_TRUE(info.deviceInfos.empty());
    EXPECT_FALSE(info.isServiceAvailable);

    // An unset channel becomes -1 because 0 is a possible channel ID.
    EXPECT_EQ(FromKRCHWIODeviceConfiguration(KRC::KRCHWIODeviceConfiguration{}).channelID, -1);
    EXPECT_EQ(FromKRCHWIOAssignDeviceInfo(KRC::KRCHWIOAssignDeviceInfo{}).channelID, -1);
    EXPECT_EQ(FromKRCHWIOVideoConvertPreference(KRC::KRCHWIOVideoConvertPreference{}).channelID, -1);
}

TEST(HWIORecords, RequestResultsAndUpdates) {
    KRC::KRCHWIODeviceConfiguration config;
    // Modality 4 is unknown and becomes 0, unlike the 2 carried in the full-state test.
    config.modality = As<KRC::KRCHWIOChannelModality>(4);
    config.deviceID = 3;
    config.channelID = 0;
    // Only the channel count is given; the video half stays absent and reads as zeros.
    config.configuration.audioSettings = KRC::KRCHWIOAudioSettings{{}, As<KRC::KRCHWIOAudioChannels>(2), {}};
    const HWIODeviceConfiguration c = FromKRCHWIODeviceConfiguration(config);
    EXPECT_EQ(c.modality, 0);
    EXPECT_EQ(c.deviceID, 3);
    EXPECT_EQ(c.channelID, 0); // a present channel 0 is a channel, not the whole device
    EXPECT_EQ(c.configuration.audioSettings.channels, 2);
    EXPECT_EQ(c.configuration.videoSettings.resolution, 0);

    KRC::KRCHWIOAssignDeviceInfo assign;
    assign.deviceID = 1;
    assign.channelID = 2;
    KRC::KRCHWIOVideoAssignment video; // gallery page without a grid
    video.assignmentType = As<KRC::KRCHWIOVideoAssignmentType>(9);
    video.galleryPage = 3u;
    assign.assignmentStatus.videoAssignment = video;
    const HWIOAssignDeviceInfo a = FromKRCHWIOAssignDeviceInfo(assign);
    EXPECT_EQ(a.channelID, 2);
    EXPECT_EQ(a.assignmentStatus.videoAssignment.assignmentType, 0);
    // The page survives although the assignment type beside it was unknown, so each field is
    // converted independently of the others.
    EXPECT_EQ(a.assignmentStatus.videoAssignment.galleryPage, 3);
    EXPECT_EQ(a.assignmentStatus.videoAssignment.maxRows, 0);
    EXPECT_EQ(a.assignmentStatus.videoAssignment.maxColumns, 0);

    // Preference 0 is a known value, so unknown numbers become -1 to stay apart from it.
    for (const auto &[core, expected] : {std::pair{0, 0}, {1, 1}, {2, -1}, {-1, -1}}) {
        KRC::KRCHWIOVideoConvertPreference pref;
        pref.channelID = 5;
        pref.preferenceType = As<KRC::KRCHWIOVideoConvertPreferenceType>(core);
        EXPECT_EQ(FromKRCHWIOVideoConvertPreference(pref).preferenceType, expected) << core;
        EXPECT_EQ(FromKRCHWIOVideoConvertPreference(pref).channelID, 5);
    }

    // For events the fallback is 0 instead, as 1 and 2 are the values carried.
    for (const auto &[core, expected] : {std::pair{1, 1}, {2, 2}, {3, 0}, {-1, 0}}) {
        KRC::KRCHWIODeviceUpdate update;
        update.eventType = As<KRC::KRCHWIODeviceUpdateEventType>(core);
        // The device record inside the update must be converted whatever the event type is, so its
        // name is checked for unknown events too.
        update.deviceInfo.name = "X";
        EXPECT_EQ(FromKRCHWIODeviceUpdate(update).eventType, expected) << core;
        EXPECT_EQ(FromKRCHWIODeviceUpdate(update).deviceInfo.name, "X");
    }
}

TEST(HWIORecords, ConvertAndListsMatchTheConverters) {
    const KRC::KRCHWIOChannelInfo full = FullCoreChannel();
    const HWIOChannelInfo viaConvert = convert<HWIOChannelInfo, KRC::KRCHWIOChannelInfo>(full);
    EXPECT_EQ(viaConvert.name, FromKRCHWIOChannelInfo(full).name);
    EXPECT_EQ(viaConvert.assignmentStatus.videoAssignment.maxColumns, 6);

    // Channel counts 16 and 1 are both valid and in descending order, so a reordered list would
    // show.
    const std::vector<KRC::KRCHWIOAudioSettings> audio = {{{}, As<KRC::KRCHWIOAudioChannels>(16), {}},
                                                          {{}, As<KRC::KRCHWIOAudioChannels>(1), {}}};
    // Takes an iterator range, so a part of a container can be converted as well as the whole.
    const auto list = ConvertList<HWIOAudioSettings, KRC::KRCHWIOAudioSettings>(audio.begin(), audio.end());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].channels, 16);
    EXPECT_EQ(list[1].channels, 1);
    // Equal iterators form an empty range and must give an empty list.
    EXPECT_TRUE((ConvertList<HWIOAudioSettings, KRC::KRCHWIOAudioSettings>(audio.end(), audio.end()).empty()));

    KRC::KRCHWIODeviceInfo device;
    // The explicit length of 5 is needed: without it the string would end at the NUL already and
    // the conversion would have nothing to cut.
    device.name = Pmx::CStringT<char>(std::string("ab\0cd", 5)); // copied up to the first NUL
    EXPECT_EQ((convert<HWIODeviceInfo, KRC::KRCHWIODeviceInfo>(device).name), "ab");
    // The template also converts between the two text types, in both directions.
    EXPECT_EQ((convert<std::string, Pmx::CStringT<char>>(Pmx::CStringT<char>("x"))), "x");
    EXPECT_EQ((convert<Pmx::CStringT<char>, std::string>(std::string("y"))).str(), "y");
}

} // namespace
