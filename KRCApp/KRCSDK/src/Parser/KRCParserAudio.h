#pragma once
// Parser of the channel "nnAudio": the room's own audio state, a participant's audio after a mute,
// mute on entry, the audio trouble-shooting status, whether attendees may unmute themselves, the
// host's request that the room unmute, the join and leave chime, and far-end audio control. Every
// handler posts one notification (kind 3) and answers 1, or 0 when it posted nothing. Names and
// device ids of far-end participants reach the log only as their lengths.

#include "Parser/KRCParser.h"

namespace us::kalo::kalopresence {
class MeetingNotificationProto;
class InMeetingAudioTroubleShootingStatus;
class FarEndAudioControlNOT;
class FarEndAudioDeviceInfoNOT;
class FarEndAudioDeviceInfoNOT_RemoteAudioDeviceInfo;
} // namespace us::kalo::kalopresence

namespace KRC {

struct KRCAudioTroubleShootingStatus;
struct KRCFarEndAudioControlInfo;
struct KRCFarEndAudioControlDeviceInfo;
struct KRCFarEndAudioDeviceInfo;

class KRCParserAudio : public KRCParser {
public:
    KRCParserAudio() : KRCParser(KRCChannel::kAudio) {}

    using Notice = us::kalo::kalopresence::MeetingNotificationProto;
    int ParseUpdateMyAudioNotification(const Notice &notification) const;
    int ParseMuteUserAudioNotification(const Notice &notification) const;
    int ParseMuteOnEntryNotification(const Notice &notification) const;
    int ParseAudioTroubleShootingNotification(const Notice &notification) const;
    int ParseAllowAttendeesUnmuteThemselvesNotification(const Notice &notification) const;
    int ParseAudioRequestUnmuteByhostNotification(const Notice &notification) const;
    int ParseAllowPlayJoinAndLeaveSoundNotification(const Notice &notification) const;
    // A control type the SDK does not know posts a default record (type 0) and answers 0.
    int ParseFarEndAudioControlNotification(const Notice &notification) const;
    int ParseFarEndFarEndAudioDeviceInfoNotification(const Notice &notification) const;

    // Converters (post nothing; a converter answering 0 leaves its record untouched).
    int ParseAudioTroubleShootingStatus(const us::kalo::kalopresence::InMeetingAudioTroubleShootingStatus &in,
                                        KRCAudioTroubleShootingStatus &out) const;
    int ParseFarEndAudioControlInfo(const us::kalo::kalopresence::FarEndAudioControlNOT &in,
                                    KRCFarEndAudioControlInfo &out) const;
    int ParseFarEndAudioControlDeviceInfo(const us::kalo::kalopresence::FarEndAudioDeviceInfoNOT &in,
                                          KRCFarEndAudioControlDeviceInfo &out) const;
    int ParseFEACDeviceInfo(const us::kalo::kalopresence::FarEndAudioDeviceInfoNOT_RemoteAudioDeviceInfo &in,
                            KRCFarEndAudioDeviceInfo &out) const;
    int ParseFEACCurrentDeviceInfo(const us::kalo::kalopresence::FarEndAudioDeviceInfoNOT &in,
                                   KRCFarEndAudioDeviceInfo &out, int isMicrophone) const;
};

} // namespace KRC
