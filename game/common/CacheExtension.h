#pragma once
// Picture textures onto interface raw images. Each operation does nothing for a missing image;
// otherwise it gets or adds the image's TextureLoadAgent, registers it and loads through it,
// so the element holds one reference to what it shows and lets it go when it shows something
// else. `onFinish` receives the texture or none; the loads do not set the image themselves.
// Main thread only.
#include <functional>
#include <string>

#include "data/cache/PicTextureType.h"
#include "data/net/LoadPriority.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Texture;
class UIRawImage;
}  // namespace engine

namespace Tintwork {

class TextureLoadAgent;

class CacheExtension {
public:
    using OnFinish = std::function<void(engine::Texture2D*)>;

    // The image's agent, added and registered when it has none; none without an image.
    static TextureLoadAgent* GetOrAddAgent(engine::UIRawImage* image);

    static void LoadPicture(engine::UIRawImage* image, const std::string& picNameID,
                            PicTextureType type, OnFinish onFinish);
    static void LoadPicture(engine::UIRawImage* image, const std::string& picNameID,
                            PicTextureType type, FD::LoadPriority priority, OnFinish onFinish);

    // The player's small painted image; without one, a finished picture tries that image from
    // the network and then the thumbnail, an unfinished one the thumbnail. `onFinish` gets
    // the first texture obtained, or none when the last load fails.
    static void LoadPictureSmart(engine::UIRawImage* image, const std::string& picNameID,
                                 bool isFinish, OnFinish onFinish);
    static void LoadPictureSmart(engine::UIRawImage* image, const std::string& picNameID,
                                 FD::LoadPriority priority, bool isFinish, OnFinish onFinish);

    // The cover packed with the app when there is one (given to `onFinish` at once, the image
    // is not set), else the downloaded cover.
    static void LoadPicLocalOrNet(engine::UIRawImage* image, const std::string& picNameID,
                                  OnFinish onFinish);

    // Tells the agent, then shows the texture.
    static void SetTexture(engine::UIRawImage* image, engine::Texture* texture);
};

}  // namespace Tintwork
