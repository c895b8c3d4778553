#pragma once
// The SDL2 renderer in its real modes:
//  - Window, software (the desktop default): draws straight into the window's own pixels, which
//    stay between frames, and shows only the rects a frame changed (see FramePresenter).
//  - Window, GPU: an SDL window with an accelerated renderer (vsync by default), drawing into a
//    kept texture that is copied to the window. With the `offscreen` video driver and
//    SDL_RENDER_DRIVER=opengles2 this is a GLES2 renderer without any display.
//  - Software: an off-screen RGBA surface drawn by SDL's software renderer. Needs no display and no
//    video driver; ReadPixels and SaveScreenshot work at any time after EndFrame.
// Sprites go through cached textures (one per ImageFile), texts through cached textures of laid-out
// pieces (see TextLayout.h), dropped when they have not been drawn for a while.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct WindowOptions {
    std::string title = "Klondike";
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;
};

class SdlRenderer : public Renderer {
  public:
    // nullptr (logged) when no window or renderer can be made, e.g. without a display.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const WindowOptions& options,
                                                       const std::string& fontsDir);
    static std::unique_ptr<SdlRenderer> CreateSoftware(int width, int height, const std::string& fontsDir);
    ~SdlRenderer() override;

    int Width() const override;
    int Height() const override;

    void BeginFrame(Rgba clear) override;
    // A frame that starts from the last one's picture: nothing cleared, so a caller may redraw
    // only what changed (ClearRect, then the draws, clipped to it). A window keeps its picture in
    // a texture of its own for this; the software surface is the picture.
    void BeginKeptFrame();
    // True when BeginKeptFrame would start from the last finished picture.
    bool KeepsFrames() const;
    void ClearRect(const IntRect& rect, Rgba colour);
    IntRect TextBounds(const TextBlock& text, const TextPlacement& at) override;
    void DrawSprite(const Sprite& sprite, const SpriteDraw& draw) override;
    std::optional<PixelPlacement> PlaceOnPixels(const Sprite& sprite, const SpriteDraw& draw) const override;
    void DrawText(const TextBlock& text, const TextPlacement& at) override;
    void EndFrame() override;
    // Software: the last finished frame. Window: the copy EndFrame keeps while KeepFrameCopy is on.
    bool ReadPixels(PixelImage& out) override;

    // A window's back buffer is gone after presenting; with this on, EndFrame copies it first.
    void KeepFrameCopy(bool keep) { mKeepFrameCopy = keep; }
    SDL_Window* Window() const { return mWindow; }
    SDL_Renderer* Native() const { return mRenderer; }
    std::string DriverName() const;
    FontLibrary& Fonts() { return mFonts; }
    // A picture in this frame that was not drawn (outside the changed rects) keeps its texture.
    void KeepTexture(const ImageFile& image);
    // Textures kept right now (sprites, text pieces): for tests of the caches.
    size_t CachedTextureCount() const { return mImageTextures.size() + mTextTextures.size(); }

  protected:
    void ApplyClip(const std::optional<IntRect>& clip, bool pushed) override;

  private:
    SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
                const std::string& fontsDir);

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastFrame = 0;
    };
    struct CachedLayout {
        TextLayoutResult layout;
        uint64_t lastFrame = 0;
    };

    struct ImageTextureEntry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel has full alpha: drawn without blending when untinted
        uint64_t lastFrame = 0;
    };
    // A sprite draw as SDL takes it.
    struct SpriteQuad {
        SDL_FRect dst;
        SDL_Rect src;
        SDL_FPoint center;  // the pivot, relative to dst
        int flip = 0;
        bool exact = false;  // pixel for pixel: drawn unfiltered
    };
    static std::optional<SpriteQuad> Quad(const Sprite& sprite, const SpriteDraw& draw);
    static IntRect OnPixels(const SDL_FRect& dst);
    // An unturned copy with the texture's tint and blending as set; `smooth` when it is scaled
    // with filtering.
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool smooth);
    SDL_Texture* MakeReady(SDL_Texture* texture, const SDL_Rect& src, int width, int height);
    void DropReady(const SDL_Texture* texture);  // nullptr: all of them

    // Software: a picture (or a part of one) scaled once to a size it is drawn at.
    struct ReadyKey {
        SDL_Texture* texture;
        SDL_Rect src;
        int width;
        int height;
        bool operator==(const ReadyKey& o) const {
            return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
                   src.h == o.src.h && width == o.width && height == o.height;
        }
    };
    struct ReadyKeyHash {
        size_t operator()(const ReadyKey& k) const;
    };
    struct ReadyPicture {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    // Destroys the ready pictures `drop(key, picture)` picks.
    template <class Drop>
    void DropReadyIf(Drop drop);

    const ImageTextureEntry& ImageTexture(const ImageFile& image);
    CachedTexture* PieceTexture(const TextPiece& piece);
    const TextLayoutResult& Layout(const TextBlock& block);
    bool ReadBackBuffer(PixelImage& out);
    void EvictUnused();
    void StartFrame(bool keep);
    void FollowWindowSurface();
    void MakeWhite();
    void DropTextures();

    SDL_Window* mWindow = nullptr;
    SDL_Surface* mSurface = nullptr;  // software mode: the picture itself
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mWhite = nullptr;  // 1 x 1, for plain quads
    SDL_Texture* mKept = nullptr;   // window: the picture frames are drawn into, then presented
    bool mKeptValid = false;        // it holds a finished frame of the window's current size
    // Software window: the window's own pixels that the renderer draws into (not owned), and the
    // rects of this frame to show.
    SDL_Surface* mWindowSurface = nullptr;
    std::vector<SDL_Rect> mPresentRects;
    bool mPresentAll = true;
    FontLibrary mFonts;
    std::unordered_map<uint64_t, ImageTextureEntry> mImageTextures;
    std::unordered_map<std::string, CachedTexture> mTextTextures;
    std::unordered_map<std::string, CachedLayout> mLayouts;
    std::unordered_map<ReadyKey, ReadyPicture, ReadyKeyHash> mReady;
    long long mReadyPixels = 0;
    bool mSoftware = false;  // SDL's software renderer: sprites land on whole pixels
    uint64_t mFrame = 0;
    bool mKeepFrameCopy = false;
    PixelImage mFrameCopy;
};

}  // namespace engine
