// Values, messages and bundles against liblo's encoding of the same content, the wire examples liblo cannot
// produce (colours, lone surrogates, time tags), conversions and the address patterns.

#include <lo/lo.h>

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QVariant>
#include <cstdlib>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include <random>

#include "OscTestBytes.h"
#include "qoscbundle.h"
#include "qoscmessage_p.h"
#include "qoscmessage.h"
#include "qoscvalue.h"
#include "qoscvalue_p.h"

using osctest::bytes;
using osctest::hex;

namespace {

QByteArray loSerialise(lo_message m, const char* path) {
  size_t size = 0;
  void* data = lo_message_serialise(m, path, nullptr, &size);
  QByteArray out(static_cast<const char*>(data), qsizetype(size));
  free(data);
  return out;
}

struct Liblo {
  const char* name;
  QOscValue ours;
  std::function<void(lo_message)> add;
};

// Every kind liblo writes (it has no colour), one message each.
std::vector<Liblo> libloRows() {
  static const uint8_t blobBytes[5] = {1, 2, 3, 4, 5};
  return {
      {"int32", QOscValue(-7), [](lo_message m) { lo_message_add_int32(m, -7); }},
      {"float32", QOscValue(1.5f), [](lo_message m) { lo_message_add_float(m, 1.5f); }},
      {"string3", QOscValue(QStringLiteral("abc")), [](lo_message m) { lo_message_add_string(m, "abc"); }},
      {"string4", QOscValue(QStringLiteral("abcd")), [](lo_message m) { lo_message_add_string(m, "abcd"); }},
      {"emptyString", QOscValue(QString()), [](lo_message m) { lo_message_add_string(m, ""); }},
      // Participant names: UTF-8 of two and three bytes a character, and one outside the basic plane.
      {"utf8String", QOscValue(QString::fromUtf8("Zo\u00eb \u674e\u96f7 \U0001F600")),
       [](lo_message m) { lo_message_add_string(m, "Zo\u00eb \u674e\u96f7 \U0001F600"); }},
      {"utf8Symbol", QOscValue::symbolValue(QString::fromUtf8("\u00e9t\u00e9")),
       [](lo_message m) { lo_message_add_symbol(m, "\u00e9t\u00e9"); }},
      {"blob", QOscValue(QByteArray("\x01\x02\x03\x04\x05", 5)),
       [](lo_message m) {
         lo_blob b = lo_blob_new(5, blobBytes);
         lo_message_add_blob(m, b);
         lo_blob_free(b);
       }},
      {"int64", QOscValue((1LL << 40) + 3), [](lo_message m) { lo_message_add_int64(m, (1LL << 40) + 3); }},
      {"timeTag", QOscValue::fromUnixTimestamp(0),
       [](lo_message m) { lo_message_add_timetag(m, lo_timetag{2208988800u, 0}); }},
      {"asap", QOscValue::asap(), [](lo_message m) { lo_message_add_timetag(m, LO_TT_IMMEDIATE); }},
      {"float64", QOscValue(-2.25), [](lo_message m) { lo_message_add_double(m, -2.25); }},
      {"symbol", QOscValue::symbolValue(QStringLiteral("sym")), [](lo_message m) { lo_message_add_symbol(m, "sym"); }},
      {"char", QOscValue('A'), [](lo_message m) { lo_message_add_char(m, 'A'); }},
      {"midi", QOscValue::midiValue(1, qint8(0x90), 60, 127),
       [](lo_message m) {
         uint8_t midi[4] = {1, 0x90, 60, 127};
         lo_message_add_midi(m, midi);
       }},
      {"true", QOscValue(true), [](lo_message m) { lo_message_add_true(m); }},
      {"false", QOscValue(false), [](lo_message m) { lo_message_add_false(m); }},
      {"nil", QOscValue(), [](lo_message m) { lo_message_add_nil(m); }},
      {"infinitum", QOscValue::infinitumValue(), [](lo_message m) { lo_message_add_infinitum(m); }},
  };
}

TEST(OscCodec, EveryKindEncodesAsLibloAndReadsBackFromLiblosBytes) {
  QOscMessage all(QStringLiteral("/all/kinds"));
  lo_message loAll = lo_message_new();
  for (const Liblo& row : libloRows()) {
    SCOPED_TRACE(row.name);
    lo_message lo = lo_message_new();
    row.add(lo);
    row.add(loAll);
    const QByteArray theirs = loSerialise(lo, "/t");
    lo_message_free(lo);
    const QOscMessage ours = QOscMessage(QStringLiteral("/t")) << row.ours;
    EXPECT_EQ(hex(ours.package()), hex(theirs));
    const QOscMessage back = QOscMessage::read(theirs);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].type(), row.ours.type());
    EXPECT_TRUE(back[0] == row.ours);
    all << row.ours;
  }
  const QByteArray theirs = loSerialise(loAll, "/all/kinds");
  lo_message_free(loAll);
  EXPECT_EQ(hex(all.package()), hex(theirs));
  EXPECT_TRUE(QOscMessage::read(theirs) == all);

  // A character above 0x7F: liblo writes its code zero-extended, we sign-extend it; each side reads the
  // other's as the same character.
  lo_message high = lo_message_new();
  lo_message_add_char(high, '\xE9');
  const QByteArray theirHigh = loSerialise(high, "/t");
  lo_message_free(high);
  const QByteArray ourHigh = (QOscMessage(QStringLiteral("/t")) << QOscValue('\xE9')).package();
  EXPECT_EQ(hex(ourHigh.mid(8)), "FF FF FF E9");
  EXPECT_EQ(QOscMessage::read(theirHigh)[0].toChar(), '\xE9');
  int result = 0;
  QByteArray copy = ourHigh;
  lo_message back = lo_message_deserialise(copy.data(), size_t(copy.size()), &result);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(char(lo_message_get_argv(back)[0]->c), '\xE9');
  lo_message_free(back);
}

