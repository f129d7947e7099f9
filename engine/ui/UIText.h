#pragma once
// UIText: a text label drawn by the canvas (the name follows UIImage; engine/text holds the
// font and the layout).
//
// The label lays its text out in its RectTransform's rectangle with TextGenerator (see
// TextGenerator.h for wrapping, truncation, alignment, best fit and the rich-text tags),
// rasterised at fontSize times the canvas scale factor so it stays sharp on a scaled canvas.
// Without a font set it uses Font::Default().
//
// The mesh is built again when a setting, the text, the rectangle or the canvas scale factor
// changes, and when the font's atlas starts again (its generation changes), since the quads
// of the old atlas are void then.
//
// Vertices: components on the label's object implementing ITextMeshModifier rewrite the
// glyph quads (TextVertex, with clean atlas UVs and the page) first; IMeshModifier
// components then see the finished VertexHelper like on any graphic. In the VertexHelper a
// glyph's atlas page is folded into its u coordinate (u + 2 * page), which the "UI/Text"
// shader unfolds; a modifier that moves UVs keeps u within its glyph's [2p, 2p + 1].
//
// Drawing: every font has its own "UI/Text" material with its atlas pages (Alpha8 textures,
// at most kMaxPages) bound, so the labels of one font batch into one draw call whatever page
// their glyphs sit on. Dirty pages are uploaded (only their changed rows) once before each
// canvas draw, not per label.

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

// Changes a label's glyph quads after the layout made them (four vertices per glyph; a
// trailing partial quad is dropped).
class ITextMeshModifier {
public:
    virtual ~ITextMeshModifier() = default;
    virtual void ModifyTextMesh(std::vector<TextVertex>& vertices) = 0;
};

class UIText : public Graphic {
public:
    // Atlas pages the text shader samples; glyphs on later pages are left out with a warning.
    static constexpr int kMaxPages = 4;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    // The font set here, else Font::Default() (none when that is missing: nothing is drawn).
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);

    int fontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor anchor);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return m_richText; }
    void SetSupportRichText(bool on);
    bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return m_bestFitMin; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return m_bestFitMax; }
    void SetResizeTextMaxSize(int size);

    // Sizes for layout, in the label's units: the width of the text on one line per "\n";
    // the height of the text wrapped at the current rectangle width.
    float preferredWidth() const;
    float preferredHeight() const;

    // The layout of the current mesh (lines shown, the size best fit chose, truncation).
    const TextMesh& textMesh();
    // Settings the label lays its text out with now.
    TextSettings MakeSettings() const;

    Texture* mainTexture() const override;
    Material* defaultMaterial() const override;
    // The settings copied by CloneInto.
    static const ComponentFields<UIText>& Fields();
    Component* CloneInto(GameObject* target) const override;

    // The Alpha8 texture of a font's atlas page (made on demand; none past kMaxPages or
    // without a device). Uploads nothing: see UploadAtlas.
    static Texture2D* PageTexture(const std::shared_ptr<Font>& font, int page);
    // Uploads the changed rows of every dirty page of the font's atlas.
    static void UploadAtlas(const std::shared_ptr<Font>& font);

    void PrepareDraw() override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    bool MeshOutdated() const override;

private:
    void Changed() { SetVerticesDirty(); }
    float CanvasScale() const;

    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    bool m_bestFit = false;
    int m_bestFitMin = 10;
    int m_bestFitMax = 40;

    TextMesh m_textMesh;
    const Font* m_builtFont = nullptr;
    float m_builtScale = 0;
};

}  // namespace engine
