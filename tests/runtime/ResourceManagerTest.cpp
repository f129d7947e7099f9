/*
 * Tests loading by path against real files that each test writes into a temporary package folder.
 * A request is turned into a file by trying the extensions of the asked kind, the bytes go to the
 * loader registered for that kind, and the result is cached under the path as requested.
 * Synchronous loads answer by return value; asynchronous ones answer by callback while frames run,
 * and requests for the same path share one load. A missing file gives null quietly, whereas a file
 * that cannot be turned into an asset logs an error.
 */
#include "runtime/ResourceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "runtime/IPoolObject.h"
#include "ResourceManagerTestSupport.h"

namespace {

using Game::AssetKind;
using Game::ResourceManager;
using Game::TextAsset;
using resource_test::Png;
using resource_test::WriteFile;

// Async loads read files on a worker thread; frames run until the answer arrives or a generous
// real-time bound passes, so a busy machine cannot fail the test by being slow.
template <class Pred>
void FramesUntil(Pred done, double seconds = 20) {
    // The steady clock is not moved by changes of the system time. Running out of time is not
    // reported here, so callers check the result themselves after the wait.
    const auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
        // Each pass advances engine time by a fixed 1/60 second, however long it really takes; the
        // short sleep leaves the worker thread time to read.
        engine::Application::Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class ResourceManagerTest : public resource_test::ResourceTest {
protected:
    // Fetches the singleton anew on each call, so no test keeps a pointer to it.
    ResourceManager& Manager() { return *ResourceManager::Instance(); }

    // Counts the text files read through the loader table.
    int CountTextLoads() {
        // Starts a new count rather than reporting one; read it with loads(). The loader shares
        // ownership of the counter, so it can still run after the fixture that made it is gone.
        auto counter = std::make_shared<int>(0);
        Game::AssetLoaders::Register(AssetKind::Text, [counter](const Game::AssetData& d) {
            ++*counter;
            return std::make_shared<TextAsset>(d.path, d.bytes);
        });
        m_counter = counter;
        return 0;
    }
    // Zero as well when counting was never started.
    int loads() const { return m_counter ? *m_counter : 0; }

private:
    std::shared_ptr<int> m_counter;
};

TEST_F(ResourceManagerTest, LoadsByPathOnceAndServesTheCacheByTheRequestedPath) {
    WriteFile(Package() / "Data" / "greeting.txt", "hello");
    CountTextLoads();

    TextAsset* first = Manager().Load<TextAsset>("Data/greeting");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "hello");
    // Changing the file on disk shows that the second load comes from the cache: same pointer,
    // still one read.
    WriteFile(Package() / "Data" / "greeting.txt", "changed");
    EXPECT_EQ(Manager().Load<TextAsset>("Data/greeting"), first);
    EXPECT_EQ(loads(), 1);

    // The path with its extension is another key: it loads the file's current text once.
    TextAsset* withExtension = Manager().Load<TextAsset>("Data/greeting.txt");
    ASSERT_NE(withExtension, nullptr);
    EXPECT_EQ(withExtension->text(), "changed");
    EXPECT_EQ(Manager().Load<TextAsset>("Data/greeting.txt"), withExtension);
    // Two keys for one file mean two reads and two separate assets; the first still holds "hello".
    EXPECT_EQ(loads(), 2);
}

TEST_F(ResourceManagerTest, FindsFilesByKindAndTheGivenExtensionFirst) {
    WriteFile(Package() / "Data" / "ConfigData", "{}");  // a text resource without extension
    WriteFile(Package() / "Textures" / "noise.png", Png(4, 2));
    WriteFile(Package() / "Textures" / "both.png", Png(1, 1));
    // Deliberately not an image. The request without extension can then succeed only by picking
    // the .png, and the request for .jpg must fail instead of falling back to the .png.
    WriteFile(Package() / "Textures" / "both.jpg", resource_test::ToBytes("not a jpeg"));

    EXPECT_EQ(Manager().Load<TextAsset>("Data/ConfigData")->text(), "{}");
    auto* noise = Manager().Load<engine::Texture2D>("Textures/noise");
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->width(), 4);
    EXPECT_EQ(noise->height(), 2);
    EXPECT_EQ(noise->GetName(), "noise");
    EXPECT_NE(Manager().Load<engine::Texture2D>("Textures/both"), nullptr);  // .png before .jpg