TEST(OscCodec, BundlesEncodeAsLiblo) {
  lo_message m1 = lo_message_new();
  lo_message_add_int32(m1, 1);
  lo_message m2 = lo_message_new();
  lo_message_add_string(m2, "on");
  lo_message_add_true(m2);
  lo_bundle b = lo_bundle_new(lo_timetag{2208988800u, 0x80000000u});
  lo_bundle_add_message(b, "/a", m1);
  lo_bundle_add_message(b, "/room/x", m2);
  size_t size = 0;
  void* data = lo_bundle_serialise(b, nullptr, &size);
  const QByteArray theirs(static_cast<const char*>(data), qsizetype(size));
  free(data);
  lo_bundle_free_recursive(b);

  QOscBundle ours;
  ours << (QOscMessage(QStringLiteral("/a")) << 1)
       << (QOscMessage(QStringLiteral("/room/x")) << QOscValue(QStringLiteral("on")) << QOscValue(true));
  ours.setTime(QOscValue(QDateTime::fromMSecsSinceEpoch(500, Qt::UTC)));
  EXPECT_EQ(hex(ours.package()), hex(theirs));

  const QOscBundle back = QOscBundle::read(theirs);
  EXPECT_TRUE(back.isValid());
  EXPECT_TRUE(back == ours);
  EXPECT_EQ(back[1].pattern(), QStringLiteral("/room/x"));
  EXPECT_EQ(back.time().toDateTime(), QDateTime::fromMSecsSinceEpoch(500, Qt::UTC));
}

