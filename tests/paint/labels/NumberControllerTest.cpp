// The number labels: placement and sizes, fade thresholds, removal on painting, highlight,
// the picture matrix handed to the label shader, the keywords, the thresholds in the text
// mesh, and a headless render of a real picture with its labels, at rest and zoomed in.

#include <gtest/gtest.h>

#include "support/PaintTestSupport.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"
#include "engine/codec/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "game/common/GameResponse.h"
#include "paint/labels/NumberController.h"
#include "paint/painting/PaintController.h"
#include "paint/painting/PaintSceneBuilder.h"
#include "support/RenderFixture.h"

namespace Tintwork {
namespace {

constexpr float kDt = 1.0f / 60.0f;

AreaData Area(int roomID, float radius, engine::Vector3 pos = {}, bool filled = false) {
    AreaData a;
    a.roomID = roomID;
    a.numSize = radius;
    a.numPos = pos;
    a.gridCount = 100 + roomID;
    a.isAlreadyFill = filled;
    return a;
}

AreaGroupData Group(int groupID, std::vector<AreaData> areas) {
    AreaGroupData g;
    g.groupID = groupID;
    g.areas = std::move(areas);
    return g;
}

class NumberControllerTest : public render_tests::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        picture = PaintSceneBuilder::CreatePictureObject();
        ASSERT_NE(picture, nullptr);
        labels = NumberController::CreateInScene();
        ASSERT_NE(labels, nullptr);
    }

    NumberItem* ItemOf(int roomID) const {
        for (NumberItem* item : labels->items())
            if (item->roomID == roomID)
                return item;
        return nullptr;
    }
    float ScaleOf(int roomID) const {
        NumberItem* item = ItemOf(roomID);
        return item ? item->transform()->localScale().x : -1.0f;
    }
    void RaisePaint(int roomID, PaintResultType result) {
        PaintRoomArgs args;
        args.roomID = roomID;
        args.result = result;
        GameResponse::Paint::onPaintRoom.Raise(args);
    }
    void RaiseHighlight(int groupID, HighlightRoomGroupChangedArgs::ChangeType type) {
        HighlightRoomGroupChangedArgs args;
        args.groupID = groupID;
        args.type = type;
        GameResponse::Paint::onHighlightRoomGroupChanged.Raise(args);
    }

    PaintController* picture = nullptr;
    NumberController* labels = nullptr;
};

TEST_F(NumberControllerTest, LabelsArePlacedAtTheirAreasScaledByRadiusWithTheGroupNumber) {
    struct Case {
        float radius;
        float scale;
    };
    const Case cases[] = {{0, 0.0175f}, {60, 1.00875f}, {120, 2.0f}, {400, 2.0f}, {30, 0.513125f}};
    std::vector<AreaData> areas;
    for (size_t i = 0; i < std::size(cases); ++i)
        areas.push_back(Area(static_cast<int>(i), cases[i].radius,
                             {static_cast<float>(i) - 2.0f, 1.5f, -3.0f}));
    labels->RefreshData({Group(7, areas)});
    ASSERT_EQ(labels->items().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].radius);
        EXPECT_NEAR(NumberController::LabelScale(cases[i].radius), cases[i].scale, 1e-5f);
        NumberItem* item = ItemOf(static_cast<int>(i));
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(ScaleOf(item->roomID), cases[i].scale, 1e-5f);
        EXPECT_EQ(
            item->transform()->localScale(),
            engine::Vector3(ScaleOf(item->roomID), ScaleOf(item->roomID), ScaleOf(item->roomID)));
        EXPECT_EQ(item->transform()->parent(), labels->root()->transform());
        EXPECT_EQ(item->transform()->localPosition(),
                  engine::Vector3(static_cast<float>(i) - 2.0f, 1.5f, 0));
        EXPECT_EQ(item->groupID, 7);
        EXPECT_EQ(item->roomGridCount, 100 + item->roomID);
        EXPECT_FLOAT_EQ(item->sizeFactor(), cases[i].radius / 120.0f);
        ASSERT_NE(item->lb_Num(), nullptr);
        EXPECT_EQ(item->lb_Num()->text(), "7");
        EXPECT_FALSE(item->lb_Num()->raycastTarget());
    }
    EXPECT_FLOAT_EQ(labels->minSize(), 0.0175f);
    EXPECT_FLOAT_EQ(labels->maxSize(), 2.0f);
}

