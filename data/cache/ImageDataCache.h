#pragma once
// One cached, parsed picture data file with its holders' reference count. Entries normally
// leave the cache all at once, when a painting is reset (DataCacheManager::ReleaseAllImageDatas).
#include <memory>
#include <string>

#include "paint/file/ImageData.h"

namespace Tintwork {

class IImageDataCache {
public:
    virtual ~IImageDataCache() = default;
    virtual const std::string& GetPicNameID() const = 0;
    // Shared: a holder keeps the data alive even after the cache dropped it.
    virtual std::shared_ptr<ImageData> GetImageData() const = 0;
    virtual void Retain() = 0;
    virtual void Release() = 0;
};

class ImageDataCache : public IImageDataCache {
public:
    static constexpr float kReleaseDelay = 2.0f;

    ImageDataCache(std::shared_ptr<ImageData> imageData, std::string picNameID);

    const std::string& GetPicNameID() const override { return m_PicNameID; }
    std::shared_ptr<ImageData> GetImageData() const override { return m_ImageData; }
    void Retain() override;
    void Release() override;

    // Count 0, countdown started if none runs, release flag set.
    void ForceMarkRelease();
    // Sets the release flag once the countdown has run more than kReleaseDelay seconds.
    void Tick();
    void Destroy() { m_ImageData.reset(); }
    float GetMemorySizeKB() const;

    int referenceCount() const { return m_ReferenceCount; }
    double lastRetainTime() const { return m_LastRetainTime; }
    bool releaseFlag() const { return m_ReleaseFlag; }

private:
    std::shared_ptr<ImageData> m_ImageData;
    std::string m_PicNameID;
    int m_ReferenceCount = 0;
    double m_LastRetainTime = 0;
    bool m_CheckRelease = false;
    double m_StartCheckTime = 0;
    bool m_ReleaseFlag = false;
};

}  // namespace Tintwork
