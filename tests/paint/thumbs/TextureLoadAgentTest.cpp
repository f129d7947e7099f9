// The texture agents of interface images against a scripted data manager side: answers come
// when the test gives them, on real reference-counted cache entries, so every stale or
// doubled answer shows up in the entries' counts.
#include "paint/thumbs/TextureLoadAgent.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "support/PaintTestSupport.h"
#include "data/cache/DataCacheManager.h"
#include "data/DataManager.h"
#include "engine/ui/UIImage.h"
#include "game/common/CacheExtension.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "paint/thumbs/TextureLoadAgentManager.h"
#include "support/RenderFixture.h"
#include "support/EngineFixture.h"

namespace Tintwork {
namespace {

using FD::LoadPriority;

// One load call as the agent made it. Keeping done lets a test pick the moment and the order of
// the answers, or answer after the agent is gone.
struct Request {
    std::string picNameID;
    PicTextureType type;
    LoadPriority priority;
    bool forceLoadFromNet;
    TextureLoadBackend::Done done;
};

struct Abort {
    std::string picNameID;
    PicTextureType type;
    // Lets whole lists of aborts be compared in one check, which covers their number and order
    // too.
    friend bool operator==(const Abort&, const Abort&) = default;
};

// The fixture plays the data manager. Agents send loads and aborts through the backend, which only
// writes them down; nothing is answered until a test does so. The reference count of an entry then
// tells whether the agent kept the reference it was given or returned it.
class TextureLoadAgentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_cache = DataCacheManager::Instance();
        TextureLoadBackend backend;
        // Both functions capture the fixture, so they must be taken out of the manager, which
        // outlives it, before the fixture goes. TearDown does that.
        backend.load = [this](const std::string& id, PicTextureType type, LoadPriority priority,
                              bool force, TextureLoadBackend::Done done) {
            requests.push_back({id, type, priority, force, std::move(done)});
        };
        backend.abortLowLoading = [this](const std::string& id, PicTextureType type) {
            aborts.push_back({id, type});
        };
        TextureLoadAgentManager::Instance().SetBackend(std::move(backend));
    }
    void TearDown() override {
        EngineTest::TearDown();  // destroys the agents first: they still use the fake
        TextureLoadAgentManager::Instance().ResetBackend();
    }

    // A cache entry of (id, type) with a texture of its own, as the cache holds it.
    std::shared_ptr<TextureCache> Entry(const std::string& id, PicTextureType type) {
        // A new entry begins without references. Asking twice for the same id and type makes a
        // second entry that takes the first one's place in the cache.
        engine::Texture2D* tex =
            engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false, id);
        return m_cache->CacheTexture(id, type, tex, true);
    }
    // Answers the oldest pending request with the entry, retained for the agent as the data
    // manager does (none: a failed load).
    void Answer(const std::shared_ptr<TextureCache>& entry) {
        ASSERT_FALSE(requests.empty());
        // The request leaves the queue before done runs, because done may ask for the next load at
        // once, as LoadPictureSmart does. The queue then holds just that new request.
        Request r = std::move(requests.front());
        requests.pop_front();
        // This reference passes to the agent along with the answer. It has to keep it or release
        // it, so an unwanted answer must end at 0.
        if (entry) {
            entry->Retain();
        }
        r.done(entry);
    }

    // The agent sits on the same object as the image. The object belongs to the engine, and the
    // returned pointers are valid until it is destroyed.
    TextureLoadAgent* NewAgent(engine::UIRawImage** imageOut = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("thumb");
        auto* image = go->AddComponent<engine::UIRawImage>();
        if (imageOut != nullptr) {
            *imageOut = image;
        }
        return go->AddComponent<TextureLoadAgent>();
    }

    // Records what reaches the caller.
    struct Calls {
        // A failed load is stored as a null entry, so a call that brought nothing differs from no
        // call at all.
        std::vector<engine::Texture2D*> textures;
        TextureLoadAgent::OnFinish Callback() {
            // The callback points back at this object, so it has to live as long as a request that
            // may still answer.
            return [this](engine::Texture2D* t) { textures.push_back(t); };
        }
    };

    DataCacheManager* m_cache = nullptr;
    std::deque<Request> requests;
    std::vector<Abort> aborts;
};

