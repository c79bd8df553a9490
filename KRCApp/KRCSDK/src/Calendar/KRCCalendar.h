#pragma once
// The room's calendar as the common service configures it from the room settings: which provider
// serves the room and with which account and tokens.

#include <cstdint>

#include "Util/KRCCalendarInfo.h"

namespace KRC {

class KRCCalendar {
public:
    enum Provider : int32_t {
        Provider_None = 0,
        Provider_MicrosoftGraph = 1,
        Provider_ExchangeWebServices = 2,
        Provider_KaloCalendar = 3, // the maker's calendar API
    };

    KRCCalendar() = default;
    virtual ~KRCCalendar() = default;

    // Clears the calendar, then takes over the configuration and picks the provider.
    void ConfigCalendarInfo(const KRCCalendarInfo &info);
    // Type, flags and identifying texts equal those configured.
    bool HasSameCalendarInfo(const KRCCalendarInfo &info) const;
    // For the same calendar only: takes over changed tokens with their expiry. Returns whether the
    // calendar was the same.
    bool UpdateCalendarInfo(const KRCCalendarInfo &info);
    void Cleanup();

    const KRCCalendarInfo &GetCalendarInfo() const { return m_info; }
    Provider GetProvider() const { return m_provider; }
    bool IsConfigured() const { return m_configured; }

private:
    KRCCalendarInfo m_info;
    Provider m_provider = Provider_None;
    bool m_configured = false;
    int64_t m_requestId = 0;
};

} // namespace KRC
