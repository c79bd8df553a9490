#pragma once
// The controller service of a benchmark that runs public helpers over one room session, without a controller:
// the room's helpers, contexts and notification centre are those of the session named by Session().

#include <memory>

#include "FakeControllerService.h"
#include "KRService/KRCKaloRoomsService.h"

namespace benchsession {

struct SessionController : krctest::FakeControllerService {
    static KRC::KRCKaloRoomsService *&Session() {
        static KRC::KRCKaloRoomsService *session = nullptr;
        return session;
    }
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const krctest::Text &, const krctest::Text &name) override {
        return Session() ? Session()->GetServiceHelper(name) : std::weak_ptr<KRC::IKRCRoomService>();
    }
    std::weak_ptr<KRC::IKRCPreMeetingContext> GetPreMeetingContext(const krctest::Text &) override {
        return Session() ? Session()->GetPreMeetingContext() : std::weak_ptr<KRC::KRCPreMeetingContext>();
    }
    std::weak_ptr<KRC::IKRCMeetingContext> GetMeetingContext(const krctest::Text &) override {
        return Session() ? Session()->GetMeetingContext() : std::weak_ptr<KRC::KRCMeetingContext>();
    }
    // The centre the session posts its change notifications on, which the public helpers observe (the NDI
    // helper learns of a usage there, the participant helper of a list's change).
    KRC::KRCNotificationCenter *GetRoomNotificationCenter(const krctest::Text &) override {
        return Session() ? Session()->GetNotificationCenter() : nullptr;
    }
};

} // namespace benchsession