TEST_F(TextureLoadAgentTest, RegistersOnceAndLeavesTheSetWhenDestroyed) {
    TextureLoadAgent* agent = NewAgent();
    EXPECT_TRUE(agent->IsInit());
    EXPECT_TRUE(TextureLoadAgentManager::Instance().Contains(agent));
    const size_t count = TextureLoadAgentManager::Instance().Count();
    // Adding the component has already registered the agent. A second call must not enter it
    // again.
    agent->InitIfNeed();
    EXPECT_EQ(TextureLoadAgentManager::Instance().Count(), count);
    // Destroyed at once, without a frame in between, so the set may not wait for the next frame to
    // drop the agent.
    engine::DestroyImmediate(agent->gameObject());
    EXPECT_EQ(TextureLoadAgentManager::Instance().Count(), count - 1);
}

TEST_F(TextureLoadAgentTest, AnswerIsHeldWithOneReferenceAndReachesTheCaller) {
    TextureLoadAgent* agent = NewAgent();
    Calls calls;
    agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::High, calls.Callback());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].picNameID, "pic_a");
    EXPECT_EQ(requests[0].priority, LoadPriority::High);
    EXPECT_FALSE(requests[0].forceLoadFromNet);
    EXPECT_TRUE(agent->IsLoading());

    auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
    Answer(a);
    EXPECT_FALSE(agent->IsLoading());
    // The one reference is the one that came with the answer. The agent takes it over and adds
    // none of its own.
    EXPECT_EQ(a->referenceCount(), 1);
    EXPECT_EQ(agent->currentTextureCache(), a);
    EXPECT_EQ(calls.textures, std::vector<engine::Texture2D*>{a->GetTexture()});

    // A forced load goes the same way as an ordinary one and differs in the flag alone. The old
    // entry is released at the request, not at the answer, which is still outstanding when the
    // count is checked.
    agent->LoadPicture_ForceLoadFromNet("pic_a", PicTextureType::Paint_Low, LoadPriority::Normal,
                                        calls.Callback());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].forceLoadFromNet);
    EXPECT_EQ(a->referenceCount(), 0) << "a new load lets go of the old entry first";
    EXPECT_EQ(agent->currentPicTextureType(), PicTextureType::Paint_Low);
}

TEST_F(TextureLoadAgentTest, EmptyIdAnswersNoneAtOnceAndKeepsWhatIsHeld) {
    TextureLoadAgent* agent = NewAgent();
    auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
    agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal, nullptr);
    Answer(a);
    Calls calls;
    // The caller is told within the call and no request goes out. Neither the held entry nor the
    // remembered id changes, so an empty id does not clear the element.
    agent->LoadPicture("", PicTextureType::NoPaint_Low, LoadPriority::Normal, calls.Callback());
    EXPECT_EQ(calls.textures, std::vector<engine::Texture2D*>{nullptr});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(a->referenceCount(), 1);
    EXPECT_EQ(agent->picNameID(), "pic_a");
}

TEST_F(TextureLoadAgentTest, AThenBReleasesTheLateAAndTellsOnlyOfB) {
    TextureLoadAgent* agent = NewAgent();
    Calls callsA, callsB;
    agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                       callsA.Callback());
    // Asking for another picture aborts the pending one first. An abort is merely a request, so
    // the first load may still answer, as it does here.
    agent->LoadPicture("pic_b", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                       callsB.Callback());
    EXPECT_EQ(aborts, (std::vector<Abort>{{"pic_a", PicTextureType::NoPaint_Low}}));
    auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
    auto b = Entry("pic_b", PicTextureType::NoPaint_Low);
    // The answer raises the count to 1 and the agent returns it to 0, because it now expects
    // pic_b. The callback given for pic_a is never called.
    Answer(a);
    EXPECT_EQ(a->referenceCount(), 0);
    EXPECT_TRUE(a->checkRelease()) << "the stale entry's countdown runs";
    EXPECT_TRUE(callsA.textures.empty());
    Answer(b);
    EXPECT_EQ(b->referenceCount(), 1);
    EXPECT_TRUE(callsA.textures.empty());
    EXPECT_EQ(callsB.textures, std::vector<engine::Texture2D*>{b->GetTexture()});
    EXPECT_EQ(agent->currentTextureCache(), b);
}

