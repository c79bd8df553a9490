// The scans over pattern and text characters that work on blocks of them: every length around the block
// sizes, the character looked for at every place (the last block overlaps the one before), and the
// characters next to the wildcards, which must not count as them.

#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <string>

#include "OscTestBytes.h"
#include "qoscmessage.h"
#include "qoscwire_p.h"

namespace osc_text_scan_test {

bool isSpecial(char16_t c) { return c < 0x80 && c != 0 && std::strchr("$+?[\\]^{|}", char(c)); }

TEST(OscTextScan, WildcardsFoundAtEveryPlaceOfEveryLength) {
  // The wildcards, their neighbours, "*" and characters whose low byte is a wildcard.
  const char16_t probes[] = {u'$', u'+', u'?', u'[', u'\\', u']', u'^', u'{', u'|', u'}', u'#', u'%', u'*', u'*' + 1,
                             u'>', u'@', u'Z', u'_', u'`', u'z', u'~', 0x7f, 0xa4, 0xdb, 0xfb, 0x124, 0x13f, 0x15b, 0x17d};
  for (qsizetype n = 1; n <= 40; ++n) {
    for (qsizetype at = 0; at < n; ++at) {
      for (char16_t probe : probes) {
        std::u16string text(size_t(n), u'a');
        text[size_t(at)] = probe;
        SCOPED_TRACE("length " + std::to_string(n) + ", place " + std::to_string(at) + ", character " +
                     std::to_string(unsigned(probe)));
        ASSERT_EQ(QOscWire::hasSpecialCharacter(text.data(), n), isSpecial(probe));
        if (probe > 0xff) continue;
        std::string latin1(size_t(n), 'a');
        latin1[size_t(at)] = char(probe);
        ASSERT_EQ(QOscWire::hasSpecialCharacter(latin1.data(), n), isSpecial(probe));
      }
    }
  }
}

// A text as UTF-8, written by hand: a surrogate without its other half stands for U+FFFD.
QByteArray utf8(const std::u16string& text) {
  QByteArray out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] < 0xe000)
      c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
    else if (c >= 0xd800 && c < 0xe000)
      c = 0xfffd;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xc0 | (c >> 6));
      out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += char(0xe0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3f));
      out += char(0x80 | (c & 0x3f));
    } else {
      out += char(0xf0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3f));
      out += char(0x80 | ((c >> 6) & 0x3f));
      out += char(0x80 | (c & 0x3f));
    }
  }
  return out;
}

TEST(OscTextScan, TextsWrittenAsUtf8AtEveryLength) {
  // Characters of one to four bytes, and halves of a pair alone, at every place of texts around the block sizes;
  // the rest ASCII. Written texts read back as they were (a lone half as U+FFFD).
  const std::u16string probes[] = {u"\u00e9", u"\u20ac", u"\U0001F600", std::u16string(1, char16_t(0xd83d)),
                                   std::u16string(1, char16_t(0xde00)), u"\u007f"};
  for (qsizetype n = 0; n <= 40; ++n) {
    for (qsizetype at = -1; at < n; ++at) {
      for (const std::u16string& probe : probes) {
        std::u16string text(size_t(n), u'b');
        for (qsizetype i = 0; i < n; ++i) text[size_t(i)] = char16_t(u'a' + i % 26);
        if (at >= 0) text.replace(size_t(at), 1, probe);
        const QString qtext = QString::fromStdU16String(text);
        const QByteArray expected = utf8(text);
        SCOPED_TRACE("length " + std::to_string(n) + ", probe at " + std::to_string(at) + ", probe " +
                     std::to_string(unsigned(probe[0])));
        const QByteArray padded = expected + QByteArray(4 - expected.size() % 4, 0);
        const QByteArray written = (QOscMessage(QStringLiteral("/t")) << QOscValue(qtext)).package();
        ASSERT_EQ(osctest::hex(written.mid(8)), osctest::hex(padded));
        const QOscMessage back = QOscMessage::read(written);
        ASSERT_EQ(back.size(), 1);
        ASSERT_EQ(back[0].toString().toUtf8(), expected);
        // The pattern is written the same way.
        const QByteArray pattern = '/' + expected + QByteArray(4 - (expected.size() + 1) % 4, 0);
        ASSERT_EQ(osctest::hex(QOscMessage(u'/' + qtext).package().left(pattern.size())), osctest::hex(pattern));
      }
    }
  }
}

}  // namespace osc_text_scan_test
