/*
 * Writes the companion-room records to a stream as "name = value" text for the log. The operators
 * nest: the device record passes its lists to WriteList, and KRCCompanionKRInfo calls the breakout
 * and disclaimer operators for the parts that are present. Room and breakout IDs are replaced by
 * kDumpMask.
 */
#include "Util/KRCCompanionKRRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
// Writes the count, then the items, each ended by a newline, so the field after a filled list
// starts on a new line. An empty list gives a size of 0 and nothing after the last "= ". The
// leading comma means it must follow another field.
template <typename T> void WriteList(std::ostream &os, const char *name, const std::vector<T> &items) {
    os << ", " << name << ".size() = " << items.size() << ", " << name << " = ";
    for (const auto &item : items)
        os << item << "\n";
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRDeviceInfo &r) {
    os << "companionKRID = " << kDumpMask << ", canSwitchCameraForVideo = " << DumpBoolWord(r.canSwitchCameraForVideo)
       << ", allowSmartGalleryAndMultiCameraParallel = " << DumpBoolWord(r.allowSmartGalleryAndMultiCameraParallel)
       << ", isCameraEnable = " << DumpBoolWord(r.isCameraEnable)
       << ", isCmaxMultiCameraCountameraEnable = " << r.maxMultiCameraCount;
    // The optional is tested before Get, so without a main camera the label is left out too.
    if (r.mainCameraInfo) os << ", mainCameraInfo = " << r.mainCameraInfo.Get();
    WriteList(os, "cameraList", r.cameraList);
    WriteList(os, "switchableCameras", r.switchableCameras);
    WriteList(os, "comDeviceList", r.comDeviceList);
    WriteList(os, "multiCameraInfo", r.multiCameraInfo);
    return os;
}

// The token itself is not streamed, only the result of TextLengthNote; keep it so when fields are
// added.
std::ostream &operator<<(std::ostream &os, const KRCCompanionKRBOInfo &r) {
    return os << "BOID = " << kDumpMask << ", reason = " << r.reason << ", title = " << r.title
              << ", token.length = " << TextLengthNote(r.token);
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRDisclaimerInfo &r) {
    return os << "agreedRecording = " << DumpBoolWord(r.agreedRecording)
              << ", agreedArchiving = " << DumpBoolWord(r.agreedArchiving)
              << ", agreedLiveStream = " << DumpBoolWord(r.agreedLiveStream)
              << ", agreedMeetingSummary = " << DumpBoolWord(r.agreedMeetingSummary)
              << ", agreedMeetingQuery = " << DumpBoolWord(r.agreedMeetingQuery)
              << ", agreedVRTPlus = " << DumpBoolWord(r.agreedVRTPlus);
}

std::ostream &operator<<(std::ostream &os, const KRCCompanionKRInfo &r) {
    if (r.boInfo) os << "BOInfo = " << r.boInfo.Get();
    if (r.disclaimerInfo) os << ", disclaimerInfo = " << r.disclaimerInfo.Get();
    return os;
}

} // namespace KRC
