#pragma once
// The drawing door the scene calls once per frame:
//
//   renderer.BeginFrame(clearColour);
//   ... walk the tree in drawing order: DrawSprite / DrawText, PushClip / PopClip around the
//       content of a scroll view ...
//   renderer.EndFrame();          // presents (window) or finishes the picture (software)
//
// All coordinates are output pixels, top-left origin, y down (see RenderTypes.h). Clips nest: a
// pushed rect is intersected with the current one. Later draws cover earlier ones. Sprites turn
// and mirror; texts scale but do not turn (no screen of the game rotates a text).
//
// Implementations: NullRenderer (records calls, for tests), SdlRenderer (a window with vsync, an
// off-screen software surface that can be read back and written to PNG, or a GPU renderer on
// whatever video driver is active, e.g. offscreen + GLES2 for benchmarks).
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"

namespace engine {

// Where a sprite draw lands when a renderer puts sprites on whole pixels: two draws of the same
// picture and tint with the same placement make the same pixels, however their fractions differ.
struct PixelPlacement {
    IntRect quad;     // the output pixels the draw covers
    IntRect source;   // the part of the picture drawn
    bool unfiltered;  // drawn pixel for pixel (no smoothing)

    bool operator==(const PixelPlacement&) const = default;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;  // output size in pixels
    virtual int Height() const = 0;

    virtual void BeginFrame(Rgba clear) = 0;
    // An empty sprite (no image) draws a plain rectangle in the tint colour.
    virtual void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) = 0;
    virtual void DrawText(const TextBlock& text, const TextPlacement& at) = 0;
    virtual void EndFrame() = 0;
    // The pixels a text draw may touch. This default is its box; a renderer with fonts lays it out.
    virtual IntRect TextBounds(const TextBlock& text, const TextPlacement& at);
    // How this renderer would place the draw on whole pixels; nullopt when it places it finer (a
    // GPU renderer) or the draw turns or mirrors.
    virtual std::optional<PixelPlacement> PlaceOnPixels(const Sprite& sprite, const SpriteDraw& draw) const {
        (void)sprite;
        (void)draw;
        return std::nullopt;
    }

    void PushClip(const IntRect& rect);
    void PopClip();  // a pop without a push is logged and ignored
    // The clip now in force, already intersected with its parents; nullopt when none.
    std::optional<IntRect> CurrentClip() const;

    // Copies the last finished frame. False when this renderer has no pixels (null renderer).
    virtual bool ReadPixels(PixelImage& out) {
        (void)out;
        return false;
    }
    // ReadPixels + PNG. Logs and returns false when there is nothing to write or writing fails.
    bool SaveScreenshot(const std::string& path);

  protected:
    // Called after every push (pushed = true) and pop with the clip now in force.
    virtual void ApplyClip(const std::optional<IntRect>& clip, bool pushed) = 0;
    void ResetClips();  // for BeginFrame: a frame starts unclipped

  private:
    std::vector<IntRect> mClips;
};

}  // namespace engine
