#include "Util/KRCCaptionRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

namespace {
const char *OnOff(int32_t value) { return value ? "on" : "off"; }

void WriteNames(std::ostream &os, const char *label, const std::vector<KRCNewLTTCaptionLanguage> &languages) {
    os << label;
    for (const auto &language : languages)
        os << language.displayName << " ";
    os << "]";
}
} // namespace

std::ostream &operator<<(std::ostream &os, const KRCNewLTTCaptionInfo &r) {
    static const char *const kFontSizes[] = {"small", "medium", "large"};
    os << "new ltt caption feature is " << OnOff(r.isNewLTTCaptionFeatureOn) << ", automated caption feature is "
       << OnOff(r.isAutomatedCaptionFeatureOn) << ", translation feature is " << OnOff(r.isTranslatedCaptionFeatureOn)
       << ", font size is " << (r.fontSize < 3 ? kFontSizes[r.fontSize] : "") << ", manual caption "
       << (r.manualCaption ? "enabled" : "disabled") << ", " << (r.isShowOriginalAndTranslated ? "show" : "hidden")
       << " original and translated";

    if (!r.speakingLanguageInfo) {
        os << ", no speaking releated info ";
    } else {
        const auto &speaking = r.speakingLanguageInfo.Get();
        if (speaking.currentLanguage)
            os << ", current speaking language is " << speaking.currentLanguage.Get().displayName
               << ", abbreviated name is " << speaking.currentLanguage.Get().abbreviatedName;
        WriteNames(os, ", available speaking languages are [ ", speaking.availableLanguages);
    }

    if (!r.translationInfo) {
        os << ", no translated releated info ";
    } else {
        const auto &translation = r.translationInfo.Get();
        if (translation.currentLanguage)
            os << ", current translate language is " << translation.currentLanguage.Get().displayName;
        WriteNames(os, ", available translate languages are [ ", translation.availableLanguages);
        WriteNames(os, ", recently used translate languages are [ ", translation.recentlyUsedLanguages);
    }

    return os << ", isMmrSupportDisableLttCaption = " << DumpBoolWord(r.isMmrSupportDisableLttCaption)
              << ", isCaptionDisabled = " << DumpBoolWord(r.isCaptionDisabled)
              << ", isAllowShowCaption = " << DumpBoolWord(r.isAllowShowCaption)
              << ", isAllowRequestCaption = " << DumpBoolWord(r.isAllowRequestCaption)
              << ", isTranscriptPanelShownOnKR= " << DumpBoolWord(r.isTranscriptPanelShownOnKR)
              << ", isAllowViewFullTranscript= " << DumpBoolWord(r.isAllowViewFullTranscript) << "]";
}

std::ostream &operator<<(std::ostream &os, const KRCLTTCaptionMessage &r) {
    os << "result = ";
    if (r.result == 0) os << "none";
    if (r.result == 1) os << "transcription not supported";
    os << ", messageID = " << r.messageID << ", userNodeID = " << r.userNodeID << ", userName = " << kDumpMask
       << ", messageTime = " << r.messageTime << ", messageContent.length = " << r.messageContent.GetLength()
       << ", writingDirection = ";
    if (r.writingDirection == 0) os << "left to right";
    if (r.writingDirection == 1) os << "right to left";
    os << ", speakerID = " << r.speakerID;
    if (!r.speakerName.IsEmpty()) os << ", speakerName = " << kDumpMask;
    if (r.instanceOnlySpeakerTag) os << ", instance only speaker tag = " << r.instanceOnlySpeakerTag.Get();
    if (!r.attendeeJid.IsEmpty()) os << ", attendeeJid = " << TextLengthNote(r.attendeeJid);
    return os;
}

std::ostream &operator<<(std::ostream &os, const KRCSmartTagUser &r) {
    return os << "tagID: " << r.tagID << " name: " << kDumpMask << " bindNodeId: " << r.bindNodeId
              << " avatarUrl: " << kDumpMask << " defaultName: " << kDumpMask << " bindEmail: " << kDumpMask
              << " avatarData Size: " << r.avatarData.GetLength() << " bindJid: " << kDumpMask;
}

} // namespace KRC
