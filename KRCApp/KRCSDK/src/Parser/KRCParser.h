#pragma once
// The base of every parser of a room: the channel name it posts under and the room id that selects
// the room's notification centre, the posting of converted messages (ParseDone), the log texts of
// wire enumeration values, and the converters of sub-messages that many room messages embed.
// The text and conversion functions read nothing but their arguments.

#include <cstdint>
#include <string>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Parser/KRCParserWireTypes.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCNotificationCenter.h"

namespace KRC {

struct KRCMeetingInitInfos;
struct KRCGenericSettings;
struct KRCProAVVideoOverlaySettings;
struct KRCProAVUnassignedBehavior;
struct KRCContact;
struct KRCDevice;
struct KRCVirtualAudioDevice;
struct KRCH323RoomDeviceItem;
struct KRCMeetingItem;
struct KRCThirdPartyMeeting;
struct KRCCountryCode;
struct KRCAudioStatus;
struct KRCVideoStatus;
struct KRCCameraControlStatus;
struct KRCWebinarBOUserInfo;
struct KRCSmartTagUser;
struct KRCInterpretLanguageInfo;
struct KRCParticipantCount;
enum KRCUserChangeType : int32_t;
struct KRCSpotlightStatus;
struct KRCParticipant;
struct KRCCameraControlInfo;
struct KRCCameraPresetInfo;
struct KRCSmartCameraMode;
struct KRCNDISource;
struct KRCNDIUsageInfo;
struct KRCVBUpdateNot;
struct KRCWhiteboardOwner;
struct KRCWhiteboardSynchronizationInfo;
struct KRCMeetingShareSetting;
struct KRCSharingAnnotationInfo;
struct KRCCompanionDeviceInfo;
struct KRCKMCFeatureListInfo;
struct KRCKMCFeatureCapability;
struct KRCCompanionModeItem;
struct KRCCompanionKRInitInfo;
struct KRCClaimAndSaveAssetsNot;
struct KRCPairQRCodeNot;
struct KRCNewJoinFlowInfo;
struct KRCDisclaimerPrivacy;
struct KRCRoDoruEventSetting;
struct KRCPAAPCollectionOption;
struct KRCIntegrationMeetingInfo;

// Logs that a required part of a room message is absent (the part's name, then " is absent", closed) and
// makes the parse function return false.
#define KRC_ABSENT(text)                                                                                               \
    do {                                                                                                               \
        KRC_LINE(3) << text " is absent";                                                                              \
        return false;                                                                                                  \
    } while (0)

// The names a room answer's envelope parts are logged under (see KRCParser::ReadAnswer).
struct KRCAnswerParts {
    const char *commonRes = "common_res";
    const char *requestData = nullptr; // when set, the echoed request data is required
};

// Parses into an optional field that holds no value yet (parse(value) says whether it succeeded) and
// marks it present when it did: the parsed record is not copied into the field.
template <typename T, typename Parse> void ParseInto(Pmx::OptionalField<T> &field, Parse &&parse) {
    if (parse(field.Get()))
        field = field.Get(); // assigning the field its own value only marks it present
    else
        field.reset();
}

class KRCParser {
public:
    explicit KRCParser(std::string channelName) : m_channelName(std::move(channelName)) {}
    virtual ~KRCParser() = default;
    KRCParser(const KRCParser &) = default;
    KRCParser &operator=(const KRCParser &) = default;

    virtual void SetRoomID(const Pmx::CStringT<char> &roomID) { m_roomID = roomID; }

    const Pmx::CStringT<char> &GetRoomID() const { return m_roomID; }

    // Wraps payload in a room message (the event's number and name, what the room sent) and posts it
    // synchronously on the room's centre under the channel name; every observer has run when this returns.
    template <typename T>
    void ParseDone(int32_t event, const std::string &eventName, int32_t messageType, const T &payload) const {
        KRCRoomMessage<T> message(event, eventName, messageType, payload);
        PostRoomMessage(message);
    }

    // Logs the "ParseDone" line and posts an already built room message (steps shared by every post). The line is
    // headed by ParseDone, or by method (a literal) for an operation that posts in its own name.
    void PostRoomMessage(const KRCMessage &message, const char *method = nullptr) const;

    // The envelope of a room's answer: its common result, then the request the room echoes and that
    // request's id. The first missing part is logged as "<part> is absent" under the caller's method
    // name and fails the read. An answer without echoed request data is whole (request stays null)
    // unless requestData names that part as required.
    using AnswerParts = KRCAnswerParts;
    bool ReadAnswer(const char *method, const wire::PTResponseProto &response, int32_t &result,
                    const wire::PTRequestProto *&request, AnswerParts parts = {}) const;
    bool ReadAnswer(const char *method, const wire::MeetingResponseProto &response, int32_t &result,
                    const wire::MeetingRequestProto *&request, AnswerParts parts = {}) const;

