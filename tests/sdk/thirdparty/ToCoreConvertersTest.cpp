/*
 * Checks the converters that turn SDK records into core records, mostly by converting there and
 * back and comparing the result with the start. Since a mistake made alike in both directions
 * would cancel out, several tests also look at the core record in between. The core form holds
 * some payloads and channel ids in optionals, where the SDK record has plain numbers, so much of
 * the checking is about when an optional is filled. Enum numbers out of range are replaced by a
 * fallback that depends on the field, and such values do not survive the round trip.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/HWIORecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"

using namespace KRCSDK;

namespace {

// Fills the payload fields of several assignment types at once, whatever type is asked for. The
// numbers are nonzero, so a payload that slips through for the wrong type can be told from the 0
// of an absent one.
HWIOVideoAssignment VideoAssignment(int32_t type) {
    HWIOVideoAssignment a;
    a.assignmentType = type;
    a.userGuid = "guid";
    a.virtualInputID = 2;
    a.testSignalFrameRGB = 3;
    a.screenShare = 4;
    a.pinGroupScreen = 6;
    a.galleryPage = 8;
    a.maxRows = 2;
    a.maxColumns = 3;
    return a;
}

TEST(ToCoreConverters, VideoAssignmentCarriesOnlyThePayloadOfItsType) {
    // The flags say which optional must be filled for a type. Types 5 and 7 carry no payload, and
    // the unknown types 9 and -1 become 0 and carry none either. For type 8 the page is filled and
    // the guid, input, signal, share and pin are dropped, although the input record has them all.
    const struct {
        int32_t type, coreType;
        const char *guid;
        bool input, signal, share, pin, page;
    } cases[] = {
        {1, 1, "guid", false, false, false, false, false}, {2, 2, "", true, false, false, false, false},
        {3, 3, "", false, true, false, false, false},      {4, 4, "", false, false, true, false, false},
        {5, 5, "", false, false, false, false, false},     {6, 6, "", false, false, false, true, false},
        {7, 7, "", false, false, false, false, false},     {8, 8, "", false, false, false, false, true},
        {9, 0, "", false, false, false, false, false},     {-1, 0, "", false, false, false, false, false},
    };
    for (const auto &c : cases) {
        const HWIOVideoAssignment in = VideoAssignment(c.type);
        const KRC::KRCHWIOVideoAssignment core = ToKRCHWIOVideoAssignment(in);
        EXPECT_EQ(core.assignmentType, c.coreType) << c.type;
        EXPECT_EQ(core.userGuid.str(), c.guid) << c.type;
        EXPECT_EQ(core.virtualInputID.has_value(), c.input) << c.type;
        EXPECT_EQ(core.testSignalFrameRGB.has_value(), c.signal) << c.type;
        EXPECT_EQ(core.screenShare.has_value(), c.share) << c.type;
        EXPECT_EQ(core.pinGroupScreen.has_value(), c.pin) << c.type;
        EXPECT_EQ(core.galleryPage.has_value(), c.page) << c.type;
        // Rows and columns travel together as one grid, which is present exactly when the page is,
        // hence the same column.
        EXPECT_EQ(core.galleryGrid.has_value(), c.page) << c.type;
        // Unknown types are left out: 9 has become 0 in the core record, so it cannot come back as
        // 9.
        if (c.coreType != 0) {
            // What travels comes back unchanged.
            const HWIOVideoAssignment back = FromKRCHWIOVideoAssignment(core);
            EXPECT_EQ(back.assignmentType, c.type);
            // An empty optional reads back as 0. For type 1 the input id goes in as 2 and returns
            // as 0; for type 2 it returns as 2.
            EXPECT_EQ(back.virtualInputID, c.input ? 2 : 0);
            EXPECT_EQ(back.galleryPage, c.page ? 8 : 0);
            EXPECT_EQ(back.maxRows, c.page ? 2 : 0);
            EXPECT_EQ(back.maxColumns, c.page ? 3 : 0);
        }
    }
}

TEST(ToCoreConverters, HWIORequestsRoundTrip) {
    HWIODeviceConfiguration config;
    config.modality = 2;
    config.deviceID = 5;
    // Channel 0 is a real channel. A converter that tested for nonzero would leave the optional
    // empty and turn the request into one for the whole device.
    config.channelID = 0;
    config.configuration.videoSettings = {3, 6, 2};
    config.configuration.audioSettings = {48000, 16, 1};
    const KRC::KRCHWIODeviceConfiguration core = ToKRCHWIODeviceConfiguration(config);
    ASSERT_TRUE(core.channelID.has_value());
    EXPECT_TRUE(core.configuration.videoSettings.has_value());
    EXPECT_TRUE(core.configuration.audioSettings.has_value());
    const HWIODeviceConfiguration back = FromKRCHWIODeviceConfiguration(core);
    EXPECT_EQ(back.modality, 2);
    EXPECT_EQ(back.deviceID, 5);
    EXPECT_EQ(back.channelID, 0);
    EXPECT_EQ(back.configuration.videoSettings.resolution, 3);
    EXPECT_EQ(back.configuration.videoSettings.frameRate, 6);
    EXPECT_EQ(back.configuration.videoSettings.format, 2);
    EXPECT_EQ(back.configuration.audioSettings.sampleRate, 48000);
    EXPECT_EQ(back.configuration.audioSettings.channels, 16);
    EXPECT_EQ(back.configuration.audioSettings.format, 1);

    config.channelID = -1; // the whole device
    // Modality 4 is out of range and becomes 0.
    config.modality = 4;
    config.configuration.audioSettings = {44100, 3, 0};
    const KRC::KRCHWIODeviceConfiguration whole = ToKRCHWIODeviceConfiguration(config);
    EXPECT_FALSE(whole.channelID.has_value());
    EXPECT_EQ(whole.modality, 0);
    // The unsupported rate 44100 is replaced by 48000 rather than 0, whereas the channel count 3
    // drops to 0. A default-constructed settings record still gives rate 0.
    EXPECT_EQ(whole.configuration.audioSettings->sampleRate, 48000);
    EXPECT_EQ(whole.configuration.audioSettings->channels, 0);
    EXPECT_EQ(ToKRCHWIOAudioSettings(HWIOAudioSettings{}).sampleRate, 0);

    HWIOAssignDeviceInfo assign;
    assign.deviceID = 1;
    assign.channelID = 3;
    assign.assignmentStatus.videoAssignment = VideoAssignment(1);
    // Type 2 carries the input id 7 and not the guid, so the text must be gone from the core
    // record.
    assign.assignmentStatus.audioAssignment = {2, "ignored", 7};
    const KRC::KRCHWIOAssignDeviceInfo coreAssign = ToKRCHWIOAssignDeviceInfo(assign);
    // Stops the test here if the optional is empty, because the next line dereferences it.
    ASSERT_TRUE(coreAssign.assignmentStatus.audioAssignment.has_value());
    EXPECT_EQ(coreAssign.assignmentStatus.audioAssignment->userGuid.str(), "");
    const HWIOAssignDeviceInfo assignBack = FromKRCHWIOAssignDeviceInfo(coreAssign);
    EXPECT_EQ(assignBack.channelID, 3);
    EXPECT_EQ(assignBack.assignmentStatus.videoAssignment.userGuid, "guid");
    EXPECT_EQ(assignBack.assignmentStatus.audioAssignment.assignmentType, 2);
    EXPECT_EQ(assignBack.assignmentStatus.audioAssignment.virtualInputID, 7);
    // Type 4 falls back to 0. Type 1 is the mirror image of type 2: the guid stays and the input
    // id is dropped.
    EXPECT_EQ(ToKRCHWIOAudioAssignment({4, "x", 1}).assignType, 0);
    EXPECT_EQ(ToKRCHWIOAudioAssignment({1, "x", 1}).userGuid.str(), "x");
    EXPECT_FALSE(ToKRCHWIOAudioAssignment({1, "x", 1}).virtualInputID.has_value());

    for (const auto &[type, expected] : {std::pair{0, 0}, {1, 1}, {2, -1}, {-1, -1}}) {
        // The channel -2 has to leave the optional empty, just as -1 does for a device
        // configuration.
        const KRC::KRCHWIOVideoConvertPreference pref = ToKRCHWIOVideoConvertPreference({9, -2, type});
        EXPECT_EQ(pref.preferenceType, expected) << type;
        EXPECT_FALSE(pref.channelID.has_value());
        EXPECT_EQ(FromKRCHWIOVideoConvertPreference(pref).preferenceType, expected);
    }
}

TEST(ToCoreConverters, SourcesChannelsAndOutputsRoundTrip) {
    NDISource source;
    // Type 6 and instance 3 are accepted; 7 and 4, tried after the round trip, are not.
    source.type = KRCSDK::NDISourceType(6);
    source.sourceID = 12;
    source.fromType = KRCSDK::ConfInstType(3);
    source.sourceTypeIndex = 1;
    source.shareSourceID = 2;
    source.galleryMaxRows = 3;
    source.galleryMaxColumns = 4;
    const KRC::KRCNDISource coreSource = ToKRCNDISourceFromNDISource(source);
    EXPECT_EQ(coreSource.ndiIndex, 0);
    const NDISource sourceBack = FromKRCNDISource2NDISource(coreSource);
    EXPECT_EQ(sourceBack.type, 6);
    EXPECT_EQ(sourceBack.sourceID, 12);
    EXPECT_EQ(sourceBack.fromType, 3);
    EXPECT_EQ(sourceBack.sourceTypeIndex, 1);
    EXPECT_EQ(sourceBack.shareSourceID, 2);
    EXPECT_EQ(sourceBack.galleryMaxRows, 3);
    EXPECT_EQ(sourceBack.galleryMaxColumns, 4);
    source.type = KRCSDK::NDISourceType(7);
    source.fromType = KRCSDK::ConfInstType(4);
    // The fallbacks differ: an unknown source type becomes 0, an unknown instance -1.
    EXPECT_EQ(ToKRCNDISourceFromNDISource(source).type, 0);
    EXPECT_EQ(ToKRCNDISourceFromNDISource(source).fromType, -1);

    // -1 is a channel type that round-trips, and also the fallback for the unknown type 2 below.
    // After conversion the two cannot be told apart.
    for (int32_t type : {-1, 0, 1}) {
        const LocalNetworkAudioChannelInfo channel{"out 2", 2, type, "room-dante"};
        const KRC::KRCLocalNetworkAudioChannelInfo core = ToKRCLocalNetworkAudioChannelInfo(channel);
        const LocalNetworkAudioChannelInfo back = FromKRCLocalNetworkAudioChannelInfo(core);
        EXPECT_EQ(back.channelName, "out 2");
        EXPECT_EQ(back.channelID, 2);
        EXPECT_EQ(back.channelType, type);
        EXPECT_EQ(back.networkDeviceName, "room-dante");
    }
    EXPECT_EQ(ToKRCLocalNetworkAudioChannelInfo({"", 0, 2, ""}).channelType, -1);

    // Returns a ShareSource so that std::pair can deduce its element types, which it could not do
    // from bare braces.
    const auto share = [](int user, int id, int type, bool audio, bool muted, int from) {
        return ShareSource{user, id, type, audio, muted, from};
    };
    // In the second pair share type 3 and instance 4 both come back as -1, while the ids and flags
    // are untouched.
    for (const auto &[in, out] : {std::pair{share(1, 2, 0, true, false, 3), share(1, 2, 0, true, false, 3)},
                                  {share(5, 6, 3, false, true, 4), share(5, 6, -1, false, true, -1)}}) {
        const ShareSource back = FromKRCShareSource(ToKRCShareSource(in));
        EXPECT_EQ(back.userID, out.userID);
        EXPECT_EQ(back.sourceID, out.sourceID);
        EXPECT_EQ(back.shareType, out.shareType);
        EXPECT_EQ(back.isSharingAudio, out.isSharingAudio);
        EXPECT_EQ(back.isAudioMuted, out.isAudioMuted);
        EXPECT_EQ(back.fromType, out.fromType);
    }
    // From the core: a flag counts only as 1, an unsupported share (255) and an unknown instance give -1.
    const ShareSource unsupported = FromKRCShareSource({9, 4, 2, 1, KRC::KRCConfInstType(7), KRC::KRCShareType(255)});
    EXPECT_EQ(unsupported.userID, 9);
    EXPECT_EQ(unsupported.sourceID, 4);
    EXPECT_EQ(unsupported.shareType, -1);
    EXPECT_FALSE(unsupported.isSharingAudio);
    EXPECT_TRUE(unsupported.isAudioMuted);
    EXPECT_EQ(unsupported.fromType, -1);

    // The type is limited to -1, 0 and 1, with -1 for anything else tried; vendor and count pass
    // unchanged.
    for (const auto &[type, expected] : {std::pair{-1, -1}, {0, 0}, {1, 1}, {2, -1}}) {
        const KRC::KRCVirtualAudioDevice device = ToKRCVirtualAudioDevice({type, 7, 3});
        EXPECT_EQ(device.type, expected) << type;
        EXPECT_EQ(device.vendor, 7);
        EXPECT_EQ(device.maxSelectedCount, 3);
    }

    // An unknown behaviour type becomes 1, not 0 or -1, while an unknown room type becomes -1. Row
    // three shows both: 7 and 3 go in, 1 and -1 come back. The wallpaper index survives even then.
    const struct {
        int32_t inType, inRoom, type, room;
    } behaviours[] = {{0, 2, 0, 2}, {1, 0, 1, 0}, {7, 3, 1, -1}, {-1, -1, 1, -1}};
    for (const auto &b : behaviours) {
        ProAVUnassignedBehavior in;
        in.unassignmentType = ProAVUnassignedBehaviorType(b.inType);
        in.roomType = ProAVWallpaperRoomType(b.inRoom);
        in.wallpaperIndex = 5;
        const ProAVUnassignedBehavior back = FromKRCProAVUnassignedBehavior(ToKRCProAVUnassignedBehavior(in));
        EXPECT_EQ(back.unassignmentType, b.type);
        EXPECT_EQ(back.roomType, b.room);
        EXPECT_EQ(back.wallpaperIndex, 5);
    }
}

} // namespace
