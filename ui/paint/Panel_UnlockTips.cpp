/*
 * Fills and closes two popups that take their body and animations from BodyPopup. For the
 * collection popup, Show packs the item names and the callback into a context; OnBeforeShow reads
 * the names from it and fills a row of images, and OnAfterShow runs the callback. The hint popup
 * keeps one args struct: OnInit puts the result callback in it, SetArgs adds the colour group, and
 * the watch button raises an event with it. The answer comes back through that callback, which
 * hides the popup only if the video paid.
 */
#include "ui/paint/Panel_UnlockTips.h"

#include <algorithm>

#include "engine/templates/PrefabLoader.h"
#include "engine/ui/LayoutGroup.h"
#include "game/common/DataHelper.h"
#include "game/common/GamePrefs.h"
#include "game/common/UIResponse.h"
#include "runtime/MethodExtensions.h"
#include "ui/framework/UILook.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIWindowRegistry.h"

namespace Tintwork::UI {

// ---- Panel_UnLockPictureTip ---------------------------------------------------------------

Panel_UnLockPictureTip* Panel_UnLockPictureTip::Show(const Panel_UnLockPictureTip_ShowData& data,
                                                     std::function<void()> onShown) {
    Game::UI::UIManager* ui = Game::UI::UIManager::Instance();
    if (ui == nullptr) {
        return nullptr;
    }
    auto context = std::make_shared<Game::UI::UIWindowContextData>("UnLockPictureTip");
    context->Set("data", data);
    if (onShown) {
        context->Set("onShown", std::move(onShown));
    }
    return ui->ShowWindow<Panel_UnLockPictureTip>(true, context);
}

void Panel_UnLockPictureTip::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup2;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_UnLockPictureTip::OnInit() {
    FindBody("bg");
    SetActiveOf(Child("closeBtn"), false);
    // The list starts with the prefab's own image, which is also the template that OnBeforeShow
    // copies when it needs more.
    m_imgItems.clear();
    if (auto* first = ChildComponent<engine::UIImage>("unLockImg")) {
        m_imgItems.emplace_back(first);
        // The items stand in a centred row.
        engine::GameObject* row = first->transform()->parent()->gameObject();
        if (row->GetComponent<engine::HorizontalLayoutGroup>() == nullptr) {
            auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
            layout->SetSpacing(32);
            layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        }
    }
}

void Panel_UnLockPictureTip::OnBeforeShow(const Game::UI::UIWindowContextDataPtr& showData) {
    const auto* data =
        showData ? showData->Value<Panel_UnLockPictureTip_ShowData>("data") : nullptr;
    // Without names or a template image the row is left as it is.
    if (data == nullptr || data->unLockImgName.empty() || m_imgItems.empty() ||
        m_imgItems.front().Get() == nullptr) {
        return;
    }
    const std::vector<std::string>& names = data->unLockImgName;
    engine::UIImage* first = m_imgItems.front().Get();
    engine::Transform* parent = first->transform()->parent();
    // The row only grows and is reused: three names make two copies of the template, and a later
    // show with two names hides the third image instead of destroying it.
    while (m_imgItems.size() < names.size()) {
        engine::GameObject* copy = engine::PrefabLoader::Instantiate(first->gameObject(), parent);
        m_imgItems.emplace_back(copy->GetComponent<engine::UIImage>());
    }
    const std::vector<std::string>* collected = DataHelper::player_GetAllChristmasCollections();
    for (size_t i = 0; i < m_imgItems.size(); ++i) {
        engine::UIImage* image = m_imgItems[i].Get();
        if (image == nullptr) {
            continue;
        }
        if (i >= names.size()) {
            SetActiveOf(image->gameObject(), false);
            continue;
        }
        // With no collection list everything counts as missing, so a name such as "bell" loads
        // "bell_s".
        const bool have = collected != nullptr && std::find(collected->begin(), collected->end(),
                                                            names[i]) != collected->end();
        Game::MethodExtensions::SetSprite(image, have ? names[i] : names[i] + "_s");
        // Must follow SetSprite, because the native size comes from the sprite now set.
        image->SetNativeSize();
        // The atlas art is white and tinted here: collected in the reward colour, missing grey.
        image->SetColor(Game::UI::UILook::GetColor(have ? "reward" : "text-muted"));
        SetActiveOf(image->gameObject(), true);
    }
}

void Panel_UnLockPictureTip::OnAfterShow(const Game::UI::UIWindowContextDataPtr& showData) {
    if (const auto* onShown =
            showData ? showData->Value<std::function<void()>>("onShown") : nullptr) {
        if (*onShown) {
            (*onShown)();
        }
    }
}

void Panel_UnLockPictureTip::OnClickButton(engine::GameObject* go) {
    if (go->GetName() == "okBtn" || go->GetName() == "closeBtn") {
        Hide();
    }
}

void Panel_UnLockPictureTip::OnAndroidBackDown() {
    Hide();
}

// ---- Panel_WatchAdTip ---------------------------------------------------------------------

void Panel_WatchAdTip::OnInitProperty(Game::UI::UIWindowProperty& property) {
    property.windowType = Game::UI::UIWindowType::Popup;
    property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
}

void Panel_WatchAdTip::OnInit() {
    FindBody("bg");
    // The video's answer can come after the popup is gone, hence the weak reference.
    const engine::WeakRef<Panel_WatchAdTip> self(this);
    // A fresh struct drops any earlier groupId, so SetArgs counts only when called after OnInit.
    args = ClickHelpGameArgs{};
    args.onPlayVideo = [self](bool ok) {
        if (Panel_WatchAdTip* tip = self.Get()) {
            tip->OnVideoResult(ok);
        }
    };
}

void Panel_WatchAdTip::OnBeforeShow(const Game::UI::UIWindowContextDataPtr&) {
    // Each show starts with the tick on; the choice saved by the last watch is not read back here.
    m_isRemind = false;
    ShowTick();
}

void Panel_WatchAdTip::ShowTick() {
    // The tick stands for "ask me again": it is on while the reminder is off.
    SetActiveOf(Child("icon_gou"), !m_isRemind);
}

void Panel_WatchAdTip::OnClickButton(engine::GameObject* go) {
    const std::string& name = go->GetName();
    if (name == "reminderBtn") {
        m_isRemind = !m_isRemind;
        ShowTick();
    } else if (name == "watchBtn") {
        // The popup is not hidden here but waits for OnVideoResult. The reminder choice is stored
        // only on this branch, so toggling it and then closing saves nothing.
        Hub::Raise(UIResponse::onClickHelpGame, args);
        Game::GamePrefs::SetInt(Game::PrefKeys::IsRemindWatchAd, m_isRemind ? 1 : 0);
    } else if (name == "closeBtn") {
        Hide();
    }
}

void Panel_WatchAdTip::OnVideoResult(bool ok) {
    // A failed video leaves the popup open for another try, and a late answer that finds it
    // already hidden does nothing.
    if (ok && IsShown()) {
        Hide();
    }
}

void Panel_WatchAdTip::OnAndroidBackDown() {
    Hide();
}

HUEBERRY_UI_WINDOW(Panel_UnLockPictureTip);
HUEBERRY_UI_WINDOW(Panel_WatchAdTip);

}  // namespace Tintwork::UI
