#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// DrawList vertices go to SDL as they are: position, then 4 colour bytes, then uv.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window, bool allowSoftware, bool offscreen) {
  if (window == nullptr) return nullptr;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Naming a driver turns SDL's own command batching off unless asked for.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // SDL's shader path compiles a dozen programs (YUV and NV12 among them) when the renderer
  // is made; on the software GL driver they cost about 8 MB of resident memory. The
  // fixed-function path draws the same pixels (colour-modulated RGBA textures, custom blend
  // modes, render targets) and the driver builds only the few pipelines actually used.
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) {
    const std::string why = SDL_GetError();
    if (!allowSoftware) {
      Log::Error("OpenGL renderer unavailable: " + why);
      return nullptr;
    }
    Log::Warning("OpenGL renderer unavailable (" + why + "); falling back to SDL's software renderer, which is slow");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
      Log::Error(std::string("No renderer could be created: ") + SDL_GetError());
      return nullptr;
    }
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  auto result = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, window, info.name != nullptr ? info.name : "unknown"));
  result->m_Offscreen = offscreen;
  if ((info.flags & SDL_RENDERER_TARGETTEXTURE) != 0) {
    result->m_UseTarget = true;
    // An offscreen frame is finished at Present: with nothing swapped, the GL driver would
    // otherwise queue frame after frame of work and memory.
    if (offscreen && result->m_Name == "opengl") result->m_GlFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  } else {
    Log::Warning("Renderer " + result->m_Name + " has no render targets; every frame is drawn whole into the window");
  }
#if defined(SDL_VIDEO_DRIVER_X11)
  // A frame where little moved is shown by copying just those rectangles to the window,
  // which spares a software GL the copy of the whole window on every swap.
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!offscreen && result->m_UseTarget && result->m_Name == "opengl" && SDL_GetWindowWMInfo(window, &wm) == SDL_TRUE &&
      wm.subsystem == SDL_SYSWM_X11) {
    // GLX hands out an entry point for any name, so the extension list decides. Screen 0:
    // SDL does not say which screen the window is on, and desktops run one.
    using QueryExtensions = const char* (*)(void*, int);
    using CopySub = void (*)(void*, unsigned long, int, int, int, int);
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const char* extensions = query != nullptr ? query(wm.info.x11.display, 0) : nullptr;
    if (extensions != nullptr && std::string_view(extensions).find("GLX_MESA_copy_sub_buffer") != std::string_view::npos) {
      result->m_CopySubBuffer = reinterpret_cast<CopySub>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
      result->m_X11Display = wm.info.x11.display;
      result->m_X11Window = wm.info.x11.window;
      if (result->m_CopySubBuffer != nullptr) {
        // The window's back buffer is then never swapped, so it keeps the last frame itself:
        // frames are drawn straight into it and shown by copying what changed (all of it
        // for a whole frame), without the render target and its copy of the whole window.
        result->m_UseTarget = false;
        result->m_DrawToWindow = true;
        Log::Info("Renderer: frames are drawn into the window's back buffer and shown through GLX_MESA_copy_sub_buffer");
      }
    }
  }
#endif
  Log::Info("Renderer: " + result->m_Name + (offscreen ? " (offscreen)" : ""));
  return result;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, std::string name)
    : m_Renderer(renderer), m_Window(window), m_Name(std::move(name)) {
  // Untextured geometry carries premultiplied vertex colours too.
  if (SDL_SetRenderDrawBlendMode(m_Renderer, PremultipliedBlend()) != 0) {
    m_PremultipliedOk = false;
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    Log::Warning("Renderer " + m_Name + " cannot blend premultiplied colour; converting to straight alpha as it draws");
  }
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, upload] : m_Uploads) SDL_DestroyTexture(upload.texture);
  m_Uploads.clear();
  if (m_Target != nullptr) SDL_DestroyTexture(m_Target);
  SDL_DestroyRenderer(m_Renderer);
}

void SdlRenderer::GetOutputSize(int* width, int* height) const {
  if (m_UseTarget) {
    // With a target selected SDL reports the target's size; the frame follows the window.
    SDL_GetWindowSizeInPixels(m_Window, width, height);
    return;
  }
  if (SDL_GetRendererOutputSize(m_Renderer, width, height) != 0) *width = *height = 0;
}

