#pragma once
// PrefabManager: the gallery's row templates by category name ("Theme", "Packs" and
// "Features" have rows of their own kind). The scene may set other paths; without a scene the
// shipped templates are used.
//
// TipsAnimationListener: relays the pull-down tip's two animation events (its scroll-back
// point and its end) to the gallery. TipsAnimation is the tip's own timeline: when its
// object is activated it calls the two events after scrollBackSeconds and endSeconds.

#include <functional>
#include <string>

#include "engine/core/Job.h"
#include "runtime/SceneSingleton.h"

namespace engine {
class GameObject;
template <class T>
class ComponentFields;
}  // namespace engine

namespace Tintwork {

class PrefabManager : public Game::SceneSingleton<PrefabManager> {
public:
    std::string prefab_CommonPicList;
    std::string prefab_ThemePicList;
    std::string prefab_PacksPicList;
    std::string prefab_FeaturesPicList;
    std::string prefab_CommonPicItem;
    std::string prefab_ThemePicItem;
    std::string prefab_FeaturePicItem;
    std::string prefab_PackPicItem;

    // The row template path for a category; a special kind whose template is not set falls
    // back to the ordinary row.
    std::string GetPictureListPrefab(const std::string& className) const;

protected:
    void OnInit() override;
};

class TipsAnimationListener : public engine::Component {
public:
    std::function<void()> m_observerAnimationEnd;
    std::function<void()> m_observerAnimationScrollBack;

    void OnTipAnimationEnd() {
        if (m_observerAnimationEnd) {
            m_observerAnimationEnd();
        }
    }
    void OnAnimationScrollBack() {
        if (m_observerAnimationScrollBack) {
            m_observerAnimationScrollBack();
        }
    }
    engine::Component* CloneInto(engine::GameObject* target) const override;
};

class TipsAnimation : public engine::Component {
public:
    float scrollBackSeconds = 1.6f;
    float endSeconds = 2.0f;

    static const engine::ComponentFields<TipsAnimation>& Fields();
    engine::Component* CloneInto(engine::GameObject* target) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::JobHandle _job;
};

}  // namespace Tintwork