TEST_F(NumberControllerTest, FadeThresholdsRunFromTheSmallestLabelToTheLargest) {
    // radius 0 and 120 are the ends of the scale range; 60 sits exactly half way.
    labels->RefreshData({Group(1, {Area(0, 120), Area(1, 0), Area(2, 60)})});
    EXPECT_FLOAT_EQ(ItemOf(1)->initFadeFactor(), 0.45f);
    EXPECT_NEAR(ItemOf(0)->initFadeFactor(), 0.03f, 1e-5f);
    EXPECT_NEAR(ItemOf(2)->initFadeFactor(), 0.1089f, 1e-3f);
    EXPECT_FLOAT_EQ(ItemOf(2)->currentFadeFactor(), ItemOf(2)->initFadeFactor());
    // sorted by scale, smallest first
    const auto items = labels->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.front()->roomID, 1);
    EXPECT_EQ(items.back()->roomID, 0);

    // Equal radii leave no range: every label gets the highest threshold.
    labels->HideAllNumbers();
    labels->RefreshData({Group(1, {Area(0, 40), Area(1, 40)}), Group(2, {Area(2, 40)})});
    ASSERT_EQ(labels->items().size(), 3u);
    for (NumberItem* item : labels->items())
        EXPECT_FLOAT_EQ(item->initFadeFactor(), 0.45f) << item->roomID;

    // Equal scales come out in area order whatever the order they were placed in.
    labels->HideAllNumbers();
    labels->RefreshData(
        {Group(1, {Area(9, 40), Area(2, 40)}), Group(2, {Area(5, 40), Area(1, 0)})});
    std::vector<int> order;
    for (NumberItem* item : labels->items())
        order.push_back(item->roomID);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 9}));
}

TEST_F(NumberControllerTest, PaintedAreasGetNoLabelAndPaintingRemovesOnlyTheFirstLabelOnSuccess) {
    labels->RefreshData({Group(1, {Area(0, 10), Area(1, 20, {}, true), Area(2, 30)}),
                         Group(2, {Area(3, 40, {}, true), Area(2, 50)})});
    ASSERT_EQ(labels->items().size(), 3u);
    EXPECT_EQ(ItemOf(1), nullptr);
    EXPECT_EQ(ItemOf(3), nullptr);

    for (PaintResultType miss : {PaintResultType::WrongColor, PaintResultType::AlreadyPaint}) {
        RaisePaint(0, miss);
        EXPECT_EQ(labels->items().size(), 3u);
    }
    RaisePaint(1, PaintResultType::Success);  // painted at placement: nothing to remove
    EXPECT_EQ(labels->items().size(), 3u);

    NumberItem* first = nullptr;
    for (NumberItem* item : labels->items())
        if (item->roomID == 2 && !first)
            first = item;
    ASSERT_NE(first, nullptr);
    RaisePaint(2, PaintResultType::Success);
    ASSERT_EQ(labels->items().size(), 2u);
    EXPECT_EQ(first->roomID, -1);  // back in the pool
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ASSERT_NE(ItemOf(2), nullptr);  // the second label of the id stays
    EXPECT_NE(ItemOf(2), first);
}

TEST_F(NumberControllerTest, HighlightLowersOnlyHigherThresholdsOfItsGroupAndHidingRestoresAll) {
    // group 1: the smallest label (0.45) and the largest (0.03); group 2: one in between.
    labels->RefreshData({Group(1, {Area(0, 0), Area(1, 120)}), Group(2, {Area(2, 60)})});
    const float own2 = ItemOf(2)->initFadeFactor();
    using Type = HighlightRoomGroupChangedArgs::ChangeType;

    RaiseHighlight(1, Type::Show);
    EXPECT_FLOAT_EQ(ItemOf(0)->currentFadeFactor(), 0.1f);
    EXPECT_NEAR(ItemOf(1)->currentFadeFactor(), 0.03f, 1e-5f);  // already below 0.1
    EXPECT_FLOAT_EQ(ItemOf(2)->currentFadeFactor(), own2);

    RaiseHighlight(2, Type::Show);  // moving the highlight restores group 1
    EXPECT_FLOAT_EQ(ItemOf(0)->currentFadeFactor(), 0.45f);
    EXPECT_FLOAT_EQ(ItemOf(2)->currentFadeFactor(), 0.1f);

    RaiseHighlight(-1, Type::Hide);
    for (NumberItem* item : labels->items())
        EXPECT_FLOAT_EQ(item->currentFadeFactor(), item->initFadeFactor()) << item->roomID;
}