    engine::LogCapture cap;
    EXPECT_EQ(Manager().Load<engine::Texture2D>("Textures/both.jpg"), nullptr);
    EXPECT_TRUE(
        cap.Contains(engine::LogType::Error, "\"Textures/both.jpg\" is not a PNG or JPEG image"));
}

// The extension comes off the end of the path only; dots in folder names stay.
TEST_F(ResourceManagerTest, RemovesOnlyTheLastPartsExtension) {
    struct Case {
        const char* path;
        const char* stripped;
        const char* extension;
    };
    // A dot counts as an extension only in the last part of the path and not at its start, so
    // "dir/.hidden" has none. Only one extension is removed: "img.png.png" becomes "img.png".
    const Case cases[] = {
        {"a.b/c.png", "a.b/c", ".png"},     {"a.b/c", "a.b/c", ""},
        {"x.png/y.png", "x.png/y", ".png"}, {"img.png.png", "img.png", ".png"},
        {"dir/.hidden", "dir/.hidden", ""}, {"plain", "plain", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Game::ResourcePath::RemoveExtension(c.path), c.stripped) << c.path;
        EXPECT_EQ(Game::ResourcePath::GetExtension(c.path), c.extension) << c.path;
    }

    WriteFile(Package() / "a.b" / "c.png", Png(3, 3));
    // The folder's own name ends in .png, so cutting at the first ".png" would lose the file
    // inside it.
    WriteFile(Package() / "x.png" / "y.png", Png(2, 2));
    EXPECT_NE(Manager().Load<engine::Texture2D>("a.b/c.png"), nullptr);
    EXPECT_NE(Manager().Load<engine::Texture2D>("a.b/c"), nullptr);
    EXPECT_NE(Manager().Load<engine::Texture2D>("x.png/y.png"), nullptr);
}

TEST_F(ResourceManagerTest, MissingEmptyUnsafeAndMistypedPathsGiveNone) {
    WriteFile(Package() / "Data" / "note.txt", "n");
    // A real file beside the package folder, so "../outside" would find something if parent steps
    // were followed.
    WriteFile(Package().parent_path() / "outside.txt", "secret");
    engine::LogCapture cap;
    // "Data/../Data/note" leads back to an existing file and is still refused, as is the backslash
    // form of the same path; both are judged by their text, not by where they end up.
    for (const char* path :
         {"", "Data/missing", "../outside", "/etc/hostname", "Data/../Data/note", "Data\\note"}) {
        EXPECT_EQ(Manager().Load<TextAsset>(path), nullptr) << path;
    }
    EXPECT_EQ(cap.Count(engine::LogType::Error), 0u);  // a miss is not an error
    // Misses are not remembered, so a file that appears later can still be found.
    EXPECT_EQ(Manager().cachedCount(), 0u);

    ASSERT_NE(Manager().Load<TextAsset>("Data/note"), nullptr);
    // The path is already cached as text. Asking for another type gives null and neither replaces
    // nor drops the entry, which the next line checks.
    EXPECT_EQ(Manager().Load<engine::Texture2D>("Data/note"), nullptr);  // cached as text
    EXPECT_NE(Manager().Load<TextAsset>("Data/note"), nullptr);          // the entry stayed
}

