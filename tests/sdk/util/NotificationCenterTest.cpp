#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/Logging.h>

#include "Util/KRCNotificationCenter.h"

using namespace KRC;

namespace {

struct Fixture : testing::Test {
    void TearDown() override { KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
    KRCNotificationCenter* Center(const std::string& name = "room-1") {
        return KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(name);
    }
};

struct Owner {
    std::vector<std::string>* calls;
    std::string tag;
    void OnNotificationReceived(KRCNotification* n) { calls->push_back(tag + ":" + n->GetName()); }
};

} // namespace

using NotificationCenter = Fixture;

TEST_F(NotificationCenter, DeliversInRegistrationOrderAndSetsSender) {
    auto* c = Center();
    std::vector<std::string> calls;
    int a = 0, b = 0;
    c->AddObserver("nnAudio", &a, [&](KRCNotification*) { calls.push_back("a1"); });
    c->AddObserver("nnAudio", &b, [&](KRCNotification*) { calls.push_back("b"); });
    c->AddObserver("nnAudio", &a, [&](KRCNotification*) { calls.push_back("a2"); });
    c->AddObserver("nnOther", &a, [&](KRCNotification*) { calls.push_back("other"); });
    KRCNotification n("nnAudio");
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "a2"}));
    EXPECT_EQ(n.GetSender(), "room-1");

    // One removal deletes both entries of the owner; the others keep their order.
    c->RemoveObserver("nnAudio", &a);
    calls.clear();
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    // Nobody observes: the sender is still written.
    KRCNotification lonely("nnNobody");
    c->PostNotification(&lonely);
    EXPECT_EQ(lonely.GetSender(), "room-1");
}

TEST_F(NotificationCenter, NullOwnersAndRemoveAll) {
    auto* c = Center();
    int calls = 0, owner = 0;
    c->AddObserver("n", nullptr, [&](KRCNotification*) { ++calls; });
    KRCNotification n("n");
    c->PostNotification(&n);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(c->FindNotification("n"));
    c->RemoveObserver("n", nullptr, false);
    EXPECT_FALSE(c->FindNotification("n"));

    c->AddObserver("n", &owner, [&](KRCNotification*) { ++calls; });
    c->AddObserver("n", &calls, [&](KRCNotification*) { ++calls; });
    c->RemoveObserver("n", reinterpret_cast<void*>(0x1), true);
    EXPECT_FALSE(c->FindNotification("n"));

    logging::ScopedLogCapture log;
    c->PostNotification(static_cast<KRCNotification*>(nullptr));
    EXPECT_EQ(log.Count("::PostNotification] Unsafe Call: [notification](nullptr) call SetSender(m_senderID)"), 1u);
}

TEST_F(NotificationCenter, TypedAndObjectObserversAreSeparate) {
    auto* c = Center("webServiceRouter");
    int owner = 0;
    std::vector<std::string> calls;
    c->AddObserver("OnSendEmailFinished", &owner,
                   std::function<void(const Pmx::CStringT<char>&, unsigned int)>(
                       [&](const Pmx::CStringT<char>& id, unsigned int r) { calls.push_back(id.str() + "/" + std::to_string(r)); }));
    c->AddObserver("OnSendEmailFinished", &owner, [&](KRCNotification*) { calls.push_back("object"); });
    EXPECT_TRUE(c->FindNotification("OnSendEmailFinished"));

    c->PostNotification<const Pmx::CStringT<char>&, unsigned int>("OnSendEmailFinished", Pmx::CStringT<char>("req-7"), 3u);
    EXPECT_EQ(calls, (std::vector<std::string>{"req-7/3"}));
    calls.clear();
    KRCNotification n("OnSendEmailFinished");
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"object"}));
    calls.clear();
    // Another signature under the same name is skipped silently.
    c->PostNotification<int>("OnSendEmailFinished", 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenter, RemovalAndAdditionDuringAPost) {
    auto* c = Center();
    std::vector<std::string> calls;
    int first = 0, second = 0, third = 0, late = 0;
    c->AddObserver("n", &first, [&](KRCNotification*) {
        calls.push_back("first");
        c->RemoveObserver("n", &first); // itself: finishes normally
        c->RemoveObserver("n", &second); // another one, later in the snapshot: must not run
        c->AddObserver("n", &late, [&](KRCNotification*) { calls.push_back("late"); });
    });
    c->AddObserver("n", &second, [&](KRCNotification*) { calls.push_back("second"); });
    c->AddObserver("n", &third, [&](KRCNotification*) { calls.push_back("third"); });
    KRCNotification n("n");
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
}

