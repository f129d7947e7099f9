#pragma once
// The picture texture of one interface image element.
//
// The agent asks the data manager for one texture at a time, holds exactly one reference to
// the cache entry it was handed, gives the texture to its caller, and lets the reference go
// (or aborts the pending load) when the element shows something else or is destroyed. An
// answer for a picture the element no longer expects only releases the entry it brings; it
// never reaches the caller. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "data/cache/PicTextureType.h"
#include "data/cache/TextureCache.h"
#include "data/net/LoadPriority.h"
#include "engine/core/GameObject.h"

namespace engine {
class Texture;
}

namespace Tintwork {

class TextureLoadAgent : public engine::Component {
public:
    using OnFinish = std::function<void(engine::Texture2D*)>;

    ~TextureLoadAgent() override;

    // Registers with the agent manager once (also when the component is created).
    void InitIfNeed();

    // Loads from the device or the servers, as the data manager decides. An empty id answers
    // none at once and changes nothing.
    void LoadPicture(const std::string& picNameID, PicTextureType type, FD::LoadPriority priority,
                     OnFinish onFinish);
    // The same, but the data manager fetches the picture from the network even when a copy
    // is on the device.
    void LoadPicture_ForceLoadFromNet(const std::string& picNameID, PicTextureType type,
                                      FD::LoadPriority priority, OnFinish onFinish);

    // The element was given a texture by other means. The texture the agent holds keeps its
    // reference; any other one (or none) makes the agent let go of what it holds and of the
    // picture it was loading, so a late answer cannot overwrite what the element shows now.
    void OnSetTexture(engine::Texture* tex);

    void ReleaseIfNeed();
    // Drops the pending mark and asks the data manager to abort the queued device load.
    void AbortIfNeed();

    bool IsLoading() const { return m_IsLoading; }
    bool IsInit() const { return m_IsInit; }
    PicTextureType currentPicTextureType() const { return m_PicTextureType; }
    const std::string& picNameID() const { return m_PicNameID; }
    const std::shared_ptr<ITextureCache>& currentTextureCache() const { return m_CurTextureCache; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DoLoad(const std::string& picNameID, PicTextureType type, FD::LoadPriority priority,
                bool forceLoadFromNet, OnFinish onFinish);
    void OnAnswer(const std::string& picNameID, PicTextureType type,
                  std::shared_ptr<ITextureCache> entry, const OnFinish& onFinish);
    void Unregister();

    std::shared_ptr<ITextureCache> m_CurTextureCache;
    std::string m_PicNameID;  // empty: no picture expected
    PicTextureType m_PicTextureType = PicTextureType::NoPaint_Low;
    bool m_IsLoading = false;
    bool m_IsInit = false;
};

}  // namespace Tintwork