// What liblo cannot tell us: the colour, UTF-8 of a lone surrogate and the time-tag conversions.
TEST(OscCodec, ValueWireExamples) {
  struct Row {
    const char* name;
    QOscValue value;
    const char* tagAndData;
  } rows[] = {
      {"colour", QOscValue(QColor(1, 2, 3, 4)), "2C 72 00 00 01 02 03 04"},
      {"text outside ASCII", QOscValue(QString::fromUtf8("a\u20ACb")), "2C 73 00 00 61 E2 82 AC 62 00 00 00"},
      {"lone surrogate", QOscValue(QString(QChar(0xd800))), "2C 73 00 00 EF BF BD 00"},
      // An OSC-string ends at its first zero byte: the text is written up to it.
      {"text holding a zero byte", QOscValue(QString::fromUtf8("ab\0cd", 5)), "2C 73 00 00 61 62 00 00"},
      {"date-time 1970", QOscValue(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)), "2C 74 00 00 83 AA 7E 80 00 00 00 00"},
      {"before 1900", QOscValue(QDateTime(QDate(1850, 1, 1), QTime(0, 0), Qt::UTC)),
       "2C 74 00 00 00 00 00 00 00 00 00 01"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QByteArray msg = (QOscMessage(QStringLiteral("/t")) << row.value).package();
    // After the 4 bytes of "/t": the type-tag string and the data.
    EXPECT_EQ(hex(msg.mid(4)), row.tagAndData);
  }
  // Written whole, a zero byte and what follows it in a text (as a web reply may hold) would be read as other values.
  const QOscMessage forged = QOscMessage::read(
      (QOscMessage(QStringLiteral("/t")) << QOscValue(QString::fromUtf8("x\0\0\0,iii", 8)) << 7).package());
  ASSERT_EQ(forged.size(), 2);
  EXPECT_EQ(forged[0].toString(), QStringLiteral("x"));
  EXPECT_EQ(forged[1].toInt(), 7);
  EXPECT_EQ(QOscMessage::read(bytes("2F 74 00 00 2C 74 00 00 83 AA 7E 80 80 00 00 00"))[0].toDateTime(),
            QDateTime::fromMSecsSinceEpoch(500, Qt::UTC));
  EXPECT_EQ(QOscValue::asap().toDateTime().date().year(), 1900);
  const QOscValue colour = QOscMessage::read(bytes("2F 74 00 00 2C 72 00 00 01 02 03 04"))[0];
  EXPECT_EQ(colour.toColor(), QColor(1, 2, 3, 4));
}

TEST(OscCodec, Conversions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(QOscValue(3.75f).toInt32(0), 3);
  EXPECT_EQ(QOscValue(-3.75).toInt64(0), -3);
  EXPECT_EQ(QOscValue((1LL << 32) + 5).toInt32(0), 5);
  EXPECT_EQ(QOscValue(1e30).toInt32(0), std::numeric_limits<int>::max());
  EXPECT_EQ(QOscValue(-1e30f).toInt64(0), std::numeric_limits<long long>::min());
  EXPECT_EQ(QOscValue(nan).toInt32(9), 0);
  EXPECT_EQ(QOscValue('A').toInt32(0), 65);
  EXPECT_FALSE(QOscValue('A').isInt32());
  EXPECT_EQ(QOscValue('\xE9').toChar(0), '\xE9');
  EXPECT_EQ(QOscValue(5).toChar('x'), 'x');
  EXPECT_EQ(QOscValue::asap().toInt64(7), 7);
  EXPECT_FALSE(QOscValue().toBool(true));
  EXPECT_TRUE(QOscValue::infinitumValue().toBool(false));
  EXPECT_TRUE(QOscValue(7).toBool(true));
  // Between texts and blobs, as on the wire: UTF-8.
  EXPECT_EQ(QOscValue(QByteArray("\xC3\xA9t\xC3\xA9")).toString(), QString::fromUtf8("\u00E9t\u00E9"));
  EXPECT_EQ(QOscValue::symbolValue(QString::fromUtf8("\u00E9")).toByteArray(), QByteArray("\xC3\xA9"));
  EXPECT_EQ(QOscValue(2).toFloat64(0), 2.0);
  EXPECT_EQ(QOscValue(7).port(), 0);
  // A C string is text, not the boolean its pointer converts to.
  EXPECT_TRUE(QOscValue("on").isString());
}

