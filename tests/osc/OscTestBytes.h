#pragma once
// Bytes written as hex pairs ("2F 61 00 00") both ways, so that expectations read like the wire.

#include <QByteArray>
#include <string>

namespace osctest {

inline QByteArray bytes(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }
inline std::string hex(const QByteArray& b) { return b.toHex(' ').toUpper().toStdString(); }

}  // namespace osctest
