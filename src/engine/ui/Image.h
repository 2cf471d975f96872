#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Draws a sprite (tinted by the graphic's colour) over the object's rectangle: stretched
// (Simple), 9-sliced with fixed corners (Sliced) or partly filled (Filled: horizontal,
// vertical or radial, for progress bars). Without a sprite it draws a plain coloured
// rectangle. Changes show from the next frame drawn.
class Image : public Graphic {
public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
  // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
  enum FillOrigin : int { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };

  const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
  // Sets the sprite (null = plain rectangle).
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
  Type GetType() const { return m_Type; }
  void SetType(Type type) { m_Type = type; }
  // Whether Simple and Filled images keep the sprite's aspect inside the rectangle.
  bool GetPreserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool on) { m_PreserveAspect = on; }
  // Divides the 9-slice borders (sprite pixels per canvas unit, 1 by default).
  float GetPixelsPerUnitMultiplier() const { return m_PixelsPerUnit; }
  void SetPixelsPerUnitMultiplier(float ppu) { m_PixelsPerUnit = ppu > 0.01f ? ppu : 0.01f; }

  FillMethod GetFillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method) { m_FillMethod = method; }
  // The filled part in [0, 1].
  float GetFillAmount() const { return m_FillAmount; }
  void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }
  int GetFillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(int origin) { m_FillOrigin = origin; }
  // Whether a radial fill grows clockwise.
  bool GetFillClockwise() const { return m_FillClockwise; }
  void SetFillClockwise(bool on) { m_FillClockwise = on; }

  // Resizes the rectangle to the sprite's size in canvas units (keeps anchors).
  void SetNativeSize();

  void Populate(DrawContext& context) override;
  std::string_view GetTypeName() const override { return "Image"; }

private:
  Rect AspectRect(const Rect& rect) const;
  void PopulateSliced(DrawContext& context, const Rect& rect, float u0, float v0, float u1, float v1);
  void PopulateFilled(DrawContext& context, const Rect& rect, float u0, float v0, float u1, float v1);
  void PopulateRadial(DrawContext& context, const Rect& rect, float u0, float v0, float u1, float v1);

  std::shared_ptr<Sprite> m_Sprite;
  Type m_Type = Type::Simple;
  bool m_PreserveAspect = false;
  float m_PixelsPerUnit = 1;
  FillMethod m_FillMethod = FillMethod::Horizontal;
  float m_FillAmount = 1;
  int m_FillOrigin = 0;
  bool m_FillClockwise = true;
};

}  // namespace engine
