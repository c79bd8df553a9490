// Hostile and cut datagrams: the readers refuse the whole packet, with the reason, where it is cut short or its
// padding is not zero (nothing is cut to fit or made up), never read past the data, and bound the nesting of
// bundles. What the format leaves unread (unknown type tags, unknown elements, bytes after a packet) is skipped.
// A nested bundle gives its messages in its place, without its time tag, and bundles write out as liblo writes them.

#include <lo/lo.h>

#include <QBuffer>
#include <QDateTime>
#include <QtEndian>
#include <cstdlib>
#include <gtest/gtest.h>

#include "OscTestBytes.h"
#include "qoscbundle.h"
#include "qoscbundle_p.h"
#include "qoscmessage.h"
#include "qoscmessage_p.h"

using osctest::bytes;
using osctest::hex;

namespace {

// "pattern arg arg...": numbers and texts with their value, blobs with their size.
std::string describe(const QOscMessage& m) {
  QString out = m.isValid() ? m.pattern() : QStringLiteral("(invalid)");
  for (const QOscValue& v : m) {
    switch (v.type()) {
      case QOsc::Int32: out += QStringLiteral(" i=%1").arg(v.toInt32()); break;
      case QOsc::String: out += QStringLiteral(" s=") + v.toString(); break;
      case QOsc::Blob: out += QStringLiteral(" b[%1]").arg(v.toByteArray().size()); break;
      default: out += QStringLiteral(" ?%1").arg(int(v.type())); break;
    }
  }
  return out.toStdString();
}

TEST(OscReader, MalformedMessagesAreRefusedWhole) {
  struct Row {
    const char* name;
    const char* data;
    QOsc::ReadError error;
  } rows[] = {
      {"type-tag string without terminator", "2F 61 00 00 2C 69", QOsc::UnterminatedString},
      {"address without terminator", "2F 61 62 63", QOsc::UnterminatedString},
      {"padding cut off", "2F 61 00", QOsc::TruncatedData},
      {"padding that is not zero", "2F 61 00 2C 69 00 00 00 00 00 07", QOsc::NonZeroPadding},
      {"string without terminator", "2F 61 00 00 2C 73 00 00 61 62", QOsc::UnterminatedString},
      {"string padding not zero", "2F 61 00 00 2C 73 00 00 61 00 20 00", QOsc::NonZeroPadding},
      {"negative blob size", "2F 61 00 00 2C 62 00 00 FF FF FF FF 01 02 03 04", QOsc::BadBlobSize},
      {"blob size past the end", "2F 61 00 00 2C 62 00 00 7F FF FF FF 01 02 03", QOsc::BadBlobSize},
      {"blob padding not zero", "2F 61 00 00 2C 62 00 00 00 00 00 01 AA 00 01 00", QOsc::NonZeroPadding},
      {"blob size cut off", "2F 61 00 00 2C 62 00 00 00 00", QOsc::TruncatedData},
      {"int32 cut off", "2F 61 00 00 2C 69 00 00 00 01", QOsc::TruncatedData},
      {"float64 cut off", "2F 61 00 00 2C 64 00 00 3F F0 00 00 00 00 00", QOsc::TruncatedData},
      {"tags without data", "2F 61 00 00 2C 69 68 73 4E 00 00 00", QOsc::TruncatedData},
      {"second value cut off", "2F 61 00 00 2C 69 69 00 00 00 00 05 00 00", QOsc::TruncatedData},
      {"empty", "", QOsc::UnterminatedString},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOsc::ReadError error = QOsc::NoReadError;
    const QOscMessage m = QOscMessage::read(bytes(row.data), &error);
    EXPECT_EQ(error, row.error) << QOsc::readErrorText(error);
    EXPECT_FALSE(m.isValid());
    EXPECT_TRUE(m.isEmpty());
    EXPECT_TRUE(m.pattern().isEmpty());
  }
}

TEST(OscReader, SoundMessagesReadWhole) {
  struct Row {
    const char* name;
    const char* data;
    const char* expected;
  } rows[] = {
      {"no arguments", "2F 61 00 00 2C 00 00 00", "/a"},
      {"empty blob", "2F 61 00 00 2C 62 00 00 00 00 00 00", "/a b[0]"},
      {"blob that fills its words", "2F 61 00 00 2C 62 00 00 00 00 00 04 01 02 03 04", "/a b[4]"},
      {"UTF-8 text and address", "2F C3 A9 00 2C 73 69 00 5A 6F C3 AB 00 00 00 00 00 00 00 07", "/\u00e9 s=Zo\u00eb i=7"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOsc::ReadError error = QOsc::TruncatedData;
    const QOscMessage m = QOscMessage::read(bytes(row.data), &error);
    EXPECT_EQ(error, QOsc::NoReadError);
    EXPECT_EQ(describe(m), row.expected);
    EXPECT_EQ(hex(m.package()), hex(bytes(row.data)));
  }
}

// A pattern that does not compile is cleared and its message is not valid, but read whole: alone, or in a bundle,
// which is then not valid either.
TEST(OscReader, APatternThatDoesNotCompileLeavesItsMessageReadButNotValid) {
  QOsc::ReadError error = QOsc::NoReadError;
  const QByteArray broken = bytes("2F 61 5B 00 2C 69 00 00 00 00 00 07");
  const QOscMessage m = QOscMessage::read(broken, &error);
  EXPECT_EQ(error, QOsc::BadPattern);
  EXPECT_FALSE(m.isValid());
  EXPECT_TRUE(m.pattern().isEmpty());
  EXPECT_EQ(describe(m), "(invalid) i=7");
  EXPECT_TRUE(m.package().isEmpty());

  QByteArray data = bytes("23 62 75 6E 64 6C 65 00 00 00 00 00 00 00 00 01");
  for (const QByteArray& e : {broken, bytes("2F 62 00 00 2C 00 00 00")}) {
    QByteArray size(4, 0);
    qToBigEndian(quint32(e.size()), size.data());
    data += size + e;
  }
  error = QOsc::NoReadError;
  const QOscBundle b = QOscBundle::read(data, &error);
  EXPECT_EQ(error, QOsc::BadPattern);
  ASSERT_EQ(b.size(), 2);
  EXPECT_FALSE(b.isValid());
  EXPECT_TRUE(b[1].isValid());
}

// Without a type-tag string, or with tags the reader does not know, the message keeps its pattern and everything
// after the second string as one blob: it is valid, and written back it carries the blob as its one argument.
TEST(OscReader, MessagesWithoutKnownTypeTagsKeepTheRestAsOneBlob) {
  struct Row {
    const char* name;
    const char* data;
    const char* blob;
  } rows[] = {
      {"no type-tag string", "2F 61 00 00", ""},
      {"type-tag string without its comma", "2F 61 00 00 69 00 00 00 00 00 00 01", "00 00 00 01"},
      {"unknown tag", "2F 61 00 00 2C 78 00 00 01 02 03", "01 02 03"},
      {"array tags", "2F 61 00 00 2C 5B 69 5D 00 00 00 00 00 00 00 01", "00 00 00 01"},
      {"known tags after an unknown one", "2F 61 00 00 2C 78 69 00 00 00 00 05", "00 00 00 05"},
      {"a line feed after the tags", "2F 61 00 00 2C 69 0A 00 00 00 00 05", "00 00 00 05"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOsc::ReadError error = QOsc::TruncatedData;
    const QOscMessage m = QOscMessage::read(bytes(row.data), &error);
    EXPECT_EQ(error, QOsc::NoReadError) << QOsc::readErrorText(error);
    EXPECT_TRUE(m.isValid());
    EXPECT_EQ(m.pattern(), QStringLiteral("/a"));
    ASSERT_EQ(m.size(), 1);
    ASSERT_TRUE(m[0].isBlob());
    EXPECT_EQ(hex(m[0].toByteArray()), hex(bytes(row.blob)));
    EXPECT_EQ(hex(m.package()), hex((QOscMessage(QStringLiteral("/a")) << QOscValue(bytes(row.blob))).package()));
  }
  // Inside a bundle the blob is the rest of the element, not of the bundle.
  const QByteArray element = bytes("2F 61 00 00 2C 78 00 00 01 02 03 04");
  const QByteArray next = bytes("2F 62 00 00 2C 00 00 00");
  QByteArray data = bytes("23 62 75 6E 64 6C 65 00 00 00 00 00 00 00 00 01");
  for (const QByteArray& e : {element, next}) {
    QByteArray size(4, 0);
    qToBigEndian(quint32(e.size()), size.data());
    data += size + e;
  }
  const QOscBundle b = QOscBundle::read(data);
  ASSERT_EQ(b.size(), 2);
  EXPECT_EQ(hex(b[0][0].toByteArray()), "01 02 03 04");
  EXPECT_EQ(b[1].pattern(), QStringLiteral("/b"));
}

// A message read from a device takes what it reads and leaves the rest.
TEST(OscReader, MessageFromDeviceConsumesWhatItRead) {
  QByteArray data = bytes("2F 61 00 00 2C 69 00 00 00 00 00 01 FF EE");
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_EQ(describe(QOscMessage::read(&buffer)), "/a i=1");
  EXPECT_EQ(buffer.readAll(), bytes("FF EE"));
}

QByteArray sized(const QByteArray& element) {
  QByteArray out(4, 0);
  qToBigEndian(quint32(element.size()), out.data());
  return out + element;
}

const char* const kHeader = "23 62 75 6E 64 6C 65 00 00 00 00 00 00 00 00 01";

QByteArray bundleOf(const QByteArray& element) { return bytes(kHeader) + sized(element); }

// The bundle of one message, inside as many more bundles.
QByteArray nestedBundle(int levels) {
  QByteArray data = bundleOf((QOscMessage(QStringLiteral("/a")) << 1).package());
  for (int i = 0; i < levels; ++i) data = bundleOf(data);
  return data;
}

TEST(OscReader, BundlesCutShortAreRefusedWholeAndWhatIsNotLookedAtIsSkipped) {
  const QByteArray msgA = bytes("2F 61 00 00 2C 69 00 00 00 00 00 01");
  struct Row {
    const char* name;
    QByteArray data;
    QOsc::ReadError error;
  } rows[] = {
      {"wrong header", bytes("23 62 75 6E 64 6C 58 00 00 00 00 00 00 00 00 01"), QOsc::BadBundleHeader},
      {"header cut off", bytes("23 62 75 6E"), QOsc::BadBundleHeader},
      {"time tag cut off", bytes("23 62 75 6E 64 6C 65 00 00 00 00 00"), QOsc::TruncatedData},
      {"element size past the end", bytes(kHeader) + bytes("00 00 00 10") + msgA, QOsc::BadElementSize},
      {"element that cuts its message short", bytes(kHeader) + bytes("00 00 00 0B") + msgA, QOsc::TruncatedData},
      {"element cut off", bytes(kHeader) + bytes("00 00 00 0C 2F 61 00 00"), QOsc::BadElementSize},
      {"malformed message inside", bundleOf(bytes("2F 61 00 00 2C 69 69 00 00 00 00 05")), QOsc::TruncatedData},
      {"string without its zero inside", bundleOf(bytes("2F 61 00 00 2C 73 00 00 E9 E9 E9 E9")),
       QOsc::UnterminatedString},
      {"nine bundles inside the outermost", nestedBundle(9), QOsc::TooDeep},
      {"a thousand bundles deep", nestedBundle(1000), QOsc::TooDeep},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOsc::ReadError error = QOsc::NoReadError;
    const QOscBundle b = QOscBundle::read(row.data, &error);
    EXPECT_EQ(error, row.error) << QOsc::readErrorText(error);
    EXPECT_FALSE(b.isValid());
    EXPECT_TRUE(b.isEmpty());
  }
  // What is not looked at: the header's eighth byte, elements of no size or of no known kind, bytes in an element
  // after its message and the few after the last element. The messages are read, and write back as they are.
  const QByteArray msgB = bytes("2F 62 00 00 2C 00 00 00");
  const struct {
    const char* name;
    QByteArray data;
  } tolerated[] = {
      {"header without its zero", bytes("23 62 75 6E 64 6C 65 20 00 00 00 00 00 00 00 01") + sized(msgA) + sized(msgB)},
      {"negative element size", bytes(kHeader) + bytes("FF FF FF F0") + sized(msgA) + sized(msgB)},
      {"element size of zero", bytes(kHeader) + sized(msgA) + bytes("00 00 00 00") + sized(msgB)},
      {"element of unknown kind", bundleOf(bytes("41 42 43 00")) + sized(msgA) + sized(msgB)},
      {"element larger than its message", bundleOf(msgA + bytes("00 00 00 00")) + sized(msgB)},
      {"a size cut off at the end", bundleOf(msgA) + sized(msgB) + bytes("00 00")},
      {"a size and nothing after it", bundleOf(msgA) + sized(msgB) + bytes("00 00 00 08")},
  };
  for (const auto& row : tolerated) {
    SCOPED_TRACE(row.name);
    QOsc::ReadError error = QOsc::TruncatedData;
    const QOscBundle b = QOscBundle::read(row.data, &error);
    EXPECT_EQ(error, QOsc::NoReadError) << QOsc::readErrorText(error);
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(hex(b.package()), hex(bundleOf(msgA) + sized(msgB)));
  }
  // Eight bundles inside the outermost one are read: the innermost's message is the bundle's one message.
  QOsc::ReadError error = QOsc::TruncatedData;
  const QByteArray eight = nestedBundle(8);
  const QOscBundle deepest = QOscBundle::read(eight, &error);
  EXPECT_EQ(error, QOsc::NoReadError);
  EXPECT_TRUE(deepest.isValid());
  ASSERT_EQ(deepest.size(), 1);
  EXPECT_EQ(hex(deepest.package()), hex(nestedBundle(0)));
}

// Text that is not UTF-8 breaks no rule of the format: each byte is read as the Latin-1 character it is, and
// the datagram's reader learns where the first byte that is not UTF-8 stands; written again, the text is in UTF-8.
// A bundle of no element is read without error, but only one that holds a message is valid.
TEST(OscReader, TextThatIsNotUtf8IsReadAsLatin1AndAnEmptyBundleIsReadButNotValid) {
  const QByteArray room = bytes("2F 61 00 00 2C 73 00 00 53 61 6C 6C 65 20 E9 00");  // "Salle \xE9"
  const QByteArray roomInUtf8 = bytes("2F 61 00 00 2C 73 00 00 53 61 6C 6C 65 20 C3 A9 00 00 00 00");
  struct Row {
    const char* name;
    QByteArray data;
    const char* expected;
    qsizetype latin1At;
  } rows[] = {
      {"room name in Latin-1", room, "/a s=Salle \u00e9", 14},
      {"cut sequence", bytes("2F 61 00 00 2C 73 00 00 C3 28 00 00"), "/a s=\u00c3(", 8},
      {"overlong sequence", bytes("2F 61 00 00 2C 73 00 00 C0 AF 00 00"), "/a s=\u00c0\u00af", 8},
      {"surrogate", bytes("2F 61 00 00 2C 73 00 00 41 ED A0 80 00 00 00 00"), "/a s=A\u00ed\u00a0\u0080", 9},
      {"address", bytes("2F E9 00 00 2C 69 00 00 00 00 00 07"), "/\u00e9 i=7", 1},
      {"UTF-8 before the Latin-1", bytes("2F C3 A9 00 2C 73 00 00 E9 00 00 00"), "/\u00e9 s=\u00e9", 8},
      {"UTF-8 only", bytes("2F C3 A9 00 2C 73 00 00 C3 A9 00 00"), "/\u00e9 s=\u00e9", -1},
      {"message in a bundle", bundleOf(room), "[/a s=Salle \u00e9]", 16 + 4 + 14},
      {"empty bundle", bytes(kHeader), "[]", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOsc::ReadError error = QOsc::TruncatedData;
    qsizetype latin1At = -2;
    std::string got;
    if (row.data.startsWith('#')) {
      const QOscBundle b = QOscBundlePrivate::readPacket(row.data, error, &latin1At);
      EXPECT_EQ(b.isValid(), std::string(row.expected) != "[]");
      got = "[";
      for (const QOscMessage& m : b) got += describe(m) + " ";
      if (got.size() > 1) got.pop_back();
      got += "]";
      std::string again = "[";
      for (const QOscMessage& m : QOscBundle::read(b.package())) again += describe(m) + " ";
      if (again.size() > 1) again.pop_back();
      EXPECT_EQ(again + "]", got);
    } else {
      const QOscMessage m = QOscMessagePrivate::readPacket(row.data, error, &latin1At);
      EXPECT_TRUE(m.isValid());
      got = describe(m);
      QOsc::ReadError againError = QOsc::TruncatedData;
      qsizetype againLatin1At = -2;
      const QOscMessage again = QOscMessagePrivate::readPacket(m.package(), againError, &againLatin1At);
      EXPECT_EQ(describe(again), got);
      EXPECT_EQ(againLatin1At, -1);
    }
    EXPECT_EQ(error, QOsc::NoReadError) << QOsc::readErrorText(error);
    EXPECT_EQ(got, row.expected);
    EXPECT_EQ(latin1At, row.latin1At);
  }
  // A bundle inside gives its messages, here none: what is read is the bundle of the message alone.
  {
    QOsc::ReadError error = QOsc::TruncatedData;
    qsizetype latin1At = -2;
    const QOscBundle b = QOscBundlePrivate::readPacket(bundleOf(bytes(kHeader)) + sized(room), error, &latin1At);
    EXPECT_EQ(error, QOsc::NoReadError) << QOsc::readErrorText(error);
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(latin1At, 16 + 4 + 16 + 4 + 14);
    EXPECT_EQ(hex(b.package()), hex(bundleOf(roomInUtf8)));
  }
  // The same as a Latin-1 text built here, and written back in UTF-8; the address matches as text.
  const QOscMessage m = QOscMessage::read(room);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QOscValue(QString::fromLatin1("Salle \xE9")));
  EXPECT_EQ(hex(m.package()), hex(roomInUtf8));
  const QOscMessage address = QOscMessage::read(bytes("2F E9 2F 2A 00 00 00 00 2C 00 00 00"));  // "/\xE9/*"
  EXPECT_TRUE(address.match(QString::fromLatin1("/\xE9/x")));
  EXPECT_FALSE(address.match(QString::fromLatin1("/e/x")));
  EXPECT_EQ(address.pattern(), QString::fromLatin1("/\xE9/*"));
}

QByteArray loBundleBytes(lo_bundle b) {
  size_t size = 0;
  void* data = lo_bundle_serialise(b, nullptr, &size);
  const QByteArray out(static_cast<const char*>(data), qsizetype(size));
  free(data);
  return out;
}

// A bundle as the other library writes it: a message, a bundle of two messages that holds a bundle of one, and a
// message after it, each bundle with its own time. It is read as one list at the outer bundle's time, the nested
// messages in their place, and written as that library's bundle of the five messages; a bundle built with bundles
// added to it is the same.
TEST(OscReader, NestedBundlesGiveTheirMessagesInTheirPlaceAtTheOuterTime) {
  const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
  const QDateTime t1 = QDateTime::fromMSecsSinceEpoch(2500, Qt::UTC);
  const QDateTime t2 = QDateTime::fromMSecsSinceEpoch(4000, Qt::UTC);
  // Whole and half seconds: exact in both libraries' arithmetic.
  auto tag = [](const QDateTime& t) {
    const double s = double(t.toMSecsSinceEpoch()) / 1000.0 + 2208988800.0;
    return lo_timetag{uint32_t(s), uint32_t((s - double(uint32_t(s))) * 4294967296.0)};
  };
  auto intMessage = [](int v) {
    lo_message m = lo_message_new();
    lo_message_add_int32(m, v);
    return m;
  };
  auto textMessage = [] {
    lo_message m = lo_message_new();
    lo_message_add_string(m, "\xc3\xa9");
    return m;
  };
  lo_bundle loInnermost = lo_bundle_new(tag(t2));
  lo_bundle_add_message(loInnermost, "/d", intMessage(4));
  lo_bundle loInner = lo_bundle_new(tag(t1));
  lo_bundle_add_message(loInner, "/b", intMessage(2));
  lo_bundle_add_message(loInner, "/c", textMessage());
  lo_bundle_add_bundle(loInner, loInnermost);
  lo_bundle loOuter = lo_bundle_new(tag(t0));
  lo_bundle_add_message(loOuter, "/a", intMessage(1));
  lo_bundle_add_bundle(loOuter, loInner);
  lo_bundle_add_message(loOuter, "/e", lo_message_new());
  const QByteArray nested = loBundleBytes(loOuter);
  lo_bundle_free_recursive(loOuter);
  lo_bundle loFlat = lo_bundle_new(tag(t0));
  lo_bundle_add_message(loFlat, "/a", intMessage(1));
  lo_bundle_add_message(loFlat, "/b", intMessage(2));
  lo_bundle_add_message(loFlat, "/c", textMessage());
  lo_bundle_add_message(loFlat, "/d", intMessage(4));
  lo_bundle_add_message(loFlat, "/e", lo_message_new());
  const QByteArray flat = loBundleBytes(loFlat);
  lo_bundle_free_recursive(loFlat);

  QOsc::ReadError error = QOsc::TruncatedData;
  const QOscBundle back = QOscBundle::read(nested, &error);
  ASSERT_EQ(error, QOsc::NoReadError) << QOsc::readErrorText(error);
  EXPECT_TRUE(back.isValid());
  EXPECT_EQ(back.time().toDateTime(), t0);
  QStringList patterns;
  for (const QOscMessage& m : back) patterns << m.pattern();
  EXPECT_EQ(patterns, (QStringList{"/a", "/b", "/c", "/d", "/e"}));
  ASSERT_EQ(back.size(), 5);
  EXPECT_EQ(back[2][0].toString(), QStringLiteral("\u00e9"));
  EXPECT_EQ(back[3][0].toInt32(), 4);
  EXPECT_EQ(hex(back.package()), hex(flat));

  QOscBundle innermost;
  innermost.setTime(QOscValue(t2));
  innermost << (QOscMessage(QStringLiteral("/d")) << 4);
  QOscBundle inner;
  inner.setTime(QOscValue(t1));
  inner << (QOscMessage(QStringLiteral("/b")) << 2)
        << (QOscMessage(QStringLiteral("/c")) << QOscValue(QStringLiteral("\u00e9"))) << innermost;
  QOscBundle built;
  built.setTime(QOscValue(t0));
  built << (QOscMessage(QStringLiteral("/a")) << 1) << inner << QOscMessage(QStringLiteral("/e"));
  EXPECT_TRUE(built == back);
  EXPECT_EQ(hex(built.package()), hex(flat));
}

}  // namespace