// A post inside a post sees the list as it is when it begins; a helper that goes away in the middle of a post
// (removal by owner, every name) is called by neither post afterwards.
TEST_F(NotificationCenter, NestedPostsAndRemovalByOwnerDuringAPost) {
    auto* c = Center();
    std::vector<std::string> calls;
    int outer = 0, helper = 0, late = 0;
    bool nested = false;
    c->AddObserver("n", &outer, [&](KRCNotification*) {
        calls.push_back("outer");
        if (nested) return;
        nested = true;
        c->AddObserver("n", &late, [&](KRCNotification*) { calls.push_back("late"); });
        KRCNotification inner("n");
        c->PostNotification(&inner);
        c->RemoveObserver(&helper);
    });
    c->AddObserver("n", &helper, [&](KRCNotification*) { calls.push_back("helper"); });
    c->AddObserver("m", &helper, [&](KRCNotification*) { calls.push_back("helper-m"); });
    KRCNotification n("n");
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "helper", "late"}));

    calls.clear();
    KRCNotification m("m");
    c->PostNotification(&m);
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "late"}));
    EXPECT_FALSE(c->FindNotification("m"));
    EXPECT_EQ(c->ObserverCount("n"), 2u);
}

// Posting changes nothing the centre or the registry holds: two threads may post at once (registration stays
// with one thread), each looking its centre up by name as a room's session does.
TEST_F(NotificationCenter, PostsFromTwoThreads) {
    std::atomic<int> first{0}, second{0};
    int a = 0, b = 0;
    Center()->AddObserver("a", &a, [&](KRCNotification*) { ++first; });
    Center()->AddObserver("a", &b, [&](KRCNotification*) { ++second; });
    Center()->AddObserver("b", &b, [&](KRCNotification*) { ++second; });
    constexpr int kPosts = 20000;
    std::atomic<int> wrongSender{0};
    const auto poster = [&](const char* name) {
        for (int i = 0; i < kPosts; ++i) {
            KRCNotification n(name);
            Center()->PostNotification(&n);
            if (n.GetSender() != "room-1") ++wrongSender;
        }
    };
    std::thread one(poster, "a"), two(poster, "b");
    one.join();
    two.join();
    EXPECT_EQ(first.load(), kPosts);
    EXPECT_EQ(second.load(), 2 * kPosts);
    EXPECT_EQ(wrongSender.load(), 0);
}

