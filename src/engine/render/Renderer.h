#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

// The drawing backend: a frame is BeginFrame (clear) → DrawGeometry calls → Present, with
// ReadPixels in between for screenshots and tests. Textures upload lazily from their CPU
// pixels the first time they are drawn (or by UploadTexture). Backends: SdlRenderer (SDL's
// OpenGL renderer), NullRenderer (records calls, for tests). The App owns the renderer.
class Renderer {
public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The backend's name ("opengl", "software", "null").
  virtual std::string_view GetName() const = 0;
  // The size of the drawing surface in pixels.
  virtual void GetOutputSize(int* width, int* height) const = 0;
  // Starts a frame and clears the surface to `clear`.
  virtual void BeginFrame(Color clear) = 0;
  // Draws indexed triangles (indices into `vertices`) with `texture` (null = untextured),
  // clipped to `clip` when it is enabled.
  virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                            const ClipRect& clip) = 0;
  // Shows the frame.
  virtual void Present() = 0;
  // Shows the frame where only `areas` changed since the last one shown (after a partial
  // frame); renderers that cannot show part of a frame show all of it.
  virtual void PresentPart(std::span<const ClipRect> areas);
  // Reads the frame drawn so far (call before Present); false when the backend cannot.
  virtual bool ReadPixels(Bitmap* out) = 0;
  // Uploads `texture` now if this renderer has no current copy; false if it cannot.
  virtual bool UploadTexture(const Texture& texture) = 0;
  // Drops this renderer's copy of the texture with `id` (the texture is going away).
  virtual void ForgetTexture(std::uint64_t id) = 0;

  // Whether the surface keeps the last frame drawn until the next one begins, so that a
  // frame may redraw only part of it (BeginPartialFrame).
  virtual bool KeepsFrame() const { return false; }
  // Starts a frame that redraws only `area` of the kept frame: clears that rectangle to
  // `clear` and leaves the rest. Renderers that do not keep frames clear everything.
  virtual void BeginPartialFrame(Color clear, const ClipRect& area);

  // Draws every command of `list` in order, one DrawGeometry call per command.
  void Submit(const DrawList& list);
  // The same limited to `area`: each command's clip is cut to it and commands whose
  // geometry lies wholly outside are skipped.
  void Submit(const DrawList& list, const ClipRect& area);

  // Tells every live renderer that the texture with `id` is gone (called by ~Texture).
  static void ForgetTextureEverywhere(std::uint64_t id);
};

}  // namespace engine
