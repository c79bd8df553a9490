#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KRService/KRCRecordTextIndex.h"

using namespace KRC;

namespace {

struct Rec {
    Pmx::CStringT<char> text;
    int n = 0;
};

// Three hashes for every text there is: long probe runs, runs that wrap around the array's end, and slots whose hash
// matches while their text does not.
struct ThreeHashes {
    size_t operator()(const Pmx::CStringT<char> &t) const { return std::hash<std::string>()(t.str()) % 3; }
};

template <typename Hash, KRCTextIndexHold Hold = KRCTextIndexHold::Weak>
using Index = KRCRecordTextIndex<Rec, &Rec::text, Hash, Hold>;

// What a look-up found, as an address, whichever way the index holds its records.
const Rec *Address(const std::weak_ptr<Rec> &found) { return found.lock().get(); }
const Rec *Address(const Rec *found) { return found; }

// Random joins, moves to the front, changes of text and removals against a plain model (per text, its records, the
// most recently indexed first), through growth, a reserve and a reset: the texts a step touched are looked up after
// it, and every text every 100 steps. Both ways of holding a record follow it: by weak pointer and by address (as the
// participant list holds its records).
template <typename Hash, KRCTextIndexHold Hold> void CheckAgainstModel(bool several) {
    Index<Hash, Hold> index;
    std::map<std::string, std::vector<const Rec *>> model;
    std::vector<std::shared_ptr<Rec>> recs;
    std::vector<bool> indexed(300);
    for (int i = 0; i < 300; ++i)
        recs.push_back(std::make_shared<Rec>(Rec{"", i}));
    // A record as the index takes it.
    const auto given = [&recs](int r) {
        if constexpr (Hold == KRCTextIndexHold::Weak)
            return recs[r];
        else
            return static_cast<const Rec *>(recs[r].get());
    };
    const auto textOf = [](int t) { return "participant-" + std::to_string(t) + "-0f6c1d3e-5b7a-4c2e"; };
    std::mt19937 random(20261220);
    const auto unindex = [&](int r) {
        index.Remove(recs[r]->text, recs[r].get());
        auto &group = model[recs[r]->text.str()];
        group.erase(std::remove(group.begin(), group.end(), recs[r].get()), group.end());
        indexed[r] = false;
    };
    for (int step = 0; step < 8000; ++step) {
        const int r = static_cast<int>(random() % recs.size());
        const std::string before = recs[r]->text.str();
        const int op = static_cast<int>(random() % 4);
        if (op == 0 && indexed[r]) {
            unindex(r);
        } else if (op == 1 && indexed[r]) { // a new text: out, change, in again
            unindex(r);
            recs[r]->text = textOf(static_cast<int>(random() % 120)).c_str();
        } else {
            if (!indexed[r] && recs[r]->text.empty()) recs[r]->text = textOf(static_cast<int>(random() % 120)).c_str();
            auto &group = model[recs[r]->text.str()];
            if (several) {
                index.IndexFirst(recs[r]->text, given(r));
                group.erase(std::remove(group.begin(), group.end(), recs[r].get()), group.end());
                group.insert(group.begin(), recs[r].get());
            } else {
                index.IndexOnly(recs[r]->text, given(r));
                for (const Rec *other : group)
                    indexed[other->n] = false;
                group.assign(1, recs[r].get());
            }
            indexed[r] = true;
        }
        if (step == 3000) index.Reserve(5000);
        size_t count = 0;
        for (const auto &[text, group] : model) {
            count += group.size();
            if (step % 100 != 0 && text != before && text != recs[r]->text.str()) continue;
            const Rec *found = Address(index.Find(text));
            ASSERT_EQ(found, group.empty() ? nullptr : group.front()) << "step " << step << ", text " << text;
        }
        ASSERT_EQ(index.size(), count) << "step " << step;
        ASSERT_LE(index.size() * 2, index.capacity());
        if (step == 6000) {
            index.Reset();
            model.clear();
            std::fill(indexed.begin(), indexed.end(), false);
            EXPECT_EQ(index.capacity(), 0u) << "a reset keeps no memory";
        }
    }
}

} // namespace

TEST(RecordTextIndex, SeveralRecordsPerTextFollowAModel) {
    CheckAgainstModel<std::hash<Pmx::CStringT<char>>, KRCTextIndexHold::Weak>(true);
    CheckAgainstModel<ThreeHashes, KRCTextIndexHold::Weak>(true);
    CheckAgainstModel<std::hash<Pmx::CStringT<char>>, KRCTextIndexHold::Address>(true);
    CheckAgainstModel<ThreeHashes, KRCTextIndexHold::Address>(true);
}

TEST(RecordTextIndex, OneRecordPerTextFollowsAModel) {
    CheckAgainstModel<std::hash<Pmx::CStringT<char>>, KRCTextIndexHold::Weak>(false);
    CheckAgainstModel<ThreeHashes, KRCTextIndexHold::Weak>(false);
    CheckAgainstModel<std::hash<Pmx::CStringT<char>>, KRCTextIndexHold::Address>(false);
    CheckAgainstModel<ThreeHashes, KRCTextIndexHold::Address>(false);
}

TEST(RecordTextIndex, AnEmptyTextIsNeitherIndexedNorFound) {
    Index<ThreeHashes> index;
    auto rec = std::make_shared<Rec>();
    index.IndexFirst(rec->text, rec);
    index.IndexOnly(rec->text, rec);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_TRUE(index.Find("").expired());
    index.Remove("", rec.get());
}

// A record that went while indexed is never read again (it is not made by make_shared, so its memory is freed and the
// address sanitizer sees a read), and its slot goes when the array grows.
TEST(RecordTextIndex, ARecordThatWentIsNotRead) {
    Index<ThreeHashes> index;
    std::vector<std::shared_ptr<Rec>> kept;
    {
        std::shared_ptr<Rec> gone(new Rec{"same-text", 1});
        index.IndexFirst(gone->text, gone);
    }
    auto twin = std::shared_ptr<Rec>(new Rec{"same-text", 2});
    EXPECT_TRUE(index.Find("same-text").expired());
    index.IndexFirst(twin->text, twin);
    EXPECT_EQ(index.Find("same-text").lock(), twin);
    index.Remove("same-text", twin.get());
    EXPECT_TRUE(index.Find("same-text").expired());
    EXPECT_EQ(index.size(), 1u) << "the slot of the record that went stays until the array grows";
    for (int i = 0; i < 9; ++i) {
        kept.push_back(std::shared_ptr<Rec>(new Rec{("text-" + std::to_string(i)).c_str(), i}));
        index.IndexFirst(kept.back()->text, kept.back());
    }
    EXPECT_EQ(index.size(), kept.size());
    for (const auto &r : kept)
        EXPECT_EQ(index.Find(r->text).lock(), r);
}