TEST_F(TextureLoadAgentTest, AnswersWhileHoldingAnEntry) {
    // Two requests out for the same picture; the second answer meets the first one held.
    struct Case {
        const char* name;
        std::string secondId;
        PicTextureType secondType;
        // The last four flags describe the second answer. Where sameEntry or replaced is set,
        // secondId and secondType are not used to build it.
        bool sameEntry;  // the second answer brings the held entry again
        bool replaced;   // the cache replaced the entry of the picture meanwhile
        bool expectCall;
        bool expectSwap;
    };
    const Case cases[] = {
        {"same entry", "pic_a", PicTextureType::NoPaint_Low, true, false, true, false},
        {"replaced entry", "pic_a", PicTextureType::NoPaint_Low, false, true, true, true},
        {"other kind", "pic_a", PicTextureType::Paint_Low, false, false, false, false},
        {"other picture", "pic_z", PicTextureType::NoPaint_Low, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        TextureLoadAgent* agent = NewAgent();
        Calls calls;
        auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
        agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                           calls.Callback());
        // The same picture and kind again does not cancel the first request; both wait in the
        // queue and both answers are accepted if they match.
        agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                           calls.Callback());
        Answer(a);
        ASSERT_EQ(a->referenceCount(), 1);
        // Picks the second answer: the held entry again, a new entry for the same picture, or an
        // entry the agent did not ask for.
        std::shared_ptr<TextureCache> second = c.sameEntry ? a
                                               : c.replaced
                                                   ? Entry("pic_a", PicTextureType::NoPaint_Low)
                                                   : Entry(c.secondId, c.secondType);
        Answer(second);
        // An accepted answer reaches the caller a second time even when the entry is the one
        // already held. A foreign answer leaves the number of calls at 1.
        EXPECT_EQ(calls.textures.size(), c.expectCall ? 2u : 1u);
        if (c.sameEntry) {
            // The second answer lifts the count to 2, and the agent gives the extra reference
            // back. Without that the entry could not fall to 0 when the agent lets go.
            EXPECT_EQ(a->referenceCount(), 1) << "no second reference";
            EXPECT_EQ(calls.textures.back(), a->GetTexture());
        } else if (c.expectSwap) {
            // The cache now has another entry for the picture, so the agent changes over: the old
            // one drops from 1 to 0 and the new one keeps the reference it came with.
            EXPECT_EQ(a->referenceCount(), 0);
            EXPECT_EQ(second->referenceCount(), 1);
            EXPECT_EQ(agent->currentTextureCache(), second);
            EXPECT_EQ(calls.textures.back(), second->GetTexture());
        } else {
            // Wrong kind or wrong picture: the newcomer goes from 1 back to 0 and the held entry
            // stays untouched.
            EXPECT_EQ(a->referenceCount(), 1);
            EXPECT_EQ(second->referenceCount(), 0);
            EXPECT_EQ(agent->currentTextureCache(), a);
        }
    }
}

TEST_F(TextureLoadAgentTest, FailedLoadReachesTheCallerOnlyWhileExpected) {
    TextureLoadAgent* agent = NewAgent();
    Calls callsA, callsB;
    agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                       callsA.Callback());
    agent->LoadPicture("pic_b", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                       callsB.Callback());
    // A failure carries no entry, so it has to be matched against the expected picture by what was
    // asked. It must not be passed on as the failure of pic_b.
    Answer(nullptr);  // a's failure: stale
    EXPECT_TRUE(callsA.textures.empty());
    Answer(nullptr);
    EXPECT_EQ(callsB.textures, std::vector<engine::Texture2D*>{nullptr});
}

