// The texture and picture-data caches on a stepped game clock: release delays by kind,
// protection, forced ticks, the removal list's destroy pass and the picture-data tick.
#include "data/cache/DataCacheManager.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace {

using Tintwork::DataCacheManager;
using Tintwork::ImageData;
using Tintwork::PicTextureType;

// Runs the texture and picture-data caches against a clock that moves when a test steps frames, so
// each delay can be checked to within a tick. Entries come from the cache as shared pointers, and
// Retain and Release on them decide when a texture may go. A released texture waits for its kind's
// delay and then for a tick, while a replaced or removed one moves to a separate list that is
// emptied one texture per frame. Picture data follows other rules: replacing it or releasing
// everything drops it even while it is retained.
class DataCacheManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_cache = DataCacheManager::Instance();
        ASSERT_NE(m_cache, nullptr);
    }
    // Returns a plain pointer that the tests hand to the cache, which destroys the texture when
    // its entry goes.
    static engine::Texture2D* NewTexture() {
        return engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    }
    // Steps the game clock in 0.05 s frames until `seconds` have passed.
    static void Advance(double seconds) {
        // The end is fixed once, and the 1e-9 keeps a rounding error in the summed frame times
        // from costing an extra frame. Advance(1.2) runs 24 frames.
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) {
            Frames(1, 0.05f);
        }
    }
    DataCacheManager* m_cache = nullptr;
};

