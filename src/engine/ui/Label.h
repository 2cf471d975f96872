#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ITextView.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits in its rectangle (and how its lines align).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// What happens to text that does not fit its rectangle: drawn beyond it, or cut at its edges.
enum class TextOverflow { Overflow, Clip };

// Draws UTF-8 text in the graphic's colour: a font size in canvas units, 9 alignments,
// wrapping within the rectangle's width, line spacing, bold, an optional outline drawn behind
// and an optional drop shadow. It draws one quad per glyph from the shared GlyphAtlas at the
// size it has on screen (font size × Screen::Scale()), so it stays crisp, batches with every
// other label on the atlas page, and a changed text only lays out again (rasterising just the
// glyphs never shown before). Changes show from the next frame drawn.
class Label : public Graphic, public ITextView {
public:
  const std::string& GetText() const { return m_Text; }
  void SetText(std::string_view text) override { m_Text = text; }
  // The em size in canvas units (40 by default).
  float GetFontSize() const { return m_FontSize; }
  void SetFontSize(float size) { m_FontSize = size > 1 ? size : 1; }
  TextAnchor GetAlignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor anchor) { m_Alignment = anchor; }
  // Whether lines break to fit the rectangle's width.
  bool GetWrap() const { return m_Wrap; }
  void SetWrap(bool on) { m_Wrap = on; }
  // Multiple of the font's line height between baselines.
  float GetLineSpacing() const { return m_LineSpacing; }
  void SetLineSpacing(float spacing) { m_LineSpacing = spacing > 0 ? spacing : 0; }
  TextOverflow GetOverflow() const { return m_Overflow; }
  void SetOverflow(TextOverflow overflow) { m_Overflow = overflow; }
  bool GetBold() const { return m_Bold; }
  void SetBold(bool on) { m_Bold = on; }

  // Draws an outline of `width` canvas units in `color` behind the text.
  void SetOutline(Color color, float width);
  // Removes the outline.
  void ClearOutline() { m_OutlineWidth = 0; }
  bool HasOutline() const { return m_OutlineWidth > 0; }
  Color GetOutlineColor() const { return m_OutlineColor; }
  float GetOutlineWidth() const { return m_OutlineWidth; }
  // Draws a copy of the text (with its outline) in `color` shifted by `offset` canvas units, behind it.
  void SetShadow(Color color, Vec2 offset);
  // Removes the shadow.
  void ClearShadow() { m_HasShadow = false; }
  bool HasShadow() const { return m_HasShadow; }

  // The size the text needs on one line per '\n' (no wrapping), in canvas units.
  Vec2 GetPreferredSize() const;
  // The height the text needs when wrapped to `width` canvas units.
  float GetPreferredHeight(float width) const;

  // The local x of a caret before code point `index` of a single-line text, after alignment
  // (text fields place their caret with it).
  float GetCaretLocalX(std::size_t index) const override;

  void Populate(DrawContext& context) override;
  std::string_view GetTypeName() const override { return "Label"; }

private:
  // A glyph's pixels in the atlas and where they go, in pixels from the block's top-left.
  struct DrawnGlyph {
    int page = 0;
    int u = 0, v = 0, width = 0, height = 0;
    int x = 0, y = 0;
  };
  TextStyle MakeStyle(float scale, float wrapWidth) const;
  // Metrics of `style`, remembered for the last style asked (layout asks every frame).
  TextMetrics MeasureCached(const TextStyle& style) const;
  int OutlinePixels(float scale) const;
  // Lays `style` out and finds its glyphs in the atlas, unless the last frame's still hold.
  void Prepare(const TextStyle& style);
  void Resolve(int outline, std::vector<DrawnGlyph>* out);

  std::string m_Text;
  float m_FontSize = 40;
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
  bool m_Wrap = false;
  float m_LineSpacing = 1;
  TextOverflow m_Overflow = TextOverflow::Overflow;
  bool m_Bold = false;
  Color m_OutlineColor = Color::FromHex(0x5A3D2B, 0.7f);
  float m_OutlineWidth = 0;
  bool m_HasShadow = false;
  Color m_ShadowColor = Color::FromHex(0x5A3D2B, 0.35f);
  Vec2 m_ShadowOffset{3, -4};

  mutable TextStyle m_MeasuredStyle;
  mutable TextMetrics m_Measured;
  mutable bool m_HasMeasured = false;
  // The layout drawn last frame and its glyphs in the atlas (of generation m_Generation).
  TextStyle m_LayoutStyle;
  bool m_HasLayout = false;
  TextMetrics m_Metrics;
  std::vector<LaidGlyph> m_Laid;
  std::uint32_t m_Generation = 0;
  std::vector<DrawnGlyph> m_Fill;
  std::vector<DrawnGlyph> m_Stroke;
};

}  // namespace engine
