#pragma once
// Parser of the channel "nnScreenOperation": screen saver, detected screens, operation-time
// dimming, screen lock, a coming restart or shutdown and the answer to a calibration step.

#include "Parser/KRCParser.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenOperationRecords.h"

namespace us::kalo::kalopresence {
class PTNotificationProto;
class ScreenLockStatus;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCParserScreenOperation : public KRCParser {
public:
    KRCParserScreenOperation() : KRCParser(KRCChannel::kScreenOperation) {}

    bool ParseScreenSaverNotification(const wire::PTNotificationProto &notification) const;
    bool ParseCalibrateScreenSequenceRES(const wire::PTResponseProto &response) const;
    bool ParseScreenInfoNotification(const wire::PTNotificationProto &notification) const;
    bool ParseUpdatedOperationTimeStatusNotification(const wire::PTNotificationProto &notification) const;
    bool ParseScreenLockStatusNotification(const wire::PTNotificationProto &notification) const;
    bool ParseShutdownOSNotification(const wire::PTNotificationProto &notification) const;

    // Copies the fields that are present; the pass code is kept but never logged. Never fails.
    bool ParseScreenLockStatus(const wire::ScreenLockStatus &in, KRCScreenLockStatus &out) const;
};

} // namespace KRC