TEST_F(NumberControllerTest, TextMeshCarriesTheThresholdInEveryTangent) {
    labels->RefreshData({Group(12, {Area(0, 0), Area(1, 120)})});
    labels->Show();
    auto tangentsOf = [](NumberItem* item) {
        std::vector<float> w;
        for (const engine::UIVertex& v : item->lb_Num()->GetMesh().vertices())
            w.push_back(v.tangent.w);
        return w;
    };
    for (int room : {0, 1}) {
        const auto w = tangentsOf(ItemOf(room));
        ASSERT_FALSE(w.empty());
        for (float t : w)
            EXPECT_FLOAT_EQ(t, ItemOf(room)->initFadeFactor());
    }
    // A changed threshold rebuilds the mesh; a disabled effect leaves the tangents zero.
    RaiseHighlight(12, HighlightRoomGroupChangedArgs::ChangeType::Show);
    for (float t : tangentsOf(ItemOf(0)))
        EXPECT_FLOAT_EQ(t, 0.1f);
    NumberItem* large = ItemOf(1);
    large->numMeshEffect()->SetEnabled(false);
    large->lb_Num()->SetVerticesDirty();
    for (float t : tangentsOf(large))
        EXPECT_EQ(t, 0.0f);
}

TEST_F(NumberControllerTest, PictureMatrixIsHandedOverOnlyForTheMainCameraAndOnlyWhenItChanged) {
    const char* name = NumberController::kMoveMatrixName;
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    engine::GameObject* otherObject = engine::GameObject::Create("Other Camera");
    engine::Camera* other = otherObject->AddComponent<engine::Camera>();
    const engine::Matrix4x4 sentinel = engine::Matrix4x4::Scale({7, 7, 7});
    labels->Show();

    // A still view writes nothing.
    engine::Shader::SetGlobalMatrix(name, sentinel);
    engine::Camera::onPreRender().Raise(main);
    EXPECT_EQ(engine::Shader::GetGlobalMatrix(name), sentinel);

    picture->transform()->SetLocalScale({2, 2, 2});
    picture->transform()->SetLocalPosition({1, -1, 0});
    engine::Camera::onPreRender().Raise(other);
    EXPECT_EQ(engine::Shader::GetGlobalMatrix(name), sentinel);
    labels->Hide();  // hidden labels: nothing to follow
    engine::Camera::onPreRender().Raise(main);
    EXPECT_EQ(engine::Shader::GetGlobalMatrix(name), sentinel);
    labels->Show();
    engine::Camera::onPreRender().Raise(main);
    const engine::Matrix4x4 m = picture->transform()->localToWorldMatrix();
    EXPECT_EQ(engine::Shader::GetGlobalMatrix(name), m);
    EXPECT_EQ(labels->lastMoveMatrix(), m);

    engine::Shader::SetGlobalMatrix(name, sentinel);
    engine::Camera::onPreRender().Raise(main);  // unchanged since the last write
    EXPECT_EQ(engine::Shader::GetGlobalMatrix(name), sentinel);
}

