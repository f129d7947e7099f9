/*
 * Lays out labels as glyph quads and keeps each font's atlas in GPU textures. OnPopulateMesh()
 * runs the text generator and folds page numbers into the UVs, while MeshOutdated() notices
 * changes that reach no setter: another default font, canvas scale or atlas generation. The GPU
 * side lives in a table shared by all labels, with one entry per font holding page textures and a
 * material. PrepareDraw() copies changed atlas rows into those textures, so it has to run after
 * the glyphs are laid out and before they are drawn.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/templates/ComponentFields.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// The GPU side of one font's atlas: a texture per page and the material that binds them.
struct FontGpu {
    // Weak, so this table does not keep a font alive; expiry marks the entry for removal.
    std::weak_ptr<Font> font;
    const Font* key = nullptr;
    // Weak references, because a texture or the material may be destroyed elsewhere; a null Get()
    // makes the code below create it again.
    WeakRef<Texture2D> pages[UIText::kMaxPages];
    bool fresh[UIText::kMaxPages] = {};  // made since the last upload: needs every row
    // Atlas generation seen by the last upload; a different value means the old page contents are
    // void.
    uint64_t generation = 0;
    WeakRef<Material> material;
};

std::vector<FontGpu>& Gpus() {
    static std::vector<FontGpu> gpus;
    return gpus;
}

// Finds the font's entry or makes one, clearing out entries of dead fonts on a miss only. The
// reference points into a vector, so a later call for another font may invalidate it: don't hold
// it across such a call.
FontGpu& GpuOf(const std::shared_ptr<Font>& font) {
    auto& gpus = Gpus();
    for (FontGpu& g : gpus) {
        // The address alone is not enough: a new font may be allocated where a destroyed one was,
        // and the expired weak pointer tells them apart.
        if (g.key == font.get() && !g.font.expired()) {
            return g;
        }
    }
    // Fonts that are gone give their slot (and textures) back.
    for (auto it = gpus.begin(); it != gpus.end();) {
        if (it->font.expired()) {
            for (auto& p : it->pages) {
                if (Texture2D* t = p.Get()) {
                    // The entry holds only weak references, so erasing it would leave the texture
                    // behind; it has to be destroyed explicitly.
                    DestroyImmediate(t);
                }
            }
            if (Material* m = it->material.Get()) {
                DestroyImmediate(m);
            }
            it = gpus.erase(it);
        } else {
            ++it;
        }
    }
    FontGpu g;
    g.font = font;
    g.key = font.get();
    // Starting at the current generation means a new entry does not count as restarted; its
    // missing or fresh pages already force full uploads.
    g.generation = font->atlas().generation();
    gpus.push_back(std::move(g));
    return gpus.back();
}

// Shader property for a page. The index must lie in 0..kMaxPages - 1, as nothing is checked here.
const char* PageProperty(int page) {
    static const char* names[UIText::kMaxPages] = {"_MainTex", "_Page1", "_Page2", "_Page3"};
    return names[page];
}

}  // namespace

void UIText::SetText(std::string text) {
    // Setting the same text again leaves the mesh alone, so callers may do it every frame without
    // causing a rebuild.
    if (text != m_text) {
        m_text = std::move(text);
        Changed();
    }
}

std::shared_ptr<Font> UIText::font() const {
    // The fallback is looked up on each call and never stored in m_font, so a label without its
    // own font follows a change of default, and so do its clones.
    return m_font ? m_font : Font::Default();
}

void UIText::SetFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
    Changed();
}

void UIText::SetFontSize(int size) {
    // Keeps the size in 1..kMaxPixelSize: 0 becomes 1.
    m_fontSize = std::clamp(size, 1, Font::kMaxPixelSize);
    Changed();
}
void UIText::SetFontStyle(FontStyle style) {
    m_fontStyle = style;
    Changed();
}
void UIText::SetAlignment(TextAnchor anchor) {
    m_alignment = anchor;
    Changed();
}
void UIText::SetHorizontalOverflow(HorizontalWrapMode mode) {
    m_horizontalOverflow = mode;
    Changed();
}
void UIText::SetVerticalOverflow(VerticalWrapMode mode) {
    m_verticalOverflow = mode;
    Changed();
}
void UIText::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    Changed();
}
void UIText::SetSupportRichText(bool on) {
    m_richText = on;
    Changed();
}
void UIText::SetResizeTextForBestFit(bool on) {
    m_bestFit = on;
    Changed();
}
void UIText::SetResizeTextMinSize(int size) {
    m_bestFitMin = std::clamp(size, 1, Font::kMaxPixelSize);
    Changed();
}
void UIText::SetResizeTextMaxSize(int size) {
    m_bestFitMax = std::clamp(size, 1, Font::kMaxPixelSize);
    Changed();
}

float UIText::CanvasScale() const {
    const Canvas* c = canvas();
    // A label outside any canvas is laid out at scale 1.
    return c ? c->scaleFactor() : 1.0f;
}

// Gathers the label's state into one value, used both for the mesh and for the preferred sizes so
// that they agree. The mesh modifier is left unset; only OnPopulateMesh() adds it.
TextSettings UIText::MakeSettings() const {
    TextSettings s;
    s.font = font();
    s.fontSize = m_fontSize;
    s.fontStyle = m_fontStyle;
    s.color = color();
    s.lineSpacing = m_lineSpacing;
    s.richText = m_richText;
    s.alignment = m_alignment;
    s.horizontalOverflow = m_horizontalOverflow;
    s.verticalOverflow = m_verticalOverflow;
    s.resizeTextForBestFit = m_bestFit;
    s.resizeTextMinSize = m_bestFitMin;
    s.resizeTextMaxSize = m_bestFitMax;
    s.rect = rectTransform() ? rectTransform()->rect() : Rect{};
    s.scaleFactor = CanvasScale();
    return s;
}

float UIText::preferredWidth() const {
    // Measures afresh from the current settings and does not touch m_textMesh, so it can be asked
    // before a mesh exists.
    return TextGenerator::GetPreferredWidth(m_text, MakeSettings());
}

float UIText::preferredHeight() const {
    return TextGenerator::GetPreferredHeight(m_text, MakeSettings());
}

const TextMesh& UIText::textMesh() {
    // The layout is a by-product of OnPopulateMesh(), so the mesh is requested first to let a
    // pending rebuild refill m_textMesh.
    GetMesh();
    return m_textMesh;
}

bool UIText::MeshOutdated() const {
    const std::shared_ptr<Font> f = font();
    // The built font is compared by address only and never dereferenced, so it may point to a font
    // that no longer exists.
    if (f.get() != m_builtFont || CanvasScale() != m_builtScale) {
        return true;
    }
    // After an atlas restart the glyphs may sit elsewhere, so UVs from the earlier generation
    // would show the wrong ones.
    return f && f->atlas().generation() != m_textMesh.atlasGeneration;
}

void UIText::OnPopulateMesh(VertexHelper& mesh) {
    TextSettings settings = MakeSettings();
    // Recorded from the same settings the layout uses, so MeshOutdated() compares against what was
    // really built.
    m_builtFont = settings.font.get();
    m_builtScale = settings.scaleFactor;
    std::vector<ITextMeshModifier*> modifiers;  // stays empty (no allocation) without any
    gameObject()->ForEachComponent<ITextMeshModifier>([&modifiers](ITextMeshModifier* m) {
        auto* comp = dynamic_cast<Component*>(m);
        // Disabled components are skipped; a modifier that is not a Component has no enabled state
        // and always takes part.
        if (!comp || comp->enabled()) {
            modifiers.push_back(m);
        }
    });
    if (!modifiers.empty()) {
        // The callback refers to the local list, which is fine because Generate() runs before this
        // function returns. Modifiers run in the order they were found, each seeing the previous
        // one's result.
        settings.meshModifier = [&modifiers](std::vector<TextVertex>& v) {
            for (ITextMeshModifier* m : modifiers) {
                m->ModifyTextMesh(v);
            }
        };
    }
    TextGenerator::Generate(m_text, settings, m_textMesh);
    const auto& src = m_textMesh.vertices;
    bool dropped = false;
    // Whole quads only: with 10 vertices, those at 0 and 4 are used and the last two ignored.
    for (size_t q = 0; q + 3 < src.size(); q += 4) {
        // The first vertex decides the page for the whole quad.
        const int page = src[q].page;
        if (page < 0 || page >= kMaxPages) {
            dropped = true;
            continue;
        }
        UIVertex quad[4];
        for (size_t k = 0; k < 4; ++k) {
            const TextVertex& t = src[q + k];
            quad[k].position = t.position;
            quad[k].color = t.color;
            // Page 2 with u = 0.25 becomes 4.25. The step of 2 leaves a gap between pages, so u =
            // 1 on one page cannot be mistaken for u = 0 on the next.
            quad[k].uv = Vector2(t.uv.x + 2.0f * static_cast<float>(page), t.uv.y);
        }
        mesh.AddQuad(quad);
    }
    // Reported after the loop, so a rebuild logs one warning however many glyphs were left out.
    if (dropped) {
        Log::Warning("Text: glyphs past atlas page " + std::to_string(kMaxPages) + " of '" +
                     (settings.font ? settings.font->name() : std::string()) + "' are not drawn");
    }
}

namespace {

// Returns the page's texture, creating it if needed. A new one is marked fresh because it holds no
// glyphs yet, which makes the next upload copy all of it.
Texture2D* EnsurePage(FontGpu& gpu, const Font& font, int page) {
    if (Texture2D* t = gpu.pages[page].Get()) {
        return t;
    }
    const int size = font.atlas().pageSize();
    Texture2D* t = Texture2D::Create(size, size, TextureFormat::Alpha8, false,
                                     "Font atlas " + font.name() + " " + std::to_string(page));
    if (!t) {
        return nullptr;
    }
    gpu.pages[page] = WeakRef<Texture2D>(t);
    gpu.fresh[page] = true;
    return t;
}

}  // namespace

Texture2D* UIText::PageTexture(const std::shared_ptr<Font>& font, int page) {
    if (!font || page < 0 || page >= kMaxPages || !GraphicsDevice::IsReady()) {
        return nullptr;
    }
    return EnsurePage(GpuOf(font), *font, page);
}

// Brings the textures in line with the atlas, then binds them to the font's material. Pages marked
// clean are skipped on the next call, so a second label with the same font costs little.
void UIText::UploadAtlas(const std::shared_ptr<Font>& font) {
    if (!font || !GraphicsDevice::IsReady()) {
        return;
    }
    GlyphAtlas& atlas = font->atlas();
    FontGpu& gpu = GpuOf(font);
    // Compared before the stored generation is overwritten on the next line; swapping the two
    // would hide every restart.
    const bool restarted = gpu.generation != atlas.generation();
    gpu.generation = atlas.generation();
    const int pages = std::min(atlas.pageCount(), kMaxPages);
    for (int p = 0; p < pages; ++p) {
        const AtlasPage& page = atlas.page(p);
        // A clean page still needs an upload if its texture is missing, was just made by
        // PageTexture(), or belongs to an earlier generation.
        const bool needed = restarted || page.dirty || !gpu.pages[p].Get() || gpu.fresh[p];
        if (!needed) {
            continue;
        }
        Texture2D* t = EnsurePage(gpu, *font, p);
        if (!t) {
            // The page is not marked clean, and its missing texture makes the next upload try
            // again.
            continue;
        }
        if (t->width() != page.width || t->height() != page.height) {
            t->Reinitialize(page.width, page.height, TextureFormat::Alpha8, false);
            // Resizing discards the old contents, so a partial copy would leave the other rows
            // undefined.
            gpu.fresh[p] = true;
        }
        std::span<uint8_t> raw = t->GetRawTextureData();
        // The copies below trust the two buffers to be equally long; a mismatch would run past the
        // end of one.
        if (raw.size() != page.pixels.size()) {
            continue;
        }
        if (gpu.fresh[p] || restarted || page.dirtyRect.empty()) {
            std::memcpy(raw.data(), page.pixels.data(), raw.size());
            t->Apply(false);
        } else {
            const AtlasRect& d = page.dirtyRect;
            // Alpha8 takes one byte per pixel, so whole rows are one contiguous block. For y =
            // 100, height 20 and a page 512 wide, the copy starts at byte 51200 and covers 10240.
            const size_t begin = static_cast<size_t>(d.y) * static_cast<size_t>(page.width);
            const size_t count = static_cast<size_t>(d.height) * static_cast<size_t>(page.width);
            std::memcpy(raw.data() + begin, page.pixels.data() + begin, count);
            t->ApplyRows(d.y, d.height);
        }
        gpu.fresh[p] = false;
        // Cleared only after the copy, so a page skipped above stays dirty.
        atlas.MarkClean(p);
    }
    // A page the atlas no longer has (after a restart) reads empty until it comes back.
    for (int p = pages; p < kMaxPages; ++p) {
        // If a restart takes the atlas from three pages to one, the textures of pages 1 and 2 go
        // here.
        if (Texture2D* t = gpu.pages[p].Get(); t && restarted) {
            DestroyImmediate(t);
            gpu.pages[p] = WeakRef<Texture2D>();
        }
    }
    // Rebound on each upload, since the loops above may have created or destroyed textures. Page 0
    // is left out because mainTexture() supplies it.
    if (Material* m = gpu.material.Get()) {
        for (int p = 1; p < kMaxPages; ++p) {
            m->SetTexture(PageProperty(p), gpu.pages[p].Get());
        }
    }
}

void UIText::PrepareDraw() {
    UploadAtlas(font());
}

Texture* UIText::mainTexture() const {
    const std::shared_ptr<Font> f = font();
    // An atlas without pages has nothing to sample, so no texture is created for it.
    if (!f || f->atlas().pageCount() == 0) {
        return nullptr;
    }
    return PageTexture(f, 0);
}

// Gives all labels of a font the same material, which is what lets them batch. Without a font or
// device it falls back to the general UI material for this shader.
Material* UIText::defaultMaterial() const {
    const std::shared_ptr<Font> f = font();
    if (!f || !GraphicsDevice::IsReady()) {
        return UIDefaultMaterial("UI/Text");
    }
    FontGpu& gpu = GpuOf(f);
    if (Material* m = gpu.material.Get()) {
        return m;
    }
    Shader* shader = Shader::Find("UI/Text");
    if (!shader) {
        return nullptr;
    }
    Material* m = Material::Create(shader, "UI/Text " + f->name());
    gpu.material = WeakRef<Material>(m);
    if (m) {
        // Page textures may already exist from an earlier upload, so they are bound at once rather
        // than at the next one.
        for (int p = 1; p < kMaxPages; ++p) {
            m->SetTexture(PageProperty(p), gpu.pages[p].Get());
        }
    }
    return m;
}

const ComponentFields<UIText>& UIText::Fields() {
    static const auto fields =
        ComponentFields<UIText>()
            .Base(Graphic::Fields())
            .Add("text", &UIText::m_text, &UIText::SetText,
                 [](const nlohmann::json& v) {
                     // Checked by hand so that a wrong type in a template gives a message naming
                     // the field.
                     if (!v.is_string()) {
                         throw std::runtime_error("text must be a string");
                     }
                     return v.get<std::string>();
                 })
            .CopyOnly(&UIText::m_font)
            .Add("fontSize", &UIText::m_fontSize, &UIText::SetFontSize)
            .Enum("fontStyle", &UIText::m_fontStyle, &UIText::SetFontStyle,
                  {{"Normal", FontStyle::Normal},
                   {"Bold", FontStyle::Bold},
                   {"Italic", FontStyle::Italic},
                   {"BoldAndItalic", FontStyle::BoldAndItalic}})
            .Enum("alignment", &UIText::m_alignment, &UIText::SetAlignment,
                  {{"UpperLeft", TextAnchor::UpperLeft},
                   {"UpperCenter", TextAnchor::UpperCenter},
                   {"UpperRight", TextAnchor::UpperRight},
                   {"MiddleLeft", TextAnchor::MiddleLeft},
                   {"MiddleCenter", TextAnchor::MiddleCenter},
                   {"MiddleRight", TextAnchor::MiddleRight},
                   {"LowerLeft", TextAnchor::LowerLeft},
                   {"LowerCenter", TextAnchor::LowerCenter},
                   {"LowerRight", TextAnchor::LowerRight}})
            .Enum("horizontalOverflow", &UIText::m_horizontalOverflow,
                  &UIText::SetHorizontalOverflow,
                  {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
            .Enum("verticalOverflow", &UIText::m_verticalOverflow, &UIText::SetVerticalOverflow,
                  {{"Truncate", VerticalWrapMode::Truncate},
                   {"Overflow", VerticalWrapMode::Overflow}})
            .Add("lineSpacing", &UIText::m_lineSpacing, &UIText::SetLineSpacing)
            .Add("richText", &UIText::m_richText, &UIText::SetSupportRichText)
            .Add("bestFit", &UIText::m_bestFit, &UIText::SetResizeTextForBestFit)
            .Add("bestFitMinSize", &UIText::m_bestFitMin, &UIText::SetResizeTextMinSize)
            .Add("bestFitMaxSize", &UIText::m_bestFitMax, &UIText::SetResizeTextMaxSize);
    return fields;
}

Component* UIText::CloneInto(GameObject* target) const {
    return Fields().Clone(*this, target);
}

}  // namespace engine
