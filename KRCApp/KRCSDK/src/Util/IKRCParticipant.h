#pragma once
// Base of the participant-like records (a meeting participant, a speaker's smart tag): lets
// them be held and passed through one polymorphic type.

namespace KRC {

class IKRCParticipant {
public:
    virtual ~IKRCParticipant() = default;

protected:
    IKRCParticipant() = default;
    IKRCParticipant(const IKRCParticipant &) = default;
    IKRCParticipant &operator=(const IKRCParticipant &) = default;
    IKRCParticipant(IKRCParticipant &&) = default;
    IKRCParticipant &operator=(IKRCParticipant &&) = default;
};

} // namespace KRC
