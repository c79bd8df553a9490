#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "KRService/KRCNumberIndex.h"

using namespace KRC;

namespace numberindextest {

// Random additions, overwrites and erases (by key and by position) against a plain map, through growth, a reserve
// and a release: the key a step touched is looked up after it, and every key and the whole walk every 50 steps.
template <typename Key> void CheckAgainstModel(const std::vector<Key> &keys) {
    KRCNumberIndex<Key, int> index;
    std::map<Key, int> model;
    std::mt19937 random(20261220);
    const auto checkAll = [&] {
        ASSERT_EQ(index.size(), model.size());
        for (Key k : keys) {
            const auto it = index.find(k);
            const auto m = model.find(k);
            ASSERT_EQ(it != index.end(), m != model.end()) << k;
            if (m != model.end()) ASSERT_EQ(it->second, m->second) << k;
        }
        std::map<Key, int> walked;
        for (const auto &[k, v] : index)
            ASSERT_TRUE(walked.emplace(k, v).second) << "walked twice: " << k;
        ASSERT_EQ(walked, model);
    };
    for (int step = 0; step < 6000; ++step) {
        const Key k = keys[random() % keys.size()];
        switch (random() % 5) {
        case 0:
            ASSERT_EQ(index.erase(k), model.erase(k)) << k;
            break;
        case 1:
            if (const auto it = index.find(k); it != index.end()) {
                index.erase(it);
                model.erase(k);
            }
            break;
        default:
            index[k] = step;
            model[k] = step;
        }
        const auto it = index.find(k);
        ASSERT_EQ(it != index.end(), model.count(k) == 1) << k;
        if (step % 50 == 0) checkAll();
        if (step == 2000) index.reserve(5000); // room made with entries in place
        if (step == 4000) {
            index.release();
            model.clear();
            checkAll();
        }
    }
    checkAll();
}

TEST(NumberIndex, FollowsAModel) {
    // Negative user id keys and zero, and unique ids that differ only far up (their hashes fold the high half in).
    std::vector<int> ints;
    for (int i = -150; i < 250; ++i)
        ints.push_back(i * 7);
    CheckAgainstModel(ints);
    std::vector<uint64_t> wide;
    for (uint64_t i = 0; i < 300; ++i)
        wide.push_back((i % 20) | (i / 20) << 40);
    CheckAgainstModel(wide);
}

TEST(NumberIndex, AReadOnEmptyOrReleasedIndexFindsNothing) {
    KRCNumberIndex<int, int> index;
    EXPECT_EQ(index.find(0), index.end());
    EXPECT_EQ(index.erase(5), 0u);
    index[5] = 1;
    index.release();
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.find(5), index.end());
    EXPECT_EQ(index.begin(), index.end());
    index[5] = 2; // usable again after a release
    EXPECT_EQ(index.find(5)->second, 2);
}

} // namespace numberindextest