TEST_F(NotificationCenter, WeakOwners) {
    auto* c = Center();
    std::vector<std::string> calls;
    auto owner = std::make_shared<Owner>(Owner{&calls, "w"});
    c->AddObserver("n", std::weak_ptr<Owner>(owner), &Owner::OnNotificationReceived);
    std::weak_ptr<Owner> gone;
    c->AddObserver("n", gone, &Owner::OnNotificationReceived); // nothing registered
    EXPECT_EQ(c->ObserverCount("n"), 1u);

    KRCNotification n("n");
    c->PostNotification(&n);
    EXPECT_EQ(calls, (std::vector<std::string>{"w:n"}));

    owner.reset();
    logging::ScopedLogCapture log;
    c->PostNotification(&n);
    c->PostNotification(&n);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(log.Count("KRCSDK: Unsafe Call: pointer to object of " + std::string(typeid(Owner).name()) + " has expired"), 2u);
    EXPECT_EQ(c->ObserverCount("n"), 1u); // stays until removed, or until the list has grown

    // Owners that come and go (a room's helpers over pair cycles) do not pile up in the list: it holds at most
    // about twice the live ones, and a post calls the live ones only, in order.
    int plain = 0;
    c->AddObserver("n", &plain, [&calls](KRCNotification*) { calls.push_back("plain"); });
    for (int i = 0; i < 100; ++i) {
        auto next = std::make_shared<Owner>(Owner{&calls, "c" + std::to_string(i)});
        c->AddObserver("n", std::weak_ptr<Owner>(next), &Owner::OnNotificationReceived);
        ASSERT_LE(c->ObserverCount("n"), 4u) << i;
        if (i == 99) {
            calls.clear();
            c->PostNotification(&n);
            EXPECT_EQ(calls, (std::vector<std::string>{"plain", "c99:n"}));
        }
    }
    // A dead owner's entry that an earlier post still holds is called no more once it is dropped.
    std::vector<std::shared_ptr<Owner>> many;
    for (int i = 0; i < 8; ++i) {
        many.push_back(std::make_shared<Owner>(Owner{&calls, "m" + std::to_string(i)}));
        c->AddObserver("n", std::weak_ptr<Owner>(many.back()), &Owner::OnNotificationReceived);
    }
    const KRCNotificationCenter::Snapshot held = c->Observers("n");
    many.clear();
    bool dropped = false;
    for (int i = 0; !dropped && i < 100; ++i) {
        const size_t before = c->ObserverCount("n");
        c->AddObserver("n", &plain, [](KRCNotification*) {});
        dropped = c->ObserverCount("n") <= before;
    }
    ASSERT_TRUE(dropped);
    calls.clear();
    logging::ScopedLogCapture late;
    c->PostNotification(&n, held);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));
    EXPECT_EQ(late.Count(" has expired"), 0u);
}

// Removal by owner reaches exactly the names the owner still has entries under, however its entries went before
// (removed by name, every entry of a name removed, dropped with their dead owner, registered again).
TEST_F(NotificationCenter, RemovalByOwnerFollowsEveryOtherRemoval) {
    auto* c = Center();
    int a = 0, b = 0;
    int calls = 0;
    const auto count = [&calls](KRCNotification*) { ++calls; };
    c->AddObserver("x", &a, count);
    c->AddObserver("y", &a, count);
    c->AddObserver("y", &b, count);
    c->AddObserver("z", &a, count);
    c->RemoveObserver("x", &a);
    c->RemoveObserver("y", &b, true); // takes a's entry under y too
    c->AddObserver("x", &a, count);   // back under x
    c->AddObserver("w", &b, count);
    c->RemoveObserver(&a);
    for (const char* gone : {"x", "y", "z"}) EXPECT_FALSE(c->FindNotification(gone)) << gone;
    EXPECT_EQ(c->ObserverCount("w"), 1u);
    c->RemoveObserver(&a); // nothing left: nothing happens
    c->RemoveObserver(&b);
    EXPECT_FALSE(c->FindNotification("w"));

    // An owner whose entries were dropped with their dead weak owner, and an address used again by another owner.
    std::vector<std::string> seen;
    auto weak = std::make_shared<Owner>(Owner{&seen, "w"});
    void* key = weak.get();
    c->AddObserver("v", std::weak_ptr<Owner>(weak), &Owner::OnNotificationReceived);
    weak.reset();
    for (int i = 0; i < 6; ++i) c->AddObserver("v", &b, count); // the list grows: the dead entry is dropped
    c->AddObserver("u", key, count);
    c->RemoveObserver(key);
    EXPECT_FALSE(c->FindNotification("u"));
    EXPECT_EQ(c->ObserverCount("v"), 6u);
    KRCNotification v("v");
    c->PostNotification(&v);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(seen.empty());
}

TEST_F(NotificationCenter, RegistryCleanupGivesFreshCentres) {
    int owner = 0;
    Center("a")->AddObserver("n", &owner, [](KRCNotification*) {});
    EXPECT_EQ(Center("a"), Center("a"));
    EXPECT_NE(Center("a"), Center("b"));
    KRCNotificationCenterManager::SharedInstance()->Cleanup();
    EXPECT_FALSE(KRCNotificationCenterManager::SharedInstance()->HasCenter("a"));
    EXPECT_FALSE(Center("a")->FindNotification("n"));
    std::string sender;
    Center("a")->AddObserver("m", &owner, [&sender](KRCNotification *n) { sender = n->GetSender(); });
    EXPECT_TRUE(Center("a")->FindNotification("m"));
    KRCNotification m("m");
    Center("a")->PostNotification(&m);
    EXPECT_EQ(sender, "a") << "the fresh centre posts as its room";
}