TEST(OscCodec, EqualityAssignmentAndHash) {
  EXPECT_TRUE(QOscValue() == QOscValue::nilValue());
  const QOscValue nan(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(QOscValue(0.0) == QOscValue(-0.0));
  EXPECT_FALSE(QOscValue(1) == QOscValue(1LL));
  EXPECT_FALSE(QOscValue(QStringLiteral("a")) == QOscValue::symbolValue(QStringLiteral("a")));
  EXPECT_NE(QOscValue(1).hash(3), QOscValue(1LL).hash(3));
  EXPECT_EQ(QOscValue(QStringLiteral("x")).hash(3), QOscValue(QStringLiteral("x")).hash(3));

  QOscValue v = QOscValue::symbolValue(QStringLiteral("a"));
  v = QStringLiteral("b");
  EXPECT_TRUE(v.isSymbol());
  EXPECT_EQ(v.toString(), QStringLiteral("b"));
  v = 4;
  v = QStringLiteral("c");
  EXPECT_TRUE(v.isString());
  v = true;
  EXPECT_TRUE(v.isTrue());
  QOscValue copy = v;
  v = 2.5f;
  EXPECT_TRUE(copy.isTrue());
  copy = v;
  EXPECT_EQ(copy.toFloat32(0), 2.5f);
}

TEST(OscCodec, ValuesOwnTheirPrivates) {
  // Every kind code makes an empty private of that kind; a code past the last makes none.
  for (int kind = QOsc::Blob; kind <= QOsc::TimeTag; ++kind) {
    QOscValue v(QOscValuePrivate::newFromType(QOsc::ValueType(kind)));
    EXPECT_EQ(v.type(), QOsc::ValueType(kind));
  }
  EXPECT_EQ(QOscValuePrivate::newFromType(QOsc::ValueType(15)), nullptr);
  EXPECT_TRUE(QOscValue(QOscValuePrivate::newFromTag('x')).isNil());
  EXPECT_TRUE(QOscValue(static_cast<QOscValuePrivate*>(nullptr)).isNil());

  // A copy is deep: the copied private and the copied value keep their payload when the source changes.
  auto* held = static_cast<QOscBlobPrivate*>(QOscValuePrivate::newFromType(QOsc::Blob));
  held->data = QByteArray("abc");
  QOscValue blob(held);
  QOscValue copied(QOscValuePrivate::newCopyFrom(held));
  QOscValue copy = blob;
  blob = QByteArray("xyz");
  EXPECT_EQ(copied.toBlob(), QByteArray("abc"));
  EXPECT_EQ(copy.toBlob(), QByteArray("abc"));
  EXPECT_EQ(QOscValuePrivate::newCopyFrom(nullptr), nullptr);

  // A value moved from holds none: it reads as nil and takes a new value by assignment.
  QOscValue moved = std::move(copy);
  EXPECT_EQ(moved.toBlob(), QByteArray("abc"));
  EXPECT_TRUE(copy.isNil());
  EXPECT_TRUE(QOscValue(copy).isNil());
  copy = moved;
  EXPECT_EQ(copy.toBlob(), QByteArray("abc"));
  QOscValue again = std::move(moved);
  moved = 7;
  EXPECT_EQ(moved.toInt32(), 7);
}

// A private reads its payload from the device's position, consuming exactly its bytes, and writes its tag and payload
// back as a message carries them; a payload cut short is refused.
TEST(OscCodec, PrivatesReadAndWriteThroughADevice) {
  const QOscValue values[] = {QOscValue(-5),
                              QOscValue('A'),
                              QOscValue(1LL << 40),
                              QOscValue(2.5f),
                              QOscValue(-0.25),
                              QOscValue(QStringLiteral("Caf\u00e9")),
                              QOscValue::symbolValue(QStringLiteral("abcd")),
                              QOscValue(QByteArray("12345")),
                              QOscValue::fromUnixTimestamp(0),
                              QOscValue(QColor(1, 2, 3, 4)),
                              QOscValue::midiValue(1, -2, 3, -4),
                              QOscValue::infinitumValue()};
  for (const QOscValue& v : values) {
    const QByteArray packet = (QOscMessage(QStringLiteral("/x")) << v).package();
    const char tag = packet.at(5);
    const QByteArray payload = packet.mid(8);  // after "/x" and the tag string

    QBuffer in;
    in.setData(QByteArray("pre!") + payload + QByteArray("rest"));
    in.open(QIODevice::ReadOnly);
    in.seek(4);
    QOscValuePrivate* p = QOscValuePrivate::newFromTag(tag);
    const QOscValue back(p);
    EXPECT_EQ(p->readData(&in), QOsc::NoReadError) << tag;
    EXPECT_EQ(in.pos(), 4 + payload.size()) << tag;
    EXPECT_EQ(back, v) << tag;

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    p->writeTypeTag(&out);
    p->writeData(&out);
    EXPECT_EQ(written, tag + payload) << tag;

    if (payload.isEmpty()) continue;
    QBuffer cut;
    cut.setData(payload.left(payload.size() - 1));
    cut.open(QIODevice::ReadOnly);
    QOscValuePrivate* shortened = QOscValuePrivate::newFromTag(tag);
    const QOscValue held(shortened);
    EXPECT_NE(shortened->readData(&cut), QOsc::NoReadError) << tag;
  }
}

// A device that cannot go back, as a socket is.
class SequentialSink : public QIODevice {
 public:
  SequentialSink() { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return true; }
  QByteArray written;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    written.append(data, size);
    return size;
  }
};

