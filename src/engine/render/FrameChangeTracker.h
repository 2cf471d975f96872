#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Tells whether a frame would look different from the one the surface shows. A frame's
// picture is fully determined by its draw list (vertices, indices, and per command the
// texture, its pixel version and the clip), the clear colour and the surface size, so the
// tracker keeps those of the last frame drawn and compares the next one exactly: any change
// of a transform, graphic, label, tween, skeleton pose, canvas group, mask or texture shows up
// there, and nothing else can change the pixels. When only vertex positions or colours moved
// (the same commands, textures, clips and indices), Compare also says which pixel rectangles
// the moved triangles covered before and after, so a surface that keeps its last frame can
// redraw just those. Owned by the App; tests may use their own.
class FrameChangeTracker {
public:
  // How a frame differs from the remembered one.
  enum class Change { None, Part, Whole };

  // Compares like Differs; for Part, `damage` gets the rectangles (window pixels, at most
  // kMaxDamageRects, disjoint or not) outside which the new frame's pixels equal the old one's.
  Change Compare(const DrawList& list, Color clear, int width, int height, std::vector<ClipRect>* damage) const;
  // Damage rectangles are merged down to this many; beyond half the surface it is Whole.
  static constexpr std::size_t kMaxDamageRects = 8;

  // Whether drawing `list` over `clear` on a `width` × `height` surface would change what
  // was last remembered (always true before the first Remember and after Invalidate).
  bool Differs(const DrawList& list, Color clear, int width, int height) const;
  // Remembers `list` as what the surface now shows. A size other than the last one starts
  // the settling: kSettleFrames frames in all, this one first, are drawn whole whatever they
  // hold.
  void Remember(const DrawList& list, Color clear, int width, int height);
  // Forgets what is shown, so the next frame counts as changed (the window was exposed or
  // the surface lost its content).
  void Invalidate() { m_Valid = false; }
  // The window was resized: forgets what is shown and starts the settling. A window system
  // may hand over the resized buffer a frame or more after the size change is reported, so
  // one frame drawn at the new size can be lost (a black or garbled window until the next
  // change); drawing every frame until the size has held for a while makes it show.
  void NoteResize() {
    m_Valid = false;
    m_SettleLeft = kSettleFrames;
  }
  // Frames drawn whole at a new size.
  static constexpr int kSettleFrames = 30;
  // Whether frames still count as changed because the size changed lately.
  bool IsSettling() const { return m_SettleLeft > 0; }

private:
  struct Command {
    std::uint64_t textureId = 0;  // 0 = untextured; ids are never reused in a process
    std::uint32_t textureVersion = 0;
    ClipRect clip;
    std::uint32_t vertexOffset = 0, vertexCount = 0, indexOffset = 0, indexCount = 0;
    bool operator==(const Command&) const = default;
  };
  static Command Describe(const DrawCommand& command);
  // Whether the commands, clips, textures and indices are those remembered.
  bool SameStructure(const DrawList& list, Color clear, int width, int height) const;

  bool m_Valid = false;
  int m_SettleLeft = 0;  // frames still to draw whole after a size change
  Color m_Clear;
  int m_Width = 0, m_Height = 0;
  std::vector<Vertex> m_Vertices;
  std::vector<std::uint32_t> m_Indices;
  std::vector<Command> m_Commands;
};

}  // namespace engine
