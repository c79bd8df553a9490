#include "Util/KRCAudioVideoRecords.h"

#include "Util/KRCRecordDump.h"

namespace KRC {

Pmx::CStringT<char> StringFromKRCVideoSendingSource(KRCVideoSendingSource value) {
    switch (value) {
    case KRCVideoSendingSourceDevice:
        return "Device";
    case KRCVideoSendingSourceLipsync:
        return "Lipsync";
    }
    Pmx::CStringT<char> text;
    text.Format("UnknownKRCVideoSendingSource(%d)", static_cast<int>(value));
    return text;
}

Pmx::CStringT<char> StringFromKRCDynamicLayoutType(KRCDynamicLayoutType value) {
    switch (value) {
    case KRCDynamicLayoutTypeSpeakersOnUnknown:
        return "Speakers On Unknown";
    case KRCDynamicLayoutTypeSpeakersOnBottom:
        return "Speakers On Bottom";
    case KRCDynamicLayoutTypeSpeakersOnMiddle:
        return "Speakers On Middle";
    case KRCDynamicLayoutTypeSpeakersOnTop:
        return "Speakers On Top";
    }
    return "Unknown";
}

Pmx::CStringT<char> StringFromVideoThubmSize(KRCVideoThumbSize value) {
    switch (value) {
    case KRCVideoThumbSizeOff:
        return "Off";
    case KRCVideoThumbSizeSize1x:
        return "Size1x";
    case KRCVideoThumbSizeSize2x:
        return "Size2x";
    case KRCVideoThumbSizeSize3x:
        return "Size3x";
    case KRCVideoThumbSizeVideoStrip:
        return "VideoStrip";
    }
    return Pmx::CStringT<char>();
}

Pmx::CStringT<char> StringFromVideoThumbPosition(KRCVideoThumbPosition value) {
    switch (value) {
    case KRCVideoThumbPositionCenter:
        return "Center";
    case KRCVideoThumbPositionUp:
        return "Up";
    case KRCVideoThumbPositionRight:
        return "Right";
    case KRCVideoThumbPositionUpRight:
        return "UpRight";
    case KRCVideoThumbPositionDown:
        return "Down";
    case KRCVideoThumbPositionDownRight:
        return "DownRight";
    case KRCVideoThumbPositionLeft:
        return "Left";
    case KRCVideoThumbPositionUpLeft:
        return "UpLeft";
    case KRCVideoThumbPositionDownLeft:
        return "DownLeft";
    }
    return Pmx::CStringT<char>();
}

std::ostream &operator<<(std::ostream &os, const KRCAudioStatus &r) {
    return os << "audioType = " << StringFromKRCAudioType(r.audioType) << ", muted = " << DumpBoolWord(r.muted)
              << ", unencrypted = " << DumpBoolWord(r.unencrypted);
}

std::ostream &operator<<(std::ostream &os, const KRCVideoStatus &r) {
    return os << "hasSource = " << DumpBoolWord(r.hasSource) << ", receiving = " << DumpBoolWord(r.receiving)
              << ", sending = " << DumpBoolWord(r.sending) << ", unencrypted = " << DumpBoolWord(r.unencrypted)
              << ", canControl = " << DumpBoolWord(r.canControl)
              << ", sendingSource = " << StringFromKRCVideoSendingSource(r.sendingSource);
}

std::ostream &operator<<(std::ostream &os, const KRCDynamicLayoutOption &r) {
    return os << "DynamicLayoutOption, option = " << StringFromKRCDynamicLayoutType(r.option);
}

} // namespace KRC