// package() and package(QIODevice*) give the same bytes, to a buffer and to a device that cannot go back, also for
// texts and blobs longer than a short reply, texts cut at a zero character and texts beyond ASCII.
TEST(OscCodec, PackagesAreTheSameBytesOnADevice) {
  const QString longText(700, u'n');
  const QByteArray longBlob(1500, '\x5a');
  QOscMessage reply(QStringLiteral("/roomosc/room/1/ndi/channel"));
  reply << QOscValue(2) << QOscValue(0.75f) << QOscValue(QStringLiteral("participant name")) << QOscValue(true);
  QOscMessage wide(QString::fromUtf8("/r\u00e9union/\u674e"));
  wide << QOscValue(QString::fromUtf8("Zo\u00eb \U0001F600")) << QOscValue::symbolValue(QStringLiteral("a\0b"))
       << QOscValue(QColor(1, 2, 3, 4)) << QOscValue::midiValue(1, 2, 3, 4) << QOscValue(-1.5) << QOscValue(7LL)
       << QOscValue::fromUnixTimestamp(0) << QOscValue('c') << QOscValue(QByteArray("abcde"));
  QOscMessage large(QStringLiteral("/") + longText);
  large << QOscValue(longText) << QOscValue(longBlob);
  QOscBundle bundle;
  bundle << reply << QOscMessage() << wide;
  bundle.setTime(QOscValue::fromUnixTimestamp(1));
  QOscBundle largeBundle;
  largeBundle << reply << large;

  const auto onDevices = [](const std::function<void(QIODevice*)>& package, const QByteArray& expected) {
    QByteArray buffered;
    QBuffer buffer(&buffered);
    buffer.open(QIODevice::WriteOnly);
    buffer.write("pre!");
    package(&buffer);
    EXPECT_EQ(hex(buffered), hex("pre!" + expected));
    SequentialSink sink;
    package(&sink);
    EXPECT_EQ(hex(sink.written), hex(expected));
  };
  for (const QOscMessage* m : {&reply, &wide, &large}) {
    SCOPED_TRACE(m->pattern().left(16).toStdString());
    const QByteArray packet = m->package();
    onDevices([m](QIODevice* dev) { m->package(dev); }, packet);
    EXPECT_EQ(hex(QOscMessage::read(packet).package()), hex(packet));
  }
  // The zero character ends the symbol's text on the wire.
  EXPECT_EQ(QOscMessage::read(wide.package())[1].toString(), QStringLiteral("a"));
  for (const QOscBundle* b : {&bundle, &largeBundle}) {
    const QByteArray packet = b->package();
    onDevices([b](QIODevice* dev) { b->package(dev); }, packet);
  }
  EXPECT_EQ(hex(QOscBundle::read(largeBundle.package()).package()), hex(largeBundle.package()));
  // A message that is not valid is an element of length 0, which reading skips.
  EXPECT_EQ(hex(bundle.package().mid(16 + 4 + reply.package().size(), 4)), "00 00 00 00");
  const QOscBundle back = QOscBundle::read(bundle.package());
  ASSERT_EQ(back.size(), 2);
  EXPECT_TRUE(back[1] == QOscMessage::read(wide.package()));
  EXPECT_EQ(back.time(), QOscValue::fromUnixTimestamp(1));
}

