/*
 * Writes professional-AV records and their enums as text for logs. A stream operator goes through
 * WriteProAVDump, which picks the DumpProAV overload for the record's type, collects the fields in
 * a DumpText and passes the result to the stream. KRCNDISource can also be appended straight to a
 * DumpText, so another dump can contain it.
 */
#include "Util/KRCProAVRecords.h"

#include "Util/KRCDumpText.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

// The switch has no default, so compilers that check enum switches can warn when a new enumerator
// lacks a case. Unnamed numbers reach the return below it.
Pmx::CStringT<char> StringFromKRCProAVUnassignedBehaviorType(KRCProAVUnassignedBehaviorType value) {
    switch (value) {
    case KRCProAVUnassignedBehaviorTypeOff:
        return "Off";
    case KRCProAVUnassignedBehaviorTypeWallpaper:
        return "Wallpaper";
    }
    return DumpUnknownValue("unknownProAVUnassignedBehaviorType(%d)", value);
}

Pmx::CStringT<char> StringFromKRCProAVWallpaperRoomType(KRCProAVWallpaperRoomType value) {
    switch (value) {
    case KRCProAVWallpaperRoomTypeNone:
        return "None";
    case KRCProAVWallpaperRoomTypeMain:
        return "Main";
    case KRCProAVWallpaperRoomTypeCKR:
        return "CKR";
    case KRCProAVWallpaperRoomTypeCWB:
        return "CWB";
    }
    return DumpUnknownValue("unknownProAVWallpaperRoomType(%d)", value);
}

Pmx::CStringT<char> StringFromKRCProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition value) {
    switch (value) {
    case KRCProAVVideoNameStrapPositionLeft:
        return "Left";
    case KRCProAVVideoNameStrapPositionCenter:
        return "Center";
    case KRCProAVVideoNameStrapPositionRight:
        return "Right";
    }
    return DumpUnknownValue("unknownProAVVideoOverlayNameStrapPosition(%d)", value);
}

// The dumps are appended into one text, written into the stream with one write.
namespace {

void DumpProAV(DumpText &os, const KRCNDIUsageSettings &r) {
    os << "isPersistentNDIEnabled = " << DumpBool(r.isPersistentNDIEnabled)
       << ", isPersistentNDILocked = " << DumpBool(r.isPersistentNDILocked)
       << ", isNDIEnabledForPreMeeting = " << DumpBool(r.isNDIEnabledForPreMeeting)
       << ", resolution = " << StringFromKRCNDIResolution(r.resolution)
       << ", frameRate = " << StringFromKRCNDIFrameRate(r.frameRate);
    // Both counts are optional and Get() runs only after the test. An absent count leaves out its
    // label too; the separator belongs to each later field, so no stray comma remains.
    if (r.outputCount) os << ", outputCount = " << r.outputCount.Get();
    if (r.maxOutputCount) os << ", maxOutputCount = " << r.maxOutputCount.Get();
}

void DumpProAV(DumpText &os, const KRCNDISource &r) {
    os << "type = ";
    // Gets both the word lookup, which gives null for an unnamed type, and the string function,
    // which has a text for any number.
    DumpEnumWord(os, r.type, KRCNDISourceTypeWord, StringFromKRCNDISourceType);
    os << ", sourceID = " << r.sourceID << ", ndiIndex = " << r.ndiIndex << ", fromType = ";
    os << StringFromKRCConfInstType(r.fromType);
    os << ", sourceTypeIndex = " << r.sourceTypeIndex << ", gelleryMaxRows = " << r.gelleryMaxRows
       << ", gelleryMaxColumns = " << r.gelleryMaxColumns;
    // The share source ID appears only for a share; for other types the line ends with the column
    // limit.
    if (r.type == KRCNDISourceTypeShare) os << ", shareSourceID = " << r.shareSourceID;
}

void DumpProAV(DumpText &os, const KRCProAVUnassignedBehavior &r) {
    os << "unassignmentType = " << StringFromKRCProAVUnassignedBehaviorType(r.unassignmentType)
       << ", wallpaperIndex = " << r.wallpaperIndex
       << ", roomType = " << StringFromKRCProAVWallpaperRoomType(r.roomType);
}

void DumpProAV(DumpText &os, const KRCProAVVideoOverlaySettings &r) {
    os << "isActiveSpeakerGreenOutlineEnabled = " << DumpBool(r.isActiveSpeakerGreenOutlineEnabled)
       << ", isReactionIconsEnabled = " << DumpBool(r.isReactionIconsEnabled)
       << ", isRaiseHandIconEnabled = " << DumpBool(r.isRaiseHandIconEnabled)
       << ", isNameStrapEnabled = " << DumpBool(r.isNameStrapEnabled)
       << ", nameStrapPosition = " << StringFromKRCProAVVideoNameStrapPosition(r.nameStrapPosition)
       << ", isMuteIconEnabled = " << DumpBool(r.isMuteIconEnabled)
       << ", isPollOverlayEnabled = " << DumpBool(r.isPollOverlayEnabled);
}

// DumpProAV is found by ordinary lookup from this point, as argument-dependent lookup does not
// look into the unnamed namespace. An overload for another record must therefore stand above this
// template.
template <typename R> std::ostream &WriteProAVDump(std::ostream &out, const R &r) {
    DumpText text(out, 320);
    DumpProAV(text, r);
    return text.WriteTo(out);
}

} // namespace

std::ostream &operator<<(std::ostream &os, const KRCNDIUsageSettings &r) { return WriteProAVDump(os, r); }
std::ostream &operator<<(std::ostream &os, const KRCNDISource &r) { return WriteProAVDump(os, r); }
// Appends to the caller's text and writes to no stream, so the caller decides when the whole goes
// out.
DumpText &operator<<(DumpText &os, const KRCNDISource &r) {
    DumpProAV(os, r);
    return os;
}
std::ostream &operator<<(std::ostream &os, const KRCProAVUnassignedBehavior &r) { return WriteProAVDump(os, r); }
std::ostream &operator<<(std::ostream &os, const KRCProAVVideoOverlaySettings &r) { return WriteProAVDump(os, r); }

} // namespace KRC
