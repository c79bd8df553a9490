/*
 * Checks how SystemInfoProvider makes, stores and guards database keys on disk. Each test points
 * the provider at a directory inside its own temporary one, asks for a key, then inspects the
 * result directly through stat and raw reads. The provider's key directory is static state, so the
 * fixture sets it before each test and resets it afterwards.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <pmxbiz/SystemInfoProvider.h>

#include "TempDir.h"

namespace key_provider_test {

using pmxbiz::SystemInfoProvider;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KeyProviderTest : public ::testing::Test {
protected:
    void SetUp() override { SystemInfoProvider::SetKeyDirectory(m_dir.File("keys")); }
    void TearDown() override { SystemInfoProvider::SetKeyDirectory(std::string()); }
    krc_test::TempDir m_dir;
};

TEST_F(KeyProviderTest, MakesOneOwnerOnlyKeyAndKeepsIt) {
    std::string first, again, other;
    ASSERT_TRUE(SystemInfoProvider::GetDatabaseKey(0, 1, first));
    ASSERT_TRUE(SystemInfoProvider::GetDatabaseKey(0, 1, again));
    ASSERT_TRUE(SystemInfoProvider::GetDatabaseKey(1, 1, other));
    EXPECT_EQ(first.size(), SystemInfoProvider::kKeyBytes);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    struct stat st {};
    ASSERT_EQ(::stat(m_dir.File("keys").c_str(), &st), 0);
    // st_mode also carries the file type, so the mask leaves just the permission bits: 040700
    // becomes 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The two arguments appear in the file name: (0, 1) gives database-0-v1.key.
    ASSERT_EQ(::stat(m_dir.File("keys/database-0-v1.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadAll(m_dir.File("keys/database-0-v1.key")), first);
}

TEST_F(KeyProviderTest, DamagedKeyFileIsAnErrorAndIsNeverReplaced) {
    std::string key;
    ASSERT_TRUE(SystemInfoProvider::GetDatabaseKey(0, 1, key));
    const std::string path = m_dir.File("keys/database-0-v1.key");
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << "short"; }

    EXPECT_FALSE(SystemInfoProvider::GetDatabaseKey(0, 1, key));
    // key still held the good key from the first call, so this shows that a failed call clears it.
    EXPECT_TRUE(key.empty());
    EXPECT_EQ(ReadAll(path), "short");
}

// The directory is made and narrowed once per process: one removed after a key was read from it is
// made again (owner only) when a key is next asked for, instead of the key being refused.
TEST_F(KeyProviderTest, AKeyDirectoryRemovedAfterUseIsMadeAgain) {
    std::string first, next;
    ASSERT_TRUE(SystemInfoProvider::GetDatabaseKey(0, 1, first));
    std::filesystem::remove_all(m_dir.File("keys"));
    ASSERT_TRUE(SystemInfoProvider::GetDatabaseKey(0, 1, next));
    EXPECT_EQ(next.size(), SystemInfoProvider::kKeyBytes);
    struct stat st {};
    ASSERT_EQ(::stat(m_dir.File("keys").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The first key's file went with the directory, so next is compared with the new file, not
    // with first.
    EXPECT_EQ(ReadAll(m_dir.File("keys/database-0-v1.key")), next);
}

} // namespace

} // namespace key_provider_test
