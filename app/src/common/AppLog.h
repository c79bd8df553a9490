#pragma once
// The program's log lines, written through Qt's message logger in the default category. A line is its pieces
// exactly as given: nothing is put between two pieces and no text is quoted, so a text that ends in a blank is
// followed directly by its value. Where a line's items are separated by single blanks (as Qt's debug stream spaces
// them), spaced() joins them; quoted() writes a text in double quotes as that stream writes a string. Numbers are
// decimal, flags "true" or "false", an enumeration Qt knows by name is written by its name, any other by its number.
// The level is checked before a line is built.

#include <QByteArray>
#include <QDebug>
#include <QLoggingCategory>
#include <QString>
#include <QStringView>
#include <string>
#include <type_traits>

namespace AppLog {
namespace detail {
inline void append(QString &line, const QString &text) { line += text; }
inline void append(QString &line, QStringView text) { line += text; }
inline void append(QString &line, QLatin1String text) { line += text; }
inline void append(QString &line, const char *text) { line += QString::fromUtf8(text); }
inline void append(QString &line, const QByteArray &text) { line += QString::fromUtf8(text); }
inline void append(QString &line, const std::string &text) { line += QString::fromStdString(text); }
inline void append(QString &line, bool flag) { line += flag ? QLatin1String("true") : QLatin1String("false"); }
// A value as Qt's debug stream writes it (a named enumeration by its name, a list in its brackets).
template <typename T> QString streamed(const T &value) {
    QString text;
    QDebug(&text).nospace().noquote() << value;
    return text;
}
template <typename T> void append(QString &line, const T &value) {
    if constexpr (std::is_integral_v<T>) {
        line += QString::number(value);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (QtPrivate::IsQEnumHelper<T>::Value)
            line += streamed(value);
        else
            line += QString::number(static_cast<qint64>(value));
    } else {
        line += streamed(value);
    }
}
} // namespace detail

template <typename... P> QString joined(const P &...pieces) {
    QString line;
    (detail::append(line, pieces), ...);
    return line;
}

template <typename... P> QString spaced(const P &...items) {
    QString line;
    bool first = true;
    ((first ? void() : void(line += QLatin1Char(' ')), first = false, detail::append(line, items)), ...);
    return line;
}

inline QString quoted(const QString &text) {
    QString line;
    QDebug(&line).nospace() << text;
    return line;
}

inline const QLoggingCategory &category() { return *QLoggingCategory::defaultCategory(); }

template <typename... P> void debug(const P &...pieces) {
    if (category().isDebugEnabled()) qDebug().noquote() << joined(pieces...);
}
template <typename... P> void info(const P &...pieces) {
    if (category().isInfoEnabled()) qInfo().noquote() << joined(pieces...);
}
template <typename... P> void warning(const P &...pieces) {
    if (category().isWarningEnabled()) qWarning().noquote() << joined(pieces...);
}
template <typename... P> void critical(const P &...pieces) {
    if (category().isCriticalEnabled()) qCritical().noquote() << joined(pieces...);
}
} // namespace AppLog