TEST(OscCodec, MessageBasics) {
  EXPECT_EQ(hex((QOscMessage(QStringLiteral("/a")) << 1).package()), "2F 61 00 00 2C 69 00 00 00 00 00 01");
  EXPECT_EQ(hex(QOscMessage(QStringLiteral("/a")).package()), "2F 61 00 00 2C 00 00 00");
  EXPECT_FALSE(QOscMessage().isValid());
  EXPECT_TRUE(QOscMessage().package().isEmpty());

  QOscMessage m(QStringLiteral("/x"));
  const QOscBundle sum = m + QOscMessage(QStringLiteral("/y"));
  EXPECT_EQ(sum.size(), 2);
  EXPECT_TRUE(sum.time().isNow());
  // Copies and moves keep their own pattern.
  QOscMessage other = m + 1;
  other.setPattern(QStringLiteral("/z"));
  EXPECT_EQ(m.pattern(), QStringLiteral("/x"));
  QOscMessage moved = std::move(other);
  EXPECT_EQ(moved.pattern(), QStringLiteral("/z"));
  EXPECT_TRUE(moved.match(QStringLiteral("/z")));
  QVariant asVariant = QVariant::fromValue(moved);
  EXPECT_EQ(asVariant.value<QOscMessage>().pattern(), QStringLiteral("/z"));
}

