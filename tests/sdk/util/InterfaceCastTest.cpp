// The look-ups' conversion between a helper's interfaces gives what dynamic_cast gives, for classes whose
// interfaces sit at different places, met one after the other and on several threads at once.

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "Util/KRCInterfaceCast.h"

namespace {

struct Registered {
    virtual ~Registered() = default;
};
struct Wanted {
    virtual ~Wanted() = default;
    virtual int Which() const = 0;
};
struct Padding {
    virtual ~Padding() = default;
    long words[3] = {};
};

// The wanted interface first, second and third in the class: three distances from the registered one.
struct First : Wanted, Registered {
    int Which() const override { return 1; }
};
struct Second : Registered, Wanted {
    int Which() const override { return 2; }
};
struct Third : Registered, Padding, Wanted {
    int Which() const override { return 3; }
};
struct NotWanted : Padding, Registered {};

std::shared_ptr<Registered> Make(int kind) {
    switch (kind) {
    case 1:
        return std::make_shared<First>();
    case 2:
        return std::make_shared<Second>();
    case 3:
        return std::make_shared<Third>();
    default:
        return std::make_shared<NotWanted>();
    }
}

// What the conversion gave, checked against dynamic_cast of the same object.
void ExpectAsDynamicCast(const std::shared_ptr<Registered> &object) {
    const std::shared_ptr<Wanted> expected = std::dynamic_pointer_cast<Wanted>(object);
    std::shared_ptr<Registered> handed = object;
    const std::shared_ptr<Wanted> converted = KRC::InterfaceCast<Wanted>(std::move(handed));
    ASSERT_EQ(converted.get(), expected.get());
    if (!converted) return;
    EXPECT_EQ(converted->Which(), expected->Which());
    // The result owns the object with the caller's references: nothing was copied or lost.
    EXPECT_EQ(converted.use_count(), 3);
    EXPECT_EQ(handed, nullptr);
}

TEST(InterfaceCast, GivesWhatDynamicCastGivesAsClassesFollowOneAnother) {
    // Each class after each other one, each twice in a row, and one that is not wanted between them.
    const int order[] = {1, 1, 2, 1, 3, 3, 0, 2, 0, 0, 3, 1, 2, 2, 0, 1};
    for (int kind : order) {
        SCOPED_TRACE(kind);
        ExpectAsDynamicCast(Make(kind));
    }
    std::shared_ptr<Registered> none;
    EXPECT_EQ(KRC::InterfaceCast<Wanted>(std::move(none)), nullptr);
}

TEST(InterfaceCast, ThreadsMeetingOtherClassesDoNotMisleadOneAnother) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 20000; ++i) {
                const auto object = Make((t + i) % 4);
                std::shared_ptr<Registered> handed = object;
                wrong[t] += KRC::InterfaceCast<Wanted>(std::move(handed)) != std::dynamic_pointer_cast<Wanted>(object);
            }
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

} // namespace
