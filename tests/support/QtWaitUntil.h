#pragma once
// The one wait of the widget tests: runs the application's event loop (its posted work, timers and sockets) until
// pred holds or `ms` have passed; returns pred().

#include <QElapsedTimer>
#include <QtTest/QTest>

#include <functional>

namespace krctest {

inline bool waitUntil(const std::function<bool()> &pred, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QTest::qWait(10);
    return pred();
}

} // namespace krctest
