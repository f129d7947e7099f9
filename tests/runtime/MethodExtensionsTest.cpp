/*
 * Checks the free helper functions for transforms, components, lists, colours and text, mostly by
 * calling one and comparing its result with a worked value. The transform and component tests
 * build small object trees in the engine fixture, while the others need plain values only. Null
 * arguments recur throughout, since the helpers are expected to answer them with null, zero or no
 * effect instead of failing.
 */
#include "runtime/MethodExtensions.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

namespace ME = Game::MethodExtensions;

// Clone returns a new object with the same id, so a copy can be told from its source by pointer
// and matched to it by id.
struct Area {
    int id = 0;
    std::shared_ptr<Area> Clone() const { return std::make_shared<Area>(*this); }
};

class MethodExtensionsTest : public testing_support::EngineTest {};

TEST_F(MethodExtensionsTest, TransformCoordinatesAndChildren) {
    engine::GameObject* root = engine::GameObject::Create("root");
    root->transform()->SetLocalPosition({10, 0, 0});
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b");
    engine::GameObject* a1 = engine::GameObject::Create("a1");
    a->transform()->SetParent(root->transform(), false);
    b->transform()->SetParent(root->transform(), false);
    a1->transform()->SetParent(a->transform(), false);

    // The parent sits at x = 10, so world x 3 becomes local x 3 - 10 = -7.
    ME::SetPositionX(a->transform(), 3);
    EXPECT_NEAR(a->transform()->localPosition().x, -7, 1e-5) << "world x, not local";
    ME::SetLocalPositionY(a->transform(), 4);
    EXPECT_EQ(a->transform()->localPosition().y, 4);
    ME::SetLocalPositionZ(nullptr, 1);

    auto all = ME::GetChilds(root->transform());
    ASSERT_NE(all, nullptr);
    // Direct children only: a1 lies one level deeper and is not counted.
    EXPECT_EQ(all->size(), 2u);
    auto onlyB =
        ME::GetChilds(root->transform(), [](engine::Transform* t) { return t->GetName() == "b"; });
    EXPECT_EQ(onlyB->size(), 1u);
    EXPECT_EQ(ME::GetChilds(nullptr), nullptr);
    std::vector<engine::Transform*> deep;
    ME::GetAllChildRecurse(root->transform(), deep);
    // Depth first, each parent before its children, and without the root itself.
    EXPECT_EQ(deep,
              (std::vector<engine::Transform*>{a->transform(), a1->transform(), b->transform()}));
}

TEST_F(MethodExtensionsTest, ComponentHelpers) {
    struct Tag : engine::Component {};
    engine::GameObject* go = engine::GameObject::Create("go");
    Tag* first = ME::GetOrAddComponent<Tag>(go->transform());
    EXPECT_EQ(ME::GetOrAddComponent<Tag>(go->transform()), first);
    EXPECT_EQ(ME::GetOrAddComponent<Tag>(nullptr), nullptr);
    // The removal takes effect at once, so the lookup below needs no frame in between.
    ME::DestroyImmediateComponentIfExist<Tag>(go->transform());
    EXPECT_EQ(go->GetComponent<Tag>(), nullptr);
}

TEST_F(MethodExtensionsTest, ListHelpers) {
    std::vector<int> items{1, 2, 3, 4};
    std::vector<int> result{9};
    ME::FindAllNonAlloc<int>(
        &items, [](const int& v) { return v % 2 == 0; }, &result);
    EXPECT_EQ(result, (std::vector<int>{9, 2, 4})) << "appended, not replaced";
    ME::FindAllNonAlloc<int>(&items, nullptr, &result);
    // A null predicate accepts every item: the 3 already there plus all 4 give 7.
    EXPECT_EQ(result.size(), 7u);

    std::vector<std::shared_ptr<Area>> areas{std::make_shared<Area>(Area{1}), nullptr,
                                             std::make_shared<Area>(Area{2})};
    auto clones = ME::CloneAll(&areas);
    // The null entry is skipped, so the second clone comes from the third area.
    ASSERT_EQ(clones->size(), 2u);
    EXPECT_NE((*clones)[0], areas[0]);
    EXPECT_EQ((*clones)[1]->id, 2);
    EXPECT_EQ(ME::CloneAll<Area>(nullptr), nullptr);

    std::vector<int> dst{0, 0, 0};
    std::vector<int> src{7, 8};
    ME::CopyFrom(&dst, &src);
    // Only the first two places are overwritten; dst keeps its length and its last 0.
    EXPECT_EQ(dst, (std::vector<int>{7, 8, 0}));
}

TEST_F(MethodExtensionsTest, ColourAndTextConversions) {
    engine::Color32 c = ME::ToColor32({1, 0.5f, 0.999f, 0});
    // 0.5 * 255 = 127.5 gives 127 and 0.999 * 255 = 254.7 gives 254; rounding would give 128 and
    // 255.
    EXPECT_EQ(c, engine::Color32(255, 127, 254, 0)) << "floor, not round";
    EXPECT_EQ(ME::ToColor(engine::Color32(255, 0, 51, 255)), engine::Color(1, 0, 0.2f, 1));
    EXPECT_EQ(ME::ToInt(" -42 "), -42);
    // The cast selects the pointer overload, where null reads as 0.
    EXPECT_EQ(ME::ToInt(static_cast<const std::string*>(nullptr)), 0);
    EXPECT_FLOAT_EQ(ME::ToFloat("2.5"), 2.5f);
    EXPECT_THROW(ME::ToInt("4x"), std::invalid_argument);
    // Well-formed digits beyond the range of a 32-bit int raise a different exception from
    // malformed text.
    EXPECT_THROW(ME::ToInt("99999999999"), std::out_of_range);
    EXPECT_THROW(ME::ToFloat("2,5"), std::invalid_argument);
    EXPECT_TRUE(ME::ToBool("True"));
    EXPECT_FALSE(ME::ToBool("0"));
    EXPECT_TRUE(ME::ToBool("1"));
    EXPECT_FALSE(ME::ToBool("FALSE"));
    EXPECT_THROW(ME::ToBool("yes"), std::invalid_argument);
    EXPECT_TRUE(ME::IsRoughlyEqual(1.0f, 1.000005f));
    EXPECT_FALSE(ME::IsRoughlyEqual(1.0f, 1.0001f));
}

}  // namespace
