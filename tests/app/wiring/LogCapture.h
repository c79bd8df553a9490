#pragma once
// Every message the program logs while one lives, as "<level>:<text>" (debug, warning, critical, fatal, info); and
// Qt's texts printed as texts in the tests' failure messages.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <ostream>
#include <utility>

class LogCapture {
public:
    LogCapture() {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;
    QStringList take() { return std::exchange(m_lines, {}); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (!s_lines) return;
        static const char *const names[] = {"debug", "warning", "critical", "fatal", "info"};
        s_lines->append(QString::fromLatin1(names[type]) + ':' + text);
    }
    static inline QStringList *s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
