// Blobs read from a datagram share its storage, texts and patterns are decoded from it: what was read
// stays as read whatever becomes of the datagram afterwards, and it compares, hashes, matches and
// writes out as the same values built from QStrings do.

#include <gtest/gtest.h>

#include <QList>
#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "OscTestBytes.h"
#include "qoscbundle.h"
#include "qoscmessage.h"

namespace {

const QString kLongPattern = QStringLiteral("/kalorooms/roomid/setndicontentparticipant/with/a/long/tail");
const QString kShortText = QStringLiteral("Ada");
const QString kLongText = QStringLiteral("a participant name longer than a short text");

// Blobs of each shape: padded (zeros follow), a multiple of four with other bytes after it, and last.
QOscMessage sample(const QString& pattern) {
  return QOscMessage(pattern) << QOscValue(kShortText) << QOscValue(kLongText) << QOscValue(QByteArray("abcde"))
                              << QOscValue(QByteArray("wxyz")) << QOscValue(0x7f000007) << QOscValue::symbolValue(kLongText)
                              << QOscValue(QByteArray("12345678"));
}

void expectSample(const QOscMessage& m, const QString& pattern) {
  ASSERT_TRUE(m.isValid());
  EXPECT_EQ(m.pattern(), pattern);
  ASSERT_EQ(m.size(), 7);
  EXPECT_EQ(m[0].toString(), kShortText);
  EXPECT_EQ(m[1].toString(), kLongText);
  EXPECT_EQ(m[2].toByteArray(), QByteArray("abcde"));
  EXPECT_EQ(m[3].toByteArray(), QByteArray("wxyz"));
  EXPECT_EQ(m[4].toInt32(), 0x7f000007);
  EXPECT_TRUE(m[5].isSymbol());
  EXPECT_EQ(m[5].toSymbol(), kLongText);
  EXPECT_EQ(m[6].toByteArray(), QByteArray("12345678"));
  // Byte arrays handed out end as byte arrays do.
  for (int i : {1, 2, 3, 5, 6}) {
    const QByteArray b = m[i].toByteArray();
    EXPECT_EQ(b.constData()[b.size()], '\0') << "argument " << i;
  }
}

TEST(OscSharedBytes, WhatWasReadOutlivesItsDatagramAndIgnoresChangesToIt) {
  for (const QString& pattern : {QStringLiteral("/short/x"), kLongPattern}) {
    SCOPED_TRACE(pattern.toStdString());
    const QByteArray wire = sample(pattern).package();

    // A datagram that owns its bytes: the values share them, and the datagram changing or going
    // leaves them as they were.
    QByteArray owned(wire.constData(), wire.size());
    const QOscMessage fromOwned = QOscMessage::read(owned);
    owned.fill('X');
    owned = QByteArray();
    expectSample(fromOwned, pattern);
    EXPECT_EQ(osctest::hex(fromOwned.package()), osctest::hex(wire));

    // A view of bytes owned elsewhere: the values keep copies.
    std::vector<char> raw(wire.begin(), wire.end());
    const QOscMessage fromRaw = QOscMessage::read(QByteArray::fromRawData(raw.data(), qsizetype(raw.size())));
    std::fill(raw.begin(), raw.end(), 'X');
    expectSample(fromRaw, pattern);

    // A value copied out, and a byte array handed out and changed, stay apart from the message.
    QOscValue text = fromOwned[1];
    QByteArray blob = fromOwned[2].toByteArray();
    blob[0] = 'Z';
    text = QStringLiteral("other");
    expectSample(fromOwned, pattern);
  }
}

TEST(OscSharedBytes, ReadTextsCompareHashAndAssignAsBuiltOnes) {
  const QOscMessage read = QOscMessage::read(sample(kLongPattern).package());
  const QOscMessage built = sample(kLongPattern);
  ASSERT_EQ(read.size(), built.size());
  for (int i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i], built[i]);
    EXPECT_EQ(qHash(read[i], 11), qHash(built[i], 11));
  }
  EXPECT_NE(read[1], read[5]) << "a string and a symbol of the same text differ";

  // A read symbol takes a new text and stays a symbol; a read string too stays what it is.
  QOscMessage m = read;
  m[5] = QStringLiteral("renamed");
  m[0] = QStringLiteral("Grace");
  EXPECT_TRUE(m[5].isSymbol());
  EXPECT_EQ(m[5].toSymbol(), QStringLiteral("renamed"));
  EXPECT_TRUE(m[0].isString());
  EXPECT_EQ(m[0].toString(), QStringLiteral("Grace"));
  EXPECT_EQ(QOscMessage::read(m.package())[5], QOscValue::symbolValue(QStringLiteral("renamed")));
}

