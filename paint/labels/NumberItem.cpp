/*
 * Carries one label's text and fade threshold to its two parts, either of which may be absent. An
 * accepted threshold is stored in the mesh effect first and the text is then marked dirty, because
 * the vertices take the value only when the mesh is rebuilt.
 */
#include "NumberItem.h"

namespace Tintwork {

void NumberItem::SetParts(engine::UIText* text, NumberMeshEffect* effect) {
    m_lbNum.Set(text);
    m_numMeshEffect.Set(effect);
}

void NumberItem::SetFadeFactor(float factor, bool isInit, bool isReset) {
    if (isInit) {
        m_InitFadeFactor = factor;
        ApplyFadeFactor(factor);
    } else if (isReset) {
        if (factor != m_CurrentFadeFactor) {
            ApplyFadeFactor(factor);
        }
    } else if (factor != m_CurrentFadeFactor && factor < m_InitFadeFactor) {
        // With an own threshold of 0.5 and a current one of 0.3, a highlight of 0.4 is applied,
        // while 0.5 is refused and needs a reset.
        ApplyFadeFactor(factor);
    }
}

void NumberItem::ResetToInitFadeFactor() {
    SetFadeFactor(m_InitFadeFactor, false, true);
}

void NumberItem::ApplyFadeFactor(float factor) {
    m_CurrentFadeFactor = factor;
    if (NumberMeshEffect* effect = numMeshEffect()) {
        effect->SetThreshold(factor);
    }
    if (engine::UIText* text = lb_Num()) {
        text->SetVerticesDirty();
    }
}

void NumberItem::SetText(const std::string& text) {
    if (engine::UIText* label = lb_Num()) {
        label->SetText(text);
    }
}

engine::Component* NumberItem::CloneInto(engine::GameObject* target) const {
    auto* copy = target->AddComponent<NumberItem>();
    copy->m_lbNum.CopyFrom(m_lbNum, this);
    copy->m_numMeshEffect.CopyFrom(m_numMeshEffect, this);
    copy->m_InitFadeFactor = m_InitFadeFactor;
    copy->m_CurrentFadeFactor = m_CurrentFadeFactor;
    copy->m_SizeFactor = m_SizeFactor;
    // A copy belongs to no pool until one hands it out.
    return copy;
}

}  // namespace Tintwork
