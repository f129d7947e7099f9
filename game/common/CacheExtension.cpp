/*
 * Loads picture textures for raw images through a TextureLoadAgent component that sits on the
 * image's own game object. The public calls find or add that agent and hand it the request, and
 * the agent answers through a callback. The smart load chains up to three such requests, while the
 * cover load first tries the packed resources without involving the agent.
 */
#include "CacheExtension.h"

#include "engine/ui/UIImage.h"
#include "PathDefine.h"
#include "paint/thumbs/TextureLoadAgent.h"
#include "runtime/ResourceManager.h"

namespace Tintwork {

// An agent already on the object is reused, so repeated loads for one image meet in the same
// component. InitIfNeed runs for a found agent as well as for an added one, before the agent is
// handed out.
TextureLoadAgent* CacheExtension::GetOrAddAgent(engine::UIRawImage* image) {
    if (image == nullptr) {
        return nullptr;
    }
    TextureLoadAgent* agent = image->gameObject()->GetComponent<TextureLoadAgent>();
    if (agent == nullptr) {
        agent = image->gameObject()->AddComponent<TextureLoadAgent>();
    }
    agent->InitIfNeed();
    return agent;
}

void CacheExtension::LoadPicture(engine::UIRawImage* image, const std::string& picNameID,
                                 PicTextureType type, OnFinish onFinish) {
    LoadPicture(image, picNameID, type, FD::LoadPriority::Normal, std::move(onFinish));
}

void CacheExtension::LoadPicture(engine::UIRawImage* image, const std::string& picNameID,
                                 PicTextureType type, FD::LoadPriority priority,
                                 OnFinish onFinish) {
    // With a null image the request is dropped and onFinish is not called, so a caller can't count
    // on the callback in that case.
    if (TextureLoadAgent* agent = GetOrAddAgent(image)) {
        agent->LoadPicture(picNameID, type, priority, std::move(onFinish));
    }
}

void CacheExtension::LoadPictureSmart(engine::UIRawImage* image, const std::string& picNameID,
                                      bool isFinish, OnFinish onFinish) {
    LoadPictureSmart(image, picNameID, FD::LoadPriority::Normal, isFinish, std::move(onFinish));
}

void CacheExtension::LoadPictureSmart(engine::UIRawImage* image, const std::string& picNameID,
                                      FD::LoadPriority priority, bool isFinish, OnFinish onFinish) {
    TextureLoadAgent* agent = GetOrAddAgent(image);
    if (agent == nullptr) {
        return;
    }
    // The answers may arrive after the element is gone, so the callbacks hold a weak reference and
    // ask it again at each step instead of keeping the raw pointer.
    engine::WeakRef<TextureLoadAgent> weak(agent);
    // Each step runs from the agent's answer, which reaches it only while the element still
    // expects that picture; a destroyed element ends the chain.
    auto thumbnail = [weak, picNameID, priority, onFinish] {
        // The last step passes onFinish straight to the agent, so a failed thumbnail reaches the
        // caller as null.
        if (TextureLoadAgent* a = weak.Get()) {
            a->LoadPicture(picNameID, PicTextureType::NoPaint_Low, priority, onFinish);
        }
    };
    // With no painted image on the device, a finished picture goes Paint_Low, Paint_Low from the
    // network, then NoPaint_Low; an unfinished one goes from Paint_Low directly to NoPaint_Low.
    // onFinish is copied into the steps, not moved, because more than one of them may need it.
    agent->LoadPicture(
        picNameID, PicTextureType::Paint_Low, priority,
        [weak, picNameID, priority, isFinish, onFinish, thumbnail](engine::Texture2D* painted) {
            if (painted != nullptr) {
                if (onFinish) {
                    onFinish(painted);
                }
                return;
            }
            if (!isFinish) {
                thumbnail();
                return;
            }
            if (TextureLoadAgent* a = weak.Get()) {
                a->LoadPicture_ForceLoadFromNet(picNameID, PicTextureType::Paint_Low, priority,
                                                [onFinish, thumbnail](engine::Texture2D* fromNet) {
                                                    // The texture is tested before onFinish, so a failed
                                                    // download still leads to the thumbnail when the
                                                    // caller gave no callback.
                                                    if (fromNet == nullptr) {
                                                        thumbnail();
                                                    } else if (onFinish) {
                                                        onFinish(fromNet);
                                                    }
                                                });
            }
        });
}

void CacheExtension::LoadPicLocalOrNet(engine::UIRawImage* image, const std::string& picNameID,
                                       OnFinish onFinish) {
    // The packed branch below calls onFinish without going through the agent, so a missing image
    // has to be turned away here or it would still get an answer.
    if (image == nullptr) {
        return;
    }
    // No packed path, no resource manager and a failed resource load all fall through to the
    // download.
    if (const auto path = Game::PathDefine::GetImageIconPath_InResoures(picNameID)) {
        if (Game::ResourceManager* resources = Game::ResourceManager::Instance()) {
            if (auto* packed = resources->Load<engine::Texture2D>(*path)) {
                if (onFinish) {
                    onFinish(packed);
                }
                return;
            }
        }
    }
    LoadPicture(image, picNameID, PicTextureType::NetImageIcon, FD::LoadPriority::Normal,
                std::move(onFinish));
}

// Setting a texture on the image alone would leave the agent unaware of the change, so it is told
// first.
void CacheExtension::SetTexture(engine::UIRawImage* image, engine::Texture* texture) {
    TextureLoadAgent* agent = GetOrAddAgent(image);
    if (agent == nullptr) {
        return;
    }
    agent->OnSetTexture(texture);
    image->SetTexture(texture);
}

}  // namespace Tintwork