// A pattern read from the wire matches as the same pattern given as a QString does, Latin-1 included.
TEST(OscSharedBytes, ReadPatternsMatchAsBuiltOnes) {
  struct Row {
    QString pattern;
    QString address;
    bool matches;
  } rows[] = {
      {QStringLiteral("/a/*/c"), QStringLiteral("/a/xyz/c"), true},
      {QStringLiteral("/a/*/c"), QStringLiteral("/a/x/y/c"), false},
      {QStringLiteral("/a/**"), QStringLiteral("/a/"), true},
      {QStringLiteral("/caf\u00e9/*"), QStringLiteral("/caf\u00e9/x"), true},
      {QStringLiteral("/caf\u00e9/*"), QStringLiteral("/cafe/x"), false},
      {QStringLiteral("/x/1"), QStringLiteral("/x/1\n"), true},
      {QStringLiteral("/x/[12]"), QStringLiteral("/x/2"), true},
      {QStringLiteral("/{foo,bar}/x"), QStringLiteral("/baz/x"), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE((row.pattern + u' ' + row.address).toStdString());
    const QOscMessage built(row.pattern);
    const QOscMessage read = QOscMessage::read(built.package());
    EXPECT_EQ(read.pattern(), row.pattern);
    EXPECT_EQ(built.match(row.address), row.matches);
    EXPECT_EQ(read.match(row.address), row.matches);
  }
}

// Lists move their messages as bytes when they grow: every message keeps its pattern and arguments.
TEST(OscSharedBytes, MessagesKeepThemselvesWhileTheirListGrows) {
  QOscBundle bundle;
  QList<QOscMessage> list;
  for (int i = 0; i < 100; ++i) {
    QOscMessage m(QStringLiteral("/room/%1").arg(i));
    m << QOscValue(i);
    bundle << m;
    list.append(QOscMessage::read(m.package()));
    list.prepend(m);
  }
  const QOscBundle back = QOscBundle::read(bundle.package());
  ASSERT_EQ(back.size(), 100);
  ASSERT_EQ(list.size(), 200);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(back[i].pattern(), QStringLiteral("/room/%1").arg(i));
    EXPECT_EQ(back[i][0].toInt32(), i);
    EXPECT_EQ(list[100 + i].pattern(), QStringLiteral("/room/%1").arg(i));
    EXPECT_EQ(list[99 - i].pattern(), QStringLiteral("/room/%1").arg(i));
    EXPECT_TRUE(list[100 + i].match(QStringLiteral("/room/%1").arg(i)));
    // Each writes its own arguments wherever the list has put it.
    EXPECT_EQ(QOscMessage::read(list[99 - i].package()).value(0).toInt32(-1), i);
    EXPECT_EQ(QOscMessage::read(list[100 + i].package()).value(0).toInt32(-1), i);
  }
}

// The privates come from a store of blocks kept per thread. A value of a thread-local object made before
// the thread's first block is freed after the store has been emptied at the thread's end: its block goes
// back to the heap (under the leak checker, one kept by an emptied store would be reported).
TEST(OscBlocks, ValuesFreedAsTheirThreadEndsGoBackToTheHeap) {
  bool built = false;
  std::thread([&] {
    thread_local std::optional<QOscMessage> late;
    late.emplace(QStringLiteral("/late"));
    *late << QOscValue(1) << QOscValue(kLongText);
    built = late->isValid() && late->size() == 2;
  }).join();
  EXPECT_TRUE(built);
}

}  // namespace