TEST_F(TextureLoadAgentTest, OnSetTextureKeepsTheHeldTextureAndDropsAnyOther) {
    struct Case {
        const char* name;
        bool sameTexture;
        bool none;
    };
    for (const Case c : {Case{"held texture", true, false}, Case{"other texture", false, false},
                         Case{"none", false, true}}) {
        SCOPED_TRACE(c.name);
        aborts.clear();
        requests.clear();
        TextureLoadAgent* agent = NewAgent();
        auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
        agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal, nullptr);
        Answer(a);
        engine::Texture2D* other =
            engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
        // The comparison is made on the texture: a's own texture counts as the held one although
        // it is handed in from outside.
        engine::Texture* given = c.none ? nullptr : c.sameTexture ? a->GetTexture() : other;
        agent->OnSetTexture(given);
        // Setting the held texture again keeps the reference at 1. Another texture or none brings
        // it to 0 and empties the agent.
        EXPECT_EQ(a->referenceCount(), c.sameTexture ? 1 : 0);
        EXPECT_EQ(agent->currentTextureCache() != nullptr, c.sameTexture);
        EXPECT_TRUE(aborts.empty()) << "nothing was pending";
    }
}

TEST_F(TextureLoadAgentTest, OnSetTextureWhileLoadingAbortsAndTheLateAnswerIsOnlyReleased) {
    for (const bool none : {false, true}) {
        SCOPED_TRACE(none ? "none" : "a texture");
        aborts.clear();
        requests.clear();
        TextureLoadAgent* agent = NewAgent();
        Calls calls;
        agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                           calls.Callback());
        engine::Texture2D* placeholder =
            engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
        // Nothing is held yet, so this affects the pending load alone. Loading ends at once, not
        // when the answer comes.
        agent->OnSetTexture(none ? nullptr : placeholder);
        EXPECT_FALSE(agent->IsLoading());
        EXPECT_EQ(aborts, (std::vector<Abort>{{"pic_a", PicTextureType::NoPaint_Low}}));
        auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
        Answer(a);  // the load was past the queue and answers anyway
        EXPECT_TRUE(calls.textures.empty()) << "the element shows something else now";
        EXPECT_EQ(a->referenceCount(), 0);
    }
}

TEST_F(TextureLoadAgentTest, DestroyWhilePendingAbortsAndReleasesTheLateAnswer) {
    for (const PicTextureType type :
         {PicTextureType::NoPaint_Low, PicTextureType::NoPaint_Middle}) {
        SCOPED_TRACE(static_cast<int>(type));
        aborts.clear();
        requests.clear();
        TextureLoadAgent* agent = NewAgent();
        Calls calls;
        agent->LoadPicture("pic_a", type, LoadPriority::Normal, calls.Callback());
        // The request with its done function outlives the agent. Answering it must not reach into
        // the destroyed object, yet it still has to return the reference.
        engine::DestroyImmediate(agent->gameObject());
        // The agent asks for the abort whatever the kind; the data manager ignores it for
        // line art.
        EXPECT_EQ(aborts, (std::vector<Abort>{{"pic_a", type}}));
        auto a = Entry("pic_a", type);
        Answer(a);
        EXPECT_EQ(a->referenceCount(), 0);
        EXPECT_TRUE(a->checkRelease());
        EXPECT_TRUE(calls.textures.empty());
    }
}

TEST_F(TextureLoadAgentTest, DestroyReleasesTheHeldEntry) {
    TextureLoadAgent* agent = NewAgent();
    auto a = Entry("pic_a", PicTextureType::Paint_Low);
    agent->LoadPicture("pic_a", PicTextureType::Paint_Low, LoadPriority::Normal, nullptr);
    Answer(a);
    ASSERT_EQ(a->referenceCount(), 1);
    // Destroy takes effect later, unlike DestroyImmediate, so a frame has to pass before the count
    // is checked.
    engine::Destroy(agent->gameObject());
    Frames(1);
    EXPECT_EQ(a->referenceCount(), 0);
    EXPECT_TRUE(aborts.empty());
}

