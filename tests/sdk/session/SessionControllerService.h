#pragma once
// A controller service whose one room is a live session: for the session's room the session's helpers
// and contexts answer, for any other room nothing. The core makes its controller service from a
// factory when it starts; the last one made is Current(), and a test points it at its session once
// that exists and clears it before the session goes.

#include <memory>

#include "Util/KRCNotificationCenter.h"
#include "Common/KRCInitService.h"
#include "FakeControllerService.h"
#include "KRService/KRCKaloRoomsService.h"

namespace sessiontest {

class SessionControllerService : public krctest::FakeControllerService {
public:
    using Text = krctest::Text;
    SessionControllerService() { Current() = this; }
    ~SessionControllerService() override {
        if (Current() == this) Current() = nullptr;
    }
    static SessionControllerService *&Current() {
        static SessionControllerService *current = nullptr;
        return current;
    }
    KRC::KRCKaloRoomsService *session = nullptr;

    bool Serves(const Text &roomID) const { return session && session->GetRoomID() == roomID; }
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const Text &roomID, const Text &name) override {
        return Serves(roomID) ? session->GetServiceHelper(name) : std::weak_ptr<KRC::IKRCRoomService>();
    }
    std::weak_ptr<KRC::IKRCPreMeetingContext> GetPreMeetingContext(const Text &roomID) override {
        return Serves(roomID) ? session->GetPreMeetingContext() : std::weak_ptr<KRC::KRCPreMeetingContext>();
    }
    std::weak_ptr<KRC::IKRCMeetingContext> GetMeetingContext(const Text &roomID) override {
        return Serves(roomID) ? session->GetMeetingContext() : std::weak_ptr<KRC::KRCMeetingContext>();
    }
    KRC::KRCNotificationCenter *GetRoomNotificationCenter(const Text &roomID) override {
        return KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(roomID.str());
    }
};

// Makes the core's controller service a T for as long as it lives, then puts the previous factory back.
template <typename T = SessionControllerService> class SessionControllerFactory {
public:
    SessionControllerFactory() : m_previous(KRC::KRCInitService<4>::func) {
        KRC::KRCInitService<4>::func = [] { return std::shared_ptr<KRC::IKRCService>(std::make_shared<T>()); };
    }
    ~SessionControllerFactory() { KRC::KRCInitService<4>::func = m_previous; }
    SessionControllerFactory(const SessionControllerFactory &) = delete;
    SessionControllerFactory &operator=(const SessionControllerFactory &) = delete;

private:
    KRC::KRCServiceFactory m_previous;
};

} // namespace sessiontest
