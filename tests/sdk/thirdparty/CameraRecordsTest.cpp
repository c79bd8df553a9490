#include <gtest/gtest.h>

#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"

using namespace KRCSDK;

namespace {

KRC::KRCNDISource CoreSource(int32_t type, int32_t fromType) {
    KRC::KRCNDISource s;
    s.type = static_cast<KRC::KRCNDISourceType>(type);
    s.sourceID = 5;
    s.ndiIndex = 2;
    s.fromType = static_cast<KRC::KRCConfInstType>(fromType);
    s.sourceTypeIndex = 3;
    s.shareSourceID = 9;
    s.gelleryMaxRows = 4;
    s.gelleryMaxColumns = 6;
    return s;
}

TEST(CameraRecords, NdiSourcesGuardTypesAndOnlyPinnedOnesCarryTheOutput) {
    const struct {
        int32_t type, fromType, publicType, publicFromType;
    } cases[] = {{1, 0, 1, 0}, {6, 3, 6, 3}, {7, 4, 0, -1}, {0, -1, 0, -1}, {-3, -2, 0, -1}};
    for (const auto &c : cases) {
        const KRC::KRCNDISource core = CoreSource(c.type, c.fromType);
        const NDISource s = FromKRCNDISource2NDISource(core);
        EXPECT_EQ(s.type, c.publicType) << c.type;
        EXPECT_EQ(s.fromType, c.publicFromType) << c.fromType;
        EXPECT_EQ(s.sourceID, 5);
        EXPECT_EQ(s.sourceTypeIndex, 3);
        EXPECT_EQ(s.shareSourceID, 9);
        EXPECT_EQ(s.galleryMaxRows, 4);
        EXPECT_EQ(s.galleryMaxColumns, 6);
        const NDIPinnedSource p = convert<NDIPinnedSource, KRC::KRCNDISource>(core);
        EXPECT_EQ(p.ndiIndex, 2);
        EXPECT_EQ(p.type, c.publicType);
        EXPECT_EQ(p.galleryMaxColumns, 6);
    }
}

TEST(CameraRecords, CameraControlRoundTrip) {
    KRC::KRCCameraControlInfo core;
    core.deviceID = "cam-1";
    core.canCurrentCameraBeControlled = 1;
    core.ownVideoMirrored = 1;
    core.panTiltSpeedPercentage = 40;
    KRC::KRCCameraPresetInfo preset;
    preset.defaultIndex = 2u;
    preset.supportedPresetCount = 3;
    preset.namedPresets = {{0, "Door"}, {2, "Board"}};
    core.cameraPresetInfo = preset;
    core.smartCameraCapability = 0x7F;
    core.smartCameraMode.mode = 64;
    core.directorPosition = 1; // not carried

    const CameraControlInfo info = FromKRCCameraControlInfo(core);
    EXPECT_EQ(info.deviceID, "cam-1");
    EXPECT_TRUE(info.canCurrentCameraBeControlled);
    EXPECT_TRUE(info.ownVideoMirrored);
    EXPECT_EQ(info.panTiltSpeedPercentage, 40);
    EXPECT_EQ(info.presetInfo.defaultIndex, 2);
    EXPECT_EQ(info.presetInfo.supportedPresetCount, 3);
    EXPECT_EQ(info.presetInfo.namedPresets, (std::map<int32_t, std::string>{{0, "Door"}, {2, "Board"}}));
    EXPECT_EQ(info.smartCameraCapability, 0x3F);
    EXPECT_EQ(info.smartCameraMode, 64);

    const KRC::KRCCameraControlInfo back = convert<KRC::KRCCameraControlInfo, CameraControlInfo>(info);
    EXPECT_EQ(back.deviceID.str(), "cam-1");
    EXPECT_EQ(back.canCurrentCameraBeControlled, 1);
    EXPECT_EQ(back.ownVideoMirrored, 1);
    ASSERT_TRUE(back.panTiltSpeedPercentage.has_value());
    EXPECT_EQ(*back.panTiltSpeedPercentage, 40);
    ASSERT_TRUE(back.cameraPresetInfo.has_value());
    EXPECT_EQ(back.cameraPresetInfo->defaultIndex, Pmx::OptionalField<uint32_t>(2u));
    EXPECT_EQ(back.cameraPresetInfo->supportedPresetCount, 3u);
    EXPECT_EQ(back.cameraPresetInfo->namedPresets.at(2).str(), "Board");
    EXPECT_EQ(back.smartCameraCapability, 0x3F);
    EXPECT_EQ(back.smartCameraMode.mode, 64);
    EXPECT_FALSE(back.directorPosition.has_value());
}

TEST(CameraRecords, CameraControlDefaultsAndGuards) {
    const CameraControlInfo empty = FromKRCCameraControlInfo(KRC::KRCCameraControlInfo{});
    EXPECT_EQ(empty.panTiltSpeedPercentage, -1);
    EXPECT_EQ(empty.smartCameraCapability, 1);
    EXPECT_EQ(empty.smartCameraMode, 1);
    EXPECT_EQ(empty.presetInfo.supportedPresetCount, 0);
    const KRC::KRCCameraControlInfo back = ToKRCCameraControlInfo(empty);
    EXPECT_FALSE(back.panTiltSpeedPercentage.has_value());
    EXPECT_FALSE(back.cameraPresetInfo.has_value());
    EXPECT_EQ(back.smartCameraCapability, 1);

    // Only a flag equal to 1 is true.
    KRC::KRCCameraControlInfo two;
    two.canCurrentCameraBeControlled = 2;
    two.ownVideoMirrored = -1;
    EXPECT_FALSE(FromKRCCameraControlInfo(two).canCurrentCameraBeControlled);
    EXPECT_FALSE(FromKRCCameraControlInfo(two).ownVideoMirrored);

    for (const auto &[mode, expected] : {std::pair{3, 1}, {64, 64}, {0, 1}, {-1, 1}, {128, 1}, {2, 2}}) {
        KRC::KRCCameraControlInfo core;
        core.smartCameraMode.mode = mode;
        EXPECT_EQ(FromKRCCameraControlInfo(core).smartCameraMode, expected) << mode;
        CameraControlInfo info;
        info.smartCameraMode = mode;
        EXPECT_EQ(ToKRCCameraControlInfo(info).smartCameraMode.mode, expected) << mode;
    }
    CameraControlInfo info;
    info.smartCameraCapability = 0x7E;
    EXPECT_EQ(ToKRCCameraControlInfo(info).smartCameraCapability, 0x7F);
    info.smartCameraCapability = 0;
    EXPECT_EQ(ToKRCCameraControlInfo(info).smartCameraCapability, 1);

    // Presets travel only with a count, whatever the map holds.
    info.presetInfo.namedPresets = {{1, "A"}};
    EXPECT_FALSE(ToKRCCameraControlInfo(info).cameraPresetInfo.has_value());
    KRC::KRCCameraControlInfo noDefault;
    KRC::KRCCameraPresetInfo preset;
    preset.supportedPresetCount = 1;
    noDefault.cameraPresetInfo = preset;
    EXPECT_EQ(FromKRCCameraControlInfo(noDefault).presetInfo.defaultIndex, 0);
}

TEST(CameraRecords, VirtualBackgrounds) {
    KRC::KRCVirtualBackground core;
    core.id = "vb1";
    core.name = "Beach";
    core.bigImageURL = "https://b";
    core.smallImageURL = "https://s";
    core.isDownloadedOnKR = 5;
    core.downloadFileId = "f1";
    core.isTempVB = 1;
    for (const auto &[type, expected] : {std::pair{0, 0}, {1, 1}, {2, 0}, {-1, 0}}) {
        core.resourceType = type;
        const VirtualBackgroundItem item = convert<VirtualBackgroundItem, KRC::KRCVirtualBackground>(core);
        EXPECT_EQ(item.resourceType, expected) << type;
        EXPECT_EQ(item.id, "vb1");
        EXPECT_EQ(item.name, "Beach");
        EXPECT_EQ(item.bigImageURL, "https://b");
        EXPECT_EQ(item.smallImageURL, "https://s");
        EXPECT_TRUE(item.isDownloadedOnKR);
        EXPECT_EQ(item.downloadFileId, "f1");
    }
    EXPECT_FALSE(FromKRCVirtualBackground(KRC::KRCVirtualBackground{}).isDownloadedOnKR);
}

TEST(CameraRecords, CompanionRoomWithDevicesInOrder) {
    KRC::KRCDevice a, b, com;
    a.id = "a";
    a.name = "Front";
    a.alias = Pmx::CStringT<char>("Stage");
    a.selected = 1;
    a.numberOfCombinedDevices = 3;
    a.manuallySelected = 2;
    a.supportsIntelligentDirector = 1;
    a.selectedMultiDevice = 1;
    a.virtualAudioDevice = KRC::KRCVirtualAudioDevice{static_cast<KRC::KRCVirtualAudioDeviceType>(2), 7, 4};
    b.id = "b";
    b.isCombinedDevice = 1; // the count decides, not the flag
    b.displayName = Pmx::CStringT<char>("Rear camera");
    com.id = "com";
    com.comID = 3;

    KRC::KRCCompanionKRDeviceInfo core;
    core.companionKRID = "kr-2";
    core.cameraList = {a, b};
    core.switchableCameras = {b};
    core.comDeviceList = {com};
    KRC::KRCCameraControlInfo main;
    main.deviceID = "a";
    main.panTiltSpeedPercentage = 10;
    core.mainCameraInfo = main;
    core.multiCameraInfo = {main, KRC::KRCCameraControlInfo{}};
    core.canSwitchCameraForVideo = 1;
    core.allowSmartGalleryAndMultiCameraParallel = 1;
    core.maxMultiCameraCount = 3;
    core.isCameraEnable = 1;
    core.companionKRName = "Annex";

    const CompanionKRDeviceInfo info = FromKRCCompanionKRDeviceInfo(core);
    EXPECT_EQ(info.companionKRID, "kr-2");
    ASSERT_EQ(info.cameraList.size(), 2u);
    const Device &front = info.cameraList[0];
    EXPECT_EQ(front.id, "a");
    EXPECT_EQ(front.name, "Front");
    EXPECT_EQ(front.alias, "Stage");
    EXPECT_EQ(front.displayName, "");
    EXPECT_TRUE(front.isSelected);
    EXPECT_TRUE(front.isManuallySelected);
    EXPECT_TRUE(front.isCombinedDevice);
    EXPECT_EQ(front.numberOfCombinedDevices, 3);
    EXPECT_EQ(front.comID, -1);
    EXPECT_TRUE(front.isSelectedMultiDevice);
    EXPECT_TRUE(front.extendedFlag);
    EXPECT_TRUE(front.extendedFlagCopy);
    EXPECT_EQ(front.virtualAudioDevice.type, -1); // 2 is not a virtual device type
    EXPECT_EQ(front.virtualAudioDevice.vendor, 7);
    EXPECT_EQ(front.virtualAudioDevice.maxSelectedCount, 4);
    EXPECT_EQ(info.cameraList[1].id, "b");
    EXPECT_FALSE(info.cameraList[1].isCombinedDevice);
    EXPECT_EQ(info.cameraList[1].displayName, "Rear camera");
    ASSERT_EQ(info.switchableCameras.size(), 1u);
    EXPECT_EQ(info.switchableCameras[0].id, "b");
    ASSERT_EQ(info.comDeviceList.size(), 1u);
    EXPECT_EQ(info.comDeviceList[0].comID, 3);
    EXPECT_EQ(info.mainCameraInfo.panTiltSpeedPercentage, 10);
    ASSERT_EQ(info.multiCameraInfo.size(), 2u);
    EXPECT_EQ(info.multiCameraInfo[0].deviceID, "a");
    EXPECT_EQ(info.multiCameraInfo[1].panTiltSpeedPercentage, -1);
    EXPECT_TRUE(info.canSwitchCameraForVideo);
    EXPECT_TRUE(info.allowSmartGalleryAndMultiCameraParallel);
    EXPECT_EQ(info.maxMultiCameraCount, 3);
    EXPECT_TRUE(info.isCameraEnable);
    EXPECT_EQ(info.companionKRName, "Annex");
    EXPECT_TRUE(info.hasCompanionKRName);

    const CompanionKRDeviceInfo empty = FromKRCCompanionKRDeviceInfo(KRC::KRCCompanionKRDeviceInfo{});
    EXPECT_FALSE(empty.hasCompanionKRName);
    EXPECT_TRUE(empty.cameraList.empty());
    EXPECT_EQ(empty.mainCameraInfo.panTiltSpeedPercentage, -1);
    EXPECT_EQ(empty.mainCameraInfo.smartCameraCapability, 1);

    const Device plain = FromKRCDevice(KRC::KRCDevice{});
    EXPECT_EQ(plain.virtualAudioDevice.type, -1);
    EXPECT_FALSE(plain.extendedFlag);
    KRC::KRCDevice speaker;
    speaker.virtualAudioDevice = KRC::KRCVirtualAudioDevice{KRC::KRCVirtualAudioDeviceTypeSpeaker, 1, 2};
    EXPECT_EQ(FromKRCDevice(speaker).virtualAudioDevice.type, 1);
}

} // namespace
