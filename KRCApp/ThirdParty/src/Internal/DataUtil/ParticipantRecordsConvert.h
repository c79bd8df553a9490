#pragma once
// Conversions between the public records of DataUtil/ParticipantRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/ParticipantRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCRecordingRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCWebinarRecords.h"

namespace KRCSDK {

MeetingParticipant FromKRCParticipant(const Pmx::CStringT<char> &roomId, const KRC::KRCParticipant &from);
InterpretLanguageInfo FromKRCInterpretLanguageInfo(const KRC::KRCInterpretLanguageInfo &from);
BreakoutRoomStatus FromKRCBreakoutRoomStatus(const KRC::KRCBreakoutRoomStatus &from);
BreakoutRoomInfo FromKRCBreakoutRoomInfo(const KRC::KRCBreakoutRoomInfo &from);
SmartTagUser FromKRCSmartTagUser(const Pmx::CStringT<char> &roomId, const KRC::KRCSmartTagUser &from);
SmartTagUser FromKRCMeetingInvitationAttendee(const Pmx::CStringT<char> &roomId,
                                              const KRC::KRCMeetingInvitationAttendee &from);
// The application's smart-tag user back to the core; its bound jid becomes the internal id again.
KRC::KRCSmartTagUser ToKRCSmartTagUser(const Pmx::CStringT<char> &roomId, const SmartTagUser &from);
ScreenStatusForPin FromKRCPinStatusOfScreen(const KRC::KRCPinStatusOfScreen &from);
SlideControlInfo FromKRCSlideControlInfo(const KRC::KRCSlideControlInfo &from);
RecordingRequestInfo FromKRCRecordingRequestInfo(const KRC::KRCRecordingRequestInfo &from);
template <>
MeetingParticipant convert<MeetingParticipant, KRC::KRCParticipant>(const Pmx::CStringT<char> &roomId,
                                                                    const KRC::KRCParticipant &from);
template <>
InterpretLanguageInfo
convert<InterpretLanguageInfo, KRC::KRCInterpretLanguageInfo>(const KRC::KRCInterpretLanguageInfo &);
template <>
BreakoutRoomStatus convert<BreakoutRoomStatus, KRC::KRCBreakoutRoomStatus>(const KRC::KRCBreakoutRoomStatus &);
template <> BreakoutRoomInfo convert<BreakoutRoomInfo, KRC::KRCBreakoutRoomInfo>(const KRC::KRCBreakoutRoomInfo &);
template <> BreakoutRoomInfo convert<BreakoutRoomInfo, KRC::KRCNewBOInfo>(const KRC::KRCNewBOInfo &);
template <>
SmartTagUser convert<SmartTagUser, KRC::KRCSmartTagUser>(const Pmx::CStringT<char> &roomId,
                                                         const KRC::KRCSmartTagUser &from);
template <>
SmartTagUser convert<SmartTagUser, KRC::KRCMeetingInvitationAttendee>(const Pmx::CStringT<char> &roomId,
                                                                      const KRC::KRCMeetingInvitationAttendee &from);
template <>
ScreenStatusForPin convert<ScreenStatusForPin, KRC::KRCPinStatusOfScreen>(const KRC::KRCPinStatusOfScreen &);
template <> SlideControlInfo convert<SlideControlInfo, KRC::KRCSlideControlInfo>(const KRC::KRCSlideControlInfo &);
template <>
RecordingRequestInfo convert<RecordingRequestInfo, KRC::KRCRecordingRequestInfo>(const KRC::KRCRecordingRequestInfo &);
// The live participants of the list, in order; expired or empty references are skipped.
template <typename To, typename From>
std::vector<To> ConvertList(const Pmx::CStringT<char> &roomId, const std::vector<From> &list);
template <>
std::vector<MeetingParticipant> ConvertList<MeetingParticipant, std::weak_ptr<KRC::KRCParticipant>>(
    const Pmx::CStringT<char> &roomId, const std::vector<std::weak_ptr<KRC::KRCParticipant>> &list);

} // namespace KRCSDK
