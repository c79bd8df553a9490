// The external ids of one scope: digested by the running SDK's common service, one pair an internal id.

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KRCSDKExternalIDMap.h"
#include "SdkFixture.h"

namespace external_id_map_test {

using KRCSDK::KRCSDKExternalIDMap;
using Text = Pmx::CStringT<char>;

namespace {

class ExternalIDMapTest : public krctest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(logging::LOG_DETAIL);
    }
    void TearDown() override {
        logging::SetMinLogLevel(m_level);
        SdkFixture::TearDown();
    }

    KRCSDKExternalIDMap m_map;
    int m_level = 0;
};

TEST_F(ExternalIDMapTest, SameInternalIdGivesOneStableOpaqueId) {
    logging::ScopedLogCapture log;
    const std::string id = m_map.Add(Text("16778240"));
    EXPECT_EQ(id, "+oKK5In+dA5A42UubV6TtSvMNhU2ltgEU7pYSxEq81c=");
    EXPECT_EQ(m_map.Add(Text("16778240")), id);
    EXPECT_EQ(log.Count("Add  Success! externalID:" + id), 1u) << "one pair: the second Add finds the first";
    EXPECT_EQ(m_map.GetInternalID(id).str(), "16778240");
    EXPECT_EQ(m_map.GetExternalID(Text("16778240")), id);
    // Another scope hands out the same text for the same person.
    KRCSDKExternalIDMap other;
    EXPECT_EQ(other.Add(Text("16778240")), id);
    // The internal id never reaches the log.
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.text.find("16778240"), std::string::npos) << line.text;
    EXPECT_EQ(log.Count("Found External ID, return immediately internalID: length:8 found externalID:" + id), 1u);
    // A digest with a zero byte in it is encoded whole.
    EXPECT_EQ(m_map.Add(Text("user-108")), "kwBlvb0MaTVqOh6AeVFqQOskRx+pKOaJTRvRgrqCQIE=");
}

TEST_F(ExternalIDMapTest, EmptyOrUnencodableIdsAreRefused) {
    logging::ScopedLogCapture log;
    EXPECT_EQ(m_map.Add(Text()), "");
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: Add  Empty internalID! "), 1u);
    EXPECT_EQ(log.Count("Success!"), 0u);

    // Without the SDK there is no common service to digest with.
    ::KRCSDK::KRCSDK::DestroySharedInstance();
    EXPECT_EQ(m_map.Add(Text("42")), "");
    EXPECT_EQ(m_map.GetExternalID(Text("42")), "") << "nothing registered";
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: Add  Failed! "), 1u);

    std::string out = "kept";
    EXPECT_FALSE(m_map.EncodeInternalID(Text(), out));
    EXPECT_FALSE(m_map.EncodeInternalID(Text("42"), out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(m_map.GetInternalID(""), Text());
    EXPECT_EQ(m_map.GetExternalID(Text()), "");
}

// Every empty id of a list read is refused with its own warning; the pairs already held stay.
TEST_F(ExternalIDMapTest, EveryEmptyIdIsRefusedWithItsWarning) {
    const std::string known = m_map.Add(Text("7"));
    logging::ScopedLogCapture log;
    for (int person = 0; person < 3; ++person)
        EXPECT_EQ(m_map.Add(Text()), "");
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: Add  Empty internalID! "), 3u);
    for (const auto &line : log.Lines())
        EXPECT_EQ(line.level, logging::LOG_WARNING); // and no "Success!" line: nothing was registered
    EXPECT_EQ(m_map.GetInternalID(known).str(), "7");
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
    const std::string other = m_map.Add(Text("call-8"));
    EXPECT_TRUE(m_map.CleanUp());
    EXPECT_EQ(m_map.GetInternalID(id), Text());
    EXPECT_EQ(m_map.GetInternalID(other), Text());
    EXPECT_EQ(m_map.GetExternalID(Text("call-8")), "");
    EXPECT_EQ(m_map.Add(Text("call-7")), id); // registered again under the same text
    EXPECT_EQ(m_map.GetInternalID(id).str(), "call-7");
}

} // namespace

} // namespace external_id_map_test
