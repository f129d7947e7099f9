/*
 * Decodes a picture's line image and answers through a callback with its pixels and a texture to
 * show. PrepareLineArt decodes the bytes and passes the texture to PrepareFromLineTexture, which
 * either keeps it along with its RGBA pixels or reduces it to its alpha channel in a new 8-bit
 * texture. An original colour image is added when asked for and decodable. Each way out calls done
 * once, before the method returns.
 */
#include "TextureProcessTexturePreparer.h"

#include <limits>

#include "EnginePaintTexture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace Tintwork {

namespace {

// A new readable RGBA32 texture with mipmaps holding the decoded image; none when the bytes
// are not an image.
engine::Texture2D* DecodeTexture(const std::vector<uint8_t>& bytes, const std::string& name,
                                 bool markNonReadable) {
    if (bytes.empty()) {
        return nullptr;
    }
    // The 1x1 size is only a start; the real size is read from the texture after loading.
    engine::Texture2D* tex =
        engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, true, name);
    if (tex == nullptr) {
        return nullptr;
    }
    tex->SetFilterMode(engine::FilterMode::Trilinear);
    tex->SetWrapMode(engine::TextureWrapMode::Clamp);
    if (!tex->LoadImage(bytes, markNonReadable)) {
        // The caller gets only null and could not free the texture itself.
        engine::DestroyImmediate(tex);
        return nullptr;
    }
    return tex;
}

}  // namespace

void TextureProcessTexturePreparer::PrepareLineArt(const Request& request, Done done) {
    LineArtPreparation prepared;
    if (request.imageData == nullptr) {
        prepared.error = "no picture data";
        done(std::move(prepared));
        return;
    }
    // Has to stay readable, because GetPixels32 reads it in the next step.
    engine::Texture2D* lineTex =
        DecodeTexture(request.imageData->imageBytes, request.picNameID + "_lineTex", false);
    if (lineTex == nullptr) {
        prepared.error = "the line art could not be decoded";
        done(std::move(prepared));
        return;
    }
    PrepareFromLineTexture(request, lineTex, nullptr, std::move(done));
}

// lineTex is used unchecked, so it must not be null. When borrowed is set, that wrapper is what
// gets shown or released; otherwise lineTex itself is wrapped or destroyed.
void TextureProcessTexturePreparer::PrepareFromLineTexture(const Request& request,
                                                           engine::Texture2D* lineTex,
                                                           std::shared_ptr<IPaintTexture> borrowed,
                                                           Done done) {
    LineArtPreparation prepared;
    // Gives the source line texture back when the analysed picture does not show it.
    auto giveBack = [&] {
        if (borrowed) {
            borrowed->Release(true);
            borrowed.reset();
        } else {
            engine::DestroyImmediate(lineTex);
        }
    };
    if (!lineTex->isReadable()) {
        giveBack();
        prepared.error = "the line texture is not readable";
        done(std::move(prepared));
        return;
    }
    const int width = lineTex->width();
    const int height = lineTex->height();
    prepared.width = width;
    prepared.height = height;
    // Taken into a vector of its own, because giveBack may destroy lineTex before the work is
    // done.
    const std::vector<engine::Color32> pixels = lineTex->GetPixels32();

    if (request.useOriginalLineColors) {
        prepared.lineColors.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            prepared.lineColors[i] = Color32{pixels[i].r, pixels[i].g, pixels[i].b, pixels[i].a};
        }
        prepared.lineTexture =
            borrowed ? borrowed : std::make_shared<EnginePaintTexture>(lineTex, true);
        prepared.isNewLineTex = !borrowed;
    } else {
        prepared.line8BitRawDatas.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Alpha is the line strength; the RGB part is dropped in this branch.
            prepared.line8BitRawDatas[i] = pixels[i].a;
        }
        giveBack();
        engine::Texture2D* line8 =
            engine::Texture2D::Create(width, height, engine::TextureFormat::Alpha8, true,
                                      request.picNameID + "_lineTex(8bit)");
        if (line8 == nullptr) {
            prepared.error = "the line texture could not be created";
            done(std::move(prepared));
            return;
        }
        line8->SetFilterMode(engine::FilterMode::Trilinear);
        line8->SetWrapMode(engine::TextureWrapMode::Clamp);
        // The bytes also stay in prepared, because the task turns the same buffer into its line
        // factors.
        line8->LoadRawTextureData(prepared.line8BitRawDatas);
        line8->Apply(true, true);
        prepared.lineTexture = std::make_shared<EnginePaintTexture>(line8, true);
        prepared.isNewLineTex = true;
    }

    // An undecodable colour image is logged but does not fail the preparation, since the areas
    // come from the line art alone.
    if (request.useOriginalPicColors && request.imageData &&
        request.imageData->imageOriginalColorBytes) {
        engine::Texture2D* colorTex = DecodeTexture(*request.imageData->imageOriginalColorBytes,
                                                    request.picNameID + "_originCol", true);
        if (colorTex != nullptr) {
            prepared.originalColorTex = std::make_shared<EnginePaintTexture>(colorTex, true);
        } else {
            engine::Log::Error("TextureProcessTexturePreparer: the colour image of " +
                               request.picNameID +
                               " could not be decoded; its own colours are not shown");
        }
    }
    // Set only once the line art is in place; the early exits above carry an error text instead.
    prepared.ok = true;
    done(std::move(prepared));
}

}  // namespace Tintwork