TEST_F(ResourceManagerTest, ReloadsAnAssetThatWasDestroyed) {
    WriteFile(Package() / "Textures" / "t.png", Png(2, 2));
    auto* first = Manager().Load<engine::Texture2D>("Textures/t");
    ASSERT_NE(first, nullptr);
    // The id is read before the texture is destroyed. Ids are compared instead of pointers, since
    // the new texture could be given the same address.
    const int firstId = first->GetInstanceID();
    engine::DestroyImmediate(first);
    // The cache still knows the path, but its asset is dead, so the file is loaded again instead
    // of a dead pointer being returned.
    auto* second = Manager().Load<engine::Texture2D>("Textures/t");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
}

TEST_F(ResourceManagerTest, TemplatesComeFromTheRegisteredLoaderAndFeedThePools) {
    WriteFile(Package() / "UI" / "Prefabs" / "Win.json", R"({"name":"Win"})");
    {
        engine::LogCapture cap;
        // The file exists but nothing can turn it into a template, so this is logged as an error,
        // unlike a miss. The failure is not cached: the same path succeeds once a loader is
        // registered.
        EXPECT_EQ(Manager().Load<engine::GameObject>("UI/Prefabs/Win"), nullptr);
        EXPECT_TRUE(cap.Contains(
            engine::LogType::Error,
            "no loader for template assets is registered; cannot load \"UI/Prefabs/Win.json\""));
    }
    std::vector<std::string> seen;
    ResourceManager::RegisterLoader(AssetKind::Template, [&seen](const Game::AssetData& d) {
        // Records the path and the bytes together, to show which file was found and that its
        // contents arrived unchanged.
        seen.push_back(d.path + " " + std::string(d.bytes.begin(), d.bytes.end()));
        engine::GameObject* go = engine::GameObject::Create("Win");
        go->SetActive(false);
        return Game::AssetLoaders::Borrowed(go);
    });
    // Makes the pools' LoadPrefab go through this manager, so both ways of asking share one cache.
    ResourceManager::InstallPoolLoader();
    engine::GameObject* prefab = Game::ObjPool::LoadPrefab("UI/Prefabs/Win");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->GetName(), "Win");
    EXPECT_EQ(Manager().Load<engine::GameObject>("UI/Prefabs/Win"), prefab);
    // One entry although the path was asked for twice, and it carries the .json that the request
    // left out.
    EXPECT_EQ(seen, std::vector<std::string>{R"(UI/Prefabs/Win.json {"name":"Win"})"});
    // The pool loader is global state, so it is removed before other tests run.
    Game::ObjPool::SetPrefabLoader(nullptr);
}

