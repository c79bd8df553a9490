#pragma once
// Sets the process time zone (the TZ variable, POSIX or zone-database form) for the scope of the object and puts
// back the one before.

#include <cstdlib>
#include <ctime>
#include <string>

namespace krc_test {

class ScopedZone {
public:
    explicit ScopedZone(const char *zone) {
        if (const char *old = std::getenv("TZ")) {
            m_old = old;
            m_had = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedZone(const ScopedZone &) = delete;
    ScopedZone &operator=(const ScopedZone &) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

} // namespace krc_test
