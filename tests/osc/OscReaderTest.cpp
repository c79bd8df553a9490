// Hostile and cut datagrams: the readers keep what the data holds, never read past it, and bound the
// nesting of bundles.

#include <QBuffer>
#include <gtest/gtest.h>

#include "OscTestBytes.h"
#include "qoscbundle.h"
#include "qoscmessage.h"

using osctest::bytes;

namespace {

// "pattern arg arg...": numbers and texts with their value, blobs with their size.
std::string describe(const QOscMessage& m) {
  QString out = m.isValid() ? m.pattern() : QStringLiteral("(invalid)");
  for (const QOscValue& v : m) {
    switch (v.type()) {
      case QOsc::Int32: out += QStringLiteral(" i=%1").arg(v.toInt32()); break;
      case QOsc::Int64: out += QStringLiteral(" h=%1").arg(v.toInt64()); break;
      case QOsc::Float64: out += QStringLiteral(" d=%1").arg(v.toFloat64()); break;
      case QOsc::String: out += QStringLiteral(" s=") + v.toString(); break;
      case QOsc::Blob: out += QStringLiteral(" b[%1]").arg(v.toByteArray().size()); break;
      case QOsc::Nil: out += QStringLiteral(" N"); break;
      default: out += QStringLiteral(" ?%1").arg(int(v.type())); break;
    }
  }
  return out.toStdString();
}

TEST(OscReader, MalformedMessages) {
  struct Row {
    const char* name;
    const char* data;
    const char* expected;
  } rows[] = {
      {"no type tags", "2F 61 00 00", "/a b[0]"},
      {"unknown tag keeps the rest as a blob", "2F 61 00 00 2C 78 00 00 01 02 03", "/a b[3]"},
      {"address without terminator", "2F 61 62 63", "/abc b[0]"},
      {"missing padding", "2F 61 00 2C 69 00 00 00 00 00 07", "/a i=7"},
      {"negative blob size", "2F 61 00 00 2C 62 00 00 FF FF FF FF 01 02 03 04", "/a b[0]"},
      {"huge blob size", "2F 61 00 00 2C 62 00 00 7F FF FF FF 01 02 03", "/a b[3]"},
      {"cut blob size", "2F 61 00 00 2C 62 00 00 00 00", "/a b[0]"},
      {"cut int32", "2F 61 00 00 2C 69 00 00 00 01", "/a i=0"},
      {"cut float64", "2F 61 00 00 2C 64 00 00 3F F0 00 00 00 00 00", "/a d=0"},
      {"string without terminator", "2F 61 00 00 2C 73 00 00 61 62", "/a s=ab"},
      {"tags without data", "2F 61 00 00 2C 69 68 73 4E 00 00 00", "/a i=0 h=0 s= N"},
      {"data after a cut value stays unread", "2F 61 00 00 2C 69 69 00 00 00 00 05 00 00", "/a i=5 i=0"},
      {"pattern that does not compile", "2F 61 5B 00 2C 00 00 00", "(invalid)"},
      {"empty", "", "(invalid) b[0]"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(describe(QOscMessage::read(bytes(row.data))), row.expected);
  }
}

// A message read from a device takes what it reads and leaves the rest.
TEST(OscReader, MessageFromDeviceConsumesWhatItRead) {
  QByteArray data = bytes("2F 61 00 00 2C 69 00 00 00 00 00 01 FF EE");
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_EQ(describe(QOscMessage::read(&buffer)), "/a i=1");
  EXPECT_EQ(buffer.readAll(), bytes("FF EE"));
}

QByteArray bundleOf(const QByteArray& element) {
  QByteArray out = bytes("23 62 75 6E 64 6C 65 00 00 00 00 00 00 00 00 01");
  const quint32 size = quint32(element.size());
  out += char(size >> 24);
  out += char(size >> 16);
  out += char(size >> 8);
  out += char(size);
  return out + element;
}

TEST(OscReader, MalformedBundles) {
  const char* header = "23 62 75 6E 64 6C 65 00 00 00 00 00 00 00 00 01";
  const char* msgA = "2F 61 00 00 2C 69 00 00 00 00 00 01";
  struct Row {
    const char* name;
    QByteArray data;
    int messages;
    bool valid;
  } rows[] = {
      {"wrong header", bytes("23 62 75 6E 64 6C 58 00 00 00 00 00 00 00 00 01"), 0, false},
      {"cut header", bytes("23 62 75 6E"), 0, false},
      {"negative element size is skipped",
       bytes(header) + bytes("FF FF FF F0") + bytes("00 00 00 0C") + bytes(msgA), 1, true},
      {"huge element size reads what is there", bytes(header) + bytes("7F FF FF FF") + bytes(msgA), 1, true},
      {"unknown element skipped", bytes(header) + bytes("00 00 00 04 41 42 43 00 00 00 00 0C") + bytes(msgA), 1,
       true},
      {"trailing bytes ignored", bundleOf(bytes(msgA)) + bytes("01 02 03 04"), 1, true},
      {"cut element gives an invalid message", bytes(header) + bytes("00 00 00 0C 2F 61"), 1, true},
      {"element of an unclosed bracket", bundleOf(bytes("2F 5B 00 00 2C 00 00 00")), 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QOscBundle b = QOscBundle::read(row.data);
    EXPECT_EQ(b.size(), row.messages);
    EXPECT_EQ(b.isValid(), row.valid);
  }
}

TEST(OscReader, NestedBundlesFlattenAndTheirDepthIsBounded) {
  const QByteArray a = (QOscMessage(QStringLiteral("/a")) << 1).package();
  const QByteArray b = QOscMessage(QStringLiteral("/b")).package();
  const QByteArray c = QOscMessage(QStringLiteral("/c")).package();
  QOscBundle inner;
  inner << QOscMessage::read(b) << QOscMessage::read(c);
  const QByteArray outer = bundleOf(inner.package()) + bundleOf(a).mid(16);
  const QOscBundle flat = QOscBundle::read(outer);
  ASSERT_EQ(flat.size(), 3);
  EXPECT_EQ(flat[0].pattern(), QStringLiteral("/b"));
  EXPECT_EQ(flat[2].pattern(), QStringLiteral("/a"));

  // Eight bundles inside the outermost one are read; deeper ones are dropped, however deep.
  auto nested = [&](int levels) {
    QByteArray data = bundleOf(a);
    for (int i = 0; i < levels; ++i) data = bundleOf(data);
    return QOscBundle::read(data);
  };
  EXPECT_EQ(nested(8).size(), 1);
  EXPECT_EQ(nested(9).size(), 0);
  EXPECT_EQ(nested(3000).size(), 0);
}

}  // namespace
