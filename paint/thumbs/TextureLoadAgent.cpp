/*
 * Loads picture textures for one element and holds a reference to the cache entry in use. A
 * request gives back the previous entry, notes the wanted picture and type, and passes a callback
 * to the manager's backend. The answer is checked against what is wanted by then, so a late entry
 * for another picture is released instead of shown. Setting a different texture or destroying the
 * element gives the held entry back.
 */
#include "TextureLoadAgent.h"

#include "TextureLoadAgentManager.h"

namespace Tintwork {

TextureLoadAgent::~TextureLoadAgent() {
    // An agent destroyed without its OnDestroy (a scene torn down at once) still leaves the
    // set and gives back its reference.
    Unregister();
    ReleaseIfNeed();
}

void TextureLoadAgent::Awake() {
    InitIfNeed();
}

void TextureLoadAgent::InitIfNeed() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    TextureLoadAgentManager::Instance().Add(this);
}

void TextureLoadAgent::Unregister() {
    if (!m_IsInit) {
        return;
    }
    // Cleared so that the destructor, running after OnDestroy, does not remove the agent a second
    // time.
    m_IsInit = false;
    if (TextureLoadAgentManager* manager = TextureLoadAgentManager::InstanceNotAutoCreate()) {
        manager->Remove(this);
    }
}

void TextureLoadAgent::LoadPicture(const std::string& picNameID, PicTextureType type,
                                   FD::LoadPriority priority, OnFinish onFinish) {
    DoLoad(picNameID, type, priority, false, std::move(onFinish));
}

void TextureLoadAgent::LoadPicture_ForceLoadFromNet(const std::string& picNameID,
                                                    PicTextureType type, FD::LoadPriority priority,
                                                    OnFinish onFinish) {
    DoLoad(picNameID, type, priority, true, std::move(onFinish));
}

void TextureLoadAgent::DoLoad(const std::string& picNameID, PicTextureType type,
                              FD::LoadPriority priority, bool forceLoadFromNet, OnFinish onFinish) {
    // An empty id is answered with null at once; the held texture and a running load stay as they
    // are.
    if (picNameID.empty()) {
        if (onFinish) {
            onFinish(nullptr);
        }
        return;
    }
    ReleaseIfNeed();
    // Must come before the new id is stored, because the abort names the load by m_PicNameID and
    // m_PicTextureType.
    AbortIfNeed();
    m_PicNameID = picNameID;
    m_PicTextureType = type;
    // Set before the backend is called, since the answer can arrive within this call, as it does
    // below when there is no load function.
    m_IsLoading = true;

    engine::WeakRef<TextureLoadAgent> self(this);
    TextureLoadBackend::Done done = [self, picNameID, type,
                                     onFinish](std::shared_ptr<ITextureCache> entry) {
        if (TextureLoadAgent* agent = self.Get()) {
            agent->OnAnswer(picNameID, type, std::move(entry), onFinish);
        } else if (entry) {
            entry->Release();  // the element is gone: only the reference goes back
        }
    };
    const TextureLoadBackend& backend = TextureLoadAgentManager::Instance().backend();
    if (!backend.load) {
        done(nullptr);
        return;
    }
    backend.load(picNameID, type, priority, forceLoadFromNet, std::move(done));
}

void TextureLoadAgent::OnAnswer(const std::string& picNameID, PicTextureType type,
                                std::shared_ptr<ITextureCache> entry, const OnFinish& onFinish) {
    m_IsLoading = false;
    auto call = [&onFinish](engine::Texture2D* tex) {
        if (onFinish) {
            onFinish(tex);
        }
    };
    if (!entry) {
        // A failure carries no entry, so the id and type of the request itself are compared; an
        // outdated failure is dropped silently.
        if (picNameID == m_PicNameID && type == m_PicTextureType) {
            call(nullptr);
        }
        return;
    }
    // Two requests for one picture can bring the same entry: the first answer stores it, the
    // second finds it held, and both callbacks get the texture.
    if (entry == m_CurTextureCache) {
        // If B was requested after A, a late entry for A fails the comparison below and goes back
        // without a callback.
        entry->Release();  // the agent holds one reference, not two
    } else if (entry->GetPicNameID() != m_PicNameID ||
               entry->GetPicTextureType() != m_PicTextureType) {
        entry->Release();
        return;
    } else {
        // The first answer, or the cache replaced the entry of this picture meanwhile: move
        // to the new one.
        ReleaseIfNeed();
        m_CurTextureCache = std::move(entry);
    }
    call(m_CurTextureCache->GetTexture());
}

void TextureLoadAgent::OnSetTexture(engine::Texture* tex) {
    // True when the element is given the texture of the held entry, for example from within
    // onFinish; releasing it then would give up the texture just set.
    const bool keepsHeld = tex != nullptr && m_CurTextureCache &&
                           static_cast<engine::Texture*>(m_CurTextureCache->GetTexture()) == tex;
    if (!keepsHeld) {
        ReleaseIfNeed();
    }
    AbortIfNeed();
    if (!keepsHeld) {
        m_PicNameID.clear();
    }
}

void TextureLoadAgent::ReleaseIfNeed() {
    if (m_CurTextureCache) {
        // Moved out first, so the member is already empty while Release runs.
        std::shared_ptr<ITextureCache> held = std::move(m_CurTextureCache);
        held->Release();
    }
}

void TextureLoadAgent::AbortIfNeed() {
    if (!m_IsLoading) {
        return;
    }
    m_IsLoading = false;
    if (TextureLoadAgentManager* manager = TextureLoadAgentManager::InstanceNotAutoCreate()) {
        if (manager->backend().abortLowLoading) {
            manager->backend().abortLowLoading(m_PicNameID, m_PicTextureType);
        }
    }
}

void TextureLoadAgent::OnDestroy() {
    Unregister();
    ReleaseIfNeed();
    AbortIfNeed();
    // Cleared last, as AbortIfNeed still needs the id. Requests never carry an empty id, so a late
    // failure no longer matches.
    m_PicNameID.clear();
}

}  // namespace Tintwork