TEST_F(NumberControllerTest, LabelsPlacedAfterTheViewMovedStillLandOnTheirAreasThroughTheMatrix) {
    picture->transform()->SetLocalScale({2, 2, 2});
    picture->transform()->SetLocalPosition({1, 0, 0});
    const engine::Vector3 local{1.5f, -2.0f, 0};
    const engine::Vector3 world = picture->transform()->TransformPoint(local);
    labels->RefreshData({Group(1, {Area(0, 60, world)})});
    NumberItem* item = ItemOf(0);
    ASSERT_NE(item, nullptr);
    // The shader draws at picture matrix * placed position: that must be the area's centre.
    const engine::Vector3 drawn =
        picture->transform()->localToWorldMatrix().MultiplyPoint3x4(item->transform()->position());
    EXPECT_NEAR(drawn.x, world.x, 1e-4f);
    EXPECT_NEAR(drawn.y, world.y, 1e-4f);
}

TEST_F(NumberControllerTest, KeywordsLiveWithTheControllerAndPooledLabelsAreReused) {
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("AREA_NUMBER_FADE"));
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("AREA_NUMBER_MOVE_MATRIX_ENABLE"));
    EXPECT_EQ(NumberController::CreateInScene(), labels);  // a second call finds it

    ASSERT_NE(labels->numItemPF(), nullptr);
    EXPECT_FALSE(labels->numItemPF()->gameObject()->activeSelf());
    Game::UI::UIPoolSet::Pool* pool =
        labels->poolSet()->FindPool(labels->numItemPF()->gameObject());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 10);  // made at start
    std::vector<AreaData> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(Area(i, static_cast<float>(i * 10)));
    labels->RefreshData({Group(3, many)});
    EXPECT_EQ(pool->Count(), 12);
    labels->HideAllNumbers();
    EXPECT_TRUE(labels->items().empty());
    EXPECT_EQ(pool->IdleCount(), 12);
    labels->RefreshData({Group(3, many)});
    EXPECT_EQ(pool->Count(), 12);  // the same copies again

    engine::DestroyImmediate(labels->gameObject());
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("AREA_NUMBER_FADE"));
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("AREA_NUMBER_MOVE_MATRIX_ENABLE"));
    RaisePaint(0, PaintResultType::Success);  // no handler is left behind
    engine::Camera::onPreRender().Raise(engine::Camera::main());
}

// ---- a real picture, drawn ------------------------------------------------------------------

class NumberRenderTest : public render_tests::RenderTest {
protected:
    static constexpr int kW = 648;
    static constexpr int kH = 1152;
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(engine::GraphicsDevice::InitHeadless(kW, kH));
        engine::Application::SetScreenSize(kW, kH);
        Testing::UseStorageFolder(folder.Path());
        outDir = std::filesystem::current_path() / "number_renders";
        std::filesystem::create_directories(outDir);
    }
    void TearDown() override {
        RenderTest::TearDown();
        engine::GraphicsDevice::InitHeadless(kScreen, kScreen);
    }
    engine::Image Capture(const std::string& name) {
        engine::Application::Frame(kDt);
        const std::string path = (outDir / name).string();
        EXPECT_TRUE(engine::Screenshot::CaptureToPng(path));
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
        auto image = engine::PngCodec::Decode(bytes);
        EXPECT_TRUE(image.has_value()) << path;
        return image ? *image : engine::Image{};
    }
    struct Diff {
        int count = 0;
        float cx = 0, cy = 0;  // centroid of the changed pixels
    };
    // Pixels that differ clearly between two images in a box around a screen point.
    static Diff Changed(const engine::Image& a, const engine::Image& b, engine::Vector2 at,
                        int half) {
        Diff d;
        for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y) {
            for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
                if (x < 0 || y < 0 || x >= a.width || y >= a.height)
                    continue;
                const uint8_t* p = &a.rgba[a.PixelOffset(x, y)];
                const uint8_t* q = &b.rgba[b.PixelOffset(x, y)];
                const int delta =
                    std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
                if (delta > 90) {
                    ++d.count;
                    d.cx += static_cast<float>(x);
                    d.cy += static_cast<float>(y);
                }
            }
        }
        if (d.count > 0) {
            d.cx /= static_cast<float>(d.count);
            d.cy /= static_cast<float>(d.count);
        }
        return d;
    }

    engine_test::TempFolder folder;
    std::filesystem::path outDir;
};