    // --- log texts of wire enumeration values ---
    // A function that takes a wire enumeration loses no value the room may send: the generated enumerations are
    // based on int, so a number the schema does not name arrives as it is and gets the unknown text.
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
    static Pmx::CStringT<char> StringFromVideoThumbPosition(wire::VideoThumbInfo_VideoThumbPosition value);
    static Pmx::CStringT<char> StringFromVideoThumbSize(wire::VideoThumbInfo_VideoThumbSize value);
    static Pmx::CStringT<char> StringFromClosedCaptionFontSize(int value);
    static Pmx::CStringT<char> StringFromFocusModeStatus(wire::FocusModeNOT_FocusModeStatus value);
    static Pmx::CStringT<char> StringFromScreenLayout(int value);
    static Pmx::CStringT<char> StringFromPollingMessageType(int value);
    static Pmx::CStringT<char> StringFromPollingType(int value);
    static Pmx::CStringT<char> StringFromPollingRoleType(int value);
    static Pmx::CStringT<char> StringFromPollingQuestionType(int value);
    static Pmx::CStringT<char> StringFromPollingStatus(int value);
    static Pmx::CStringT<char> StringFromPollingActionType(int value);
    static Pmx::CStringT<char> StringFromWebinarRoleChangedState(wire::WebinarRoleChangedNOT_ChangeRoleState value);
    static Pmx::CStringT<char> StringFromKRCControlSystemDeviceActionType(wire::KRCSDeviceList_ActionType value);
    static Pmx::CStringT<char> StringFromKRCSDeviceInfoStatus(wire::KRCSDeviceInfo_KRCSDeviceInfoStatus value);
    static Pmx::CStringT<char> StringFromKRCSMethodType(wire::KRCSMethod_KRCSMethodType value);
    static Pmx::CStringT<char> StringFromVideoOrderType(wire::VideoOrderREQ_VideoOrderType value);
    static Pmx::CStringT<char> StringFromImConnectingResult(int value);
    static Pmx::CStringT<char> StringFromPresenceType(int value);
    static Pmx::CStringT<char> StringFromPresenceStatus(int value);
    static Pmx::CStringT<char> StringFromNetworkAudioDeviceState(wire::NetworkAudioDeviceInfo_NetworkAudioState value);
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
    int ParseShareType(wire::ShareSource_ShareType value) const;
    static int ParseScreenLayout(wire::ScreenLayout value);
    static int ParseMeetingScreen(int value);
    int ParseConfInstType(int value) const;
    KRCPrivacyAlertAction ParsePrivacyAlertAction(wire::PrivacyAlertAction value) const;
    int AudioTypeFromMeetingAudioType(int value) const;
    static int HandSkinToneFromValue(int value);
    static int ReactionFeedbackFromValue(int value);
    KRCUserChangeType ParseMeetingParticipantEvent(wire::OnUserChangedNOT_UserAction value) const;
    static int ParseSmartCameraCapability(int value);
    // The mode of a smart-camera message; absent gives 1.
    static int ParseSmartCameraMask(bool hasMode, int mode);

    // The pro-AV outputs' overlay switches into out; 0 when one of the first four switches is absent (the ones
    // before it are copied). A name-strap position outside the three known ones leaves out's position.
    int ParseProAVVideoOverlaySettings(const wire::ProAVVideoOverlaySettings &in,
                                       KRCProAVVideoOverlaySettings &out) const;
    // What unassigned outputs show; 0 when the type is absent. Out-of-range values leave out's value.
    int ParseProAVUnassignedBehavior(const wire::ProAVUnassignedBehavior &in, KRCProAVUnassignedBehavior &out) const;

    // --- contacts, devices, meeting items (records are filled in place) ---
    void ParseIMContactItem(const wire::PTIMContactItem &item, KRCContact &contact) const;
    void ParseMediaDeviceInfo(const wire::MediaDeviceInfo &info, KRCDevice &device) const;
    bool ParseVirtualAudioDevice(const wire::VirtualAudioDeviceDesc &desc, KRCVirtualAudioDevice &device) const;
    bool ParseComDevice(const wire::ComDeviceItem &item, KRCDevice &device) const;
    bool ParseH323RoomDeviceItem(const wire::H323RoomDeviceItem &item, KRCH323RoomDeviceItem &device) const;
    void ParsePTMeetingItem(const wire::PTMeetingListItem &in, KRCMeetingItem &item) const;
    void ParseThirdPartyMeeting(const wire::ThirdPartyMeeting &in, KRCThirdPartyMeeting &meeting) const;
    // Appends the complete, first-seen ids, then sorts the whole list by name (ASCII case ignored).
    void ParseCalloutCountryCodeList(const wire::CountryCodeList &list,
                                     std::vector<KRCCountryCode> &countryCodes) const;

