#pragma once
// The base of every parser of a room: the channel name it posts under and the room id that selects
// the room's notification centre, the posting of converted messages (ParseDone), the log texts of
// wire enumeration values, and the converters of sub-messages that many room messages embed.
// The text and conversion functions read nothing but their arguments.

#include <cstdint>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "Parser/KRCParserWireTypes.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

struct KRCPTInitInfos;
struct KRCMeetingInitInfos;

class KRCParser {
public:
    KRCParser() = default;
    explicit KRCParser(std::string channelName) : m_channelName(std::move(channelName)) {}
    virtual ~KRCParser() = default;
    KRCParser(const KRCParser&) = default;
    KRCParser& operator=(const KRCParser&) = default;

    virtual void SetRoomID(const Pmx::CStringT<char>& roomID) { m_roomID = roomID; }

    const std::string& GetChannelName() const { return m_channelName; }
    const Pmx::CStringT<char>& GetRoomID() const { return m_roomID; }

    // Wraps payload in a room message and posts it synchronously on the room's centre under the
    // channel name; every observer has run when this returns.
    template <typename T>
    void ParseDone(int32_t event, const std::string& eventName, int32_t messageType, const T& payload) const {
        KRCRoomMessage<T> message(event, eventName, messageType, payload);
        PostRoomMessage(message);
    }

    // Logs the "ParseDone" line and posts an already built room message (steps shared by every post).
    void PostRoomMessage(const KRCMessage& message) const;

    // --- log texts of wire enumeration values ---
    static Pmx::CStringT<char> CamelCaseFromat(Pmx::CStringT<char> name);
    static Pmx::CStringT<char> StringFromPTEvent(int value);
    static Pmx::CStringT<char> StringFromMeetingEvent(int value);
    static Pmx::CStringT<char> StringFromAudioType(int value);
    static Pmx::CStringT<char> StringFromAudioState(int value);
    static Pmx::CStringT<char> StringFromExitMeetingReason(int value);
    static Pmx::CStringT<char> StringFromPTCallStatus(int value);
    static Pmx::CStringT<char> StringFromSharePrivilegeSettingType(int value);
    static Pmx::CStringT<char> StringFromMeetingShareSettingType(int value);
    static Pmx::CStringT<char> StringFroMeetingShareFocusMode(int value);
    static Pmx::CStringT<char> StringFromVideoThumbPosition(int value);
    static Pmx::CStringT<char> StringFromVideoThumbSize(int value);
    static Pmx::CStringT<char> StringFromClosedCaptionFontSize(int value);
    static Pmx::CStringT<char> StringFromFocusModeStatus(int value);
    static Pmx::CStringT<char> StringFromScreenLayout(int value);
    static Pmx::CStringT<char> StringFromPollingMessageType(int value);
    static Pmx::CStringT<char> StringFromPollingType(int value);
    static Pmx::CStringT<char> StringFromPollingRoleType(int value);
    static Pmx::CStringT<char> StringFromPollingQuestionType(int value);
    static Pmx::CStringT<char> StringFromPollingStatus(int value);
    static Pmx::CStringT<char> StringFromPollingActionType(int value);
    static Pmx::CStringT<char> StringFromWebinarRoleChangedState(int value);
    static Pmx::CStringT<char> StringFromKRCControlSystemDeviceActionType(int value);
    static Pmx::CStringT<char> StringFromKRCSDeviceInfoStatus(int value);
    static Pmx::CStringT<char> StringFromKRCSMethodType(int value);
    static Pmx::CStringT<char> StringFromVideoOrderType(int value);
    static Pmx::CStringT<char> StringFromImConnectingResult(int value);
    static Pmx::CStringT<char> StringFromPresenceType(int value);
    static Pmx::CStringT<char> StringFromPresenceStatus(int value);
    static Pmx::CStringT<char> StringFromNetworkAudioDeviceState(int value);
    static Pmx::CStringT<char> StringFromCompanionKRPromptNotifyType(int value);
    static Pmx::CStringT<char> StringFromCompanionKRConsentType(int value);
    static Pmx::CStringT<char> StringFromKRWUserChangeType(int value);
    static Pmx::CStringT<char> StringFromShareSourceType(int value);
    static Pmx::CStringT<char> StringFromBreakoutSessionAction(int value);
    static Pmx::CStringT<char> StringFromBreakoutSessionEvent(int value);
    static Pmx::CStringT<char> StringFromReactionIntensity(int value);
    static Pmx::CStringT<char> StringFromConfInstType(int value);
    static Pmx::CStringT<char> StringFromBYODManualOperate(int value);
    static Pmx::CStringT<char> StringFromMeetingQAAction(int value);
    // Numeric codes with a table of their own.
    static Pmx::CStringT<char> StringFromCannotPinShareReason(int value);
    static Pmx::CStringT<char> StringFromCannotPinVideoReason(int value);
    static Pmx::CStringT<char> StringFromPinShareWarningType(int value);
    static Pmx::CStringT<char> StringFromBreakoutSessionHelpResult(int value);
    static Pmx::CStringT<char> StringFromHandSkinTone(int value);
    static Pmx::CStringT<char> StringFromRoomSystemCallingStatus(int value);
    static Pmx::CStringT<char> StringFromReactionFeedback(int value);

    // --- wire enumeration value to SDK enumeration value ---
    int ParseShareType(int value) const;
    static int ParseScreenLayout(int value);
    static int ParseMeetingScreen(int value);
    int ParseConfInstType(int value) const;
    int ParsePrivacyAlertAction(int value) const;
    int AudioTypeFromMeetingAudioType(int value) const;
    static int HandSkinToneFromValue(int value);
    static int ReactionFeedbackFromValue(int value);
    int ParseMeetingParticipantEvent(int value) const;
    static int ParseSmartCameraCapability(int value);
    // The mode of a smart-camera message; absent gives 1.
    static int ParseSmartCameraMask(bool hasMode, int mode);

    // --- init snapshots (filled in place; callers pass default-constructed records) ---
    // True when the room snapshot carried a feature list; the record keeps what was converted.
    bool ParsePTInitInfos(const wire::PTInitInfos& infos, KRCPTInitInfos& out) const;
    // True when every required part of the meeting snapshot was present and converted.
    bool ParseMeetingInitInfos(const wire::MeetingInitInfos& infos, KRCMeetingInitInfos& out) const;

private:
    std::string m_channelName;
    Pmx::CStringT<char> m_roomID;
};

} // namespace KRC
