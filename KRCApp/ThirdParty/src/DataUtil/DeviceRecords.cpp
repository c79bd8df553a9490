/*
 * Converts devices from the core, virtual audio devices to the core, and share sources both ways.
 * Optional core fields are unfolded into plain public fields with defaults, and integer flags
 * become bools. Share and instance types go through the paired enum converters, so known values
 * survive a round trip.
 */
#include "Internal/DataUtil/DeviceRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"

namespace KRCSDK {

Device FromKRCDevice(const KRC::KRCDevice &from) {
    Device to;
    to.id = ToText(from.id);
    to.name = ToText(from.name);
    if (from.alias.has_value()) to.alias = ToText(*from.alias);
    if (from.displayName.has_value()) to.displayName = ToText(*from.displayName);
    to.isSelected = from.selected != 0;
    // An absent flag and a 0 both read as not manually selected.
    to.isManuallySelected = from.manuallySelected.has_value() && *from.manuallySelected != 0;
    // A device counts as combined by the number of its parts; the core's own flag is not read.
    to.isCombinedDevice = from.numberOfCombinedDevices != 0;
    to.numberOfCombinedDevices = from.numberOfCombinedDevices;
    // An absent id must become -1, since 0 would read as a serial device's id.
    to.comID = from.comID.has_value() ? *from.comID : -1;
    to.isSelectedMultiDevice = from.selectedMultiDevice != 0;
    // Both public flags come from the same core flag, so they have to be changed together.
    to.extendedFlag = from.supportsIntelligentDirector != 0;
    to.extendedFlagCopy = from.supportsIntelligentDirector != 0;
    if (from.virtualAudioDevice.has_value()) {
        const KRC::KRCVirtualAudioDevice &virtualDevice = *from.virtualAudioDevice;
        // A type outside -1 to 1 is skipped and the public default of -1 stays: 5 ends up as -1.
        // Vendor and count are copied either way.
        if (virtualDevice.type >= -1 && virtualDevice.type <= 1) to.virtualAudioDevice.type = virtualDevice.type;
        to.virtualAudioDevice.vendor = virtualDevice.vendor;
        to.virtualAudioDevice.maxSelectedCount = virtualDevice.maxSelectedCount;
    }
    return to;
}

KRC::KRCVirtualAudioDevice ToKRCVirtualAudioDevice(const VirtualAudioDevice &from) {
    KRC::KRCVirtualAudioDevice to;
    to.type = static_cast<KRC::KRCVirtualAudioDeviceType>(ToKRCVirtualAudioDeviceType(from.type));
    to.vendor = from.vendor;
    to.maxSelectedCount = from.maxSelectedCount;
    return to;
}

ShareSource FromKRCShareSource(const KRC::KRCShareSource &from) {
    ShareSource to;
    to.userID = from.userID;
    to.sourceID = from.sourceID;
    to.shareType = FromKRCShareType(from.shareType);
    // Only exactly 1 counts as true here, unlike the device flags above, where any nonzero value
    // does; -1 gives false.
    to.isSharingAudio = from.isSharingAudio == 1;
    to.isAudioMuted = from.isAudioMuted == 1;
    to.fromType = FromKRCConfInstType(from.fromType);
    return to;
}

KRC::KRCShareSource ToKRCShareSource(const ShareSource &from) {
    KRC::KRCShareSource to;
    to.userID = from.userID;
    to.sourceID = from.sourceID;
    to.isSharingAudio = from.isSharingAudio ? 1 : 0;
    to.isAudioMuted = from.isAudioMuted ? 1 : 0;
    // The enum converter works on plain integers, so its checked result is cast to the core type
    // afterwards; an unknown value arrives as -1.
    to.fromType = static_cast<KRC::KRCConfInstType>(ToKRCConfInstType(from.fromType));
    to.shareType = static_cast<KRC::KRCShareType>(ToKRCShareType(from.shareType));
    return to;
}

template <> ShareSource convert<ShareSource, KRC::KRCShareSource>(const KRC::KRCShareSource &from) {
    return FromKRCShareSource(from);
}

template <> Device convert<Device, KRC::KRCDevice>(const KRC::KRCDevice &from) { return FromKRCDevice(from); }

} // namespace KRCSDK