bool SdlRenderer::EnsureTarget() {
  int w = 0, h = 0;
  GetOutputSize(&w, &h);
  if (w <= 0 || h <= 0) return false;
  if (m_Target != nullptr && w == m_TargetWidth && h == m_TargetHeight) return true;
  if (m_Target != nullptr) {
    SDL_SetRenderTarget(m_Renderer, nullptr);
    SDL_DestroyTexture(m_Target);
  }
  BeforeTextureCall();
  m_Target = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  AfterTextureCall();
  if (m_Target == nullptr || SDL_SetRenderTarget(m_Renderer, m_Target) != 0) {
    Log::Error(std::string("Offscreen target could not be made: ") + SDL_GetError());
    if (m_Target != nullptr) SDL_DestroyTexture(m_Target);
    m_Target = nullptr;
    return false;
  }
  // The target goes to the window pixel for pixel, replacing what is there.
  SDL_SetTextureBlendMode(m_Target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(m_Target, SDL_ScaleModeNearest);
  m_TargetWidth = w;
  m_TargetHeight = h;
  m_ClipSet = false;  // a new target starts unclipped
  return true;
}

void SdlRenderer::BeginPartialFrame(Color clear, const ClipRect& area) {
  if (!m_DrawToWindow && (!m_UseTarget || !EnsureTarget())) {
    BeginFrame(clear);
    return;
  }
  ApplyClip(area);
  // SDL's clear ignores the clip; a filled rectangle that replaces the pixels honours it.
  SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_Renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  const SDL_Rect r{area.x, area.y, area.width, area.height};
  SDL_RenderFillRect(m_Renderer, &r);
  SDL_SetRenderDrawBlendMode(m_Renderer, m_PremultipliedOk ? PremultipliedBlend() : SDL_BLENDMODE_BLEND);
}

void SdlRenderer::BeginFrame(Color clear) {
  if (m_UseTarget) EnsureTarget();
  ApplyClip({});
  SDL_SetRenderDrawColor(m_Renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(m_Renderer);
}

void SdlRenderer::ApplyClip(const ClipRect& clip) {
  if (m_ClipSet && clip == m_Clip) return;
  if (clip.enabled) {
    const SDL_Rect r{clip.x, clip.y, clip.width, clip.height};
    SDL_RenderSetClipRect(m_Renderer, &r);
  } else {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
  }
  m_Clip = clip;
  m_ClipSet = true;
}

bool SdlRenderer::UploadTexture(const Texture& texture) { return GetSdlTexture(texture) != nullptr; }

SDL_Texture* SdlRenderer::GetSdlTexture(const Texture& texture) {
  Upload& up = m_Uploads[texture.GetId()];
  if (up.texture != nullptr && up.version == texture.GetVersion()) return up.texture;
  const int w = texture.GetWidth(), h = texture.GetHeight();
  if (w <= 0 || h <= 0) {
    m_Uploads.erase(texture.GetId());
    return nullptr;
  }
  if (up.texture != nullptr) {
    // New pixels go into a new texture: writing into one that queued frames still read
    // makes the driver wait for them (25-55 ms a glyph added on the software GL path,
    // against about 1 ms to upload a fresh atlas page).
    SDL_DestroyTexture(up.texture);
    up.texture = nullptr;
  }
  BeforeTextureCall();
  if (up.texture == nullptr) {
    up.texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (up.texture == nullptr) {
      Log::Error("Texture upload failed (" + texture.GetName() + ", " + std::to_string(w) + "x" + std::to_string(h) +
                 "): " + SDL_GetError());
      AfterTextureCall();
      m_Uploads.erase(texture.GetId());
      return nullptr;
    }
    up.width = w;
    up.height = h;
    SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    const bool premultiplied = texture.GetAlphaMode() == AlphaMode::Premultiplied && m_PremultipliedOk;
    SDL_SetTextureBlendMode(up.texture, premultiplied ? PremultipliedBlend() : SDL_BLENDMODE_BLEND);
  }
  if (m_PremultipliedOk || texture.GetAlphaMode() == AlphaMode::Straight) {
    SDL_UpdateTexture(up.texture, nullptr, texture.GetPixels().Bytes().data(), w * 4);
  } else {
    // Without premultiplied blending the picture is turned back into straight alpha.
    std::vector<std::uint8_t> straight = texture.GetPixels().Bytes();
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
      const unsigned a = straight[i + 3];
      if (a == 0 || a == 255) continue;
      for (std::size_t c = 0; c < 3; ++c) straight[i + c] = static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
    }
    SDL_UpdateTexture(up.texture, nullptr, straight.data(), w * 4);
  }
  AfterTextureCall();
  up.version = texture.GetVersion();
  // The GL driver (and SDL's software renderer) keeps its own copy of every texture, so ours
  // is only needed again to upload to another renderer, and a texture that can rebuild it
  // lets it go.
  texture.ReleasePixels();
  return up.texture;
}

void SdlRenderer::BeforeTextureCall() {
  if (m_Name == "opengl") SDL_RenderFlush(m_Renderer);
}

void SdlRenderer::AfterTextureCall() {
  if (m_Name != "opengl") return;
  // One untextured, zero-area triangle switches texturing off in SDL's record, so the next
  // textured draw switches it on again for real.
  const SDL_Vertex nothing[3] = {};
  SDL_RenderGeometry(m_Renderer, nullptr, nothing, 3, nullptr, 0);
}

void SdlRenderer::ForgetTexture(std::uint64_t id) {
  auto it = m_Uploads.find(id);
  if (it == m_Uploads.end()) return;
  SDL_DestroyTexture(it->second.texture);
  m_Uploads.erase(it);
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                               const ClipRect& clip) {
  if (vertices.empty() || indices.empty() || clip.IsEmpty()) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture != nullptr) {
    sdlTexture = GetSdlTexture(*texture);
    if (sdlTexture == nullptr) return;
  }
  ApplyClip(clip);
  if (!m_PremultipliedOk && (texture == nullptr || texture->GetAlphaMode() == AlphaMode::Premultiplied)) {
    // The vertex colours carry premultiplied alpha; straight blending wants them back.
    m_Scratch.assign(vertices.begin(), vertices.end());
    for (Vertex& v : m_Scratch) {
      if (v.a == 0 || v.a == 255) continue;
      v.r = static_cast<std::uint8_t>(std::min(255, (v.r * 255 + v.a / 2) / v.a));
      v.g = static_cast<std::uint8_t>(std::min(255, (v.g * 255 + v.a / 2) / v.a));
      v.b = static_cast<std::uint8_t>(std::min(255, (v.b * 255 + v.a / 2) / v.a));
    }
    vertices = m_Scratch;
  }
  const Vertex& first = vertices.front();
  SDL_RenderGeometryRaw(m_Renderer, sdlTexture, &first.position.x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&first.r),
                        sizeof(Vertex), &first.uv.x, sizeof(Vertex), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()), sizeof(std::uint32_t));
}