TEST_F(DataCacheManagerTest, ReleasedEntryGoesAfterItsKindsDelayAtATick) {
    struct Case {
        PicTextureType type;
        double delay;
    };
    const Case cases[] = {
        {PicTextureType::NoPaint_Low, 1.5},    {PicTextureType::Paint_Low, 1.5},
        {PicTextureType::NoPaint_Middle, 1.0}, {PicTextureType::NoPaint_High, 0.5},
        {PicTextureType::Paint_High, 0.5},     {PicTextureType::NetImageIcon, 1.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Texture2D* tex = NewTexture();
        // A weak reference turns false when the texture is destroyed, so it can be tested after
        // the cache has dropped the entry.
        engine::WeakRef<engine::Texture2D> weak(tex);
        auto entry = m_cache->CacheTexture("pic", c.type, tex, false);
        ASSERT_NE(entry, nullptr);
        entry->Retain();
        // Takes the count from 1 back to 0, which starts the countdown.
        entry->Release();
        const double releasedAt = engine::Time::time();
        // Ticks come every 0.5 s; the entry goes at the first tick after the delay.
        while (m_cache->GetTextureCache("pic", c.type) != nullptr) {
            Frames(1, 0.05f);
            // The entry may have to wait almost a whole 0.5 s tick beyond its delay, and 0.1 s is
            // slack for frame steps. With a 1.5 s delay it must be gone before 2.1 s.
            ASSERT_LT(engine::Time::time() - releasedAt, c.delay + 0.6);
        }
        EXPECT_GT(engine::Time::time() - releasedAt, c.delay);
        // The entry has left the cache by now, but the texture itself lasts until the frame ends,
        // so one more frame is stepped before the check.
        Frames(1);
        EXPECT_FALSE(weak) << "the texture is destroyed at the end of the tick's frame";
    }
}

TEST_F(DataCacheManagerTest, RetainWithinTheDelayKeepsTheTexture) {
    engine::Texture2D* tex = NewTexture();
    auto entry = m_cache->CacheTexture("pic", PicTextureType::NoPaint_Low, tex, false);
    entry->Retain();
    entry->Release();
    // 1.2 s is inside the 1.5 s delay of this kind, so the entry is still there to be retained.
    Advance(1.2);
    entry->Retain();
    // Far longer than the delay: had the Retain not cancelled the countdown, the entry would be
    // gone by now.
    Advance(5);
    EXPECT_EQ(m_cache->GetTextureCache("pic", PicTextureType::NoPaint_Low), entry);
    EXPECT_EQ(entry->GetTexture(), tex);
    // Release on a count of 0 with no countdown starts one.
    auto other = m_cache->CacheTexture("pic2", PicTextureType::NoPaint_Low, NewTexture(), false);
    other->Release();
    EXPECT_TRUE(other->checkRelease());
    // The extra Release does not push the count below 0, so a later Retain still brings it to 1.
    EXPECT_EQ(other->referenceCount(), 0);
    // 1.5 s delay, up to 0.5 s until the next tick and 0.1 s of slack make 2.1 s.
    Advance(2.1);
    EXPECT_EQ(m_cache->GetTextureCache("pic2", PicTextureType::NoPaint_Low), nullptr);
}

TEST_F(DataCacheManagerTest, ProtectionHoldsBackTheReleaseButNotAForcedTick) {
    auto entry = m_cache->CacheTexture("pic", PicTextureType::Paint_Low, NewTexture(), true);
    // Protection of 3 s outlasts the 1.5 s delay, so here it is protection that decides when the
    // entry goes.
    entry->SetProtectedTime(3);
    entry->Release();
    Advance(2.6);  // past the 1.5 s delay, still protected
    EXPECT_NE(m_cache->GetTextureCache("pic", PicTextureType::Paint_Low), nullptr);
    // Now 3.6 s in total: 3 s of protection, up to 0.5 s for a tick and 0.1 s of slack.
    Advance(1.0);
    EXPECT_EQ(m_cache->GetTextureCache("pic", PicTextureType::Paint_Low), nullptr);

    // A forced tick ignores protection and delay, and leaves held entries alone.
    auto counting = m_cache->CacheTexture("a", PicTextureType::Paint_Low, NewTexture(), false);
    counting->SetProtectedTime(100);
    counting->Release();
    auto held = m_cache->CacheTexture("b", PicTextureType::Paint_Low, NewTexture(), false);
    held->Retain();
    engine::WeakRef<engine::Texture2D> weak(counting->GetTexture());
    m_cache->ReleaseTexture("b", PicTextureType::Paint_Low, false);
    // The release by picture id above undid the first Retain, so this one makes the entry held
    // again before the forced tick.
    held->Retain();
    // No frame is stepped between this call and the checks, so the texture has to be destroyed
    // inside the call and not at the end of a frame.
    m_cache->ReleaseAllUnusedTextures();
    EXPECT_FALSE(weak) << "forced: destroyed at once";
    EXPECT_EQ(m_cache->GetTextureCache("a", PicTextureType::Paint_Low), nullptr);
    EXPECT_EQ(m_cache->GetTextureCache("b", PicTextureType::Paint_Low), held);
}

TEST_F(DataCacheManagerTest, ReplacedEntriesWaitOnTheRemovalListUntilNobodyHoldsThem) {
    engine::Texture2D* first = NewTexture();
    auto old = m_cache->CacheTexture("pic", PicTextureType::NoPaint_Low, first, false);
    // This hold is what later keeps the replaced texture alive on the removal list.
    old->Retain();
    // Same texture with replace: the entry stays, nothing moves.
    EXPECT_EQ(m_cache->CacheTexture("pic", PicTextureType::NoPaint_Low, first, true), old);
    EXPECT_TRUE(m_cache->removedTextures().empty());
    // Without replace the existing entry answers.
    EXPECT_EQ(m_cache->CacheTexture("pic", PicTextureType::NoPaint_Low, NewTexture(), false), old);

    // A different texture with replace makes a new entry, and the old one moves to the removal
    // list with its texture intact.
    auto fresh = m_cache->CacheTexture("pic", PicTextureType::NoPaint_Low, NewTexture(), true);
    ASSERT_NE(fresh, old);
    ASSERT_EQ(m_cache->removedTextures().size(), 1u);
    // Longer than this kind's 1.5 s delay, so it is the remaining hold that keeps the texture.
    Advance(2);
    EXPECT_EQ(old->GetTexture(), first) << "still held: not destroyed";
    old->Release();
    // Long enough for a 0.5 s tick but well short of the 1.5 s delay. The two frames after it give
    // the destroy pass time to finish.
    Advance(0.65);
    Frames(2);
    EXPECT_TRUE(m_cache->removedTextures().empty());
    // The test still owns the entry object, which outlives its texture and then answers null.
    EXPECT_EQ(old->GetTexture(), nullptr);

    // Removing a picture moves all its kinds; the pass destroys one per frame.
    auto a = m_cache->CacheTexture("gone", PicTextureType::Paint_Low, NewTexture(), false);
    auto b = m_cache->CacheTexture("gone", PicTextureType::Paint_High, NewTexture(), false);
    m_cache->RemoveTextureCache("gone");
    EXPECT_EQ(m_cache->GetTextureCache("gone", PicTextureType::Paint_Low), nullptr);
    EXPECT_EQ(m_cache->removedTextures().size(), 2u);
    int destroyedFrames = 0;
    for (int i = 0; i < 40 && (a->GetTexture() || b->GetTexture()); ++i) {
        Frames(1, 0.05f);
        // Counts frames that end with exactly one of the two textures gone. If a goes in one frame
        // and b in the next, the count is 1; if both go together it stays 0.
        destroyedFrames += (!a->GetTexture() != !b->GetTexture()) ? 1 : 0;
    }
    EXPECT_EQ(a->GetTexture(), nullptr);
    EXPECT_EQ(b->GetTexture(), nullptr);
    EXPECT_GE(destroyedFrames, 1) << "one per frame, not both in one frame";
}

TEST_F(DataCacheManagerTest, PictureDataStaysUntilAllAreReleasedEvenWhenHeld) {
    auto data = std::make_shared<ImageData>();
    data->imageBytes.assign(2048, 1);
    auto entry = m_cache->CacheImageData("pic", data, false);
    ASSERT_NE(entry, nullptr);
    // 2048 bytes divided by 1024 give 2 KB.
    EXPECT_FLOAT_EQ(entry->GetMemorySizeKB(), 2.0f);
    EXPECT_EQ(m_cache->CacheImageData("pic", std::make_shared<ImageData>(), false), entry);
    EXPECT_EQ(m_cache->CacheImageData("", data, false), nullptr);
    // Null data is refused with a null entry, so callers have to check the result.
    EXPECT_EQ(m_cache->CacheImageData("x", nullptr, false), nullptr);
    entry->Retain();
    // Longer than the 2 s after which released data leaves, so a retained entry is seen to stay.
    Advance(5);
    EXPECT_EQ(m_cache->GetImageDataCache("pic"), entry);

    // Replacing drops the old data.
    auto newer = m_cache->CacheImageData("pic", std::make_shared<ImageData>(), true);
    EXPECT_NE(newer, entry);
    // The old entry was still retained, yet its data is gone at once: unlike textures, replaced
    // picture data does not wait for its holders.
    EXPECT_EQ(entry->GetImageData(), nullptr);
    newer->Retain();
    // The Retain just before is deliberate: releasing everything empties the cache whatever the
    // counts are, and a holder can tell from the release flag.
    m_cache->ReleaseAllImageDatas();
    EXPECT_EQ(m_cache->imageDataCount(), 0u);
    EXPECT_TRUE(newer->releaseFlag());

    // One released by itself leaves at a picture-data tick after 2 s.
    auto single = m_cache->CacheImageData("one", std::make_shared<ImageData>(), false);
    single->Retain();
    m_cache->ReleaseImageData("one");
    // Still short of the 2 s delay, so the entry must be found.
    Advance(1.3);
    EXPECT_EQ(m_cache->GetImageDataCache("one"), single);
    // Brings the total to 4 s, which leaves 2 s beyond the delay for a picture-data tick to come
    // round.
    Advance(2.7);
    EXPECT_EQ(m_cache->GetImageDataCache("one"), nullptr);
}

}  // namespace
