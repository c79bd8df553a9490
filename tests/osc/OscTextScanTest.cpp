// The writing of texts, which works on blocks of characters: every length around the block sizes, with the
// character beyond ASCII at every place (the last block overlaps the one before).

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "OscTestBytes.h"
#include "qoscmessage.h"
#include "qoscwire_p.h"

namespace osc_text_scan_test {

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
