/*
 * Steps an Animation through short clips in fixed time slices and checks the frames shown, the
 * events fired and the poses written. The fixture puts an image, a receiver and an Animation on
 * one object; when an event falls due, the method registered under its name runs on the receiver,
 * which writes a line through g_log into the running test's log. Each line carries the frame and
 * sprite of that moment, so order and picture are compared together. Slices such as 0.0625 and
 * 0.25 s are exact in binary, so their sums meet event times without rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Animation.h"

namespace ui_tests {
namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationEvent;

// Points at the running test's log from SetUp to TearDown and is null otherwise. Note writes
// through it unchecked, so events may fire only in between.
std::vector<std::string>* g_log = nullptr;

// Takes animation events by name and notes the frame the animation shows at that moment.
class Receiver : public engine::Component {
public:
    std::string tag = "r";
    // An entry reads tag.what@frame/sprite, such as r.hit:spark@3/f3, with "-" when there is no
    // image or it has no sprite. The Animation is used without a null check, so a receiver needs
    // one on its own object.
    void Note(const std::string& what) {
        auto* anim = GetComponent<Animation>();
        auto* img = GetComponent<engine::UIImage>();
        std::string sprite = img && img->sprite() ? img->sprite()->name() : "-";
        g_log->push_back(tag + "." + what + "@" + std::to_string(anim->currentFrame()) + "/" +
                         sprite);
    }
    void OnStart() { Note("start"); }
    void OnHit(const AnimationEvent& e) { Note("hit:" + e.stringParameter); }
    void OnDone() { Note("done"); }
};
// Adds nothing of its own: the methods are registered for Receiver, so events that reach this type
// show that the lookup also serves derived classes.
class SubReceiver : public Receiver {};

void RegisterOnce() {
    // Lasts for the whole process while a fixture is made for each test, so only the first test
    // registers the methods.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::AnimationEventRegistry::Register<Receiver>("OnStart", &Receiver::OnStart);
    engine::AnimationEventRegistry::Register<Receiver>("OnHit", &Receiver::OnHit);
    engine::AnimationEventRegistry::Register<Receiver>("OnDone", &Receiver::OnDone);
}

class AnimationTest : public UiTest {
protected:
    std::vector<std::string> log;
    engine::Texture2D* sheet = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        RegisterOnce();
        g_log = &log;
        sheet = engine::Texture2D::Create(64, 8, engine::TextureFormat::RGBA32, false);
    }
    void TearDown() override {
        g_log = nullptr;
        UiTest::TearDown();
    }
    // 8 frames a second, 8 sprite frames named f0..f7: a clip of one second.
    std::shared_ptr<AnimationClip> SpriteClip(AnimationClip::WrapMode wrap) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "sparkle";
        clip->frameRate = 8;
        clip->wrapMode = wrap;
        // Sprite i is cut at x = i * 8 of the 64-pixel sheet, so f3 covers 24 to 32.
        for (int i = 0; i < 8; ++i) {
            clip->spriteFrames.push_back(
                engine::Sprite::Create(sheet, engine::Rect(static_cast<float>(i * 8), 0, 8, 8),
                                       {0.5f, 0.5f}, {}, "f" + std::to_string(i)));
        }
        // At 8 frames a second the three events fall at 0, 0.375 and 0.875 s.
        clip->AddEventAtFrame(0, "OnStart");
        clip->AddEventAtFrame(3, "OnHit", "spark");
        clip->AddEventAtFrame(7, "OnDone");
        return clip;
    }
    template <class R = Receiver>
    Animation* Animated(std::shared_ptr<AnimationClip> clip) {
        engine::Canvas* canvas = MakeCanvas();
        auto* img = MakeImage(canvas->transform(), "Fx", {0, 0}, {20, 20});
        img->gameObject()->AddComponent<R>();
        auto* anim = img->gameObject()->AddComponent<Animation>();
        // Play is not called here: the clip starts by itself in the next frame unless the test
        // clears playAutomatically first.
        anim->SetClip(std::move(clip));
        return anim;
    }
};

TEST_F(AnimationTest, SpriteClipShowsItsFramesAndCallsNamedMethodsAtTheirFrames) {
    Animation* anim = Animated(SpriteClip(AnimationClip::WrapMode::Once));
    Frames(1, 0.0625f);  // half a frame: starts on frame 0
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("sparkle"));
    EXPECT_EQ(log, (std::vector<std::string>{"r.start@0/f0"}));
    Frames(15, 0.0625f);  // to exactly one second
    EXPECT_EQ(log, (std::vector<std::string>{"r.start@0/f0", "r.hit:spark@3/f3", "r.done@7/f7"}));
    EXPECT_FALSE(anim->isPlaying()) << "a clip played once ends";
    EXPECT_EQ(anim->GetComponent<engine::UIImage>()->sprite()->name(), "f7");
    Frames(4, 0.0625f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(AnimationTest, LoopingClipFiresItsEventsOnEveryPassEvenWithinOneLongFrame) {
    Animation* anim = Animated<SubReceiver>(SpriteClip(AnimationClip::WrapMode::Loop));
    // Lets the start event at time 0 fire before the log is cleared, so the two starts counted
    // below come from the wraps.
    Frames(1, 0.0625f);
    log.clear();
    Frames(31, 0.0625f);  // to 2.0 s: frame 3 at 0.375 and 1.375, frame 0 again at 1.0 and 2.0
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.hit:spark@3/f3"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.start@0/f0"), 2);
    EXPECT_TRUE(anim->isPlaying());
    // One frame of 2.5 s: three passes of frame 3 (2.375, 3.375, 4.375).
    log.clear();
    Frames(1, 2.5f);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& s) { return s.rfind("r.hit", 0) == 0; }),
              3);
    EXPECT_NEAR(anim->time(), 0.5f, 1e-4);
}

TEST_F(AnimationTest, KeyframeCurvesPauseStopAndAnUnknownMethodIsReported) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "slide";
    clip->wrapMode = AnimationClip::WrapMode::ClampForever;
    // At 0.5 s this curve gives x = 50, while the alpha curve below has just reached its last key,
    // 0.2.
    clip->AddCurve("", AnimationClip::Property::AnchoredPositionX, {{0, 0}, {1, 100}});
    clip->AddCurve("", AnimationClip::Property::ColorA, {{0, 1}, {0.5f, 0.2f}});
    AnimationEvent e;
    e.time = 0.25f;
    e.functionName = "NobodyHasThis";
    clip->AddEvent(e);
    engine::LogCapture cap;
    Animation* anim = Animated(clip);
    anim->playAutomatically = false;
    auto* rt = static_cast<engine::RectTransform*>(anim->transform());
    auto* img = anim->GetComponent<engine::UIImage>();
    Frames(2, 0.25f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0.0f);
    ASSERT_TRUE(anim->Play("slide"));
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 50.0f);
    EXPECT_NEAR(img->color().a, 0.2f, 1e-5);
    EXPECT_TRUE(cap.Contains(engine::LogType::Warning, "NobodyHasThis"));
    anim->Pause();
    // Another 0.75 s would have taken x to 100; staying at 50 shows that the clip's time stands
    // still.
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 50.0f);
    anim->Resume();
    // Goes from 0.5 s to 1.75 s, past the last key at 1 s, so x has to hold 100.
    Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 100.0f);
    EXPECT_TRUE(anim->isPlaying()) << "clamp-forever keeps playing on its last pose";
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("missing"));
    anim->SetSpeed(-1);  // a negative speed does not run the clip backwards past its start
    ASSERT_TRUE(anim->Play());
    // Half a second at speed -1 would be time -0.5 s; x must hold the first key's 0 instead of
    // following the slope to -50.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace ui_tests