TEST_F(TextureLoadAgentTest, StaleAnswerClearsTheLoadingMarkSoALaterAbortIsSkipped) {
    TextureLoadAgent* agent = NewAgent();
    agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal, nullptr);
    // a answers only after b was asked.
    Request first = std::move(requests.front());
    requests.pop_front();
    agent->LoadPicture("pic_b", PicTextureType::NoPaint_Low, LoadPriority::Normal, nullptr);
    // Drops the abort that asking for pic_b caused, so the list shows just what happens from here
    // on.
    aborts.clear();
    auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
    // done is called directly and not through Answer, so the reference that travels with the
    // answer has to be added by hand.
    a->Retain();
    first.done(a);
    // There is one loading mark per agent, not one per request. The late pic_a clears it although
    // the request for pic_b is still in the queue.
    EXPECT_FALSE(agent->IsLoading());
    EXPECT_EQ(a->referenceCount(), 0);
    // With the mark cleared the agent sees nothing to abort, so none is sent for pic_b. The
    // remembered id is emptied all the same.
    agent->OnSetTexture(nullptr);
    EXPECT_TRUE(aborts.empty());
    EXPECT_TRUE(agent->picNameID().empty());
}

TEST_F(TextureLoadAgentTest, RemoveAllTexturesByMatchClearsAgentsAndTheirImages) {
    engine::UIRawImage* thumbImage = nullptr;
    engine::UIRawImage* lineImage = nullptr;
    TextureLoadAgent* thumb = NewAgent(&thumbImage);
    TextureLoadAgent* line = NewAgent(&lineImage);
    auto t = Entry("pic_a", PicTextureType::NoPaint_Low);
    auto l = Entry("pic_b", PicTextureType::NoPaint_Middle);
    thumb->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                       [&](engine::Texture2D* tex) { thumbImage->SetTexture(tex); });
    line->LoadPicture("pic_b", PicTextureType::NoPaint_Middle, LoadPriority::Normal,
                      [&](engine::Texture2D* tex) { lineImage->SetTexture(tex); });
    Answer(t);
    Answer(l);
    ASSERT_EQ(thumbImage->texture(), t->GetTexture());

    // The function returns true for agents that are to be cleared. The thumbnail matches and is
    // released; the agent with NoPaint_Middle gives false and keeps its entry.
    TextureLoadAgentManager::Instance().RemoveAllTextures([](const TextureLoadAgent& agent) {
        return agent.currentPicTextureType() != PicTextureType::NoPaint_Middle;
    });
    EXPECT_EQ(t->referenceCount(), 0);
    // The image has to let go as well. Releasing the entry alone would leave it showing a texture
    // that the cache may now destroy.
    EXPECT_EQ(thumbImage->texture(), nullptr);
    EXPECT_EQ(l->referenceCount(), 1) << "the loading screen's line art stays";
    EXPECT_EQ(lineImage->texture(), l->GetTexture());

    // Without a function every agent is cleared, including the one spared before.
    TextureLoadAgentManager::Instance().RemoveAllTextures();
    EXPECT_EQ(l->referenceCount(), 0);
    EXPECT_EQ(lineImage->texture(), nullptr);
}

TEST_F(TextureLoadAgentTest, WithoutADataManagerALoadFailsAtOnce) {
    // Puts back the default backend, which leads to the real data manager. The check after it
    // makes sure that there is none, since the test rests on that.
    TextureLoadAgentManager::Instance().ResetBackend();
    ASSERT_EQ(FD::DataManager::InstanceNotAutoCreate(), nullptr);
    TextureLoadAgent* agent = NewAgent();
    Calls calls;
    agent->LoadPicture("pic_a", PicTextureType::NoPaint_Low, LoadPriority::Normal,
                       calls.Callback());
    // The answer comes within the call: one null texture, and the agent is not left in the loading
    // state.
    EXPECT_EQ(calls.textures, std::vector<engine::Texture2D*>{nullptr});
    EXPECT_FALSE(agent->IsLoading());
}

