// The base of the public layer's objects: made shared and initialised by their owner, known by room and
// class name, and reached by callbacks only while they live.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include <pmx/Logging.h>

#include "KRCSDKHelperBase.h"
#include "Util/KRCNotificationCenter.h"

namespace helper_base_test {

using KRCSDK::KRCSDKHelperBase;

namespace {

class Probe final : public KRCSDKHelperBase<Probe> {
public:
    Probe(Private key, const Pmx::CStringT<char> &roomID, int *calls) : KRCSDKHelperBase(key, roomID), m_calls(calls) {}
    void Initialize() override {
        nameBeforeInitialize = m_className.str();
        weakDuringInitialize = !GetWeakPtr().expired();
        m_className = "CProbe";
        KRC::KRCNotificationCenterManager::SharedInstance()
            ->GetNotificationCenter(GetRoomID().str())
            ->AddObserver("nnProbe", GetWeakPtr(), &Probe::OnNotificationReceived);
    }
    void OnNotificationReceived(KRC::KRCNotification *) { ++*m_calls; }
    std::string ClassName() const { return m_className.str(); }

    std::string nameBeforeInitialize = "unset";
    bool weakDuringInitialize = false;

private:
    int *m_calls;
};

struct HelperBase : testing::Test {
    void TearDown() override { KRC::KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
};

TEST_F(HelperBase, MadeSharedInitialisedAndReachedOnlyWhileAlive) {
    int calls = 0;
    std::shared_ptr<Probe> probe = Probe::CreateHelper("room-probe", &calls);
    EXPECT_EQ(probe->nameBeforeInitialize, ""); // no class name until the derived Initialize sets it
    EXPECT_TRUE(probe->weakDuringInitialize);   // the self-reference is set before Initialize runs
    EXPECT_EQ(probe->ClassName(), "CProbe");
    EXPECT_EQ(probe->GetRoomID().str(), "room-probe");

    auto *center = KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-probe");
    KRC::KRCNotification note("nnProbe");
    center->PostNotification(&note);
    EXPECT_EQ(calls, 1);

    std::weak_ptr<Probe> weak = probe->GetWeakPtr();
    probe.reset();
    EXPECT_EQ(weak.lock(), nullptr);
    logging::ScopedLogCapture log;
    center->PostNotification(&note);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("Unsafe Call: pointer to object of " + std::string(typeid(Probe).name()) + " has expired"), 1u);
}

} // namespace
} // namespace helper_base_test
