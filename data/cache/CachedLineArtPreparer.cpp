#include "CachedLineArtPreparer.h"

#include "data/cache/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "paint/analysis/EnginePaintTexture.h"
#include "runtime/Format.h"

namespace Tintwork {

namespace {

// A line texture borrowed from the cache: the analysed picture shows it and gives the entry's
// reference back once.
class BorrowedLineTexture final : public IPaintTexture, public IEngineTextureSource {
public:
    BorrowedLineTexture(std::shared_ptr<ITextureCache> entry,
                        CachedLineArtPreparer::ReleaseLineArt release)
        : m_entry(std::move(entry)), m_release(std::move(release)) {}
    ~BorrowedLineTexture() override { BorrowedLineTexture::Release(false); }

    void Release(bool instant) override {
        if (!m_entry) {
            return;
        }
        const std::shared_ptr<ITextureCache> entry = std::move(m_entry);
        m_entry.reset();
        m_release(*entry, instant);
    }
    engine::Texture* GetEngineTexture() const override {
        return m_entry ? m_entry->GetTexture() : nullptr;
    }

private:
    std::shared_ptr<ITextureCache> m_entry;
    CachedLineArtPreparer::ReleaseLineArt m_release;
};

}  // namespace

CachedLineArtPreparer::CachedLineArtPreparer(LoadLineArt load, ReleaseLineArt release)
    : m_load(std::move(load)), m_release(std::move(release)) {}

void CachedLineArtPreparer::PrepareLineArt(const Request& request, Done done) {
    // The request's picture data stays valid until done is called, so the answer may use it.
    // The answer may come after this preparer is gone: it keeps what it needs.
    m_load(request.picNameID, [release = m_release, request, done = std::move(done)](
                                  std::shared_ptr<ITextureCache> entry) mutable {
        if (entry && request.isForceStopped && request.isForceStopped()) {
            release(*entry, true);
            LineArtPreparation stopped;
            stopped.error = "the analysis was stopped";
            done(std::move(stopped));
            return;
        }
        engine::Texture2D* texture = entry ? entry->GetTexture() : nullptr;
        if (texture == nullptr || !texture->isReadable()) {
            if (entry) {
                release(*entry, false);
            }
            engine::Log::Error(
                Game::Format("TextureProcessTask: InitDataFromConfig(): LoadPicture "
                             "failed! picNameID = {0}, so create a new LineTex",
                             request.picNameID));
            TextureProcessTexturePreparer().PrepareLineArt(request, std::move(done));
            return;
        }
        TextureProcessTexturePreparer::PrepareFromLineTexture(
            request, texture, std::make_shared<BorrowedLineTexture>(std::move(entry), release),
            std::move(done));
    });
}

}  // namespace Tintwork
