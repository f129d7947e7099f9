/*
 * Takes PrefabLoader from JSON text to live copies: templates are written to a temporary package
 * folder or passed in as text, then loaded, instantiated and compared part by part. Follower holds
 * weak references to other objects, and RegisterFollower tells the ComponentRegistry how to read
 * them from JSON and how to re-point them. References thus go through two stages: ids are resolved
 * inside the template on loading, and each copy's references are moved to its own parts before it
 * wakes. Other tests cover trees built in code, broken templates, refused paths and inactive
 * templates.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/PrefabLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTemplates.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::PrefabLoader;

// A component holding references, as interface widgets do (a button's target graphic...).
class Follower : public engine::Component {
public:
    // target and camera are declared as references in RegisterFollower, which is what lets
    // Instantiate move them to the copy's own parts.
    engine::WeakRef<GameObject> target;
    engine::WeakRef<engine::Camera> camera;
    engine::WeakRef<GameObject> outside;  // set by code, never remapped
    float speed = 0;
    // Written by Awake; it stays false if Awake has not run or target is empty.
    bool awakeSawOwnTree = false;

    engine::Component* CloneInto(GameObject* into) const override {
        auto* f = into->AddComponent<Follower>();
        f->target = target;  // still the original's: Instantiate re-points it
        f->camera = camera;
        // No AddReference exists for this field, so the plain copy made here is its final value.
        f->outside = outside;
        f->speed = speed;
        return f;
    }

protected:
    void Awake() override {
        // A target left in the original's separate tree has another root and gives false, so this
        // records whether re-pointing came before Awake.
        awakeSawOwnTree = target && target->transform()->IsChildOf(transform()->root());
    }
};

// Ties the name used in JSON to the type, with a reader for its properties and one getter and
// setter pair for each reference. The reader serves loading; the pairs let Instantiate look up
// what a copy points to and replace it.
void RegisterFollower() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Follower>(
        "Follower", [](Follower& f, const nlohmann::json& p, const engine::TemplateContext& ctx) {
            // Without the property, speed keeps its default of 0.
            if (p.contains("speed")) {
                f.speed = engine::TemplateJson::ToFloat(p["speed"]);
            }
            // The Hidden template below gives no "camera" and still loads, so a missing key is not
            // an error here.
            f.target = ctx.Ref<GameObject>(p, "target");
            f.camera = ctx.Ref<engine::Camera>(p, "camera");
        });
    // The setter receives a plain Object, so the dynamic_cast turns an object of another type into
    // null instead of a wrong pointer.
    ComponentRegistry::AddReference<Follower>(
        "Follower", "target", [](const Follower& f) -> engine::Object* { return f.target.Get(); },
        [](Follower& f, engine::Object* o) { f.target = dynamic_cast<GameObject*>(o); });
    ComponentRegistry::AddReference<Follower>(
        "Follower", "camera", [](const Follower& f) -> engine::Object* { return f.camera.Get(); },
        [](Follower& f, engine::Object* o) { f.camera = dynamic_cast<engine::Camera*>(o); });
}

// The Follower at the top names ids that come later in the text, so resolving them has to wait
// until those parts exist. "icon" belongs to an object and "cam" to a component, which covers both
// kinds of id. Icon is inactive and the renderer disabled to show that both flags survive loading
// and copying.
const char* kWidget = R"({
  "name": "ignored: the top takes the template's name",
  "layer": "UI",
  "tag": "Widget",
  "components": [
    {"type": "Transform", "properties": {"localPosition": [1, 2, 3], "localScale": [2, 2, 1]}},
    {"type": "Follower", "id": "follower", "properties": {
      "speed": 4.5, "target": {"ref": "icon"}, "camera": {"ref": "cam"}}}
  ],
  "children": [
    {"name": "Panel", "children": [
      {"name": "Icon", "id": "icon", "active": false,
       "components": [{"type": "Transform", "properties": {"localEulerAngles": [0, 0, 90]}}]}
    ]},
    {"name": "Eye", "components": [
      {"type": "Camera", "id": "cam", "properties": {"orthographic": true, "orthographicSize": 300,
                                                     "cullingMask": ["UI"], "clearFlags": "Depth"}},
      {"type": "MeshRenderer", "enabled": false, "properties": {"sortingOrder": 7}}
    ]}
  ]
})";

class PrefabLoaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFollower();
    }
    void TearDown() override {
        // The package path is global; without this reset the next test would look for its files in
        // this test's folder.
        engine::Paths::SetPackagePath({});
        EngineTest::TearDown();
    }
    // Takes the path as Load does, without the extension: "UI/Prefabs/Test/Widget" becomes
    // UI/Prefabs/Test/Widget.json in the temporary folder. That folder then becomes the package
    // path, so this must be called before Load.
    void WriteTemplate(const std::string& path, const std::string& text) {
        auto file = m_folder.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(file) << text;
        engine::Paths::SetPackagePath(m_folder.Path());
    }
    engine_test::TempFolder m_folder;
};

// The copy's parts, checked against the copy itself and not against the template.
void ExpectWidgetCopy(GameObject* copy, GameObject* templ) {
    // An ASSERT leaves only this helper, not the calling test, which carries on after a failure
    // here.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Widget(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->layer(), engine::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(copy->tag(), "Widget");
    EXPECT_EQ(copy->transform()->localPosition(), (engine::Vector3{1, 2, 3}));

    // The path starts below copy and leaves out its name. Icon is inactive and must be found all
    // the same.
    GameObject* icon = PrefabLoader::FindChild(copy, "Panel/Icon");
    GameObject* eye = PrefabLoader::FindChild(copy, "Eye");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->GetName(), "Icon");
    EXPECT_NEAR(icon->transform()->localEulerAngles().z, 90.0f, 1e-3f);

    auto* f = copy->GetComponent<Follower>();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->speed, 4.5f);
    EXPECT_EQ(f->target.Get(), icon);
    EXPECT_EQ(f->camera.Get(), eye->GetComponent<engine::Camera>());
    EXPECT_TRUE(f->awakeSawOwnTree);  // remapped before the copy woke

    auto* cam = eye->GetComponent<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 300.0f);
    EXPECT_EQ(cam->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(cam->cullingMask(), engine::LayerMask::GetMask({"UI"}));
    auto* renderer = eye->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder(), 7);
    EXPECT_FALSE(renderer->enabled());

    // The template keeps pointing at its own parts.
    auto* tf = templ->GetComponent<Follower>();
    // Had re-pointing written into the template, its target would now lie in a copy.
    EXPECT_EQ(tf->target.Get(), PrefabLoader::FindChild(templ, "Panel/Icon"));
    EXPECT_NE(tf->target.Get(), icon);
}

TEST_F(PrefabLoaderTest, ATemplateInstantiatedTwiceGetsItsOwnReferences) {
    WriteTemplate("UI/Prefabs/Test/Widget", kWidget);
    GameObject* templ = PrefabLoader::Load("UI/Prefabs/Test/Widget");
    ASSERT_NE(templ, nullptr);
    // The name is the last part of the path, not the "name" in the JSON.
    EXPECT_EQ(templ->GetName(), "Widget");
    // Its own flag stays on, which is why copies come out active; the template is kept from
    // running by its place in the hierarchy.
    EXPECT_TRUE(templ->activeSelf());
    EXPECT_FALSE(templ->activeInHierarchy());  // a template never runs
    EXPECT_FALSE(templ->GetComponent<Follower>()->awoken());
    EXPECT_EQ(PrefabLoader::Load("UI/Prefabs/Test/Widget"), templ);  // cached

    GameObject* outside = GameObject::Create("Elsewhere");
    // This changes the cached template itself, so the copy made from the path below gets the
    // reference as well.
    templ->GetComponent<Follower>()->outside = outside;

    GameObject* first = PrefabLoader::Instantiate("UI/Prefabs/Test/Widget");
    GameObject* second = PrefabLoader::Instantiate(templ);
    ExpectWidgetCopy(first, templ);
    ExpectWidgetCopy(second, templ);
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetComponent<Follower>()->target.Get(),
              second->GetComponent<Follower>()->target.Get());
    // A reference to something outside the tree is left as it was.
    EXPECT_EQ(first->GetComponent<Follower>()->outside.Get(), outside);

    // A copy of a copy is re-pointed again, and into the newest tree.
    GameObject* third = engine::Instantiate(first);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetName(), "Widget(Clone)(Clone)");
    EXPECT_EQ(third->GetComponent<Follower>()->target.Get(),
              PrefabLoader::FindChild(third, "Panel/Icon"));

    // Under a parent.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* placed = PrefabLoader::Instantiate("UI/Prefabs/Test/Widget", parent->transform());
    ASSERT_NE(placed, nullptr);
    // The search begins at parent, one level higher, so the path includes the copy's own name.
    // Finding the target this way also proves that the copy hangs below parent.
    EXPECT_EQ(PrefabLoader::FindChild(parent, "Widget(Clone)/Panel/Icon"),
              placed->GetComponent<Follower>()->target.Get());
}

// There is no JSON and there are no ids here, so re-pointing has to work from the registered
// references alone.
TEST_F(PrefabLoaderTest, ACodeBuiltTreeCopiedTwiceIsRemappedToo) {
    GameObject* root = GameObject::Create("Row");
    GameObject* child = GameObject::Create("Label");
    child->transform()->SetParent(root->transform(), false);
    auto* f = root->AddComponent<Follower>();
    f->target = child;
    auto* cam = child->AddComponent<engine::Camera>();
    f->camera = cam;
    cam->SetDepth(3);
    // The second round would show it if the first copy had altered the original's references.
    for (int i = 0; i < 2; ++i) {
        GameObject* copy = engine::Instantiate(root);
        ASSERT_NE(copy, nullptr);
        GameObject* label = PrefabLoader::FindChild(copy, "Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(copy->GetComponent<Follower>()->target.Get(), label);
        EXPECT_EQ(copy->GetComponent<Follower>()->camera.Get(),
                  label->GetComponent<engine::Camera>());
        EXPECT_FLOAT_EQ(label->GetComponent<engine::Camera>()->depth(), 3.0f);
    }
    EXPECT_EQ(f->target.Get(), child);
}

TEST_F(PrefabLoaderTest, TheShippedInterfaceRootLoads) {
    // Must come before loading, since a component type that is not registered makes a template
    // fail.
    engine::UiTemplates::Register();  // its root canvas
    GameObject* copy = PrefabLoader::Instantiate("UI/Prefabs/Common/UI Root");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "UI Root(Clone)");
    GameObject* camera = PrefabLoader::FindChild(copy, "UICamera");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
    EXPECT_TRUE(camera->GetComponent<engine::Camera>()->orthographic());
    GameObject* canvas = PrefabLoader::FindChild(copy, "Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
    // Canvas and camera sit in different branches, so this reference has to cross the tree and
    // land in the same copy.
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->worldCamera(),
              camera->GetComponent<engine::Camera>());
}

TEST_F(PrefabLoaderTest, BadTemplatesGiveAnErrorLineAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        const char* text;
        // Part of the expected log line. Errors inside the tree name the object by its path, with
        // the top called after the last part of the template path: child A of "UI/Prefabs/Broken"
        // is reported as "Broken/A".
        const char* error;
    };
    const Case cases[] = {
        {"truncated", R"({"components": [{"type": "Transform")", "malformed JSON"},
        {"unknown type", R"({"children": [{"name": "A", "components": [{"type": "Sparkle"}]}]})",
         "Broken/A: unknown component type 'Sparkle'"},
        {"no type", R"({"components": [{"properties": {}}]})", "a component needs a \"type\" name"},
        {"unknown id",
         R"({"components": [{"type": "Follower", "properties": {"target": {"ref": "nope"}}}]})",
         "Broken (Follower): unknown id 'nope'"},
        {"duplicate id", R"({"id": "x", "children": [{"name": "B", "id": "x"}]})",
         "duplicate id 'x'"},
        {"wrong reference type",
         R"({"id": "me", "components": [{"type": "Follower", "properties": {"camera": {"ref": "me"}}}]})",
         "names a GameObject, not a Camera"},
        {"bad vector",
         R"({"components": [{"type": "Transform", "properties": {"localScale": [1, 2]}}]})",
         "Broken (Transform): expected [x, y, z]"},
        {"bad layer", R"({"layer": "Nowhere"})", "\"layer\" must be 0..31 or a layer name"},
        {"children not a list", R"({"children": {"name": "A"}})", "\"children\" must be a list"},
        {"top not an object", R"([1, 2])", "an object node must be a JSON object"},
        {"bad clear flags",
         R"({"components": [{"type": "Camera", "properties": {"clearFlags": 9}}]})",
         "clearFlags must be"},
    };
    // A good template loaded earlier has to survive the failures that follow.
    GameObject* kept = PrefabLoader::LoadFromText(R"({"name": "Kept"})", "Kept");
    ASSERT_NE(kept, nullptr);
    // Counted after Kept is loaded, so its components are included and any later difference comes
    // from a broken template.
    const size_t componentsBefore = engine::Scene::AllComponents().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture cap;
        EXPECT_EQ(PrefabLoader::LoadFromText(c.text, "UI/Prefabs/Broken"), nullptr);
        // Both the common opening with the template path and the specific reason are required. If
        // a check fails, the last log entry is printed; back() needs at least one entry, hence the
        // test for an empty list.
        EXPECT_TRUE(cap.Contains(engine::LogType::Error,
                                 "PrefabLoader: cannot load template \"UI/Prefabs/Broken\": "))
            << (cap.Entries().empty() ? "" : cap.Entries().back().message);
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.error))
            << (cap.Entries().empty() ? "" : cap.Entries().back().message);
        // One frame runs before counting, which gives objects destroyed during the failed load
        // time to go.
        Frames(1);
        EXPECT_EQ(engine::Scene::AllComponents().size(), componentsBefore);
    }
    EXPECT_TRUE(kept->IsAlive());
}

TEST_F(PrefabLoaderTest, MissingFilesAndUnsafePathsAreRefused) {
    // No template is written in this test, so the folder is set here to make the "no file" case
    // search it and not the default package.
    engine::Paths::SetPackagePath(m_folder.Path());
    struct Case {
        const char* path;
        const char* error;
    };
    // The first path is well formed and fails only because its file is absent. The others are
    // refused for their form: a step upwards, an absolute path and an empty part between two
    // slashes.
    for (const Case& c :
         {Case{"UI/Prefabs/Nowhere", "no file"}, Case{"../outside", "not a relative template path"},
          Case{"/etc/passwd", "not a relative template path"},
          Case{"UI//Prefabs", "not a relative template path"}}) {
        SCOPED_TRACE(c.path);
        engine::LogCapture cap;
        // Goes through Instantiate rather than Load, so a failed load has to come back as null
        // there too.
        EXPECT_EQ(PrefabLoader::Instantiate(c.path), nullptr);
        EXPECT_TRUE(cap.Contains(engine::LogType::Error, c.error));
    }
}

TEST_F(PrefabLoaderTest, AnInactiveTemplateGivesInactiveCopiesThatWakeOnActivation) {
    // The target's id "c" differs from the object's name "C", and references go by the id.
    WriteTemplate("UI/Prefabs/Test/Hidden", R"({"active": false, "components": [
        {"type": "Follower", "properties": {"target": {"ref": "c"}}}],
        "children": [{"name": "C", "id": "c"}]})");
    GameObject* copy = PrefabLoader::Instantiate("UI/Prefabs/Test/Hidden");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    auto* f = copy->GetComponent<Follower>();
    // The copy is complete at this point, but its Awake is still pending.
    EXPECT_FALSE(f->awoken());
    copy->SetActive(true);
    EXPECT_TRUE(f->awoken());
    // Awake ran only on activation, well after Instantiate returned, and still found the target in
    // the copy's own tree.
    EXPECT_TRUE(f->awakeSawOwnTree);
}

}  // namespace
