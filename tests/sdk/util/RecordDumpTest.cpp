// Text dumps of the core's value records: labels, masking, optional items and nested dumps, checked
// as one table of records and the exact text each one writes; then the record helpers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "ScopedZone.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCallOutRecords.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCChatRecords.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCContactRecords.h"
#include "Util/KRCHWIORecords.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCPairedRoomInfoRecords.h"
#include "Util/KRCPollingRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCProtocolTime.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCRecordEquality.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomSettings.h"
#include "Util/KRCSIPHistoryRecords.h"
#include "Util/KRCSIPLineRecords.h"
#include "Util/KRCSIPRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCSharingRecords.h"

namespace record_dump_test {

using namespace KRC;
using Text = Pmx::CStringT<char>;

namespace {

// Works for anything with a stream operator, enumeration values included. Each call uses its own
// stream, so no formatting flag left by one record can change the text of the next.
template <typename T> std::string Dump(const T &record) {
    std::ostringstream os;
    os << record;
    return os.str();
}

// One row of the table: a label, a callable that builds and dumps the record, and the exact text
// wanted.
struct DumpCase {
    // A bare pointer that is never copied into a string, so it has to point to a literal or
    // something else that outlives the table.
    const char *name;
    // Runs only when the row is checked, under that row's trace. A row may dump one record in
    // several states and join the texts with a bar, which keeps related states in one comparison.
    std::function<std::string()> dump;
    // Compared byte for byte: blanks, line feeds and trailing separators all count. A changed
    // label in a record's dump has to be changed here too.
    std::string expected;
};

// Builds the whole table in one place. None of the callables captures anything, so rows share no
// state and can be added, moved or removed without touching the others.
std::vector<DumpCase> DumpCases() {
    std::vector<DumpCase> cases;
    // Holds a reference to the local vector, so it is usable only inside this function, before the
    // return.
    auto add = [&](const char *name, std::function<std::string()> dump, std::string expected) {
        cases.push_back({name, std::move(dump), std::move(expected)});
    };

    // HWIO: titles, nested dumps, line breaks, presence-only items.
    add(
        "HWIO configuration, nothing present", [] { return Dump(KRCHWIOConfiguration{}); },
        "KRCHWIOConfiguration:[ \n] ");
    // The separator belongs to the label of the audio item and is not written between items. With
    // no video item before it, the list therefore opens with a comma. The nested dump also brings
    // its own closing bracket and blank, which is why a blank stands before the last line feed.
    add(
        "HWIO configuration, audio only keeps its separator",
        [] {
            KRCHWIOConfiguration c;
            c.audioSettings = KRCHWIOAudioSettings{};
            return Dump(c);
        },
        "KRCHWIOConfiguration:[ \n, audioSettings = KRCHWIOAudioSettings:[ sampleRate = Sample "
        "Rate Unspecified, channels = Channels Unspecified, format = Format Unspecified ] "
        "\n] ");
    // Type 0 ends the dump early: the user, page and grid labels do not appear at all, not even
    // with empty values.
    add(
        "HWIO video assignment of type 0 writes only its type", [] { return Dump(KRCHWIOVideoAssignment{}); },
        "KRCHWIOVideoAssignment:[ assignmentType = Type Unassigned ] ");
    // Half masking hides the first half of the text, rounded down, behind three dots. For abcdef
    // that is 6 / 2 = 3 characters hidden, which leaves def. The grid is written as two separate
    // items, rows before columns.
    add(
        "HWIO video assignment, gallery with half-masked user",
        [] {
            KRCHWIOVideoAssignment a;
            a.assignmentType = static_cast<KRCHWIOVideoAssignmentType>(8);
            a.userGuid = "abcdef";
            a.galleryPage = 2u;
            a.galleryGrid = KRCHWIOGalleryGrid{3, 4};
            return Dump(a);
        },
        "KRCHWIOVideoAssignment:[ assignmentType = Type Output Gallery View, userGuid = ...def,"
        " galleryPage = 2, maxRows = 3, maxColumns = 4 ] ");
    // Each ID is followed by a comma and a blank, the last one too, hence the double blank before
    // the bracket after 7. An empty list still writes its label and brackets.
    add(
        "HWIO info with two virtual video inputs",
        [] {
            KRCHWIOInfo info;
            info.virtualVideoInputIDs = {3, 7};
            // The dump turns this word into true or false by comparing with zero, not with 1, so 2
            // must read as true.
            info.isServiceAvailable = 2; // any non-zero word reads true
            return Dump(info);
        },
        "KRCHWIOInfo:[ \n virtualVideoInputIDs =[ 3, 7,  ],  virtualAudioInputIDs =[ ], \ndeviceInfos:[\n"
        ", isServiceAvailable = true, isFeatureAllowed = false] ] ");
    // The channel is optional and its label is left out when it is absent. The preference type has
    // no absent state, so the default is written as Kalo.
    add(
        "HWIO convert preference without channel",
        [] {
            KRCHWIOVideoConvertPreference p;
            p.deviceID = 5;
            return Dump(p);
        },
        "KRCHWIOVideoConvertPreference:[ device ID = 5, preference type = Kalo] ");
    // The name is never written itself, only its length in bytes. The label ends with a blank and
    // the length note starts with one, so a name of six bytes gives two blanks before length:6,
    // while an empty name gives no note and the next comma follows at once.
    add(
        "HWIO channel: empty name is followed directly by the next label, named one by its length",
        [] {
            KRCHWIOChannelInfo c;
            std::string out = Dump(c);
            // The blank in the name counts: four letters, a blank and a digit make 6.
            c.name = "HDMI 1";
            out += "|" + Dump(c);
            return out;
        },
        "KRCHWIOChannelInfo:[ channel ID = 0, modality = None, connectorType = Connector "
        "Unspecified, assignmentStatus = KRCHWIOAssignmentStatus:[ \n"
        "] , inputConfiguration = KRCHWIOConfiguration:[ \n"
        "] , outputConfiguration = KRCHWIOConfiguration:[ \n"
        "] , supportedInputVideoSettings =\n"
        ", supportedOutputVideoSettings =\n"
        ", supportedInputAudioSettings =\n"
        ", supportedOutputAudioSettings =\n"
        ", name = , videoConvertPreferenceType = Kalo] |KRCHWIOChannelInfo:[ channel ID = "
        "0, modality = None, connectorType = Connector Unspecified, assignmentStatus = KRCHWIOAssignmentStatus:[ "
        "\n] , inputConfiguration = KRCHWIOConfiguration:[ \n"
        "] , outputConfiguration = KRCHWIOConfiguration:[ \n"
        "] , supportedInputVideoSettings =\n"
        ", supportedOutputVideoSettings =\n"
        ", supportedInputAudioSettings =\n"
        ", supportedOutputAudioSettings =\n"
        ", name =  length:6, videoConvertPreferenceType = Kalo] ");

    // NDI and pro-AV.
    add(
        "NDI settings without counts stop after the frame rate; a fresh record names no format",
        [] { return Dump(KRCNDIUsageSettings{}); },
        "isPersistentNDIEnabled = false, isPersistentNDILocked = false, isNDIEnabledForPreMeeting "
        "= false, resolution = Unknown, frameRate = Unknown");
    // The share source ID is set before the first dump, so its absence there comes from the type
    // being user and not from the value. Changing only the type to share makes the same 9 appear
    // at the end.
    add(
        "NDI source: share source id only for share sources",
        [] {
            KRCNDISource s;
            s.shareSourceID = 9;
            s.type = KRCNDISourceTypeUser;
            std::string out = Dump(s);
            s.type = KRCNDISourceTypeShare;
            return out + "|" + Dump(s);
        },
        "type = user, sourceID = 0, ndiIndex = 0, fromType = CurrentConf, sourceTypeIndex "
        "= 0, gelleryMaxRows = 0, gelleryMaxColumns = 0|type = share, sourceID = 0, ndiIndex "
        "= 0, fromType = CurrentConf, sourceTypeIndex = 0, gelleryMaxRows = 0, gelleryMaxColumns "
        "= 0, shareSourceID = 9");
    // The wallpaper index and room type are written even when the behaviour is Off. A room type
    // with no text of its own falls back to a word that carries the number, so 3 can still be
    // recognised in a log.
    add(
        "unassigned behaviour, wallpaper room types",
        [] {
            KRCProAVUnassignedBehavior b;
            b.roomType = KRCProAVWallpaperRoomTypeNone;
            std::string out = Dump(b);
            b.unassignmentType = KRCProAVUnassignedBehaviorTypeWallpaper;
            b.wallpaperIndex = 2;
            // The cast makes a value that has no text in the dump, to reach the fallback.
            b.roomType = static_cast<KRCProAVWallpaperRoomType>(3);
            return out + "|" + Dump(b);
        },
        "unassignmentType = Off, wallpaperIndex = 0, roomType = None|"
        "unassignmentType = Wallpaper, wallpaperIndex = 2, roomType = unknownProAVWallpaperRoomType(3)");

    // Sharing.
    add(
        "sharing status 4",
        [] {
            // Status is a plain number in the record and becomes a word only in the dump: 4 reads
            // SendingAndReceiving. The two breakout flags are left at their defaults and are still
            // written.
            KRCSharingStatus s;
            s.sharingStatus = 4;
            s.isPaused = 1;
            return Dump(s);
        },
        "sharingStatus = SendingAndReceiving, isPaused = true, canShareToBO = false, isSharingToBO = false");
    // Here isShow and selfIsAnnotated are written as numbers, not as true or false. The empty
    // sharer name gives no length note, so the comma stands right after the label's blank.
    add(
        "incoming share: empty sharer name by its (empty) length note", [] { return Dump(KRCIncomingMeetingShare{}); },
        "userID = 0, shareUserName = , fromType = CurrentConf, isShow = 0, shareType = None,"
        " sourceID = 0, selfIsAnnotated = 0");
    // The mask is the same five asterisks whatever the field holds. The server name and the
    // pairing code are not filled here and look just like the filled fields, so a reader of the
    // log cannot tell whether a value was present. A new secret field in this record needs the
    // same treatment.
    add(
        "AirPlay status never shows names, password, code or key",
        [] {
            KRCAirplayBlackMagicStatus s;
            s.wifiName = Text("office-wifi");
            s.password = Text("secret");
            s.directPresentationSharingKey = Text("key");
            s.isBlackMagicConnected = 1;
            return Dump(s);
        },
        "parsing AirPlayBlackMagicStatus: wifiName = *****, serverName = *****, password "
        "= *****, isAirHostClientConnected = 0, isBlackMagicConnected = 1, shareInstructionDisplayState "
        "= none, isBlackMagicDataAvailable = 0, isSharingBlackMagic = 0, directPresentationPairingCode "
        "= *****, directPresentationSharingKey = *****, isDirectPresentationConnected = 0,"
        " directPresentationSharingType: unknown, isBlackMagicSharingLocallyAvailable = 0,"
        " isBlackMagicSharingLocally = 0");
    // Five records, each with a flag that is neither 0 nor 1. The first two print the word, so 2,
    // -1 and 3 must survive unchanged; the other three print true for 2, 5 and 2. Storing the
    // flags as bool would turn the printed 2, -1 and 3 into 1 and break the number forms.
    add(
        "32-bit flags keep the room's word: the number form writes it, the word form reads true",
        [] {
            KRCAirplayBlackMagicStatus a;
            a.isAirHostClientConnected = 2;
            a.isBlackMagicSharingLocally = -1;
            KRCIncomingMeetingShare i;
            i.isShow = 3;
            KRCShareSource s;
            s.isSharingAudio = 2;
            KRCNDIUsageSettings n;
            n.isPersistentNDIEnabled = 5;
            KRCProAVVideoOverlaySettings o;
            o.isPollOverlayEnabled = 2;
            o.nameStrapPosition = KRCProAVVideoNameStrapPositionLeft;
            // The order of the five dumps must match the expected text below, which is one string
            // with bars between the records.
            return Dump(a) + "|" + Dump(i) + "|" + Dump(s) + "|" + Dump(n) + "|" + Dump(o);
        },
        "parsing AirPlayBlackMagicStatus: wifiName = *****, serverName = *****, password "
        "= *****, isAirHostClientConnected = 2, isBlackMagicConnected = 0, shareInstructionDisplayState "
        "= none, isBlackMagicDataAvailable = 0, isSharingBlackMagic = 0, directPresentationPairingCode "
        "= *****, directPresentationSharingKey = *****, isDirectPresentationConnected = 0,"
        " directPresentationSharingType: unknown, isBlackMagicSharingLocallyAvailable = 0,"
        " isBlackMagicSharingLocally = -1|"
        "userID = 0, shareUserName = , fromType = CurrentConf, isShow = 3, shareType = None,"
        " sourceID = 0, selfIsAnnotated = 0|"
        "[userID = 0, sourceID = 0, isSharingAudio = true, isAudioMuted = false, fromType = CurrentConf, shareType = "
        "Normal]|"
        "isPersistentNDIEnabled = true, isPersistentNDILocked = false, isNDIEnabledForPreMeeting = false, resolution "
        "= Unknown, frameRate = Unknown|"
        "isActiveSpeakerGreenOutlineEnabled = false, isReactionIconsEnabled = false, isRaiseHandIconEnabled = false, "
        "isNameStrapEnabled = false, nameStrapPosition = Left, isMuteIconEnabled = false, isPollOverlayEnabled = "
        "true");

    // Breakout, interpretation, reactions.
    add(
        "breakout session, defaults", [] { return Dump(KRCBreakoutSessionInfo{}); },
        "breakout session info, breakout status is unknown, user status is unknown, auto join is disabled, back to "
        "main session is disabled, let participants choose room is disabled, pre-assign is disabled, max room count "
        "is 0, default session schedule time is 0, default auto end time is 0");
    // The remaining time of 30 is set for both dumps, yet the first does not mention it, because
    // it is written only together with the auto end time. Once that is 600, the end time, the
    // reminder and the remaining time appear in that order, between the main session phrase and
    // the choice of rooms.
    add(
        "breakout session: remaining auto-end time needs the auto end time",
        [] {
            KRCBreakoutSessionInfo s;
            // The ID is written in clear, while the name next to it is masked.
            s.breakoutID = "bo-1";
            s.breakoutName = "Team A";
            s.status = 2;
            s.userStatus = -1;
            s.autoEndRemainingTime = int64_t{30};
            std::string out = Dump(s);
            s.autoEndTime = int64_t{600};
            s.notifyWhenTimeIsUp = true;
            return out + "|" + Dump(s);
        },
        "breakout session info, breakout ID is bo-1, breakout name is *****, breakout status "
        "is Started, user status is unknown, auto join is disabled, back to main session "
        "is disabled, let participants choose room is disabled, pre-assign is disabled, max "
        "room count is 0, default session schedule time is 0, default auto end time is 0|breakout "
        "session info, breakout ID is bo-1, breakout name is *****, breakout status is Started,"
        " user status is unknown, auto join is disabled, back to main session is disabled,"
        " auto end time is 600, notify me when the time is up is enabled, auto end remaining "
        "time is 30, let participants choose room is disabled, pre-assign is disabled, max "
        "room count is 0, default session schedule time is 0, default auto end time is 0");
    // The user IDs follow the name without a label. An odd length hides the smaller part: 12345
    // has 5 / 2 = 2 characters hidden and 345 left, the same three as abcdef leaves.
    add(
        "breakout room with two participants",
        [] {
            KRCBreakoutRoomInfo r;
            r.breakoutName = "Room";
            r.userGuids = {"abcdef", "12345"};
            return Dump(r);
        },
        "breakout room info, breakout name is *****, ...def, ...345");
    // Every phrase of this dump starts with the separator, so the text opens with a comma. A flag
    // that is off is also written, with the word not, and so no flag is silently missing from a
    // log.
    add(
        "breakout status",
        [] {
            KRCBreakoutRoomStatus s;
            s.userStatus = 2;
            s.supportSelfChooseRoom = 1;
            s.isValidBreakoutRoomUser = 1;
            return Dump(s);
        },
        ", user status is in breakout room, not support force join and leave, support self choose room, not support "
        "cohost start and stop breakout room, not support TG move to main session, is valid breakout room user");
    // Language -1 is the default and is printed as it is. The display name is written only when
    // there is one, and then in clear.
    add(
        "interpretation language, default and filled",
        [] {
            KRCInterpretLanguageInfo l;
            std::string out = Dump(l);
            l.language = 3;
            l.displayName = "French";
            return out + "|" + Dump(l);
        },
        "[language = -1]|[language = 3, displayName = French]");
    // The type decides what stands in the brackets. Unset reads Unknown, 1 adds the emoji, and 2
    // adds the feedback, where 9 has no text and reads Unknown. Type 7 writes nothing for the
    // type, which leaves the comma of the count right after the bracket.
    add(
        "reaction statistics by type",
        [] {
            KRCEachReactionStatisticsInfo r;
            r.count = 4;
            std::string out = Dump(r);
            r.type = 1;
            r.emoji = "+1";
            out += "|" + Dump(r);
            // The emoji set above stays in the record but is no longer written, since type 2 looks
            // at the feedback alone.
            r.type = 2;
            r.feedback = 9;
            out += "|" + Dump(r);
            r.type = 7;
            out += "|" + Dump(r);
            // All 32 bits set read as -1 when taken as a signed number.
            r.count = 0xFFFFFFFFu; // the count is written as a signed number
            return out + "|" + Dump(r);
        },
        "[type = Unknown, count = 4]|[type = Emoji (+1) , count = 4]|[type = Feedback (Unknown), count = 4]|"
        "[, count = 4]|[, count = -1]");
    // The record still writes its frame when the link is empty. With a link, only the fact that
    // there is one can be seen.
    add(
        "event setting: link masked, empty link writes nothing",
        [] {
            KRCRoDoruEventSetting s;
            std::string out = Dump(s);
            s.detailLink = "https://example.invalid/e/1";
            return out + "|" + Dump(s);
        },
        "rodoru event setting: []|rodoru event setting: [detail link = *****]");

    // Integration meeting and disclaimer.
    add(
        "integration meeting with only a provider",
        [] {
            // Provider 1 is written as WebEx. Everything optional is absent and leaves no label
            // behind; the camera control phrase is the exception and appears in its negative form.
            KRCIntegrationMeetingInfo m;
            m.serviceProvider = static_cast<KRCThirdPartyMeetingServiceProvider>(1);
            return Dump(m);
        },
        "meeting type = WebEx, not support camera control");
    // Shows three degrees of hiding in one record: the title and error message are masked, the
    // meeting ID is given by its length of 9, and the correlation ID is written in clear so that
    // it can be matched with other logs.
    add(
        "integration meeting, filled",
        [] {
            KRCIntegrationMeetingInfo m;
            // With no text for 8, the whole state item is dropped, label included, and the title
            // follows the type directly.
            m.meetingState = 8; // no text for 8 and above
            m.meetingTitle = Text("Board");
            m.meetingID = Text("123456789");
            m.isAudioMuted = 1;
            m.errorCode = -2;
            m.errorMessage = Text("who");
            m.correlationID = Text("c-1");
            // The three values are availability, share state and connection, in that order; the
            // state 1 is written as active.
            m.hdmiContentShare = KRCIntegrationHDMIContentShare{1, 1, 0};
            m.layout = KRCIntegrationMeetingLayout{3, -1}; // signed numbers, as the room sends them
            m.supportCameraControl = 1;
            return Dump(m);
        },
        "meeting type = unknown, meeting title = *****, meeting ID length = 9, isAudioMuted "
        "= true, errorCode = -2, errorMessage = *****, correlationID = c-1, isHDMIContentShareAvailable "
        "= true, contentShareState = active, isHDMIConnected = false, layout: { availableLayoutType "
        "= 3, selectedLayoutType = -1}, support camera control");
    // One record taken through four states. Options 3 gives both phrases and 0 gives neither. The
    // link then picks one of three phrases: address alone, address with text, text alone. The
    // address is printed right behind its phrase, while the link text itself, more, is never
    // printed.
    add(
        "disclaimer: options and link phrases",
        [] {
            KRCDisclaimerPrivacy d;
            d.language = "en";
            d.title = "Notice";
            d.description = "Recorded";
            d.options = 3;
            std::string out = Dump(d);
            d.options = 0;
            d.linkUrl = "https://l.invalid";
            out += "|" + Dump(d);
            d.linkText = "more";
            out += "|" + Dump(d);
            // With the address cleared and the text kept, the third link phrase is reached. The
            // order of the changes matters, since each dump builds on the fields set before.
            d.linkUrl = "";
            return out + "|" + Dump(d);
        },
        "language = en, title length = 6, message length = 8, exclude privacy section, hide leave meeting|"
        "language = en, title length = 6, message length = 8, including linkUrlhttps://l.invalid|"
        "language = en, title length = 6, message length = 8, including linkUrl and linkText.https://l.invalid|"
        "language = en, title length = 6, message length = 8, including linkText");

    // Call-out and new-device reports.
    add(
        "call-out answer hides number and name",
        [] {
            // The request ID has 8 characters, so 4 are hidden and 1234 is left, enough to follow
            // one call through a log. The flags are written as numbers here.
            KRCPSTNCallOutRes r;
            r.result = 1;
            r.requestID = "req-1234";
            r.phoneNumber = "+15550100";
            r.userName = "Ann";
            r.isSwitchToNormalMeeting = 1;
            return Dump(r);
        },
        "result = 1, requestID = ...1234, isCancel = 0, phoneNumber = *****, userName = *****, "
        "isSwitchToNormalMeeting = 1");
    // An item that is present writes its separator only for some positions: os and version share
    // one label and start with a comma even when no device ID stands before them. With the ID
    // filled, the same comma separates the two.
    add(
        "new device: nothing present, then only os and version",
        [] {
            TX_webservice::KRNewDeviceInfo_s d;
            std::string out = Dump(d);
            d.os = Text("Linux");
            d.os_version = Text("6.1");
            out += "|" + Dump(d);
            // Eight characters, so the last four stay readable.
            d.device_id = Text("ABCDEFGH");
            d.power = 80;
            return out + "|" + Dump(d);
        },
        "|, os=Linux 6.1|device_id=...EFGH, os=Linux 6.1, power=80");

    // Captions and smart tags.
    add(
        "caption settings without language parts", [] { return Dump(KRCNewLTTCaptionInfo{}); },
        "new ltt caption feature is off, automated caption feature is off, translation feature is off, font size is "
        "small, manual caption disabled, hidden original and translated, no speaking releated info , no translated "
        "releated info , isMmrSupportDisableLttCaption = false, isCaptionDisabled = false, isAllowShowCaption = false, "
        "isAllowRequestCaption = false, isTranscriptPanelShownOnKR= false, isAllowViewFullTranscript= false]");
    // Having the language parts replaces the two sentences about missing information by lists.
    // Languages are shown by their names only, each followed by a blank, and an empty list is a
    // bracket pair with one blank. Font size 5 has no word, so nothing stands between the label
    // and the comma.
    add(
        "caption settings with language parts",
        [] {
            KRCNewLTTCaptionInfo c;
            c.fontSize = 5;
            KRCNewLTTCaptionSpeakingLanguageInfo speaking;
            speaking.availableLanguages = {{1, "English", "EN"}, {2, "German", "DE"}};
            c.speakingLanguageInfo = speaking;
            KRCNewLTTCaptionTranslationInfo translation;
            // The current language is optional by itself, so it is set apart from the lists of
            // available and recent languages, which stay empty here.
            translation.currentLanguage = KRCNewLTTCaptionLanguage{2, "German", "DE"};
            c.translationInfo = translation;
            return Dump(c);
        },
        "new ltt caption feature is off, automated caption feature is off, translation feature is off, font size is "
        ", manual caption disabled, hidden original and translated, available speaking languages are [ English German "
        "], current translate language is German, available translate languages are [ ], recently used translate "
        "languages are [ ], isMmrSupportDisableLttCaption = false, isCaptionDisabled = false, isAllowShowCaption = "
        "false, isAllowRequestCaption = false, isTranscriptPanelShownOnKR= false, isAllowViewFullTranscript= false]");
    // The spoken text is given by its length, 5 for hello, and both names are masked. The nested
    // speaker tag follows the same rule: its texts are masked, and of the avatar only the size is
    // shown.
    add(
        "caption line with speaker tag; smart tag shows only ids and sizes",
        [] {
            KRCLTTCaptionMessage m;
            m.result = 1;
            m.messageID = "m1";
            m.userName = "Bob";
            m.messageContent = "hello";
            m.writingDirection = 1;
            m.speakerName = "Bob";
            KRCSmartTagUser tag;
            tag.tagID = 7;
            tag.name = "Bob";
            // The length 6 has to be given, because the data contains zero bytes: one marker byte,
            // three letters and two zeros. Without it the string would end at the first zero and
            // the dump would say 4.
            tag.avatarData = Text(std::string("\x89PNG\0\0", 6));
            tag.bindEmail = "bob@example.invalid";
            m.instanceOnlySpeakerTag = tag;
            m.attendeeJid = "jid@x";
            return Dump(m);
        },
        "result = transcription not supported, messageID = m1, userNodeID = 0, userName = *****, messageTime = 0, "
        "messageContent.length = 5, writingDirection = right to left, speakerID = 0, speakerName = *****, instance "
        "only speaker tag = tagID: 7 name: ***** bindNodeId: 0 avatarUrl: ***** defaultName: ***** bindEmail: ***** "
        "avatarData Size: 6 bindJid: *****, attendeeJid =  length:5");

    // Polling.
    add(
        "poll answer: empty, text answer only, all parts",
        [] {
            // The separator is written only between items that are there, so a text answer alone
            // starts right after the bracket. Both answer texts appear by length only: yes!! gives
            // 5 and Blue gives 4. The answer ID is in clear.
            KRCPollingAnswer a;
            std::string out = Dump(a);
            a.textAnswer = "yes!!";
            out += "|" + Dump(a);
            a.answerID = "a1";
            a.answerContent = "Blue";
            return out + "|" + Dump(a);
        },
        "[]|[textAnswer length = 5]|[answerID = a1, answerContent =  length:4, textAnswer length = 5]");
    // Lists of the question are given by size, so one default sub-question is enough to show 1. In
    // the action, status 4 has no text and falls back to a word with its number, while the user's
    // own status stays at its default, notStart.
    add(
        "poll question and user action",
        [] {
            KRCPollingQuestionInfo q;
            q.questionID = "q1";
            q.questionIndex = 2;
            q.questionType = KRCPollingQuestionTypeNPS;
            q.isRequired = 1;
            q.subQuestions.resize(1);
            KRCPollingUserAction a;
            a.actionType = KRCPollingActionTypeReopen;
            a.result = -1;
            a.pollingID = "p1";
            a.pollingStatus = static_cast<KRCPollingStatus>(4);
            return Dump(q) + "|" + Dump(a);
        },
        "[questionID = q1, questionIndex=2, questionType = NPS, isRequired=true, sub-question size=1, answers size=0]|"
        "[actionType = reopen, result = -1, pollingStatus = unknownPollingStatus(4), myPollingStatus = notStart, "
        "pollingID = p1]");
    // Presence, not value, decides whether the question index is written: it is set to 0 and must
    // still appear, while the empty record does not mention it. Both switches are always written,
    // in their on or off wording.
    add(
        "poll display info, empty and filled",
        [] {
            KRCPollingDisplayOnKRInfo d;
            std::string out = Dump(d);
            d.showOnKRCOption = 1;
            d.isShowOnKRC = 1;
            d.displayType = KRCPollingDisplayTypeAnswers;
            d.questionID = "q9";
            d.questionIndex = 0;
            return out + "|" + Dump(d);
        },
        "show on KRC otpion is OFF, not show on KRC|show on KRC otpion is ON, show on KRC, display type is answers, "
        "questionID = q9, questionIndex = 0");

    // App signaling, name tags.
    add(
        "app list with an error writes only the error sentence",
        [] {
            // The title and the two apps are still in the record for the second dump, but the
            // error message replaces the whole text. The message itself, boom, is not written
            // either.
            KRCSignalingAppList l;
            l.title = Text("Apps");
            l.signalingApps.resize(2);
            std::string out = Dump(l);
            l.errorMessage = Text("boom");
            return out + "|" + Dump(l);
        },
        "title = Apps, summary = , signalingAppsCount = 2|list signaling apps return error");
    // The app ID is written before the error is looked at, so it stands in both texts. After it
    // comes either the link or the error sentence, never both, and the sentence brings no
    // separator of its own.
    add(
        "permission link with an error never shows the link",
        [] {
            KRCSignalingAppPermissionLink p;
            p.appID = "app7";
            p.permissionLink = "https://x.invalid/p";
            std::string out = Dump(p);
            p.errorMessage = Text("denied");
            return out + "|" + Dump(p);
        },
        "appID = app7, permissionLink = https://x.invalid/p|appID = app7get app app7 permission link return error");
    // Four small records in one row. The user ID has 9 characters, so 9 / 2 = 4 are hidden and
    // five, the dash included, remain. Scopes are joined by blanks, and the count of users who
    // have access is written even when it is 0.
    add(
        "accessed user, app info, remote admin, name tag",
        [] {
            KRCSignalingAppAccessedUser u{"Ann", "guid-1234", "https://a.invalid"};
            KRCSignalingAppInfo i;
            i.appID = "a";
            i.accessedScopes = {"mail", "cal"};
            KRCRemoteAdminStatus r;
            // Only the ID of a name tag is readable. The user ID at the end is not masked, and
            // being empty it leaves just the label.
            KRCMeetingUserNameTag t;
            t.nameTagID = "t1";
            t.name = "Ann";
            return Dump(u) + "|" + Dump(i) + "|" + Dump(r) + "|" + Dump(t);
        },
        "userName = *****, userGuid = ...-1234, avatarUrl = *****|appID = a, appName = , appIconUrl = , "
        "appPermissionLink = , accessedUserCount = 0, accessedScopes = mail cal|isAdminExist = false|nameTag id= t1, "
        "name = *****, description = *****, pronouns = *****, userId = ");

    // Room display and sensors.
    add(
        "sensor readings: none, then without people count",
        [] {
            // A sensor without a reading is left out, so absent is not confused with a reading of
            // 0. Each later label carries its separator, which is why the text starts with a comma
            // when the people count is missing.
            KRCSensorData s;
            std::string out = Dump(s);
            // 412.5 and 0.25 are exact in binary and short enough for the stream's default
            // precision, so their text does not depend on rounding.
            s.carbonDioxide = 412.5;
            s.vocs = 0.25;
            return out + "|" + Dump(s);
        },
        "[]|[, carbondioxide = 412.5, vocs = 0.25]");
    // The presets are given as 2, then 0, and come out as 0, then 2: the record keeps them by
    // index, not in the order they were added. The supported count of 3 is a separate field and
    // need not equal the number of named presets.
    add(
        "camera presets never show names",
        [] {
            KRCCameraPresetInfo p;
            p.supportedPresetCount = 3;
            p.defaultIndex = 1u;
            p.namedPresets = {{2, "Door"}, {0, "Desk"}};
            return Dump(p);
        },
        "[supportedPresetCount = 3, defaultIndex = 1, namedPresents = ( camera preset 0, name = ***** ) ( camera "
        "preset "
        "2, name = ***** ) ]");
    add(
        "HDMI 60 fps share info", [] { return Dump(KRCHDMI60FPSShareInfo{}); },
        "isAllow = false, isOn = false, hdmi 60fps share is available.");

    // Contacts and H.323 devices.
    add(
        "cloud PBX info, nothing present and filled",
        [] {
            // Missing numbers are stated in words, and direct numbers only by their count when
            // there are none. When filled, the company number is given by its length of 7 and each
            // direct number by one mask, so two masks mean two numbers.
            KRCCloudPBXInfo p;
            std::string out = Dump(p);
            p.extension = Text("100");
            p.companyNumber = Text("5550100");
            p.directNumbers = {"1", "2"};
            return out + "|" + Dump(p);
        },
        "[extension is not existcompanyNumber is not existdirectNumbers's count is 0]|"
        "[[extension = *****, companyNumber =  length:7 ***** *****]");
    // Only the JID keeps a readable half: 8 characters, 4 hidden. The remaining personal fields
    // are masked whether they are filled or not. Phone entries are counted, not listed, and the
    // missing PBX info is written with the same text as a default record in the row above.
    add(
        "contact: personal data masked, absent PBX dumped empty",
        [] {
            KRCContact c;
            c.jid = "abcdef@x";
            c.screenName = "Ann";
            c.phoneInfos.resize(2);
            return Dump(c);
        },
        "[jid = ...ef@x, screenName = *****, firstName = *****, lastName = *****, phoneNumber "
        "= *****, email = *****, avatarURL = *****, sipPhoneNumber = *****, location = *****,"
        " pronouns = *****, signature = *****, company = *****, department = *****, jobTitle "
        "= *****, managerName = *****, buddyType = none, accountStatus = 0, presence = 0,"
        " presenceStatus = 0, onDesktop = false, onMobile = false, isKaloPresence = false,"
        " phoneInfosCount = 2, resourceType = 0, isSameAccount = false, cloudPBXInfo = [extension "
        "is not existcompanyNumber is not existdirectNumbers's count is 0]]");
    // The label of a phone entry, work, is no personal data and is written in clear, but the
    // country code is masked along with the number. The device's type and encryption come out by
    // the names of their default values.
    add(
        "phone info and H.323 device",
        [] {
            KRCPhoneInfo p{"work", "+1", "5550100"};
            KRCH323RoomDeviceItem d;
            d.name = "Boardroom";
            d.e164num = Text("123");
            d.isPexipCVI = 1;
            return Dump(p) + "|" + Dump(d);
        },
        "[label = work, countryCode = *****, phoneNumber = *****]|name = *****, e164num = "
        "*****, device type = h323RoomDeviceNone, encrypt type = h323RoomDeviceEncryptNo,"
        " isPexipCVI = true, showOnHomeScreen = false");

    // SIP.
    add(
        "SIP call, empty and filled",
        [] {
            // An empty call writes a single item, because every other part depends on being there.
            // In the filled call the members write just the fields they have: the first has a name
            // of 3 bytes, the second a number of 3.
            KRCSIPCallInfo c;
            std::string out = Dump(c);
            c.callID = "call-1";
            c.isIncomingCall = 1;
            // The empty name is left out, but the attestation level is optional and holds 0, so it
            // is written. The remote members below leave theirs unset and show no level.
            c.selfInfo = KRCSIPCallMemberInfo{"", "100", int32_t{0}};
            c.conferenceInfo = KRCSIPCallConferenceInfo{KRCSIPCallConferenceRoleHost, "h-1"};
            c.remoteMembers = {{"Ann", "", {}}, {"", "200", {}}};
            c.relatedCallID = "call-0";
            c.peerSpamType = 2;
            // The type comes first, then the name by its length; the empty last field writes
            // nothing.
            c.redirectInfo = KRCSIPCallRedirectInfo{KRCSIPCallThirdpartyTypeTransfer, "Bob", ""};
            return out + "|" + Dump(c);
        },
        "isIncomingCall = false|callID =  length:6, isIncomingCall = true, selfInfo = [number =  length:3, attestLevel "
        "= 0], conferenceInfo = [role = hosthostCallID = h-1], remoteMembers = [[name =  length:3], [number =  "
        "length:3]], relatedCallID = call-0, peerSpamType = 2, redirectInfo = [endType = TransferendName =  length:3]");
    // Status 1 has no text, so the dump begins with the display name. The nested PBX info is
    // announced by a phrase and then adds its items with leading commas. Extension, address and
    // emergency numbers appear only as lengths or counts: 3 bytes for 101, 9 for the address, 2
    // numbers.
    add(
        "SIP service with PBX info and emergency settings",
        [] {
            KRCSIPService s;
            s.status = static_cast<KRCSIPServiceStatus>(1); // no text
            s.displayName = "Lobby";
            s.responseCode = 200;
            s.responseDescription = "OK";
            KRCCloudPBXServiceInfo pbx;
            pbx.extension = "101";
            pbx.directNumbers = {"1"};
            KRCEmergencyCall e;
            // Type 1 is written as static, and the length note follows it in place of the address.
            e.address = KRCEmergencyCallAddress{1, "Main St 1"};
            e.customEmergencyNumbers = {"112", "911"};
            pbx.emergencyCall = e;
            s.cloudPBXServiceInfo = pbx;
            return Dump(s);
        },
        "displayName =  length:5, userName = , responseCode = 200, responseDescription = OK, parsing PBX service info"
        ", extension =  length:3, directNumbers count = 1, emergencyCall = { address = static  length:9, "
        "locationPermission = false, customEmergencyNumbers count = 2 }");
    // An unknown transfer type with nothing else set gives an empty text, which is why the
    // expected string starts with the bar. The caller ID skips its empty name and begins with the
    // number, so the separator is not tied to the first field.
    add(
        "transfer info and caller id",
        [] {
            KRCSIPCallTransferInfo t;
            t.type = static_cast<KRCSIPCallTransferInfoType>(7);
            std::string out = Dump(t);
            t.type = KRCSIPCallTransferInfoTypeWarm;
            t.peerURI = "sip:a@b";
            KRCSIPCallerID id{"", "555", "x1"};
            return out + "|" + Dump(t) + "|" + Dump(id);
        },
        "|, type = warm, peerURI =  length:7|number =  length:3, extensionID =  length:2");
    // Status 7 and caller ID type 3 have no text. The status item disappears with its separator,
    // while the caller ID loses just the type and keeps the comma in front of the flags.
    add(
        "shared line call and caller id",
        [] {
            KRCSIPLineCallInfo c;
            c.status = 7;
            std::string out = Dump(c);
            KRCSIPLineCallerID id;
            id.type = 3;
            return out + "|" + Dump(id);
        },
        "lineCallID = , isBelongToMe = false, isLocked = false|, flags = 0, isSelected = false");
    // Each line gets its own label and brackets, in the order of the list. The first line has no
    // user ID and leaves that item out; the permission is written for both, also when it is 0.
    add(
        "line user with two lines",
        [] {
            KRCSIPLineUser u;
            u.userID = "u1";
            u.lines = {KRCSIPLine{"l1", "", 3}, KRCSIPLine{"l2", "u1", 0}};
            u.extensionLevel = 2;
            return Dump(u);
        },
        "userID =  length:2, line = [lineID =  length:2, permission = 3], line = [lineID =  length:2, userID =  "
        "length:2, permission = 0], extensionLevel = 2");
    // A removal lists the removed IDs in clear after their count, and with no IDs it is the notify
    // type alone. An addition writes the entries themselves, so the history dump is nested once
    // per entry.
    add(
        "voicemail and history change notifications",
        [] {
            KRCSIPVoicemailNot v;
            v.notifyType = KRCSIPListNotifyTypeRemove;
            std::string out = Dump(v);
            v.removedVoicemailIDs = {"v1", "v2"};
            out += "|" + Dump(v);
            KRCSIPCloudHistoryNot h;
            h.notifyType = KRCSIPListNotifyTypeAdd;
            h.hasMore = 1;
            KRCSIPCloudHistory entry;
            entry.historyID = "h1";
            // Of the three caller ID fields only the name is filled, so the nested text holds its
            // length and nothing for number or extension. The entry has no other party set, and
            // none is written.
            entry.to = KRCSIPCallerID{"Ann", "", ""};
            h.histories = {entry};
            return out + "|" + Dump(h);
        },
        "notifyType = remove|notifyType = remove, remove voicemail ID list count = 2, [v1, v2]|notifyType = add, "
        "hasMore "
        "= true, add cloud history list count = 1, [historyID = h1, createTime = 0, duration = 0, isMissed = false, "
        "isInbound = false, isRestricted = false, to = [name =  length:3], callType = Normal, ownerLevel = None, "
        "peerSpamType = None, peerAttestLevel = A]");
    // The transcript gives its number of lines, never the lines: hi and bye count as 2. With
    // action 9, which has no text, the dump writes nothing at all, although the ID, the result and
    // the transcript are still set.
    add(
        "voicemail playback results",
        [] {
            KRCSIPVoicemailMediaPlayNot p;
            p.action = KRCSIPVoicemailMediaActionTranscribe;
            p.voicemailID = "vm-1";
            p.actionResult = 0;
            p.transcript = KRCSIPCloudHistoryTranscript{"vm-1", 2, {"hi", "bye"}};
            std::string out = Dump(p);
            p.action = static_cast<KRCSIPVoicemailMediaAction>(9);
            return out + "|" + Dump(p);
        },
        "action = transcribe, voicemailID =  length:4, actionResult = 0, transcript = [historyID =  length:4, "
        "asrEngineType = 2, lines count = 2]|");

    // Chat.
    add(
        "chat filter: initial load never writes the visible time",
        [] {
            // The same filter is dumped for the first load and for loading more history. Thread,
            // visible time and own message IDs are filled between the two. The IDs are each
            // followed by a comma and a blank, so the second text ends with a blank.
            KRCChatMessageSyncFilter f;
            f.sessionID = "s1";
            f.syncType = KRCMeetingChatSyncTypeInitLoad;
            f.sync = KRCMeetingChatMessageSubTypeThread;
            f.loadSize = 20;
            std::string out = Dump(f);
            f.syncType = KRCMeetingChatSyncTypeLoadMoreHistory;
            f.threadID = "t1";
            f.startVisibleTime = 1700;
            f.myMessageIDs = {"m1", "m2"};
            return out + "|" + Dump(f);
        },
        "sessionID: s1, sync: thread, sync type: init load, load size: 20|sessionID: s1, sync: thread, sync type: load "
        "more history, load size: 20, thread id: t1, start visible time: 1700, my messageIDs: m1, m2, ");
    // The senders are counted only. The last page mark is a bare phrase without a value, and the
    // empty session and message IDs keep their labels.
    add(
        "emoji detail",
        [] {
            KRCChatEmojiDetail d;
            d.emoji = "smile";
            d.isLastPage = 1;
            d.emojiSenders.resize(3);
            return Dump(d);
        },
        "sessionID: , messageID: , emoji: smile, is last page, emoji senders count: 3");

    // Audio, video, devices.
    add(
        "audio and video status, layout option",
        [] {
            // Layout option 3 reads plain Unknown, without the number that other enumerations add.
            // The missing source is worth noting in the video part: hasSource is false although a
            // sending source is named, as the two are separate fields.
            KRCAudioStatus a;
            a.muted = 1;
            KRCVideoStatus v;
            v.sendingSource = KRCVideoSendingSourceLipsync;
            KRCDynamicLayoutOption l;
            l.option = static_cast<KRCDynamicLayoutType>(3);
            return Dump(a) + "|" + Dump(v) + "|" + Dump(l);
        },
        "audioType = KRCAudioTypeNone, muted = true, unencrypted = false|hasSource = false,"
        " receiving = false, sending = false, unencrypted = false, canControl = false, sendingSource "
        "= Lipsync|DynamicLayoutOption, option = Unknown");
    // The ID is masked even when empty, but the name is written in clear while the alias is
    // masked. Optional parts follow the fixed ones. The virtual audio device is nested without
    // brackets, so its last item runs straight on into manuallySelected.
    add(
        "device, default and with optional parts",
        [] {
            KRCDevice d;
            std::string out = Dump(d);
            d.id = "dev-1";
            d.name = "Cam";
            d.alias = Text("Front");
            // Not the same as manuallySelectedMultiDevice, which stays false: this one is optional
            // and is written as the number 1, and only when set.
            d.manuallySelected = 1;
            d.comID = 3;
            d.virtualAudioDevice = KRCVirtualAudioDevice{KRCVirtualAudioDeviceTypeSpeaker, 0, 2};
            return out + "|" + Dump(d);
        },
        "ID = *****, name = , selected = false, isCombinedDevice = false, numberOfCombinedDevices "
        "= 0, supportsSpeakerSwitching = false, hasWhiteboardCameraControlButton = false,"
        " selectedMultiDevice = false, manuallySelectedMultiDevice = false, isDocumentCamera "
        "= false, isWhiteboardCamera = false|ID = *****, name = Cam, selected = false, isCombinedDevice "
        "= false, numberOfCombinedDevices = 0, supportsSpeakerSwitching = false, hasWhiteboardCameraControlButton "
        "= false, selectedMultiDevice = false, manuallySelectedMultiDevice = false, isDocumentCamera "
        "= false, isWhiteboardCamera = false, alias = *****, virtualAudioDevice = type = "
        "Speaker, vendor = 0, maxSelectedCount = 2, manuallySelected = 1, comID = 3");
    // Device type 3 has no word and reads Unknown, and control type 2 reads Stop. The operation
    // type is not set here, so its default is written as Set volume. The third record is built in
    // place and shows just the defaults.
    add(
        "media requests",
        [] {
            KRCMediaDeviceSetting s;
            s.deviceType = 3;
            s.deviceName = "Mic";
            s.ptzComId = 4;
            s.deviceDisplayName = Text("Ceiling");
            KRCSwitchMultiCameraReq m;
            m.controlType = 2;
            return Dump(s) + "|" + Dump(m) + "|" + Dump(KRCCompanionKREnableCameraReq{});
        },
        "companionKRID = *****, deviceID = *****, deviceName = Mic, deviceType = Unknown,"
        " operationType = Set volume, ptzComId = 4, deviceDisplayName = *****|companionKRID "
        "= *****, deviceID = *****, controlType = Stop|companionKRID = *****, settingType "
        "= false, isManuallySet = false");

    // Screen pinning and whiteboard owners.
    add(
        "pin request actions",
        [] {
            // Four states of one request. The default and -1 both read Unknown, and 1 brings the
            // nested instruction info. Action 2 gives an empty text here, visible as two bars side
            // by side.
            KRCPinShareSourceOnScreenReq r; // a default-built request asks for nothing
            std::string out = Dump(r);
            r.action = 2;
            out += "|" + Dump(r);
            r.action = 1;
            out += "|" + Dump(r);
            r.action = -1;
            return out + "|" + Dump(r);
        },
        "Unknown||action = Instruction, pinInstructionInfo: showInstruction = false|Unknown");
    // The pinned users are given by their number, 2, and the share source by its ID. Each screen's
    // text ends with a line feed, and with no warning set nothing follows it.
    add(
        "pin status notification without a warning ends with the last line feed; a screen starts as none",
        [] {
            KRCMTUpdateScreenStatueForPinNot n;
            n.pinStatusList.resize(1);
            n.pinStatusList[0].pinnedUserIDs = {1, 2};
            n.pinStatusList[0].pinnedShareSourceID = 5;
            return Dump(n);
        },
        "pinStatusList: screenIndex = -1, canBePinned = false, pinnedUserIDs.size() = 2, screenLayout "
        "= Active Video, pinnedShareUserID = 0, pinnedShareSourceID = 5, shareSourceType "
        "= None, canPinShare = false, canNotPinShareReason = Unknown,"
        " isKRW = false, isThumbnailScreen = false, isWebinarLiveFeedScreen = false, whyCanNotPinVideo "
        "= Unknown\n");
    // The nested notification, its owner, the error and the reason are written one after another
    // without separators. The document ID keeps its last 4 of 8 characters, while user IDs and
    // names are masked. In the second record type 3 reads Leave, and its numeric user ID is in
    // clear.
    add(
        "whiteboard owner change relayed for a whiteboard device",
        [] {
            KRCKRWOwnerChangeNot n;
            n.kmcUserId = "kmc";
            n.kmcChangeWhiteboardOwnerNot.docId = "doc-9876";
            n.kmcChangeWhiteboardOwnerNot.owner = {"u1", "Ann"};
            KRCOnKRWUserChangeNot u;
            u.type = 3;
            u.userId = 12;
            return Dump(n) + "|" + Dump(u);
        },
        "kmcUserId = *****, kmcChangeWhiteboardOwnerNot: docId = ...9876owner = userId = "
        "*****userName = *****errorCode = SuccesstriggerReason = KMC Request|type = Leave,"
        " userId = 12");

    // Room identity, profiles, capabilities, cameras, virtual backgrounds.
    add(
        "room info: personal fields masked, stored values written without presence marks",
        [] {
            // Version, platform and the support words stay readable, and the personal fields are
            // masked. Auto answer is described by two separate states, so it can be enabled as a
            // feature and still be off.
            KRRoomInfo r;
            r.email = Text("room@example.invalid");
            r.roomName = Text("Board Room");
            r.meetingNumber = Text("1234567890");
            r.deviceID = Text("SN-1");
            r.deviceName = Text("NUC");
            r.osAccountName = Text("kiosk");
            r.accountEmail = Text("owner@example.invalid");
            r.loginType = 1;
            r.roomVersion = Text("6.1.0");
            r.supportRoomTypes = int64_t{5};
            r.autoAnswerEnabled = 1;
            // Set on purpose although the expected text has no place for it: this field is not
            // part of the dump.
            r.chromiumVersion = "120";
            return Dump(r);
        },
        "Kalo Presence Info [email = *****, login type = 1, room meeting number = *****, room name = *****, main "
        "account email = *****, kr platform = , kr version = 6.1.0, kr display version = , OS account name = *****, "
        "kr device ID = *****, kr device name = *****, kr device type = , KR support room types = 5, KR support login "
        "types = 0, auto answer is enabled and off]");
    // The ID has 7 characters, so 7 / 2 = 3 are hidden and f-42 is left. Selection is written only
    // when it is on. Issue devices become words, 0 the microphone and 2 the camera, and a number
    // without a word, 5, reads Unknown.
    add(
        "room profiles",
        [] {
            KRCRoomProfile p;
            p.profileID = "prof-42";
            p.profileName = "Default";
            std::string out = Dump(p);
            p.isSelected = 1;
            p.issueDevices = {0, 2, 5};
            return out + "|" + Dump(p);
        },
        "profile ID: ...f-42, profile name: *****|profile ID: ...f-42, profile name: *****, selected, issue devices[ "
        "Microphone Camera Unknown ]");
    // The microphone access status stays a number, while the flag beside it becomes true.
    add(
        "room and device capability",
        [] {
            KRCRoomCapability r;
            r.restartOS = 1;
            KRCDeviceCapability d;
            d.hasMicrophone = 1;
            d.microphoneAccessStatus = 2;
            return Dump(r) + "|" + Dump(d);
        },
        "parsing KaloRoomCapability, osAutoLogin = false, shutdownOS = false, restartOS = true, "
        "notSupportDigitalSignage = false, notSupportMicAdvancedOption = false|device capability: [ultrasound "
        "capability=false, has microphone=true, microphone access status=2]");
    // The director position is the only item here that can be missing, and it comes last. The
    // speed is written in its fixed place, so setting it changes the middle of the text and adds
    // nothing to the end.
    add(
        "camera control: ends after the smart mode without a director position",
        [] {
            KRCCameraControlInfo c;
            c.deviceID = "cam-1";
            c.smartCameraCapability = 6;
            c.smartCameraMode.mode = 4;
            // Not visible in the dump, which writes the mode number and nothing about whether it
            // is enabled.
            c.smartCameraMode.isEnable = 1;
            std::string out = Dump(c);
            c.directorPosition = 2;
            c.panTiltSpeedPercentage = 50;
            return out + "|" + Dump(c);
        },
        "parse MultiCameraInfo, device ID = cam-1, canCurrentCameraBeControlled = false, ownVideoMirrored = false, "
        "panTiltSpeedPercentage = 0, smartCameraCapability = 6, smartCameraMode = 4|parse MultiCameraInfo, device ID "
        "= cam-1, canCurrentCameraBeControlled = false, ownVideoMirrored = false, panTiltSpeedPercentage = 50, "
        "smartCameraCapability = 6, smartCameraMode = 4, directorPosition = 2");
    // Image addresses appear as lengths: the big one has 27 characters and the small one is empty.
    // In the list, an absent selection is written as none, whereas absent blur support is left
    // out. Once set to 0, blur support is written as false.
    add(
        "virtual background and list",
        [] {
            KRCVirtualBackground b;
            b.id = "vb1";
            b.name = "Beach";
            b.bigImageURL = "https://img.invalid/big.png";
            b.isTempVB = 1;
            KRCVirtualBackgroundList l;
            std::string out = Dump(b) + "|" + Dump(l);
            l.selectedVirtualBackgroundID = Text("vb1");
            l.isSupportBlur = 0;
            return out + "|" + Dump(l);
        },
        "virtual background, id = vb1, bigImageURL length = 27, smallImageURL length = 0, name = *****, "
        "isDownloadedOnKR = false, resourceType = 0, downloadFileId = , isTempVB = true|, "
        "selectedVirtualBackgroundID = none|, selectedVirtualBackgroundID = vb1, isSupportBlur = false");

    // Paired-controller room info.
    add(
        "interoperability entry: empty, then filled",
        [] {
            // The switches are optional, so supportPhoneJoin set to false is written while the
            // empty record shows no switch. The join method label is always there; each method is
            // followed by a comma and a blank, and the comma of the next item then gives the
            // doubled separator after 1.
            TX_webservice::KRInterOperabilityInfo_s i;
            std::string out = Dump(i);
            i.meetingType = TX_webservice::RemoteControlMeetingTypeKalo;
            i.supportJoinMeeting = true;
            i.supportPhoneJoin = false;
            i.joinMethod = {0, 1};
            i.enablePexip = true;
            return out + "|" + Dump(i);
        },
        "parsing KRInterOperabilityInfo, meetingType = Unknown, joinMethod = |parsing KRInterOperabilityInfo, "
        "meetingType = Kalo, supportJoinMeeting = true, supportPhoneJoin = false, joinMethod = 0, 1, , enablePexip = "
        "true");
    // The personal meeting ID shows 5 of its 10 digits, the JID its length of 6 and the country
    // list its size. The list of interoperability entries comes last: its label ends with a line
    // feed even when empty, and each entry is framed by brackets and closed by a line feed of its
    // own.
    add(
        "paired-controller info: names masked, PMI half-masked, list framed",
        [] {
            KRCRoomInfoForPairedController p;
            p.roomName = "Board";
            p.PMI = "1234567890";
            p.defaultCallinCountry = "US";
            p.calloutCountryCodeList.resize(2);
            p.h323Enabled = 1;
            p.userType = 3;
            p.kaloJid = "room@x";
            std::string out = Dump(p);
            p.krInterOperabilityInfos.resize(1);
            return out + "#" + Dump(p);
        },
        "roomName = *****, firstName = *****, lastName = *****, shortName = *****, PMI = "
        "...67890, customizedHDMIText = *****, defaultCallinCountry = US, calloutCountryCodeList "
        "size = 2, iOSSharingDisabled = false, publicRoomEnabled = false, speakerVolumeControlLocked "
        "= false, forcePrivateMeeting = false, hideHostInfoForPrivateMeeting = false, screenShareDisabledInMeeting "
        "= false, isDigitalSignage = false, thirdPartyMeetingEnabled = false, h323Enabled "
        "= true, crcCalloutOnlyEnabled = false, hideContactList = false, isPMIDisabled = "
        "false, isInstantMeetingMustUsePMI = false, e2eEncryptionMeetingOPEnabled = false,"
        " e2eEncryptionMeetingEnabled = false, e2eEncryptionMeetingLocked = false, isPINCodeMustUse "
        "= false, digitalSignageEnabled = false, replyToMeetingChatDisabled = false, shortNameForKRPDisabled "
        "= false, shortNameForKRCEnabled = false, showMeetingChatDisabled = false, hidePersonalInfoDisabled "
        "= false, hideControllerMeetingList = false, isOpEnableJoinPMIViaContact = false,"
        " opClientOptionEnableConsolidatePresence = false, opClientOptionEnableBusyPresenceStateState "
        "= false, opClientOptionEnableOOOPresenceState = false, userType = 3, isBYODConnectionPromptDisabled "
        "= false, showNumericKeypadByDefault = false, kaloJid.length = 6, isSupportMinOneCharVanityName "
        "= false, hidePresenceInternalContacts = false, krInterOperabilityInfos : \n"
        "#roomName = *****, firstName = *****, lastName = *****, shortName = *****, PMI = "
        "...67890, customizedHDMIText = *****, defaultCallinCountry = US, calloutCountryCodeList "
        "size = 2, iOSSharingDisabled = false, publicRoomEnabled = false, speakerVolumeControlLocked "
        "= false, forcePrivateMeeting = false, hideHostInfoForPrivateMeeting = false, screenShareDisabledInMeeting "
        "= false, isDigitalSignage = false, thirdPartyMeetingEnabled = false, h323Enabled "
        "= true, crcCalloutOnlyEnabled = false, hideContactList = false, isPMIDisabled = "
        "false, isInstantMeetingMustUsePMI = false, e2eEncryptionMeetingOPEnabled = false,"
        " e2eEncryptionMeetingEnabled = false, e2eEncryptionMeetingLocked = false, isPINCodeMustUse "
        "= false, digitalSignageEnabled = false, replyToMeetingChatDisabled = false, shortNameForKRPDisabled "
        "= false, shortNameForKRCEnabled = false, showMeetingChatDisabled = false, hidePersonalInfoDisabled "
        "= false, hideControllerMeetingList = false, isOpEnableJoinPMIViaContact = false,"
        " opClientOptionEnableConsolidatePresence = false, opClientOptionEnableBusyPresenceStateState "
        "= false, opClientOptionEnableOOOPresenceState = false, userType = 3, isBYODConnectionPromptDisabled "
        "= false, showNumericKeypadByDefault = false, kaloJid.length = 6, isSupportMinOneCharVanityName "
        "= false, hidePresenceInternalContacts = false, krInterOperabilityInfos : \n"
        "[ parsing KRInterOperabilityInfo, meetingType = Unknown, joinMethod =  ] \n");

    // Companion rooms.
    add(
        "companion device info with empty lists", [] { return Dump(KRCCompanionKRDeviceInfo{}); },
        "companionKRID = *****, canSwitchCameraForVideo = false, allowSmartGalleryAndMultiCameraParallel = false, "
        "isCameraEnable = false, isCmaxMultiCameraCountameraEnable = 2, cameraList.size() = 0, cameraList = , "
        "switchableCameras.size() = 0, switchableCameras = , comDeviceList.size() = 0, comDeviceList = , "
        "multiCameraInfo.size() = 0, multiCameraInfo = ");
    // Each list writes its size first and then its elements. A camera ends with a line feed, so
    // the comma that opens the next label starts a new line. Both cameras are default records,
    // which makes the two lines equal.
    add(
        "companion device info lists one line per element",
        [] {
            KRCCompanionKRDeviceInfo d;
            d.companionKRID = "kr-2";
            d.cameraList.resize(2);
            return Dump(d);
        },
        "companionKRID = *****, canSwitchCameraForVideo = false, allowSmartGalleryAndMultiCameraParallel "
        "= false, isCameraEnable = false, isCmaxMultiCameraCountameraEnable = 2, cameraList.size() "
        "= 2, cameraList = ID = *****, name = , selected = false, isCombinedDevice = false,"
        " numberOfCombinedDevices = 0, supportsSpeakerSwitching = false, hasWhiteboardCameraControlButton "
        "= false, selectedMultiDevice = false, manuallySelectedMultiDevice = false, isDocumentCamera "
        "= false, isWhiteboardCamera = false\n"
        "ID = *****, name = , selected = false, isCombinedDevice = false, numberOfCombinedDevices "
        "= 0, supportsSpeakerSwitching = false, hasWhiteboardCameraControlButton = false,"
        " selectedMultiDevice = false, manuallySelectedMultiDevice = false, isDocumentCamera "
        "= false, isWhiteboardCamera = false\n"
        ", switchableCameras.size() = 0, switchableCameras = , comDeviceList.size() = 0, "
        "comDeviceList = , multiCameraInfo.size() = 0, multiCameraInfo = ");
    // With the disclaimer alone, its leading comma opens the text, since nothing stands before it.
    // Once present, the disclaimer writes all six agreements, not just the one given. For the
    // breakout info, an empty token leaves the length label without a number.
    add(
        "companion info: nothing, disclaimer only, breakout with empty token",
        [] {
            KRCCompanionKRInfo i;
            std::string out = Dump(i);
            KRCCompanionKRDisclaimerInfo d;
            d.agreedRecording = 1;
            i.disclaimerInfo = d;
            out += "|" + Dump(i);
            KRCCompanionKRBOInfo bo;
            bo.boID = "bo";
            bo.title = "Room 1";
            return out + "|" + Dump(bo);
        },
        "|, disclaimerInfo = agreedRecording = true, agreedArchiving = false, agreedLiveStream = false, "
        "agreedMeetingSummary = false, agreedMeetingQuery = false, agreedVRTPlus = false|BOID = *****, reason = 0, "
        "title = Room 1, token.length = ");

    return cases;
}

} // namespace

// A mismatch does not stop the loop, so one run reports every row that differs.
TEST(RecordDump, EachRecordWritesItsExactText) {
    for (const auto &c : DumpCases()) {
        // The comparison alone would show two long texts; the trace adds the row's label to the
        // failure.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.dump(), c.expected);
    }
}

// The records' flags are 32-bit words as the room and the public layer's converters read them (a converter
// takes only 1 for true): a word the room set to 2 is kept as 2, never folded into 1, and its number form
// prints the word itself.
TEST(RecordFlags, KeepTheWholeWord) {
    // Pairs a label with a callable that stores 2 in one flag and gives back what the record then
    // holds.
    struct Case {
        const char *name;
        // The result is wider than the flags, so the stored word arrives unchanged. A flag
        // declared as bool would turn 2 into true and give back 1, which is the failure this table
        // is there to catch.
        std::function<int64_t()> storeTwo;
    };
    // Makes the callable for one flag from a default record and a pointer to its member. Both are
    // taken as generic parameters, so records of different types fit into one table.
    auto keep = [](auto record, auto member) {
        // The callable owns a copy of the record. It must be mutable, since captured copies are
        // otherwise read-only and the assignment below would not compile.
        return [record, member]() mutable -> int64_t {
            record.*member = 2;
            return record.*member;
        };
    };
    // Each row starts from its own fresh record, so no flag is affected by another row. A new
    // 32-bit flag needs one more line here.
    const Case cases[] = {
        {"breakout force join", keep(KRCBreakoutRoomStatus{}, &KRCBreakoutRoomStatus::supportForceJoinAndLeave)},
        {"breakout cohost", keep(KRCBreakoutRoomStatus{}, &KRCBreakoutRoomStatus::supportCohostStartAndStop)},
        {"breakout TG move", keep(KRCBreakoutRoomStatus{}, &KRCBreakoutRoomStatus::supportTGMoveToMainSession)},
        {"breakout valid user", keep(KRCBreakoutRoomStatus{}, &KRCBreakoutRoomStatus::isValidBreakoutRoomUser)},
        {"interpretation available", keep(KRCInterpretLanguageInfoList{}, &KRCInterpretLanguageInfoList::isAvailable)},
        {"interpretation original muted",
         keep(KRCInterpretLanguageInfoList{}, &KRCInterpretLanguageInfoList::isOriginalAudioMuted)},
        {"integration HDMI share available",
         keep(KRCIntegrationHDMIContentShare{}, &KRCIntegrationHDMIContentShare::isHDMIContentShareAvailable)},
        {"integration HDMI connected",
         keep(KRCIntegrationHDMIContentShare{}, &KRCIntegrationHDMIContentShare::isHDMIConnected)},
        {"integration camera control",
         keep(KRCIntegrationMeetingInfo{}, &KRCIntegrationMeetingInfo::supportCameraControl)},
        {"call-out cancel", keep(KRCPSTNCallOutRes{}, &KRCPSTNCallOutRes::isCancel)},
        {"settings digital signage", keep(KRCRoomSettings{}, &KRCRoomSettings::isDigitalSignage)},
        {"settings PMI disabled", keep(KRCRoomSettings{}, &KRCRoomSettings::isPMIDisabled)},
        {"settings instant meeting PMI", keep(KRCRoomSettings{}, &KRCRoomSettings::isInstantMeetingMustUsePMI)},
        {"settings PIN code", keep(KRCRoomSettings{}, &KRCRoomSettings::isPINCodeMustUse)},
        {"settings join PMI via contact", keep(KRCRoomSettings{}, &KRCRoomSettings::isOpEnableJoinPMIViaContact)},
        {"settings BYOD prompt", keep(KRCRoomSettings{}, &KRCRoomSettings::isBYODConnectionPromptDisabled)},
        {"settings vanity name", keep(KRCRoomSettings{}, &KRCRoomSettings::isSupportMinOneCharVanityName)},
        {"caption new LTT", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isNewLTTCaptionFeatureOn)},
        {"caption translated", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isTranslatedCaptionFeatureOn)},
        {"caption show", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isShowCaptionOn)},
        {"caption original and translated",
         keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isShowOriginalAndTranslated)},
        {"caption MMR disable", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isMmrSupportDisableLttCaption)},
        {"caption disabled", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isCaptionDisabled)},
        {"caption allow show", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isAllowShowCaption)},
        {"caption allow request", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isAllowRequestCaption)},
        {"caption transcript panel", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isTranscriptPanelShownOnKR)},
        {"caption full transcript", keep(KRCNewLTTCaptionInfo{}, &KRCNewLTTCaptionInfo::isAllowViewFullTranscript)},
        {"poll question required", keep(KRCPollingQuestionInfo{}, &KRCPollingQuestionInfo::isRequired)},
        {"poll shown on the controller", keep(KRCPollingDisplayOnKRInfo{}, &KRCPollingDisplayOnKRInfo::isShowOnKRC)},
        {"remote admin", keep(KRCRemoteAdminStatus{}, &KRCRemoteAdminStatus::isAdminExist)},
        {"HDMI 60 fps allowed", keep(KRCHDMI60FPSShareInfo{}, &KRCHDMI60FPSShareInfo::isAllow)},
        {"HDMI 60 fps on", keep(KRCHDMI60FPSShareInfo{}, &KRCHDMI60FPSShareInfo::isOn)},
        {"contact is a room", keep(KRCContact{}, &KRCContact::isKaloPresence)},
        {"H.323 Pexip CVI", keep(KRCH323RoomDeviceItem{}, &KRCH323RoomDeviceItem::isPexipCVI)},
        {"SIP call incoming", keep(KRCSIPCallInfo{}, &KRCSIPCallInfo::isIncomingCall)},
        {"line call mine", keep(KRCSIPLineCallInfo{}, &KRCSIPLineCallInfo::isBelongToMe)},
        {"line call locked", keep(KRCSIPLineCallInfo{}, &KRCSIPLineCallInfo::isLocked)},
        {"line caller id selected", keep(KRCSIPLineCallerID{}, &KRCSIPLineCallerID::isSelected)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.storeTwo(), 2) << c.name;

    // The table covers the stored word. This adds the other half of the rule, that a dump in
    // number form prints 2 and not 1.
    KRCPSTNCallOutRes answer;
    answer.isCancel = 2;
    EXPECT_EQ(
        Dump(answer),
        "result = 0, requestID = , isCancel = 2, phoneNumber = *****, userName = *****, isSwitchToNormalMeeting = 0");
}

