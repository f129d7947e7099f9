#pragma once
// The set of live texture agents, so that the paint controller can make every interface
// image drop its picture texture before a picture is analysed. Also the agents' way to the
// data manager, which tests and tools may replace. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "data/cache/PicTextureType.h"
#include "data/cache/TextureCache.h"
#include "data/net/LoadPriority.h"
#include "runtime/Singleton.h"

namespace Tintwork {

class TextureLoadAgent;

// How the agents reach the texture loads. Every entry handed to `done` carries one reference
// for the agent; `done` may run inside `load` or in a later frame.
struct TextureLoadBackend {
    using Done = std::function<void(std::shared_ptr<ITextureCache>)>;
    std::function<void(const std::string& picNameID, PicTextureType type, FD::LoadPriority priority,
                       bool forceLoadFromNet, Done done)>
        load;
    std::function<void(const std::string& picNameID, PicTextureType type)> abortLowLoading;
};

class TextureLoadAgentManager : public Game::Singleton<TextureLoadAgentManager> {
public:
    using Match = std::function<bool(const TextureLoadAgent&)>;

    void Add(TextureLoadAgent* agent);
    void Remove(TextureLoadAgent* agent);
    bool Contains(TextureLoadAgent* agent) const { return m_AgentSet.count(agent) > 0; }
    size_t Count() const { return m_AgentSet.size(); }

    // Every agent (or those `match` accepts; none means all) lets go of its texture, and the
    // image element on its object shows none.
    void RemoveAllTextures();
    void RemoveAllTextures(const Match& match);

    // The data manager when it exists (a load without it answers none at once).
    static TextureLoadBackend DataManagerBackend();
    void SetBackend(TextureLoadBackend backend) { m_Backend = std::move(backend); }
    void ResetBackend() { m_Backend = DataManagerBackend(); }
    const TextureLoadBackend& backend() const { return m_Backend; }

private:
    std::set<TextureLoadAgent*> m_AgentSet;
    TextureLoadBackend m_Backend = DataManagerBackend();
};

}  // namespace Tintwork
