#pragma once
// The public layer of a room paired over the room session with the simulated room: a controller service that
// answers with the session's helpers and contexts, and the room's public meeting service made on top of it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Util/KRCNotificationCenter.h"
#include "Common/KRCInitService.h"
#include "FakeControllerService.h"
#include "MeetingOverSession.h"
#include "MeetingService.h"
#include "ServiceComponents/MeetingReminderHelper.h"

namespace meetingtest {

// The controller service the public layer looks up: it answers with the helpers and contexts of the one room
// session under test.
class SessionController : public krctest::FakeControllerService {
public:
    static SessionController *&Current() {
        static SessionController *current = nullptr;
        return current;
    }
    ~SessionController() override {
        if (Current() == this) Current() = nullptr;
    }
    KRCKaloRoomsService *session = nullptr;
    // Helpers a test stands in for the session's own, by service name.
    std::map<std::string, std::shared_ptr<KRC::IKRCRoomService>> standIns;
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const krctest::Text &roomID,
                                                         const krctest::Text &name) override {
        if (!session || roomID.str() != session->GetRoomID().str()) return {};
        if (const auto it = standIns.find(name.str()); it != standIns.end()) return it->second;
        return session->GetServiceHelper(name);
    }
    std::weak_ptr<KRC::IKRCPreMeetingContext> GetPreMeetingContext(const krctest::Text &roomID) override {
        if (!session || roomID.str() != session->GetRoomID().str()) return {};
        return session->GetPreMeetingContext();
    }
    std::weak_ptr<KRC::IKRCMeetingContext> GetMeetingContext(const krctest::Text &roomID) override {
        if (!session || roomID.str() != session->GetRoomID().str()) return {};
        return session->GetMeetingContext();
    }
    KRC::KRCNotificationCenter *GetRoomNotificationCenter(const krctest::Text &roomID) override {
        return KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(roomID.str());
    }
    // As the controller service answers: a copy of what the room told its third-party controller.
    Pmx::OptionalField<KRC::KRCRoomInfoForPairedController> GetRoomSettings(const krctest::Text &roomID) override {
        if (!session || roomID.str() != session->GetRoomID().str()) return {};
        return session->GetRoomInfoForPairedController();
    }
};

// Installed before the core starts, so that the service manager creates the session's controller service.
class InstallSessionController {
protected:
    InstallSessionController() : m_saved(KRC::KRCInitService<4>::func) {
        KRC::KRCInitService<4>::func = [] {
            auto service = std::make_shared<SessionController>();
            SessionController::Current() = service.get();
            return std::shared_ptr<KRC::IKRCService>(service);
        };
    }
    ~InstallSessionController() { KRC::KRCInitService<4>::func = m_saved; }

private:
    KRC::KRCServiceFactory m_saved;
};

class RecordingReminderSink : public KRCSDK::IMeetingReminderHelperSink {
public:
    std::vector<KRCSDK::ConsentInfo> consents;
    std::vector<KRCSDK::CombinedConsent> combined;
    std::vector<KRCSDK::MeetingReminderContent> reminders;
    void OnMeetingReminderNotification(const KRCSDK::MeetingReminderContent &c) override { reminders.push_back(c); }
    void OnCustomizedReminderNotification(const KRCSDK::CustomizedMeetingReminderContent &) override {}
    void OnCombinedConsentNotification(const KRCSDK::CombinedConsent &c) override { combined.push_back(c); }
    void OnConsentNotification(const KRCSDK::ConsentInfo &c) override { consents.push_back(c); }
    void OnPrivacyAlertNotification(KRCSDK::PrivacyAlertAction, KRCSDK::PrivacyAlertType,
                                    const KRCSDK::DisclaimerPrivacy &) override {}
    size_t Count() const { return consents.size() + combined.size() + reminders.size(); }
};

class PublicOverSession : protected InstallSessionController, public MeetingOverSession {
protected:
    void PairPublic() {
        Pair({}, true);
        ASSERT_NE(SessionController::Current(), nullptr);
        SessionController::Current()->session = session.get();
        service = KRCSDK::CMeetingService::CreateHelper(kRoomId);
        reminder = service->GetMeetingReminderHelper();
        ASSERT_NE(reminder, nullptr);
        reminder->RegisterSink(&publicSink);
    }
    void TearDown() override {
        service.reset();
        if (SessionController::Current()) SessionController::Current()->session = nullptr;
        MeetingOverSession::TearDown();
    }
    std::shared_ptr<KRCSDK::CMeetingService> service;
    KRCSDK::IMeetingReminderHelper *reminder = nullptr;
    RecordingReminderSink publicSink;
};

} // namespace meetingtest