// ---- the image helpers ----------------------------------------------------------------------

TEST_F(TextureLoadAgentTest, HelpersAddOneAgentAndSetTextureTellsItFirst) {
    // A null image is ignored before anything is asked for.
    CacheExtension::LoadPicture(nullptr, "pic_a", PicTextureType::NoPaint_Low, nullptr);
    EXPECT_TRUE(requests.empty());
    engine::GameObject* go = engine::GameObject::Create("cover");
    auto* image = go->AddComponent<engine::UIRawImage>();
    CacheExtension::LoadPicture(image, "pic_a", PicTextureType::NoPaint_Low, nullptr);
    // The second call finds the agent added by the first and uses it again, so the two requests
    // come from one component.
    CacheExtension::LoadPicture(image, "pic_a", PicTextureType::NoPaint_Low, nullptr);
    EXPECT_EQ(go->GetComponents<TextureLoadAgent>().size(), 1u);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].priority, LoadPriority::Normal);
    auto a = Entry("pic_a", PicTextureType::NoPaint_Low);
    Answer(a);
    // Both answers bring the same entry, and the extra reference of the second is returned, which
    // leaves the count at 1.
    Answer(a);
    EXPECT_EQ(a->referenceCount(), 1);
    engine::Texture2D* other =
        engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    // The helper informs the agent and then sets the image. The agent sees a texture it does not
    // hold and releases its entry.
    CacheExtension::SetTexture(image, other);
    EXPECT_EQ(image->texture(), other);
    EXPECT_EQ(a->referenceCount(), 0);
}