TEST(OscCodec, AddressPatterns) {
  struct Row {
    const char* pattern;
    const char* address;
    bool match;
  } rows[] = {
      {"/a/*/c", "/a/xyz/c", true},   {"/a/*/c", "/a//c", true},      {"/a/*/c", "/a/x/y/c", false},
      {"/a/?", "/a/b", true},         {"/a/?", "/a//", true},         {"/a/?", "/a/bc", false},
      {"/{foo,bar}/x", "/foo/x", true}, {"/{foo,bar}/x", "/bar/x", true}, {"/{foo,bar}/x", "/baz/x", false},
      {"/a/[!0-9]", "/a/x", true},    {"/a/[!0-9]", "/a/5", false},   {"/a.b", "/a.b", true},
      {"/a.b", "/axb", false},        {"/a+", "/aaa", true},          {"/a/[a-c]*", "/a/bzz", true},
      {"/a/[a-c]*", "/a/d", false},   {"/x/*", "/x/", true},          {"/x/*", "/x/1/2", false},
      {"/x/1", "/x/12", false},       {"/(a)", "/(a)", true},         {"/a*b*c", "/aXbYc", true},
      {"/a*b*c", "/abbbc", true},     {"/a*b*c", "/abcb", false},     {"*", "", true},
      {"*", "/a", false},             {"/a", "/a\n", true},           {"/a**", "/abc", true},
      {"/x/{1,2}/*", "/x/2/y", true}, {"/é/*", "/é/x", true},      {"/a/?", "/a/b\n", true},
      {"/a/?", "/a/b\n\n", false},   {"/x/{1,2}", "/x/2\n", true},  {"/a?\\", "/ab$", true},
      {"/a?\\", "/ab$/more", true},  {"/a?\\", "/ab", false},      {"/{a,b}{c,d}?", "/b}{cx", true},
      {"/{a,b", "/{a,b", true},      {"/{a,b}}", "/b}", true},       {"/{a,b}}", "/a}", false},
      {"/{a,b}{c,d}?", "/bdx", false}, {"/a|/b?", "/bc", true},
  };
  for (const Row& row : rows) {
    const QOscMessage m(QString::fromUtf8(row.pattern));
    const QString address = QString::fromUtf8(row.address);
    SCOPED_TRACE(std::string(row.pattern) + " on " + row.address);
    ASSERT_TRUE(m.isValid());
    EXPECT_EQ(m.match(address), row.match);
    // The matcher the message hands out decides the same.
    EXPECT_EQ(m.matcher().match(address).hasMatch(), row.match);
  }
  EXPECT_EQ(QOscMessage(QStringLiteral("/{foo,bar}/x")).matcher().pattern(), QStringLiteral("^/(foo|bar)/x$"));
  EXPECT_EQ(QOscMessage(QStringLiteral("/a/**")).matcher().pattern(), QStringLiteral("^/a/[^/]*$"));
  // A long run of stars is one wildcard, so the handed-out matcher does not give up on it.
  const QOscMessage run(QStringLiteral("/") + QString(64, u'*') + QStringLiteral("x"));
  const QString longAddress = QStringLiteral("/") + QString(400, u'a') + QStringLiteral("y");
  EXPECT_FALSE(run.match(longAddress));
  EXPECT_EQ(run.matcher().match(longAddress).hasMatch(), run.match(longAddress));
  EXPECT_TRUE(run.match(QStringLiteral("/") + QString(400, u'a') + QStringLiteral("x")));
  EXPECT_TRUE(run.matcher().match(QStringLiteral("/") + QString(400, u'a') + QStringLiteral("x")).hasMatch());
  // A pattern comes out the same each time it is compiled, also once more patterns than the thread keeps compiled
  // have come between: a broken one broken, a sound one matching.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const QOscMessage broken(QStringLiteral("/a/[b"));
    EXPECT_FALSE(broken.isValid());
    EXPECT_TRUE(broken.pattern().isEmpty());
    EXPECT_TRUE(broken.package().isEmpty());
    QOscMessage sound(QStringLiteral("/a/b"));
    sound.setPattern(QStringLiteral("/x/{1,2}"));
    EXPECT_TRUE(sound.match(QStringLiteral("/x/2")));
    EXPECT_FALSE(sound.match(QStringLiteral("/x/3")));
    for (int i = 0; i < 300 * round; ++i) EXPECT_TRUE(QOscMessage(QStringLiteral("/p/%1/*").arg(i)).isValid());
  }
  // Patterns of the same length in turn, made and read, more of them than the thread keeps at hand: each matches
  // its own address, and a broken one read again is refused again.
  const QByteArray broken = bytes("2F 61 2F 5B 62 00 00 00 2C 69 00 00 00 00 00 07");  // "/a/[b" and the Int32 7
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      const QString own = QStringLiteral("/q/%1").arg(i), next = QStringLiteral("/q/%1").arg((i + 1) % 6);
      const QOscMessage m(own);
      EXPECT_TRUE(m.match(own));
      EXPECT_FALSE(m.match(next));
      QOsc::ReadError error = QOsc::TruncatedData;
      const QOscMessage read = QOscMessage::read((QOscMessage(own) << 1).package(), &error);
      EXPECT_EQ(error, QOsc::NoReadError);
      EXPECT_EQ(read.pattern(), own);
      EXPECT_TRUE(read.match(own));
      EXPECT_FALSE(read.match(next));
      const QOscMessage refused = QOscMessage::read(broken, &error);
      EXPECT_EQ(error, QOsc::BadPattern);
      EXPECT_FALSE(refused.isValid());
      EXPECT_TRUE(refused.pattern().isEmpty());
      EXPECT_EQ(refused.size(), 1);
    }
  }
}

// The message matches what the expression it hands out matches, on short patterns and addresses of the characters
// that decide a match. It compiles what that expression compiles, but for the few forms the linear-time matcher has
// no meaning for (possessive repeats such as "a++", repeats of an anchor such as "^+"), which it refuses.
TEST(OscCodec, PatternsMatchAsTheirExpressions) {
  const QString patternAlphabet = QString::fromUtf8("/ab*?{},[]!-\n\\$^+|.()é");
  const QString addressAlphabet = QString::fromUtf8("/ab\n}{,$é");
  std::mt19937 random(20261230);
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    QString pattern = QStringLiteral("/"), address;
    for (int n = int(random() % 8); n > 0; --n) pattern += patternAlphabet[qsizetype(random() % patternAlphabet.size())];
    for (int n = int(random() % 8); n > 0; --n) address += addressAlphabet[qsizetype(random() % addressAlphabet.size())];
    const QOscMessage m(pattern);
    const QRegularExpression expression(QOscMessagePrivate::patternToRegex(pattern));
    ASSERT_TRUE(!m.isValid() || expression.isValid()) << pattern.toStdString();
    if (!m.isValid()) continue;
    ++valid;
    ASSERT_EQ(m.match(address), expression.match(address).hasMatch())
        << pattern.toStdString() << " on " << address.toStdString();
  }
  EXPECT_GT(valid, 10000);
}