void SdlRenderer::Present() {
  if (m_DrawToWindow) {
    int w = 0, h = 0;
    GetOutputSize(&w, &h);
    const ClipRect whole{true, 0, 0, w, h};
    PresentPart(std::span<const ClipRect>(&whole, 1));
    return;
  }
  if (m_Target == nullptr) {
    SDL_RenderPresent(m_Renderer);
    return;
  }
  if (m_Offscreen) {
    SDL_RenderFlush(m_Renderer);
    if (m_GlFinish != nullptr) m_GlFinish();
    return;
  }
  SDL_SetRenderTarget(m_Renderer, nullptr);
  SDL_RenderSetClipRect(m_Renderer, nullptr);
  SDL_RenderCopy(m_Renderer, m_Target, nullptr, nullptr);
  SDL_RenderPresent(m_Renderer);
  SDL_SetRenderTarget(m_Renderer, m_Target);
  m_ClipSet = false;  // switching targets resets the clip
}

void SdlRenderer::PresentPart(std::span<const ClipRect> areas) {
  if (m_DrawToWindow) {
    SDL_RenderFlush(m_Renderer);
    int w = 0, h = 0;
    GetOutputSize(&w, &h);
    // GL counts rows from the bottom.
    for (const ClipRect& a : areas) m_CopySubBuffer(m_X11Display, m_X11Window, a.x, h - a.y - a.height, a.width, a.height);
    return;
  }
  if (m_Target == nullptr || m_Offscreen || m_CopySubBuffer == nullptr || areas.empty()) {
    Present();
    return;
  }
  SDL_SetRenderTarget(m_Renderer, nullptr);
  SDL_RenderSetClipRect(m_Renderer, nullptr);
  for (const ClipRect& a : areas) {
    const SDL_Rect r{a.x, a.y, a.width, a.height};
    SDL_RenderCopy(m_Renderer, m_Target, &r, &r);
  }
  SDL_RenderFlush(m_Renderer);
  // The rectangles go from the back buffer to the window; GL counts rows from the bottom.
  for (const ClipRect& a : areas) m_CopySubBuffer(m_X11Display, m_X11Window, a.x, m_TargetHeight - a.y - a.height, a.width, a.height);
  SDL_SetRenderTarget(m_Renderer, m_Target);
  m_ClipSet = false;
}

bool SdlRenderer::ReadPixels(Bitmap* out) {
  int w = 0, h = 0;
  GetOutputSize(&w, &h);
  if (w <= 0 || h <= 0) return false;
  Bitmap pixels(w, h);
  if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.Bytes().data(), w * 4) != 0) {
    Log::Error(std::string("Reading the frame back failed: ") + SDL_GetError());
    return false;
  }
  *out = std::move(pixels);
  return true;
}

}  // namespace engine