TEST_F(TextureLoadAgentTest, SmartLoadFallsBackByFinishState) {
    struct Case {
        const char* name;
        bool isFinish;
        // The length also fixes how many requests the chain may make, as the queue must be empty
        // after the last answer.
        std::vector<bool> answers;  // per request in order: whether it yields a texture
        std::vector<std::pair<PicTextureType, bool>> expectRequests;  // kind, forced
        bool expectTexture;
    };
    using T = PicTextureType;
    // The painted image comes first for every picture. A finished picture then tries it again from
    // the network and falls back to the thumbnail last; an unfinished one goes straight to the
    // thumbnail. The chain stops at the first answer with a texture.
    const Case cases[] = {
        {"painted image", false, {true}, {{T::Paint_Low, false}}, true},
        {"unfinished: thumbnail",
         false,
         {false, true},
         {{T::Paint_Low, false}, {T::NoPaint_Low, false}},
         true},
        {"finished: from the network",
         true,
         {false, true},
         {{T::Paint_Low, false}, {T::Paint_Low, true}},
         true},
        {"finished: thumbnail last",
         true,
         {false, false, true},
         {{T::Paint_Low, false}, {T::Paint_Low, true}, {T::NoPaint_Low, false}},
         true},
        {"nothing at all",
         true,
         {false, false, false},
         {{T::Paint_Low, false}, {T::Paint_Low, true}, {T::NoPaint_Low, false}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        auto* image = engine::GameObject::Create("thumb")->AddComponent<engine::UIRawImage>();
        std::vector<engine::Texture2D*> got;
        CacheExtension::LoadPictureSmart(image, "pic_s", c.isFinish,
                                         [&](engine::Texture2D* t) { got.push_back(t); });
        std::vector<std::pair<PicTextureType, bool>> asked;
        std::shared_ptr<TextureCache> last;
        for (bool yields : c.answers) {
            // Each fallback is asked for inside the answer to the one before, so exactly one
            // request waits at each turn. For "finished: from the network" that is Paint_Low
            // unforced, answered with nothing, then Paint_Low forced, answered with a texture.
            ASSERT_EQ(requests.size(), 1u);
            asked.emplace_back(requests[0].type, requests[0].forceLoadFromNet);
            last = yields ? Entry("pic_s", requests[0].type) : nullptr;
            Answer(last);
        }
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(asked, c.expectRequests);
        // Failures along the way must not reach the caller. It hears once, with the first texture
        // found or with null when the whole chain has failed.
        ASSERT_EQ(got.size(), 1u) << "one answer for the caller";
        EXPECT_EQ(got[0] != nullptr, c.expectTexture);
        if (c.expectTexture) {
            EXPECT_EQ(got[0], last->GetTexture());
        }
    }
}

// ---- before an analysis ---------------------------------------------------------------------

class TextureLoadAgentPaintTest : public render_tests::RenderTest {};

TEST_F(TextureLoadAgentPaintTest, StartingAPaintingFreesThumbnailsButKeepsTheLineArt) {
    // The backend captures this local queue, so it must be replaced before the test returns.
    std::deque<Request> pending;
    TextureLoadBackend backend;
    backend.load = [&](const std::string& id, PicTextureType type, LoadPriority priority,
                       bool force, TextureLoadBackend::Done done) {
        pending.push_back({id, type, priority, force, std::move(done)});
    };
    TextureLoadAgentManager::Instance().SetBackend(std::move(backend));
    DataCacheManager* cache = DataCacheManager::Instance();
    // Builds an image whose agent holds a cached entry: ask, cache, retain, answer. The returned
    // entry pointer keeps the entry object readable after the cache has dropped it.
    auto make = [&](const std::string& id, PicTextureType type) {
        auto* image = engine::GameObject::Create(id)->AddComponent<engine::UIRawImage>();
        CacheExtension::LoadPicture(image, id, type,
                                    [image](engine::Texture2D* t) { image->SetTexture(t); });
        auto entry = cache->CacheTexture(
            id, type, engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false), false);
        entry->Retain();
        pending.front().done(entry);
        pending.pop_front();
        return std::make_pair(image, entry);
    };
    auto [thumbImage, thumb] = make("pic_a", PicTextureType::NoPaint_Low);
    auto [lineImage, line] = make("pic_b", PicTextureType::NoPaint_Middle);
    ASSERT_EQ(thumb->referenceCount(), 1);
    // Watches the texture without keeping it alive, so an empty reference proves that it was
    // destroyed.
    engine::WeakRef<engine::Texture2D> thumbTex(thumb->GetTexture());

    PaintController* controller = PaintSceneBuilder::CreatePictureObject();
    ASSERT_NE(controller, nullptr);
    // As the analysis cannot move on, the checks below see the state in which it starts. The empty
    // picture data is enough for the same reason.
    Testing::FixturePreparer preparer(Testing::ImageFromMap({"#"}), true);  // never answers
    controller->SetTexturePreparer(&preparer);
    controller->SetConfig(std::make_shared<ImageData>(), "pic_c");
    // The release happens inside this call. No frame is stepped before the checks.
    controller->StartPaint(nullptr);
    EXPECT_EQ(thumbImage->texture(), nullptr);
    EXPECT_EQ(thumb->referenceCount(), 0);
    EXPECT_EQ(thumbTex.Get(), nullptr) << "nothing holds it: destroyed before the analysis";
    // The entry has left the cache too, so a later load of this thumbnail cannot come upon a
    // destroyed texture.
    EXPECT_EQ(cache->GetTextureCache("pic_a", PicTextureType::NoPaint_Low), nullptr);
    EXPECT_EQ(lineImage->texture(), line->GetTexture());
    EXPECT_EQ(line->referenceCount(), 1);
    // The order of the cleanup matters. The painting is reset while the local preparer still
    // exists, then the reset destroys the agents while they can still use the local backend, and
    // the backend goes last.
    controller->ResetPaint();
    engine::Application::ResetForTests();
    TextureLoadAgentManager::Instance().ResetBackend();
}

}  // namespace
}  // namespace Tintwork
