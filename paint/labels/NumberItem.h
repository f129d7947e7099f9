#pragma once
// NumberItem: one pooled number label. It shows the colour-group number of one unpainted
// area through its text, and keeps the fade threshold it was given at placement so that a
// highlight can lower it for a while and a reset can bring it back.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CloneRef.h"
#include "engine/ui/UIText.h"
#include "NumberMeshEffect.h"
#include "runtime/IPoolObject.h"

namespace Tintwork {

class NumberItem : public engine::Component, public Game::ObjPool::IPoolObject {
public:
    // The text and its mesh effect, on this object or below it.
    void SetParts(engine::UIText* text, NumberMeshEffect* effect);
    engine::UIText* lb_Num() const { return m_lbNum.Get(this); }
    NumberMeshEffect* numMeshEffect() const { return m_numMeshEffect.Get(this); }

    // With isInit the factor becomes the label's own threshold and is applied. Otherwise it
    // is applied only when it differs from the current one, and (without isReset) only when
    // it is below the label's own threshold: a highlight never fades a label further out.
    void SetFadeFactor(float factor, bool isInit, bool isReset);
    void ResetToInitFadeFactor();
    void SetText(const std::string& text);
    void SetSizeFactor(float factor) { m_SizeFactor = factor; }

    float initFadeFactor() const { return m_InitFadeFactor; }
    float currentFadeFactor() const { return m_CurrentFadeFactor; }
    float sizeFactor() const { return m_SizeFactor; }

    // The area shown; -1 while the label is free.
    int roomID = -1;
    int groupID = -1;
    int roomGridCount = -1;

    // pooled-object answers
    void OnSpawn() override {}
    void OnUnspawn() override { roomID = -1; }
    int PreInitCountInPool() const override { return 10; }
    int IncreaseCountInPool() const override { return 1; }
    int MaxCountInPool() const override { return -1; }  // no limit
    engine::GameObject* AttachedGameObject() const override { return gameObject(); }
    const std::shared_ptr<Game::ObjPool::PoolContext>& poolContext() const override {
        return m_poolContext;
    }
    void SetPoolContext(std::shared_ptr<Game::ObjPool::PoolContext> context) override {
        m_poolContext = std::move(context);
    }

    engine::Component* CloneInto(engine::GameObject* target) const override;

private:
    void ApplyFadeFactor(float factor);

    engine::CloneRef<engine::UIText> m_lbNum;
    engine::CloneRef<NumberMeshEffect> m_numMeshEffect;
    float m_InitFadeFactor = 0;
    float m_CurrentFadeFactor = 0;
    float m_SizeFactor = 0;  // area radius / 120, unclamped; kept for inspection only
    std::shared_ptr<Game::ObjPool::PoolContext> m_poolContext;
};

}  // namespace Tintwork
