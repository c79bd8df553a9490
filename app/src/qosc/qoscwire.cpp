#include "qoscwire_p.h"

#include <QIODevice>
#include <cstring>

namespace {
// Bytes of padding that bring a count of used bytes to a multiple of 4.
qsizetype padding(qsizetype used) { return (4 - (used & 3)) & 3; }
}  // namespace

quint32 QOscReader::readU32(bool* ok) {
  if (remaining() < 4) {
    p = end;
    if (ok) *ok = false;
    return 0;
  }
  const quint32 v = qFromBigEndian<quint32>(p);
  p += 4;
  if (ok) *ok = true;
  return v;
}

quint64 QOscReader::readU64(bool* ok) {
  if (remaining() < 8) {
    p = end;
    if (ok) *ok = false;
    return 0;
  }
  const quint64 v = qFromBigEndian<quint64>(p);
  p += 8;
  if (ok) *ok = true;
  return v;
}

QByteArray QOscReader::readBytes(qsizetype n) {
  n = qBound(qsizetype(0), n, remaining());
  QByteArray out(p, n);
  p += n;
  return out;
}

QOscReader QOscReader::sub(qsizetype n) {
  n = qBound(qsizetype(0), n, remaining());
  QOscReader r(p, n);
  p += n;
  return r;
}

QByteArrayView QOscReader::readStringView() {
  const char* start = p;
  const void* zero = std::memchr(p, 0, size_t(remaining()));
  const char* stop = zero ? static_cast<const char*>(zero) : end;
  p = stop;
  if (p < end) {
    ++p;
    skipPadding(p - start);
  }
  return QByteArrayView(start, stop - start);
}

QByteArray QOscReader::readStringBytes() { return readStringView().toByteArray(); }

QString QOscReader::readString() {
  const QByteArrayView text = readStringView();
  return QString::fromLatin1(text.data(), text.size());
}

void QOscReader::skipPadding(qsizetype used) {
  for (qsizetype n = padding(used); n > 0 && p < end && *p == 0; --n) ++p;
}

QByteArray QOscReader::readBlob() {
  bool ok = false;
  const qint32 size = qint32(readU32(&ok));
  if (!ok || size <= 0) return {};
  // The size comes from outside: never take more than the data holds.
  QByteArray out = readBytes(size);
  skipPadding(out.size());
  return out;
}

QByteArray QOscReader::readRest() { return readBytes(remaining()); }

void QOscWire::writeU32(QByteArray& out, quint32 v) {
  char b[4];
  qToBigEndian(v, b);
  out.append(b, 4);
}

void QOscWire::writeU64(QByteArray& out, quint64 v) {
  char b[8];
  qToBigEndian(v, b);
  out.append(b, 8);
}

void QOscWire::pad(QByteArray& out) {
  static const char zeros[4] = {0, 0, 0, 0};
  out.append(zeros, padding(out.size()));
}

void QOscWire::writeStringBytes(QByteArray& out, const char* s, qsizetype n) {
  out.append(s, n);
  out.append('\0');
  pad(out);
}

void QOscWire::writeString(QByteArray& out, const QString& s) {
  // Latin-1 straight into the output: a character outside it becomes "?".
  const qsizetype at = out.size();
  const qsizetype n = s.size();
  out.resize(at + n);
  char* dst = out.data() + at;
  const QChar* src = s.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = src[i].unicode();
    dst[i] = c < 0x100 ? char(c) : '?';
  }
  out.append('\0');
  pad(out);
}

void QOscWire::writeBlob(QByteArray& out, const QByteArray& b) {
  writeU32(out, quint32(b.size()));
  out.append(b);
  pad(out);
}

QByteArray QOscWire::peekAll(QIODevice* dev) {
  if (!dev) return {};
  return dev->peek(dev->bytesAvailable());
}
