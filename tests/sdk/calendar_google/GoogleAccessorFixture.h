#pragma once
// A Google accessor against the fake web, the sink it reports to and a way to run one operation and wait for the
// sink's next call: the fixture of the tests that drive the accessor.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Calendar/Core/CKMCalenderUtility.h"
#include "Calendar/Core/CalendarServiceConfigDataHelper.h"
#include "Calendar/Core/KMCalendarErrorCollector.h"
#include "Calendar/Providers/GoogleApiAccessor.h"
#include "Common/KRCCalendarApiConstants.h"
#include "WebTestEnv.h"

namespace calendar_google_test {

using namespace kalo_calendarapp;

template <typename Sink> class GoogleAccessorFixture : public ::testing::Test {
public:
    using Operation = std::function<int(kalo_calendarapp::GoogleApiAccessor &, CalText &)>;

    // The accessor uses `token` as the calendar's access token.
    explicit GoogleAccessorFixture(const char *token) : m_token(token) {}

    void SetUp() override {
        if (!env.ok()) GTEST_SKIP() << env.error();
        CKMCalenderUtility::Init(env.api());
        KRC::CalendarApi::SetGoogleCalendarApiDomain(env.web().Domain());
        CalendarServiceConfigDataHelper::GetInstance()->SetAccessToken(m_token, 3600);
        accessor = std::make_unique<kalo_calendarapp::GoogleApiAccessor>(env.api(), &sink);
        accessor->Init(env.api(), &sink);
    }
    void TearDown() override {
        accessor.reset();
        CKMCalenderUtility::Init(nullptr);
        KRC::CalendarApi::SetGoogleCalendarApiDomain("");
        CalendarServiceConfigDataHelper::GetInstance()->SetAccessToken("", 0);
        KMCalendarErrorCollector::DeleteInstance();
    }
    // Runs the operation and waits for the sink's next call; false when it was not sent (no request id in `sent`) or
    // no answer came.
    bool Send(const Operation &op) {
        const int before = sink.calls;
        sent = CalText();
        if (!op(*accessor, sent) || sent.IsEmpty()) return false;
        return krctest::RunUntil([&] { return sink.calls > before; });
    }

    webtest::WebEnv env;
    Sink sink;
    std::unique_ptr<kalo_calendarapp::GoogleApiAccessor> accessor;
    CalText sent;

private:
    const char *m_token;
};

} // namespace calendar_google_test