TEST_F(NumberRenderTest, LabelsShowCentredOnTheirAreasFollowTheZoomAndFadeBySize) {
    std::shared_ptr<const ImageData> imageData = Testing::LoadPackageImageData("place_02");
    ASSERT_NE(imageData, nullptr);
    PaintController* picture = PaintSceneBuilder::CreatePictureObject();
    ASSERT_NE(picture, nullptr);
    NumberController* labels = NumberController::CreateInScene();
    ASSERT_NE(labels, nullptr);

    bool ready = false;
    picture->Show();
    picture->SetConfig(imageData, "place_02");
    picture->StartPaint([&] { ready = true; });
    ASSERT_TRUE(testing_support::FramesUntil([&] { return ready; }, kDt));
    const std::vector<NumberItem*> items = labels->items();
    ASSERT_GT(items.size(), 5u);
    const PaintTextureData* data = picture->GetCurrentPaintTextureData();
    ASSERT_NE(data, nullptr);
    std::map<int, const Room*> rooms;
    for (const RoomPtr& room : data->rooms)
        rooms[room->roomID] = room.get();

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float pixelsPerUnit = static_cast<float>(kH) / (2 * camera->orthographicSize());
    const float unitsPerGrid = PaintController::m_RendererSize / static_cast<float>(data->width);
    auto centreOf = [&](const NumberItem* item) {
        const Room* room = rooms.at(item->roomID);
        return picture->GridPosToWorldPos(data->gridData->GetGX(room->centerGrid),
                                          data->gridData->GetGY(room->centerGrid));
    };
    auto onScreen = [&](engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return engine::Vector2{s.x, s.y};
    };
    // The box to look in: inside the label's own area.
    auto boxOf = [&](const NumberItem* item, float zoom) {
        return std::max(3, static_cast<int>(
                               0.8f * static_cast<float>(rooms.at(item->roomID)->centerGridRadius) *
                               unitsPerGrid * pixelsPerUnit * zoom));
    };

    // At rest: the largest labels show, centred on their areas; the smallest are faded out.
    const engine::Image shown = Capture("labels_initial.png");
    labels->Hide();
    const engine::Image hidden = Capture("labels_hidden.png");
    labels->Show();
    const NumberItem* large = items.back();
    ASSERT_LE(large->initFadeFactor(), 0.1f);
    const engine::Vector2 largeAt = onScreen(centreOf(large));
    const Diff largeDiff = Changed(shown, hidden, largeAt, boxOf(large, 1));
    EXPECT_GT(largeDiff.count, 20) << "no number drawn at " << largeAt.x << "," << largeAt.y;
    EXPECT_NEAR(largeDiff.cx, largeAt.x, 6);
    EXPECT_NEAR(largeDiff.cy, largeAt.y, 6);

    // A smaller label with a high threshold, yet big enough to see when zoomed in.
    const NumberItem* small = nullptr;
    for (const NumberItem* item : items)
        if (item->initFadeFactor() > 0.2f && rooms.at(item->roomID)->centerGridRadius >= 3)
            small = item;
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Changed(shown, hidden, onScreen(centreOf(small)), boxOf(small, 1)).count, 0);

    // Zoomed in three times onto that label's area (as pan and zoom would): the label, never
    // moved by code, now shows at the screen centre, and its threshold lets it through.
    const float zoom = 3;
    const engine::Vector3 c = centreOf(small);
    picture->transform()->SetLocalScale({zoom, zoom, zoom});
    picture->transform()->SetLocalPosition({-zoom * c.x, -zoom * c.y, 0});
    engine::Shader::SetGlobalVector("_PaintScaleParams", engine::Vector4(1, 10, 5.5f, 0));
    const engine::Image zoomed = Capture("labels_zoomed.png");
    labels->Hide();
    const engine::Image zoomedHidden = Capture("labels_zoomed_hidden.png");
    const engine::Vector2 centre{kW / 2.0f, kH / 2.0f};
    const Diff smallDiff = Changed(zoomed, zoomedHidden, centre, boxOf(small, zoom));
    EXPECT_GT(smallDiff.count, 10);
    EXPECT_NEAR(smallDiff.cx, centre.x, 6);
    EXPECT_NEAR(smallDiff.cy, centre.y, 6);
}

}  // namespace
}  // namespace Tintwork