TEST_F(ResourceManagerTest, TwoAsyncLoadsOfOnePathShareOneLoadAndAnswerInOrder) {
    WriteFile(Package() / "Data" / "a.txt", "A");
    CountTextLoads();
    std::vector<std::string> calls;
    std::vector<float> progress;
    Manager().LoadAsync<TextAsset>(
        "Data/a", [&](TextAsset* t) { calls.push_back("first " + (t ? t->text() : "none")); },
        [&](float p) { progress.push_back(p); });
    // Issued before any frame has run, so the first load is still pending and this request joins
    // it; only its callback is added.
    Manager().LoadAsync<TextAsset>(
        "Data/a", [&](TextAsset* t) { calls.push_back("second " + (t ? t->text() : "none")); });
    EXPECT_TRUE(calls.empty());  // never within the call
    // The pending load is listed under the requested path and is gone once it has answered, as
    // checked further down.
    EXPECT_NE(Manager().GetLoading("Data/a"), nullptr);
    FramesUntil([&] { return calls.size() >= 2; });
    EXPECT_EQ(calls, (std::vector<std::string>{"first A", "second A"}));
    EXPECT_EQ(loads(), 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(Manager().GetLoading("Data/a"), nullptr);

    // Now cached: progress 1, then the asset, within the call.
    calls.clear();
    progress.clear();
    // From the cache the answer comes before the call returns, so code using LoadAsync has to cope
    // with both timings. No frame runs before the checks below.
    Manager().LoadAsync<TextAsset>(
        "Data/a", [&](TextAsset* t) { calls.push_back("cached " + t->text()); },
        [&](float p) { progress.push_back(p); });
    EXPECT_EQ(calls, std::vector<std::string>{"cached A"});
    EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST_F(ResourceManagerTest, AsyncLoadsOfMissingOrAbortedPathsAnswerNone) {
    WriteFile(Package() / "Data" / "b.txt", "B");
    std::vector<std::string> calls;
    // Builds a callback that notes who was answered and whether an asset came. The label is copied
    // into it, while calls is held by reference and must live until the last answer.
    auto record = [&](const char* who) {
        return std::function<void(TextAsset*)>([&calls, who](TextAsset* t) {
            calls.push_back(std::string(who) + (t ? " asset" : " none"));
        });
    };
    // An empty path is answered within the call, unlike a missing file, whose answer needs frames.
    Manager().LoadAsync<TextAsset>("", record("empty"));
    EXPECT_EQ(calls, std::vector<std::string>{"empty none"});

    Manager().LoadAsync<TextAsset>("Data/missing", record("missing"));
    Manager().LoadAsync<TextAsset>("Data/b", record("aborted"));
    // Clear drops both pending loads, yet their callbacks still have to be answered, with none.
    // The next request for the same path must start a load of its own and not join the dropped
    // one.
    Manager().Clear();
    Manager().LoadAsync<TextAsset>("Data/b", record("after clear"));
    FramesUntil([&] { return calls.size() >= 4; });
    // Sorted because the order in which these separate loads answer is not what is being tested.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"aborted none", "after clear asset", "empty none",
                                               "missing none"}));
    EXPECT_NE(Manager().Load<TextAsset>("Data/b"), nullptr);
}

TEST_F(ResourceManagerTest, MultiLoadReportsEveryAssetThenAllFinishedOnce) {
    WriteFile(Package() / "Data" / "one.txt", "1");
    WriteFile(Package() / "Data" / "two.txt", "2");
    int allFinished = 0;
    std::vector<float> total;
    // With nothing to load, neither the finished callback nor the progress callback is called,
    // even after a few frames.
    Manager().LoadMultiAsync<TextAsset>(
        {}, [&] { ++allFinished; }, [&](float p) { total.push_back(p); });
    Frames(3);
    EXPECT_EQ(allFinished, 0);
    EXPECT_TRUE(total.empty());

    std::map<std::string, std::string> got;
    // One path has no file: it must be reported as none and still count towards completion, or the
    // whole load would never finish.
    std::map<std::string, std::function<void(TextAsset*)>> info{
        {"Data/one", [&](TextAsset* t) { got["Data/one"] = t ? t->text() : "none"; }},
        {"Data/two", [&](TextAsset* t) { got["Data/two"] = t ? t->text() : "none"; }},
        {"Data/none", [&](TextAsset* t) { got["Data/none"] = t ? t->text() : "none"; }},
    };
    Manager().LoadMultiAsync<TextAsset>(
        info,
        [&] {
            ++allFinished;
            // Checked inside the callback, so it proves that all three assets were reported before
            // the finish was.
            EXPECT_EQ(got.size(), 3u);
        },
        [&](float p) { total.push_back(p); });
    FramesUntil([&] { return allFinished >= 1; });
    EXPECT_EQ(allFinished, 1);
    EXPECT_EQ(got, (std::map<std::string, std::string>{
                       {"Data/none", "none"}, {"Data/one", "1"}, {"Data/two", "2"}}));
    ASSERT_FALSE(total.empty());
    EXPECT_FLOAT_EQ(total.back(), 1.0f);
    // The total never falls back from one report to the next, whatever order the files finish in.
    EXPECT_TRUE(std::is_sorted(total.begin(), total.end()));
}

}  // namespace
