/*
 * Maps a category name to a row template path and times the two callbacks of the pull-down tip.
 * OnInit fills in the paths that are still empty, and GetPictureListPrefab reads the result.
 * Separately, enabling a TipsAnimation starts a coroutine that calls the TipsAnimationListener on
 * the same object, which forwards to its observers; disabling it stops the coroutine.
 */
#include "ui/home/PrefabManager.h"

#include "engine/templates/ComponentFields.h"

namespace Tintwork {

namespace {

constexpr const char* kRows = "UI/Prefabs/NewVersion/Home/";

// The weak reference is resolved again after each wait because the tip may be gone by then. Both
// times are parameters, so changing the component's fields affects only the next run.
engine::Routine TipTimeline(engine::WeakRef<TipsAnimation> self, float scrollBack, float end) {
    co_yield engine::WaitForSeconds{scrollBack};
    if (TipsAnimation* a = self.Get()) {
        if (auto* relay = a->GetComponent<TipsAnimationListener>()) {
            relay->OnAnimationScrollBack();
        }
    }
    // Waits only for the remainder: 1.6 and 2.0 give 0.4 seconds. An end earlier than the
    // scroll-back point is clamped to 0, so the end event still comes second.
    co_yield engine::WaitForSeconds{std::max(0.0f, end - scrollBack)};
    if (TipsAnimation* a = self.Get()) {
        if (auto* relay = a->GetComponent<TipsAnimationListener>()) {
            relay->OnTipAnimationEnd();
        }
    }
}

}  // namespace

void PrefabManager::OnInit() {
    const std::string rows = kRows;
    if (prefab_CommonPicList.empty()) {
        prefab_CommonPicList = rows + "Row_CommonPicList";
    }
    if (prefab_ThemePicList.empty()) {
        prefab_ThemePicList = rows + "Row_ThemePicList";
    }
    if (prefab_PacksPicList.empty()) {
        prefab_PacksPicList = rows + "Row_PacksPicList";
    }
    if (prefab_FeaturesPicList.empty()) {
        prefab_FeaturesPicList = rows + "Row_FeaturePicList";
    }
    if (prefab_FeaturePicItem.empty()) {
        prefab_FeaturePicItem = rows + "Item_Feature";
    }
    if (prefab_ThemePicItem.empty()) {
        prefab_ThemePicItem = rows + "Item_Theme";
    }
    if (prefab_PackPicItem.empty()) {
        prefab_PackPicItem = rows + "Item_Pack";
    }
    if (prefab_CommonPicItem.empty()) {
        prefab_CommonPicItem = rows + "Item_Picture";
    }
}

std::string PrefabManager::GetPictureListPrefab(const std::string& className) const {
    const std::string* special = nullptr;
    if (className == "Theme") {
        special = &prefab_ThemePicList;
    } else if (className == "Packs") {
        special = &prefab_PacksPicList;
    } else if (className == "Features") {
        special = &prefab_FeaturesPicList;
    }
    return special != nullptr && !special->empty() ? *special : prefab_CommonPicList;
}

// The observers are not carried over; a clone relays nothing until its own are set.
engine::Component* TipsAnimationListener::CloneInto(engine::GameObject* target) const {
    return target->AddComponent<TipsAnimationListener>();
}

void TipsAnimation::OnEnable() {
    _job =
        StartJob(TipTimeline(engine::WeakRef<TipsAnimation>(this), scrollBackSeconds, endSeconds));
}

// Stopping the job keeps a hidden tip from firing pending events; enabling it again starts the
// timeline from zero.
void TipsAnimation::OnDisable() {
    if (_job) {
        StopJob(_job);
        _job = engine::JobHandle();
    }
}

const engine::ComponentFields<TipsAnimation>& TipsAnimation::Fields() {
    using T = TipsAnimation;
    static const auto fields =
        engine::ComponentFields<T>()
            .Add("scrollBackSeconds", &T::scrollBackSeconds,
                 [](T& t, float v) { t.scrollBackSeconds = v; })
            .Add("endSeconds", &T::endSeconds, [](T& t, float v) { t.endSeconds = v; });
    return fields;
}

engine::Component* TipsAnimation::CloneInto(engine::GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace Tintwork