// The note brings its own leading blank and is empty for empty text. That is why the dumps show
// two blanks before length and no number after the label of an empty field.
TEST(RecordDump, TextLengthNote) {
    EXPECT_EQ(TextLengthNote("").str(), "");
    EXPECT_EQ(TextLengthNote("abcdefghijkl").str(), " length:12");
    // The explicit length 3 keeps the zero byte and the b in the string. Counting up to the first
    // zero byte would give 1.
    EXPECT_EQ(TextLengthNote(Text(std::string("a\0b", 3))).str(), " length:3"); // bytes, not characters up to NUL
}

// Values without a text follow one of three styles, depending on the function: a word with the
// number in brackets, the plain word Unknown, or an empty text. Callers that build labels from
// these must expect all three.
TEST(RecordDump, EnumerationTextsFallBackWithTheValue) {
    struct Case {
        // Filled while the table is being built, so all the conversions run before the first
        // comparison.
        Text actual;
        const char *expected;
    };
    // Negative values are included to cover the lower end as well as the upper one; -1 must print
    // with its sign. The work mode shows both kinds of unknown: the named value reads Unknown,
    // while 9 reads as the fallback with its number.
    const Case cases[] = {
        {StringFromKRCPollingStatus(static_cast<KRCPollingStatus>(4)), "unknownPollingStatus(4)"},
        {StringFromKRCPollingType(static_cast<KRCPollingType>(-1)), "unknownPollingType(-1)"},
        {StringFromKRCPollingOptionType(static_cast<KRCPollingOptionType>(9)), "unknownPollingOptionsType(9)"},
        {StringFromKRCRoomWorkMode(KRCRoomWorkModeUnknown), "Unknown"},
        {StringFromKRCRoomWorkMode(static_cast<KRCRoomWorkMode>(9)), "unknownKRCRoomWorkMode(9)"},
        {StringFromKRCRoomWorkMode(KRCRoomWorkMode_DS_Only), "KRCRoomWorkMode_DS_Only"},
        {StringFromNetworkAdapterUpdateType(KRCNetworkAdapterUpdateTypeNone), "None"},
        {StringFromKRPHomeScreenFontSize(static_cast<TX_webservice::KRPHomeScreenFontSize>(3)),
         "unknownKRPHomeScreenFontSize(3)"},
        {StringFromKRCSIPCloudHistoryCallLevel(static_cast<KRCSIPCloudHistoryCallLevel>(8)),
         "unknownSIPCloudHistoryCallLevel(8)"},
        {StringFromKRCSIPCloudHistoryCallLevel(KRCSIPCloudHistoryCallLevelFive9), "Five9"},
        {StringFromKRCSIPCallAttestLevel(KRCSIPCallAttestLevelUndefined), "Undefined"},
        {StringFromKRCDynamicLayoutType(static_cast<KRCDynamicLayoutType>(3)), "Unknown"},
        {StringFromVideoThumbPosition(static_cast<KRCVideoThumbPosition>(5)), ""},
        {StringFromVideoThumbPosition(static_cast<KRCVideoThumbPosition>(-1)), ""},
        {StringFromVideoThumbPosition(KRCVideoThumbPositionDownLeft), "DownLeft"},
        {StringFromVideoThubmSize(static_cast<KRCVideoThumbSize>(5)), ""},
        {StringFromKRCVideoSendingSource(static_cast<KRCVideoSendingSource>(2)), "UnknownKRCVideoSendingSource(2)"},
        {StringFromKRCProAVVideoNameStrapPosition(static_cast<KRCProAVVideoNameStrapPosition>(3)),
         "unknownProAVVideoOverlayNameStrapPosition(3)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.actual.str(), c.expected);

    // These two enumerations are tested through their stream operators, not through a conversion
    // function. Their fallback word differs from the ones above but carries the number in the same
    // way.
    EXPECT_EQ(Dump(static_cast<KRCVeritorAction>(9)), "unsupport(9)");
    EXPECT_EQ(Dump(KRCVeritorActionUnknown), "Unknown");
    EXPECT_EQ(Dump(static_cast<KRCVeritorEnableAIStrategy>(-1)), "unsupport(-1)");
}

// Optional fields are equal when both are absent, or when both are present with equal values.
TEST(RecordEquality, CheckInInfoComparesPresenceAndValue) {
    TX_webservice::CheckInInfo a, b;
    EXPECT_TRUE(a == b);
    a.timeForPriorCheckIn = 0;
    EXPECT_FALSE(a == b) << "present 0 must differ from absent";
    // Both sides now hold 0. The records are equal again, which leaves the release switch as the
    // only difference in the last comparison.
    b.timeForPriorCheckIn = 0;
    EXPECT_TRUE(a == b);
    // Both switches are present but differ in value, so comparing presence alone would wrongly
    // call the records equal.
    a.enableAutoRelease = true;
    b.enableAutoRelease = false;
    EXPECT_FALSE(a == b);
}

// The second record is a copy, so each change below is known to be the only new difference. The
// extra text is not compared; the ID is.
TEST(RecordEquality, CalendarUserComparesIdNameAndAvatarOnly) {
    TX_webservice::KaloCalendarEventUserInfo_s a{"id", "Ann", "https://a.invalid", "x"};
    TX_webservice::KaloCalendarEventUserInfo_s b = a;
    b.extraUserText = "y";
    EXPECT_TRUE(a == b);
    b.userID = "id2";
    EXPECT_FALSE(a == b);
}

// A fixed UTC+2 without daylight saving unless a test names another zone.
constexpr const char *kFixedZone = "XXX-2";

// The return value tells only whether the text was long enough. A date that cannot exist also
// returns true, and the caller finds that out from the time of -1.
TEST(ProtocolTime, ReadsLocalOrUtcTextAndRejectsShortText) {
    // In a zone text of this form the sign is reversed: -2 means two hours ahead of UTC. The scope
    // makes the expected local times independent of the machine that runs the test.
    krc_test::ScopedZone zone(kFixedZone);
    const int64_t utc = 1709622489; // 2024-03-05T07:08:09Z
    struct Case {
        const char *text;
        int64_t expected;
    };
    // Without a trailing Z the text is local time: 07:08:09 here is 05:08:09 in UTC, hence 7200
    // seconds less. The last row is a real time one second before 1970 and also gives -1, so that
    // value cannot be told apart from an invalid date.
    const Case cases[] = {
        {"2024-03-05 07:08:09", utc - 7200},                                // local time, two hours ahead of UTC
        {"2024-03-05T07:08:09Z", utc},       {"2024/03/05_07.08.09Z", utc}, // separators are not checked
        {"1970-01-01T00:00:00Z", 0},         {"2024-13-05 07:08:09", -1},
        {"2024-13-05T07:08:09Z", -1}, // an impossible date stays invalid with a trailing Z
        {"1969-12-31T23:59:59Z", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 42 makes it visible when the function returns true without having written
        // a time.
        Pmx::CTime out(42);
        EXPECT_TRUE(getCTimeFromString(c.text, out));
        EXPECT_EQ(out.GetTime(), c.expected);
    }
    {
        // UTC text does not depend on the local zone, even where the local clock jumps (Berlin's
        // rules, spring forward on 2024-03-31 at 02:00 local time).
        krc_test::ScopedZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
        // In this zone 02:30 on 31 March does not exist and 02:30 on 27 October happens twice.
        // Converting the fields as local time and then shifting by the zone's offset could be an
        // hour off at these points. The two March texts are an hour apart, and so are their
        // results: 1711852200 - 1711848600 = 3600.
        for (const Case &c : {Case{"2024-03-31T02:30:00Z", 1711852200}, Case{"2024-03-31T01:30:00Z", 1711848600},
                              Case{"2024-10-27T02:30:00Z", 1729996200}}) {
            SCOPED_TRACE(c.text);
            Pmx::CTime out(42);
            EXPECT_TRUE(getCTimeFromString(c.text, out));
            EXPECT_EQ(out.GetTime(), c.expected);
        }
    }
    // One character short: 18 where the full form has 19. The function must refuse the text and
    // leave the caller's time at 42, so a default set beforehand survives.
    Pmx::CTime out(42);
    EXPECT_FALSE(getCTimeFromString("2024-03-05 07:08:0", out));
    EXPECT_EQ(out.GetTime(), 42);
}

// The time carries 45 milliseconds. With 0 as the second argument the fraction is dropped, and
// with 1 it is written with three digits, so 45 must become 045. No zone is fixed here, because
// the text is in UTC.
TEST(ProtocolTime, WritesUtcTextWithPaddedFields) {
    const Pmx::Time t = Pmx::Time::FromMicrosecondsSinceEpoch(1709622489045000LL);
    EXPECT_EQ(PmxTimeToString(t, 0).str(), "2024-03-05T07:08:09Z");
    EXPECT_EQ(PmxTimeToString(t, 1).str(), "2024-03-05T07:08:09.045Z");

    struct tm fields {};
    // The year field counts from 1900, so the year 987 is stored as -913.
    fields.tm_year = 987 - 1900;
    fields.tm_mon = 0;
    fields.tm_mday = 2;
    // Reads the fields as UTC, so the local zone cannot move the date. A year of three digits has
    // to be filled up to four in the text, which keeps every field at its fixed place.
    const Pmx::Time old = Pmx::Time::FromTimeT(timegm(&fields));
    EXPECT_EQ(PmxTimeToString(old, 0).str(), "0987-01-02T00:00:00Z");
}

// Several login types share the code 102, among them 2, 5, 6, 9 and -1, so the login type cannot
// be worked out again from the code. Note that 3 gives 0, a real result and not a sign of failure.
TEST(ProtocolTime, AccountTypeOfLoginType) {
    const std::pair<int, int32_t> cases[] = {{0, 2},   {1, 100}, {2, 102}, {3, 0},   {4, 11},  {5, 102},
                                             {6, 102}, {7, 24},  {8, 101}, {9, 102}, {-1, 102}};
    for (const auto &[login, code] : cases)
        EXPECT_EQ(snsTypeFromLoginType(static_cast<KRCLoginType>(login)), code) << "login type " << login;
}

// A default record is checked first, because not all of its fields start at zero: the update
// further down must be seen to change some values and to leave others as they were.
TEST(RoomSettings, UpdateFromPairedInfoCopiesOnlyThePolicies) {
    KRCRoomSettings settings;
    EXPECT_TRUE(settings.roomName.IsEmpty());
    EXPECT_TRUE(settings.calloutCountryCodeList.empty());
    EXPECT_TRUE(settings.krInterOperabilityInfos.empty());
    EXPECT_EQ(settings.danteOutputAllowed, 0);
    // Non-zero defaults are easily lost when a field is added or a constructor is changed, so each
    // is named here.
    EXPECT_EQ(settings.signageValue, -1);
    EXPECT_EQ(settings.powerLevelForAlerts, 20);
    EXPECT_EQ(settings.webGroup.value, 3);
    EXPECT_EQ(settings.homeValue, 5);
    EXPECT_EQ(settings.durationMinutes, 1440);

    // These four fields have no counterpart in the paired info. They are filled beforehand so that
    // an update that rebuilt the whole record would be noticed.
    settings.identityText = "room-id";
    settings.roomPasscode = "2468";
    settings.roomShortName = "BR";
    settings.calendarInfo.type = 7;

    KRCRoomInfoForPairedController info;
    info.roomName = "Board";
    info.PMI = "123";
    info.calloutCountryCodeList = {KRCCountryCode{"1", "United States", "1", "", "+1"}};
    // This field and the next arrive under another name: they become extraPolicyFlag1 and
    // extraPolicyFlag2 in the settings.
    info.roomOptionField53 = 1;
    info.roomOptionField54 = 1;
    info.e2eEncryptionMeetingLocked = 1;
    info.danteOutputAllowed = 1;
    info.showNumericKeypadByDefault = 1;
    info.hidePresenceInternalContacts = 1; // not a room setting
    info.userType = 9;                     // not a room setting
    info.krInterOperabilityInfos.resize(2);
    // Copies field by field into the existing record; nothing is reset first.
    settings.UpdateFromPairedControllerInfo(info);

    EXPECT_EQ(settings.roomName.str(), "Board");
    EXPECT_EQ(settings.PMI.str(), "123");
    // A fatal check, since the next line reads the first element and would be out of range on an
    // empty list.
    ASSERT_EQ(settings.calloutCountryCodeList.size(), 1u);
    EXPECT_EQ(settings.calloutCountryCodeList[0].code.str(), "+1");
    EXPECT_EQ(settings.extraPolicyFlag1, 1);
    EXPECT_EQ(settings.extraPolicyFlag2, 1);
    EXPECT_EQ(settings.e2eEncryptionMeetingLocked, 1);
    EXPECT_EQ(settings.danteOutputAllowed, 1);
    EXPECT_EQ(settings.showNumericKeypadByDefault, 1);
    EXPECT_EQ(settings.krInterOperabilityInfos.size(), 2u);
    // Members the paired info does not carry are untouched.
    EXPECT_EQ(settings.identityText.str(), "room-id");
    EXPECT_EQ(settings.roomPasscode.str(), "2468");
    EXPECT_EQ(settings.roomShortName.str(), "BR");
    EXPECT_EQ(settings.calendarInfo.type, 7);
    // Still the default from the start of the test, so the update does not touch fields that were
    // never assigned either.
    EXPECT_EQ(settings.durationMinutes, 1440);

    // Updating from the settings' own list keeps it.
    KRCRoomInfoForPairedController again = info;
    // Only the list differs from the first update. It is replaced as a whole and not merged: two
    // entries become none, so an empty list from the room clears what the settings held.
    again.krInterOperabilityInfos.clear();
    settings.UpdateFromPairedControllerInfo(again);
    EXPECT_TRUE(settings.krInterOperabilityInfos.empty());
}

// Texts for logs. The last check uses the value 8, which has no text and must come out with its
// number.
TEST(RecordDump, RemoteControlMeetingTypeTexts) {
    EXPECT_EQ(StringFromRemoteControlMeetingType(TX_webservice::RemoteControlMeetingTypeKalo).str(), "Kalo");
    EXPECT_EQ(StringFromRemoteControlMeetingType(TX_webservice::RemoteControlMeetingTypeGoogleMeet).str(),
              "Google meet");
    EXPECT_EQ(StringFromRemoteControlMeetingType(static_cast<TX_webservice::RemoteControlMeetingType>(8)).str(),
              "unknownRemoteControlMeetingType(8)");
}

// The room's flags are 32-bit words in these records (a byte boolean only where the record says so), so a
// word other than 0 or 1 reaches the dumps and the converters as the room sent it.
TEST(RecordFields, FlagsAreThirtyTwoBitWords) {
    // These checks run at compile time: changing one of the flags to bool breaks the build before
    // a test can run. Only the declared type is looked at, so no record is created. Together with
    // the run-time table of flags they keep a word such as 2 from being reduced to 1.
    static_assert(std::is_same_v<decltype(KRCHWIOInfo::isFeatureAllowed), int32_t>);
    static_assert(std::is_same_v<decltype(KRCNDIUsageSettings::isPersistentNDIEnabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCNDIUsageSettings::isNDIEnabledForPreMeeting), int32_t>);
    static_assert(std::is_same_v<decltype(KRCProAVVideoOverlaySettings::isActiveSpeakerGreenOutlineEnabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCProAVVideoOverlaySettings::isReactionIconsEnabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCProAVVideoOverlaySettings::isRaiseHandIconEnabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCProAVVideoOverlaySettings::isNameStrapEnabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCProAVVideoOverlaySettings::isMuteIconEnabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCProAVVideoOverlaySettings::isPollOverlayEnabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCDeviceCapability::hasMicrophone), int32_t>);
    static_assert(std::is_same_v<decltype(KRCVirtualBackground::isTempVB), int32_t>);
    static_assert(std::is_same_v<decltype(KRCRoomInfoForPairedController::isDigitalSignage), int32_t>);
    static_assert(std::is_same_v<decltype(KRCRoomInfoForPairedController::isPMIDisabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCRoomInfoForPairedController::isInstantMeetingMustUsePMI), int32_t>);
    static_assert(std::is_same_v<decltype(KRCRoomInfoForPairedController::isPINCodeMustUse), int32_t>);
    static_assert(std::is_same_v<decltype(KRCRoomInfoForPairedController::isOpEnableJoinPMIViaContact), int32_t>);
    static_assert(std::is_same_v<decltype(KRCRoomInfoForPairedController::isBYODConnectionPromptDisabled), int32_t>);
    static_assert(std::is_same_v<decltype(KRCRoomInfoForPairedController::isSupportMinOneCharVanityName), int32_t>);
    static_assert(std::is_same_v<decltype(KRCSharingStatus::isPaused), int32_t>);
    static_assert(std::is_same_v<decltype(KRCShareSource::isSharingAudio), int32_t>);
    static_assert(std::is_same_v<decltype(KRCShareSource::isAudioMuted), int32_t>);
    static_assert(std::is_same_v<decltype(KRCIncomingMeetingShare::isShow), int32_t>);
    static_assert(std::is_same_v<decltype(KRCAirplayBlackMagicStatus::isAirHostClientConnected), int32_t>);
    static_assert(std::is_same_v<decltype(KRCAirplayBlackMagicStatus::isBlackMagicConnected), int32_t>);
    static_assert(std::is_same_v<decltype(KRCAirplayBlackMagicStatus::isBlackMagicDataAvailable), int32_t>);
    static_assert(std::is_same_v<decltype(KRCAirplayBlackMagicStatus::isSharingBlackMagic), int32_t>);
    static_assert(std::is_same_v<decltype(KRCAirplayBlackMagicStatus::isDirectPresentationConnected), int32_t>);
    static_assert(std::is_same_v<decltype(KRCAirplayBlackMagicStatus::isBlackMagicSharingLocallyAvailable), int32_t>);
    static_assert(std::is_same_v<decltype(KRCAirplayBlackMagicStatus::isBlackMagicSharingLocally), int32_t>);
    // The interoperability entry's switches are the one place where the flags are single bytes.
    static_assert(std::is_same_v<decltype(TX_webservice::KRInterOperabilityInfo_s::supportJoinMeeting),
                                 Pmx::OptionalField<bool>>);

    // A copy carries the word itself, not its truth.
    KRCRoomInfoForPairedController info;
    // The value 2 tells a copied word from a copied truth value, which would arrive as 1.
    info.isPINCodeMustUse = 2;
    const KRCRoomInfoForPairedController copy = info;
    EXPECT_EQ(copy.isPINCodeMustUse, 2);
}

} // namespace record_dump_test
