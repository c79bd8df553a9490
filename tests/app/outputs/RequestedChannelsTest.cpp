#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "outputs/RequestedChannels.h"

namespace requested_channels_test {

using Key = RequestedChannels::Key;

// Requests asked together, one answered, one asked again: each of the others is told once when its window passes,
// whatever was asked or answered after it; the answered one never is, and nothing waits afterwards.
TEST(RequestedChannels, EachRequestLeftUnansweredIsToldOnceWhateverIsAskedOrAnsweredMeanwhile) {
    RequestedChannels clock;
    clock.setWindow(50);
    QSignalSpy told(&clock, &RequestedChannels::unanswered);
    const Key first = RequestedChannels::key(0, 1), second = RequestedChannels::key(0, 2),
              third = RequestedChannels::key(7, 2);
    for (Key k : {first, second, third})
        clock.ask(k);
    clock.answered(first);
    clock.answered(RequestedChannels::key(0, 9)); // never asked
    clock.ask(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() >= 2; }, 5000)) << "a waiting request was never told";
    QList<Key> keys;
    for (const QList<QVariant> &signal : std::as_const(told))
        keys << signal.at(0).value<Key>();
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<Key>{second, third}));
    // Each is told once: nothing waits any more.
    QTest::qWait(120);
    EXPECT_EQ(told.size(), 2);

    // Answered before its window passed: the last waiting request stops the clock.
    told.clear();
    clock.ask(first);
    clock.answered(first);
    clock.ask(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 5000));
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().at(0).value<Key>(), second);
}

} // namespace requested_channels_test