    // --- participants and media status ---
    KRCParticipant ParseMeetingParticipant(const wire::MeetingUserItem &in) const;
    // Appends the participants of a page, each through ParseMeetingParticipant. A page adds every entry it lists
    // (its total and start are the room's counts, not bounds), up to the kPageEntriesDecoded entries a received page
    // is decoded with; an entry that repeats an earlier one of the page (same user id and unique user id) is skipped
    // before it is converted. One line says what was left out. replaced: how many records at the end of out are an
    // earlier page's, which this page's replace.
    void AppendMeetingParticipants(const wire::MeetingParticipants &list, std::vector<KRCParticipant> &out,
                                   size_t replaced = 0) const;
    KRCAudioStatus ParseMeetingAudioStatus(const wire::MeetingAudioStatus &in) const;
    KRCVideoStatus ParseMeetingVideoStatus(const wire::MeetingVideoStatus &in) const;
    KRCCameraControlStatus ParseCameraControlStatus(const wire::CameraControlStatus &in) const;
    KRCWebinarBOUserInfo ParseWebinarBOUserInfo(const wire::WebinarBOUserInfo &in) const;
    KRCSmartTagUser ParseSmartTagUser(const wire::SmartTagUser &in) const;
    bool ParseInterpretLanguageFromValue(const wire::InterpretLanguage &in, KRCInterpretLanguageInfo &info) const;
    KRCParticipantCount ParseUserCount(const wire::UserCount &in) const;
    bool ParseSpotlightStatus(const wire::SpotlightStatus &in, KRCSpotlightStatus &status) const;

    // --- cameras, NDI, virtual background, whiteboard ---
    bool ParseMultiCameraInfo(const wire::MultiCameraInfo &in, KRCCameraControlInfo &info) const;
    void ParseCameraPresetUpdateInfo(const wire::CameraPresetUpdateInfo &in,
                                     Pmx::OptionalField<KRCCameraPresetInfo> &preset) const;
    bool ParseSmartCameraMode(const wire::SmartCameraMode &in, KRCSmartCameraMode &mode) const;
    bool ParserNDISourceInfo(const wire::NDISourceInfo &in, KRCNDISource &source) const;
    bool ParserNDIUsageInfo(const wire::NDIUsageInfo &in, KRCNDIUsageInfo &usage) const;
    void ParseVirtualBackgroundUpdate(const wire::VirtualBackgroundUpdateNOT &in, KRCVBUpdateNot &update) const;
    bool ParseWhiteboardOwner(const wire::WhiteboardOwner &in, KRCWhiteboardOwner &owner) const;
    KRCWhiteboardSynchronizationInfo
    ParseWhiteboardSynchronizationInfo(const wire::WhiteboardSynchronizationInfo &in) const;

    // --- sharing, companion, assets ---
    KRCMeetingShareSetting ParseMeetingShareSetting(const wire::MeetingShareSetting &in) const;
    bool ParseAttendeesAnnotationInfo(const wire::AttendeesAnnotationInfo &in, KRCSharingAnnotationInfo &info) const;
    // Companion items first (type 3), then the others; the older contact form only when items is empty.
    std::vector<KRCCompanionModeItem>
    ParseCompanionModeItems(const google::protobuf::RepeatedPtrField<wire::PTIMContactItem> &contacts,
                            const google::protobuf::RepeatedPtrField<wire::CompanionModeItem> &items) const;
    KRCCompanionDeviceInfo ParseCompanionDeviceInfo(const wire::CompanionDeviceInfo &in) const;
    KRCKMCFeatureListInfo ParseKMCFeatureListInfo(const wire::KMCFeatureListInfo &in) const;
    KRCKMCFeatureCapability ParseKMCCapability(const wire::KMCFeatureCapability &in) const;
    KRCCompanionKRInitInfo ParseCompanionKRInitInfo(const wire::CompanionKRInitInfo &in) const;
    bool ParseClaimAndSaveAssetsNot(const wire::ClaimAndSaveAssetsNOT &in, KRCClaimAndSaveAssetsNot &notice) const;
    KRCPairQRCodeNot ParsePairQRCodeNOT(const wire::PairQRCodeNOT &in) const;

    // --- join flow, disclaimer, event setting, collection option ---
    bool ParseNewJoinFlowInfo(const wire::NewJoinFlowInfo &in, KRCNewJoinFlowInfo &info) const;
    KRCDisclaimerPrivacy ParseDisclaimerPrivacy(const wire::DisclaimerPrivacy &in) const;
    KRCRoDoruEventSetting ParseRoDoruEventSetting(const wire::RoDoruEventSetting &in) const;
    bool ParsePAAPCollectionOption(const wire::PAAPCollectionOption &in, KRCPAAPCollectionOption &option) const;

private:
    std::string m_channelName;
    Pmx::CStringT<char> m_roomID;
};

} // namespace KRC
