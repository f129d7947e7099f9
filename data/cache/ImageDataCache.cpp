/*
 * Counts the holders of one cached picture and raises a release flag once the count has stayed at
 * zero for a delay; the flag itself frees nothing.
 */
#include "ImageDataCache.h"

#include "engine/core/Time.h"

namespace Tintwork {

ImageDataCache::ImageDataCache(std::shared_ptr<ImageData> imageData, std::string picNameID)
    : m_ImageData(std::move(imageData)),
      m_PicNameID(std::move(picNameID)),
      m_LastRetainTime(engine::Time::time()) {}

void ImageDataCache::Retain() {
    m_CheckRelease = false;
    m_ReleaseFlag = false;
    ++m_ReferenceCount;
    m_LastRetainTime = engine::Time::time();
}

void ImageDataCache::Release() {
    if (m_ReferenceCount > 0) {
        --m_ReferenceCount;
    }
    // Further calls at count 0 leave a running countdown alone, so they can't postpone the flag.
    if (m_ReferenceCount == 0 && !m_CheckRelease) {
        m_CheckRelease = true;
        m_StartCheckTime = engine::Time::time();
    }
}

void ImageDataCache::ForceMarkRelease() {
    m_ReferenceCount = 0;
    if (!m_CheckRelease) {
        m_CheckRelease = true;
        m_StartCheckTime = engine::Time::time();
    }
    m_ReleaseFlag = true;
}

// Released at 10.0 s, an entry isn't flagged at 12.0 but is at 12.1; a Retain before then cancels
// the countdown.
void ImageDataCache::Tick() {
    if (m_CheckRelease && engine::Time::time() - m_StartCheckTime > kReleaseDelay) {
        m_ReleaseFlag = true;
    }
}

float ImageDataCache::GetMemorySizeKB() const {
    if (!m_ImageData) {
        return 0;
    }
    return static_cast<float>(m_ImageData->imageBytes.size() + m_ImageData->imageIconBytes.size()) /
           1024.0f;
}

}  // namespace Tintwork
