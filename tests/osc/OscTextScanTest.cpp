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

TEST(OscTextScan, TextsWrittenAsLatin1AtEveryLength) {
  // A character outside Latin-1 becomes "?" wherever it stands; the others are written as they are.
  for (qsizetype n = 0; n <= 40; ++n) {
    for (qsizetype at = -1; at < n; ++at) {
      QString text(n, u'b');
      for (qsizetype i = 0; i < n; ++i) text[i] = QChar(char16_t(0xa0 + i));
      if (at >= 0) text[at] = QChar(char16_t(0x20ac));
      QByteArray expected(n, 0);
      for (qsizetype i = 0; i < n; ++i) expected[i] = i == at ? '?' : char(0xa0 + i);
      expected.append(QByteArray(4 - n % 4, 0));
      SCOPED_TRACE("length " + std::to_string(n) + ", outside Latin-1 at " + std::to_string(at));
      const QByteArray written = (QOscMessage(QStringLiteral("/t")) << QOscValue(text)).package();
      ASSERT_EQ(osctest::hex(written.mid(8)), osctest::hex(expected));
      // The pattern is written the same way.
      const QByteArray pattern = '/' + expected.left(n) + QByteArray(4 - (n + 1) % 4, 0);
      ASSERT_EQ(osctest::hex(QOscMessage(u'/' + text).package().left(pattern.size())), osctest::hex(pattern));
    }
  }
}

}  // namespace osc_text_scan_test
