// Messages built value by value, and bundles message by message, take the emptied lists of ones that
// ended on their thread: a list shared with a copy stays the copy's, and a message or bundle never shows
// an element of one that ended.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "qoscbundle.h"
#include "qoscmessage.h"

namespace osc_argument_list_test {

QOscMessage built(int first, int count) {
  QOscMessage m(QStringLiteral("/a"));
  for (int i = 0; i < count; ++i) m << QOscValue(first + i);
  return m;
}

void expectArguments(const QOscMessage& m, int first, int count) {
  ASSERT_EQ(m.size(), count);
  for (int i = 0; i < count; ++i) EXPECT_EQ(m[i].toInt32(), first + i);
  // Read back from its own bytes, it holds the same.
  EXPECT_EQ(QOscMessage::read(m.package()), m);
}

void buildAndEnd(int rounds) {
  std::vector<QOscMessage> copies;
  for (int round = 0; round < rounds; ++round) {
    // Counts below, at and above the room a message starts with; every third one copied before it ends.
    const int count = round % 11;
    QOscMessage m = built(round * 100, count);
    if (round % 3 == 0) copies.push_back(m);
    expectArguments(m, round * 100, count);
  }
  for (size_t k = 0; k < copies.size(); ++k) expectArguments(copies[k], int(k) * 300, int(k * 3 % 11));
}

TEST(OscArgumentList, ListsOfEndedMessagesServeNewOnesWithoutTheirValues) {
  buildAndEnd(200);
  // A message grown after it took a list, and one read from a datagram, end as others do.
  QOscMessage grown = built(1, 3);
  for (int i = 4; i <= 20; ++i) grown << QOscValue(i);
  expectArguments(grown, 1, 20);
  // Threads that end with lists kept give them back (the leak checker sees the rest).
  std::thread worker([] { buildAndEnd(100); });
  worker.join();
  expectArguments(built(7, 5), 7, 5);
}

TEST(OscArgumentList, ListsOfEndedBundlesServeNewOnesWithoutTheirMessages) {
  std::vector<QOscBundle> copies;
  for (int round = 0; round < 60; ++round) {
    const int count = round % 11;
    QOscBundle b;
    for (int i = 0; i < count; ++i) b << built(round * 100 + i, 2);
    if (round % 3 == 0) copies.push_back(b);
    ASSERT_EQ(b.size(), count);
    for (int i = 0; i < count; ++i) expectArguments(b[i], round * 100 + i, 2);
    if (count) EXPECT_EQ(QOscBundle::read(b.package()), b);
  }
  for (size_t k = 0; k < copies.size(); ++k) {
    const int count = int(k * 3 % 11);
    ASSERT_EQ(copies[k].size(), count);
    for (int i = 0; i < count; ++i) expectArguments(copies[k][i], int(k) * 300 + i, 2);
  }
}

}  // namespace osc_argument_list_test