// A pattern and an address from a datagram may be long: the pattern's brace groups are found, and the address
// matched, in time that grows with their lengths and no faster.
TEST(OscCodec, LongPatternsAndAddressesAreMatchedInOnePass) {
  const auto S = [](const char* latin1) { return QString::fromLatin1(latin1); };
  QString openGroups, manyGroups;
  for (int i = 0; i < 2000; ++i) {
    openGroups += QStringLiteral("{a,");
    manyGroups += QStringLiteral("{a,b}");
  }
  const QString longPart(1 << 20, u'x');
  struct Row {
    QString pattern, address;
    bool valid, match;
  } rows[] = {
      {S("/") + openGroups + S("?"), S("/{a,{a,x"), true, false},
      // The groups are one: "[^,]+" runs over the braces between them.
      {S("/") + manyGroups + S("?"), S("/b}{az"), true, true},
      {S("/") + manyGroups + S("?"), S("/b}{a}z"), true, false},
      // An expression too large to compile is no pattern, as it was.
      {S("/") + openGroups.repeated(10) + S("?"), S("/{a,"), false, false},
      {S("/a/?*"), S("/a/") + longPart, true, true},
      {S("/a/?*/b"), S("/a/") + longPart + S("/c"), true, false},
      {S("/") + QString(30000, u'?'), S("/") + QString(30000, u'y'), true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern.left(24).toStdString());
    const QOscMessage m(row.pattern);
    ASSERT_EQ(m.isValid(), row.valid);
    EXPECT_EQ(m.match(row.address), row.match);
  }
}

TEST(OscCodec, BundleBasics) {
  const char* header = "23 62 75 6E 64 6C 65 00 00 00 00 00 00 00 00 01";
  // A bundle of no message is written and read, but is not valid.
  QOscBundle empty;
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(hex(empty.package()), header);
  const QOscBundle emptyBack = QOscBundle::read(empty.package());
  EXPECT_FALSE(emptyBack.isValid());
  EXPECT_TRUE(emptyBack.time().isNow());
  // A bundle of no message added beside a message adds nothing and leaves the whole valid.
  QOscBundle beside;
  beside << QOscBundle();
  EXPECT_FALSE(beside.isValid());
  beside << QOscMessage(QStringLiteral("/a"));
  EXPECT_TRUE(beside.isValid());
  EXPECT_EQ(beside.size(), 1);

  QOscBundle one;
  one << (QOscMessage(QStringLiteral("/a")) << 1);
  EXPECT_EQ(hex(one.package()), std::string(header) + " 00 00 00 0C 2F 61 00 00 2C 69 00 00 00 00 00 01");
  const QOscBundle back = QOscBundle::read(one.package());
  EXPECT_TRUE(back.isValid());
  EXPECT_TRUE(back.time().isNow());

  one.setTime(QOscValue(5));
  EXPECT_TRUE(one.time().isNow());
  one.setTime(QOscValue::fromUnixTimestamp(0));
  EXPECT_EQ(one.time(), QOscValue::fromUnixTimestamp(0));

  QOscBundle two;
  two << QOscMessage(QStringLiteral("/b")) << QOscMessage(QStringLiteral("/c"));
  one << two;
  EXPECT_EQ(one.size(), 3);
  EXPECT_EQ(one.time(), QOscValue::fromUnixTimestamp(0));
  EXPECT_EQ((two + two).size(), 4);

  QOscBundle withInvalid;
  withInvalid << QOscMessage();
  EXPECT_FALSE(withInvalid.isValid());
  EXPECT_EQ(hex(withInvalid.package()), std::string(header) + " 00 00 00 00");

  EXPECT_EQ(QOsc::detectType(QByteArray()), QOsc::UnknownPacket);
  EXPECT_EQ(QOsc::detectType(QByteArray("/")), QOsc::MessagePacket);
  EXPECT_EQ(QOsc::detectType(QByteArray("#x")), QOsc::BundlePacket);
}

}  // namespace