// Many centres with many names each, as a thousand rooms hold them: every name and centre is found as it grows,
// none is found for a name never registered (nor one that differs by a byte or is a prefix), and removal by owner
// still reaches every name.
TEST_F(NotificationCenter, ThousandsOfNamesAndCentresAreEachFoundByTheirText) {
    int owner = 0, other = 0;
    constexpr int kRooms = 300, kNames = 700;
    std::vector<KRCNotificationCenter*> centres;
    for (int r = 0; r < kRooms; ++r) centres.push_back(Center("room-" + std::to_string(r)));
    for (int r = 0; r < kRooms; ++r) ASSERT_EQ(Center("room-" + std::to_string(r)), centres[size_t(r)]) << r;
    EXPECT_FALSE(KRCNotificationCenterManager::SharedInstance()->HasCenter("room-"));
    EXPECT_FALSE(KRCNotificationCenterManager::SharedInstance()->HasCenter("room-3000"));

    KRCNotificationCenter* c = centres[7];
    int calls = 0;
    for (int i = 0; i < kNames; ++i) {
        const std::string name = "nnSomeLongNotificationName" + std::to_string(i);
        c->AddObserver(name, &owner, [&calls](KRCNotification*) { ++calls; });
        if (i % 2 == 0) c->AddObserver(name, &other, [&calls](KRCNotification*) { ++calls; });
        ASSERT_EQ(c->ObserverCount("nnSomeLongNotificationName0"), 2u) << i;
    }
    for (int i = 0; i < kNames; ++i) {
        const std::string name = "nnSomeLongNotificationName" + std::to_string(i);
        ASSERT_EQ(c->ObserverCount(name), i % 2 == 0 ? 2u : 1u) << name;
        KRCNotification n(name);
        c->PostNotification(&n);
    }
    EXPECT_EQ(calls, kNames + kNames / 2);
    for (const char* absent : {"nnSomeLongNotificationName", "nnSomeLongNotificationName700",
                               "nnSomeLongNotificationName07", "NnSomeLongNotificationName1", ""})
        EXPECT_FALSE(c->FindNotification(absent)) << absent;
    EXPECT_FALSE(centres[8]->FindNotification("nnSomeLongNotificationName1"));

    c->RemoveObserver(&other);
    for (int i = 0; i < kNames; i += 97)
        EXPECT_EQ(c->ObserverCount("nnSomeLongNotificationName" + std::to_string(i)), 1u) << i;
    c->RemoveObserver(&owner);
    for (int i = 0; i < kNames; i += 97)
        EXPECT_FALSE(c->FindNotification("nnSomeLongNotificationName" + std::to_string(i))) << i;
}

// A change notification answers its typed accessor only for the type of field it carries.
TEST_F(NotificationCenter, ChangeNotificationsAreTakenByTheirOwnType) {
    KRCKVONotification<int> number("kvoNumber");
    number.SetNewValue(7);
    KRCKVONotification<std::vector<int>> list("kvoList");
    list.SetNewValue({1, 2});
    KRCValueNotification<int> value("nnValue");
    value.SetValue(7);
    KRCNotification plain("nnPlain");

    ASSERT_EQ(AsKVO<int>(&number), &number);
    EXPECT_EQ(*number.NewValueOf<int>(), 7);
    EXPECT_EQ(AsKVO<std::vector<int>>(&list), &list);
    const std::vector<const KRCNotification*> others = {&list, &value, &plain, nullptr};
    for (const KRCNotification* other : others)
        EXPECT_EQ(AsKVO<int>(other), nullptr) << (other ? other->GetName() : "null");
    EXPECT_EQ(AsKVO<long>(&number), nullptr);
    EXPECT_EQ(AsKVO<unsigned>(&number), nullptr);
    EXPECT_EQ(plain.NewValueOf<int>(), nullptr);
}
