/*
 * Keeps a set of registered texture agents and clears their pictures on demand, and supplies the
 * default backend that passes loads and aborts to the data manager. Clearing works on a copy of
 * the set and checks it against the live one as it goes.
 */
#include "TextureLoadAgentManager.h"

#include <vector>

#include "data/DataManager.h"
#include "engine/ui/UIImage.h"
#include "TextureLoadAgent.h"

namespace Tintwork {

// The set holds bare pointers and owns nothing, so an agent must be removed before it is
// destroyed. Adding one twice keeps a single entry.
void TextureLoadAgentManager::Add(TextureLoadAgent* agent) {
    if (agent != nullptr) {
        m_AgentSet.insert(agent);
    }
}

void TextureLoadAgentManager::Remove(TextureLoadAgent* agent) {
    if (agent != nullptr) {
        m_AgentSet.erase(agent);
    }
}

void TextureLoadAgentManager::RemoveAllTextures() {
    RemoveAllTextures(nullptr);
}

void TextureLoadAgentManager::RemoveAllTextures(const Match& match) {
    // A snapshot: clearing an image may destroy or add agents on the way.
    const std::vector<TextureLoadAgent*> agents(m_AgentSet.begin(), m_AgentSet.end());
    for (TextureLoadAgent* agent : agents) {
        // Membership is tested first because the snapshot may hold an agent that was removed
        // earlier in this loop, and match would dereference it.
        if (m_AgentSet.count(agent) == 0 || (match && !match(*agent))) {
            continue;
        }
        agent->OnSetTexture(nullptr);
        if (auto* image = agent->gameObject()->GetComponent<engine::UIRawImage>()) {
            image->SetTexture(nullptr);
        }
    }
}

TextureLoadBackend TextureLoadAgentManager::DataManagerBackend() {
    TextureLoadBackend backend;
    backend.load = [](const std::string& picNameID, PicTextureType type, FD::LoadPriority priority,
                      bool forceLoadFromNet, TextureLoadBackend::Done done) {
        // Looked up on every call, so a data manager created or destroyed after the backend was
        // made is noticed.
        FD::DataManager* manager = FD::DataManager::InstanceNotAutoCreate();
        if (manager == nullptr) {
            done(nullptr);  // no data yet (early start-up) or gone (quit): a failed load
            return;
        }
        manager->LoadPicture(picNameID, type, priority, forceLoadFromNet, std::move(done));
    };
    backend.abortLowLoading = [](const std::string& picNameID, PicTextureType type) {
        if (FD::DataManager* manager = FD::DataManager::InstanceNotAutoCreate()) {
            manager->AbortPictureLowLoading(picNameID, type);
        }
    };
    return backend;
}

}  // namespace Tintwork
