#include <gtest/gtest.h>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "KRCSDKExternalIDMap.h"

using KRCSDK::KRCSDKExternalIDMap;
using Text = Pmx::CStringT<char>;

namespace {

class ExternalIDMapTest : public testing::Test {
protected:
    void SetUp() override {
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(logging::LOG_DETAIL);
    }
    void TearDown() override { logging::SetMinLogLevel(m_level); }

    KRCSDKExternalIDMap m_map{KRCSDKExternalIDMap::Sha256Base64};
    int m_level = 0;
};

TEST_F(ExternalIDMapTest, SameInternalIdGivesOneStableOpaqueId) {
    logging::ScopedLogCapture log;
    const std::string id = m_map.Add(Text("16778240"));
    EXPECT_EQ(id, "+oKK5In+dA5A42UubV6TtSvMNhU2ltgEU7pYSxEq81c=");
    EXPECT_EQ(m_map.Add(Text("16778240")), id);
    EXPECT_EQ(m_map.Size(), 1u);
    EXPECT_EQ(m_map.GetInternalID(id).str(), "16778240");
    EXPECT_EQ(m_map.GetExternalID(Text("16778240")), id);
    // Another scope hands out the same text for the same person.
    KRCSDKExternalIDMap other(KRCSDKExternalIDMap::Sha256Base64);
    EXPECT_EQ(other.Add(Text("16778240")), id);
    // The internal id never reaches the log.
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find("16778240"), std::string::npos) << line.text;
    EXPECT_EQ(log.Count("Found External ID, return immediately internalID: length:8 found externalID:" + id), 1u);
}

TEST_F(ExternalIDMapTest, EmptyOrUnencodableIdsAreRefused) {
    logging::ScopedLogCapture log;
    EXPECT_EQ(m_map.Add(Text()), "");
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: Add  Empty internalID! "), 1u);
    EXPECT_EQ(m_map.Size(), 0u);

    KRCSDKExternalIDMap withoutEncoder; // no common service to digest with
    EXPECT_EQ(withoutEncoder.Add(Text("42")), "");
    EXPECT_EQ(withoutEncoder.Size(), 0u);
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: Add  Failed! "), 1u);

    std::string out = "kept";
    EXPECT_FALSE(m_map.EncodeInternalID(Text(), out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(m_map.GetInternalID(""), Text());
    EXPECT_EQ(m_map.GetExternalID(Text()), "");
}

// A list of 2,000 people without ids, read 11 times in a few seconds, then again after a pause: the warning is
// written once per 10 s window, and what it held back in one line when the next window opens or the meeting's ids
// are cleaned up; every empty id is still refused.
TEST_F(ExternalIDMapTest, EmptyIdsOfAListReadAreWrittenOncePerWindowWithTheirCount) {
    Pmx::TestClock clock;
    logging::ScopedLogCapture log;
    const std::string warning = "KRC_THIRDPARTY_SDK: Add  Empty internalID! ";
    auto readList = [&] {
        for (int person = 0; person < 2000; ++person)
            ASSERT_EQ(m_map.Add(Text()), "");
    };
    for (int read = 0; read < 11; ++read) {
        readList();
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(900));
    }
    EXPECT_EQ(log.Count(warning), 1u) << "one line for the window, not 22,000";
    EXPECT_EQ(log.Count("more like it"), 0u) << "the window is still open";

    clock.Advance(Pmx::TimeDelta::FromSeconds(5));
    readList();
    EXPECT_EQ(log.Count(warning), 3u);
    EXPECT_EQ(log.Count(warning + "\u2026 and 21999 more like it in 10 s"), 1u) << "the first window's count";

    EXPECT_TRUE(m_map.CleanUp());
    EXPECT_EQ(log.Count(warning + "\u2026 and 1999 more like it in 10 s"), 1u) << "written by the clean-up";
    EXPECT_EQ(log.Count(warning), 4u);
    for (const auto &line : log.Lines())
        if (line.text.find(warning) != std::string::npos) EXPECT_EQ(line.level, logging::LOG_WARNING);
    EXPECT_EQ(m_map.Size(), 0u);

    // A map that ends with ids held back writes their count.
    {
        KRCSDKExternalIDMap meeting(KRCSDKExternalIDMap::Sha256Base64);
        meeting.Add(Text());
        meeting.Add(Text());
    }
    EXPECT_EQ(log.Count(warning + "\u2026 and 1 more like it in 10 s"), 1u);
}

TEST_F(ExternalIDMapTest, ListSkipsUnknownIdsAndKeepsInputOrder) {
    const std::string b = m_map.Add(Text("b"));
    const std::string a = m_map.Add(Text("a"));
    const auto ids = m_map.GetInternalIDList({b, "unknown", a});
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].str(), "b");
    EXPECT_EQ(ids[1].str(), "a");
    EXPECT_TRUE(m_map.GetInternalIDList({}).empty());
    EXPECT_TRUE(KRCSDKExternalIDMap().GetInternalIDList({a}).empty());
}

TEST_F(ExternalIDMapTest, IdsHandedOutBeforeCleanUpNoLongerResolve) {
    const std::string id = m_map.Add(Text("call-7"));
    EXPECT_TRUE(m_map.CleanUp());
    EXPECT_EQ(m_map.Size(), 0u);
    EXPECT_EQ(m_map.GetInternalID(id), Text());
    EXPECT_EQ(m_map.Add(Text("call-7")), id); // registered again under the same text
    EXPECT_EQ(m_map.GetInternalID(id).str(), "call-7");
}

} // namespace
