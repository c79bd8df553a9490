#pragma once
// What the smart-tag helper tells the public layer: tag kinds switched, suggested contacts, the unnamed tags, a name
// tag's avatar, the speaker tag list, a speaker tag's avatar address and why name tags are not offered; each after
// the meeting context was written.

#include <vector>

#include <pmx/CStringT.h>

#include "Util/KRCSmartTagRecords.h"

namespace KRC {

class IKRCSmartTagHelperSink {
public:
    virtual ~IKRCSmartTagHelperSink() = default;
    virtual void OnEnabledSmartTag(KRCSmartTagControlTagType /*tagType*/, int /*isEnabled*/, int /*isSupport*/) {}
    virtual void OnUpdateSmartTagAttendee(const std::vector<KRCMeetingInvitationAttendee> & /*attendees*/) {}
    virtual void OnUpdateSmartTagUnnamedTagList(KRCSmartTagControlTagType /*tagType*/,
                                                const std::vector<KRCSmartTagUser> & /*unnamedSmartTagUsers*/) {}
    virtual void OnUpdateSmartNameTagAvatar(int /*tagId*/, const Pmx::CStringT<char> & /*avatarData*/) {}
    virtual void OnUpdateSmartTagSpeakerTagList(const std::vector<KRCSmartTagUser> & /*smartSpeakerTagUsers*/) {}
    virtual void OnUpdateSmartSpeakerTagAvatar(const Pmx::CStringT<char> & /*jid*/,
                                               const Pmx::CStringT<char> & /*avatarUrl*/) {}
    virtual void OnUpdateSmartNameTagUnsupportedReason(KRCUnsupportedReason /*unsupportedReason*/) {}
};

} // namespace KRC
