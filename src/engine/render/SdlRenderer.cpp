#include "engine/render/SdlRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Text textures and layouts not drawn for this many frames are dropped (2 s at 60 fps).
constexpr uint64_t kUnusedFrames = 120;
// Pictures are dearer to decode again: theirs go after 10 s of drawn frames without them.
constexpr uint64_t kUnusedImageFrames = 600;
// Ready scaled pictures are cheap to make again.
constexpr uint64_t kUnusedReadyFrames = 60;
// At most this many pixels of them (32 MB).
constexpr long long kMaxReadyPixels = 8LL << 20;

// A texture's tint and blending, taken from one texture and put on another or back.
struct TextureMods {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;

    static TextureMods Of(SDL_Texture* texture) {
        TextureMods m;
        SDL_GetTextureColorMod(texture, &m.r, &m.g, &m.b);
        SDL_GetTextureAlphaMod(texture, &m.a);
        SDL_GetTextureBlendMode(texture, &m.blend);
        return m;
    }
    void ApplyTo(SDL_Texture* texture) const {
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureBlendMode(texture, blend);
    }
};

std::string LayoutKey(const TextBlock& b) {
    std::string key;
    key.reserve(64);
    auto add = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
    for (const TextRun& r : b.runs) {
        uint32_t len = static_cast<uint32_t>(r.utf8.size());
        add(&len, sizeof len);
        key += r.utf8;
        add(&r.size, sizeof r.size);
        add(&r.color, sizeof r.color);
    }
    // The CJK region as the layout resolves it: a language change lays the same text out anew.
    const int region = b.cjkRegion >= 0 ? b.cjkRegion : static_cast<int>(FontLibrary::CurrentCjkRegion());
    int flags[6] = {static_cast<int>(b.style),
                    static_cast<int>(b.hAlign),
                    static_cast<int>(b.vAlign),
                    b.wrap,
                    b.shrinkToFit,
                    region};
    add(flags, sizeof flags);
    float box[3] = {b.boxWidth, b.boxHeight, b.lineSpacing};
    add(box, sizeof box);
    return key;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer,
                         const std::string& fontsDir)
    : mWindow(window), mSurface(surface), mRenderer(renderer), mFonts(fontsDir) {
    mSoftware = DriverName() == "software";
    MakeWhite();
}

void SdlRenderer::MakeWhite() {
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    mWhite = SDL_CreateTextureFromSurface(mRenderer, white);
    SDL_SetTextureBlendMode(mWhite, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(white);
}

void SdlRenderer::DropTextures() {
    DropReady(nullptr);
    for (auto& [id, t] : mImageTextures) {
        if (t.texture) SDL_DestroyTexture(t.texture);
    }
    mImageTextures.clear();
    for (auto& [key, t] : mTextTextures) SDL_DestroyTexture(t.texture);
    mTextTextures.clear();
    if (mWhite) SDL_DestroyTexture(mWhite);
    mWhite = nullptr;
    if (mKept) SDL_DestroyTexture(mKept);
    mKept = nullptr;
}

SdlRenderer::~SdlRenderer() {
    DropTextures();
    SDL_DestroyRenderer(mRenderer);
    if (mSurface) SDL_FreeSurface(mSurface);
    if (mWindow) SDL_DestroyWindow(mWindow);
}

namespace {

// The render driver SDL would pick for a window: the named one (SDL_RENDER_DRIVER), else the first.
std::string ChosenRenderDriver() {
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); hint && *hint) return hint;
    SDL_RendererInfo info;
    if (SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0) return info.name;
    return "";
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const WindowOptions& options,
                                                         const std::string& fontsDir) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Errorf("Renderer cannot start video: ", SDL_GetError());
        return nullptr;
    }
    const std::string driver = ChosenRenderDriver();
    const bool software = driver == "software";
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // A GL renderer on a window made without GL destroys and re-creates it: ask for GL up front.
    if (driver.rfind("opengl", 0) == 0) flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Log::Errorf("Renderer cannot open a window: ", SDL_GetError());
        return nullptr;
    }
    if (software) {
        // Drawn straight into the window's own pixels, which stay between frames, and shown by
        // the rects that changed: no GL texture in between, no full-window copy per frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            Log::Errorf("Renderer cannot draw into the window: ", SDL_GetError());
            SDL_DestroyWindow(window);
            return nullptr;
        }
        auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(window, nullptr, renderer, fontsDir));
        made->mWindowSurface = surface;
        Log::Infof("Renderer window ", options.width, "x", options.height, " with software");
        return made;
    }
    // SDL turns batching off when a render driver is named (SDL_RENDER_DRIVER=opengles2) in case the
    // program makes GL calls of its own; we make none, and batching saves a draw call per sprite.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 rflags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags | SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, rflags);
    if (!renderer) {
        Log::Errorf("Renderer cannot make a renderer for the window: ", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(window, nullptr, renderer, fontsDir));
    Log::Infof("Renderer window ", options.width, "x", options.height, " with ", made->DriverName());
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(int width, int height, const std::string& fontsDir) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Errorf("Renderer cannot make a ", width, "x", height, " surface: ", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Errorf("Renderer cannot make a software renderer: ", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, surface, renderer, fontsDir));
}

int SdlRenderer::Width() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return h;
}

std::string SdlRenderer::DriverName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(mRenderer, &info) != 0) return "unknown";
    return info.name;
}

void SdlRenderer::StartFrame(bool keep) {
    ++mFrame;
    ResetClips();
    mPresentAll = !keep;
    mPresentRects.clear();
    if (mWindowSurface) {
        FollowWindowSurface();
    } else if (mWindow) {
        int w = Width();
        int h = Height();
        int tw = 0;
        int th = 0;
        if (mKept) SDL_QueryTexture(mKept, nullptr, nullptr, &tw, &th);
        if (!mKept || tw != w || th != h) {
            if (mKept) SDL_DestroyTexture(mKept);
            mKept = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!mKept) Log::Errorf("Renderer cannot keep frames (", SDL_GetError(), "): redrawing each one");
            mKeptValid = false;
        }
        // Without a kept picture (no target textures) every frame draws straight to the window.
        if (mKept) SDL_SetRenderTarget(mRenderer, mKept);
        if (keep && !mKeptValid) Log::Error("Renderer a kept frame began without a picture to keep");
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
}

void SdlRenderer::BeginFrame(Rgba clear) {
    StartFrame(false);
    SDL_SetRenderDrawColor(mRenderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(mRenderer);
}

void SdlRenderer::BeginKeptFrame() {
    StartFrame(true);
}

bool SdlRenderer::KeepsFrames() const {
    return !mWindow || mWindowSurface || (mKept && mKeptValid);
}

void SdlRenderer::FollowWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
    if (!surface || surface == mWindowSurface) return;
    // A resized window has new pixels, and the renderer drawing into the old ones goes with them
    // (its textures too).
    DropTextures();
    SDL_DestroyRenderer(mRenderer);
    mRenderer = SDL_CreateSoftwareRenderer(surface);
    mWindowSurface = surface;
    MakeWhite();
    mPresentAll = true;
}

void SdlRenderer::ClearRect(const IntRect& rect, Rgba colour) {
    SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    mPresentRects.push_back(r);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(mRenderer, &r);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
}

IntRect SdlRenderer::TextBounds(const TextBlock& text, const TextPlacement& at) {
    const TextLayoutResult& layout = Layout(text);
    IntRect box = Renderer::TextBounds(text, at);
    float x0 = static_cast<float>(box.x);
    float y0 = static_cast<float>(box.y);
    float x1 = static_cast<float>(box.x + box.w);
    float y1 = static_cast<float>(box.y + box.h);
    // Pieces may stand out of the box (a word too long to wrap, a glyph's overhang).
    for (const TextPiece& piece : layout.pieces) {
        float px = at.x + piece.x * at.scaleX;
        float py = at.y + piece.y * at.scaleY;
        float pw = piece.width * at.scaleX;
        float ph = piece.height * at.scaleY;
        x0 = std::min({x0, px, px + pw});
        x1 = std::max({x1, px, px + pw});
        y0 = std::min({y0, py, py + ph});
        y1 = std::max({y1, py, py + ph});
    }
    int ix0 = static_cast<int>(std::floor(x0)) - 2;
    int iy0 = static_cast<int>(std::floor(y0)) - 2;
    int ix1 = static_cast<int>(std::ceil(x1)) + 2;
    int iy1 = static_cast<int>(std::ceil(y1)) + 2;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

namespace {

bool IsOpaque(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) return false;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] != 255) return false;  // RGBA32: alpha is the fourth byte
        }
    }
    return true;
}

}  // namespace

const SdlRenderer::ImageTextureEntry& SdlRenderer::ImageTexture(const ImageFile& image) {
    auto found = mImageTextures.find(image.Id());
    if (found != mImageTextures.end()) {
        found->second.lastFrame = mFrame;
        return found->second;
    }
    ImageTextureEntry entry;
    entry.lastFrame = mFrame;
    // Decoded for the upload only: the texture is the one decoded copy kept.
    if (SDL_Surface* surface = image.Decode()) {
        entry.opaque = surface->format->format == SDL_PIXELFORMAT_RGBA32 && IsOpaque(surface);
        // In the window's own pixel format, a software draw copies pixels instead of converting each.
        // (A picture with see-through pixels keeps its alpha: ARGB, the window's order.)
        Uint32 format = mWindowSurface ? mWindowSurface->format->format : surface->format->format;
        if (mWindowSurface && !entry.opaque) format = SDL_PIXELFORMAT_ARGB8888;
        if (format != surface->format->format) {
            if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, format, 0)) {
                SDL_FreeSurface(surface);
                surface = same;
            }
        }
        entry.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
        if (!entry.texture) Log::Errorf("Renderer cannot upload ", image.Path(), ": ", SDL_GetError());
        SDL_FreeSurface(surface);
    }
    if (entry.texture) SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    // A failed upload is remembered, not retried every frame.
    return mImageTextures.emplace(image.Id(), entry).first->second;
}

void SdlRenderer::KeepTexture(const ImageFile& image) {
    auto found = mImageTextures.find(image.Id());
    if (found != mImageTextures.end()) found->second.lastFrame = mFrame;
}

std::optional<SdlRenderer::SpriteQuad> SdlRenderer::Quad(const Sprite& sprite, const SpriteDraw& d) {
    IntRect src = sprite.image ? sprite.Source() : IntRect{0, 0, 1, 1};
    SpriteQuad q;
    // A negative size (negative scale) mirrors the sprite.
    bool flipX = d.flipX != (d.width < 0);
    bool flipY = d.flipY != (d.height < 0);
    // The quad before cutting, relative to the pivot's position.
    float w = std::fabs(d.width);
    float h = std::fabs(d.height);
    float left = -d.pivotX * w;
    float top = -d.pivotY * h;
    // Fill: cut the quad and the source by the same fraction on the same side.
    float fill = std::min(d.fillAmount, 1.0f);
    SDL_FRect dst{left, top, w, h};
    SDL_Rect s{src.x, src.y, src.w, src.h};
    if (fill < 1.0f && sprite.image) {
        if (d.fillMethod == FillMethod::Horizontal) {
            int keep = static_cast<int>(std::lround(src.w * fill));
            bool fromLeft = (d.fillOrigin == FillOrigin::Start) != flipX;
            dst.w = w * fill;
            if (d.fillOrigin == FillOrigin::End) dst.x = left + w - dst.w;
            s.w = keep;
            if (!fromLeft) s.x = src.x + src.w - keep;
        } else {
            int keep = static_cast<int>(std::lround(src.h * fill));
            bool fromBottom = (d.fillOrigin == FillOrigin::Start) != flipY;
            dst.h = h * fill;
            if (d.fillOrigin == FillOrigin::Start) dst.y = top + h - dst.h;
            s.h = keep;
            if (fromBottom) s.y = src.y + src.h - keep;
        }
        if (s.w <= 0 || s.h <= 0) return std::nullopt;
    } else if (fill < 1.0f) {
        if (d.fillMethod == FillMethod::Horizontal) {
            dst.w = w * fill;
            if (d.fillOrigin == FillOrigin::End) dst.x = left + w - dst.w;
        } else {
            dst.h = h * fill;
            if (d.fillOrigin == FillOrigin::Start) dst.y = top + h - dst.h;
        }
    }
    q.center = {-dst.x, -dst.y};  // the pivot, relative to the cut quad
    dst.x += d.x;
    dst.y += d.y;
    q.dst = dst;
    q.src = s;
    q.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // A picture drawn pixel for pixel needs no filtering: sharper, and much cheaper on a software
    // rasterizer (the GLES2 path under Mesa's llvmpipe spends most of a frame filtering).
    q.exact = d.rotation == 0 && std::fabs(dst.w - s.w) < 0.01f && std::fabs(dst.h - s.h) < 0.01f &&
              dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    return q;
}

std::optional<PixelPlacement> SdlRenderer::PlaceOnPixels(const Sprite& sprite, const SpriteDraw& d) const {
    if (!mSoftware || d.rotation != 0) return std::nullopt;
    std::optional<SpriteQuad> q = Quad(sprite, d);
    if (!q || q->flip != 0) return std::nullopt;
    return PixelPlacement{OnPixels(q->dst), {q->src.x, q->src.y, q->src.w, q->src.h}, q->exact};
}

IntRect SdlRenderer::OnPixels(const SDL_FRect& dst) {
    // SDL's software renderer truncates a copy's rect to whole pixels, toward zero.
    return {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
            static_cast<int>(dst.h)};
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const SpriteDraw& d) {
    if (d.tint.a == 0 || d.width == 0 || d.height == 0 || d.fillAmount <= 0) return;
    SDL_Texture* texture = mWhite;
    bool opaque = d.tint.a == 255;
    if (sprite.image) {
        const ImageTextureEntry& entry = ImageTexture(*sprite.image);
        texture = entry.texture;
        opaque = opaque && entry.opaque;
    }
    if (!texture) return;
    std::optional<SpriteQuad> q = Quad(sprite, d);
    if (!q) return;

    SDL_SetTextureColorMod(texture, d.tint.r, d.tint.g, d.tint.b);
    SDL_SetTextureAlphaMod(texture, d.tint.a);
    // Opaque pictures (backgrounds, most cards) skip blending: far less work per pixel.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, q->exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (d.rotation == 0 && q->flip == 0) {
        Copy(texture, q->src, q->dst, !q->exact);
    } else {
        SDL_RenderCopyExF(mRenderer, texture, &q->src, &q->dst, d.rotation, &q->center,
                          static_cast<SDL_RendererFlip>(q->flip));
    }
}

size_t SdlRenderer::ReadyKeyHash::operator()(const ReadyKey& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.width, k.height})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool smooth) {
    const IntRect at = OnPixels(dst);
    if (!mSoftware || !smooth || at.w <= 0 || at.h <= 0 || (at.w == src.w && at.h == src.h)) {
        SDL_RenderCopyF(mRenderer, texture, &src, &dst);
        return;
    }
    // A scaled copy in software is scaled anew at each draw, and where a clip or the output's edge
    // cuts it SDL scales all of it first (or samples a little apart). Scaled once into a ready
    // picture of its drawn size, the draw is a plain copy, cut exactly: the same pixels whole or in
    // parts. (The software scaler makes the scaled picture first and then copies it with the
    // tint and blending, so the ready one draws the very same pixels.)
    const ReadyKey key{texture, src, at.w, at.h};
    auto found = mReady.find(key);
    if (found == mReady.end()) {
        // Made only for a copy that is cut: whole, inside the output, the scaled copy draws the
        // same pixels, and a frame drawn whole (loading, a deal) makes none.
        const std::optional<IntRect> clip = CurrentClip();
        const IntRect output{0, 0, Width(), Height()};
        const IntRect visible = clip ? clip->Intersect(output) : output;
        const long long pixels = static_cast<long long>(at.w) * at.h;
        SDL_Texture* made = nullptr;
        if (!(visible.Intersect(at) == at) && mReadyPixels + pixels <= kMaxReadyPixels)
            made = MakeReady(texture, src, at.w, at.h);
        if (!made) {
            SDL_RenderCopyF(mRenderer, texture, &src, &dst);
            return;
        }
        mReadyPixels += pixels;
        found = mReady.emplace(key, ReadyPicture{made, mFrame}).first;
    }
    SDL_Texture* ready = found->second.texture;
    found->second.lastFrame = mFrame;
    TextureMods::Of(texture).ApplyTo(ready);
    const SDL_Rect whole{0, 0, at.w, at.h};
    const SDL_Rect to{at.x, at.y, at.w, at.h};
    SDL_RenderCopy(mRenderer, ready, &whole, &to);
}

SDL_Texture* SdlRenderer::MakeReady(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* ready = SDL_CreateTexture(mRenderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!ready) return nullptr;
    const TextureMods mods = TextureMods::Of(texture);
    TextureMods{}.ApplyTo(texture);
    // A target of its own starts unclipped; the window's clip comes back with the window.
    SDL_SetRenderTarget(mRenderer, ready);
    const SDL_Rect whole{0, 0, width, height};
    const bool made = SDL_RenderCopy(mRenderer, texture, &src, &whole) == 0;
    SDL_SetRenderTarget(mRenderer, nullptr);
    ApplyClip(CurrentClip(), false);
    mods.ApplyTo(texture);
    if (!made) {
        SDL_DestroyTexture(ready);
        return nullptr;
    }
    return ready;
}

void SdlRenderer::DropReady(const SDL_Texture* texture) {
    DropReadyIf(
        [texture](const ReadyKey& key, const ReadyPicture&) { return !texture || key.texture == texture; });
}

template <class Drop>
void SdlRenderer::DropReadyIf(Drop drop) {
    for (auto it = mReady.begin(); it != mReady.end();) {
        if (!drop(it->first, it->second)) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        mReadyPixels -= static_cast<long long>(it->first.width) * it->first.height;
        it = mReady.erase(it);
    }
}

const TextLayoutResult& SdlRenderer::Layout(const TextBlock& block) {
    std::string key = LayoutKey(block);
    auto found = mLayouts.find(key);
    if (found == mLayouts.end())
        found = mLayouts.emplace(std::move(key), CachedLayout{LayoutText(block, mFonts)}).first;
    found->second.lastFrame = mFrame;
    return found->second.layout;
}

SdlRenderer::CachedTexture* SdlRenderer::PieceTexture(const TextPiece& piece) {
    std::string key;
    key += static_cast<char>(piece.face);
    key += std::to_string(piece.pixelSize);
    key += '/';
    key += std::to_string(piece.cjkRegion);  // the same characters have other shapes per region
    key += '|';
    key += piece.utf8;
    auto found = mTextTextures.find(key);
    if (found == mTextTextures.end()) {
        CachedTexture cached;
        if (TTF_Font* font = mFonts.Get(piece.face, piece.pixelSize, piece.cjkRegion)) {
            // Rendered white once; the colour comes from the texture's colour mod at each draw.
            if (SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(font, piece.utf8.c_str(), {255, 255, 255, 255})) {
                cached.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
                cached.width = surface->w;
                cached.height = surface->h;
                SDL_FreeSurface(surface);
                SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
            }
        }
        found = mTextTextures.emplace(std::move(key), cached).first;
    }
    found->second.lastFrame = mFrame;
    return &found->second;
}

void SdlRenderer::DrawText(const TextBlock& text, const TextPlacement& at) {
    if (at.alpha <= 0 || at.scaleX == 0 || at.scaleY == 0) return;
    const TextLayoutResult& layout = Layout(text);
    for (const TextPiece& piece : layout.pieces) {
        CachedTexture* cached = PieceTexture(piece);
        if (!cached->texture) continue;
        SDL_FRect dst{at.x + piece.x * at.scaleX, at.y + piece.y * at.scaleY, cached->width * at.scaleX,
                      cached->height * at.scaleY};
        // Unscaled text lands on whole pixels, unfiltered: glyphs stay as crisp as FreeType drew them.
        bool unscaled = at.scaleX == 1 && at.scaleY == 1;
        if (unscaled) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        SDL_SetTextureScaleMode(cached->texture, unscaled ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(cached->texture, piece.color.r, piece.color.g, piece.color.b);
        SDL_SetTextureAlphaMod(
            cached->texture,
            static_cast<Uint8>(std::lround(piece.color.a * std::clamp(at.alpha, 0.0f, 1.0f))));
        Copy(cached->texture, {0, 0, cached->width, cached->height}, dst, !unscaled);
    }
}

void SdlRenderer::ApplyClip(const std::optional<IntRect>& clip, bool) {
    if (!clip) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    // SDL treats an empty clip rect as "no clip"; a one-pixel rect off screen clips everything.
    SDL_Rect r = clip->Empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(mRenderer, &r);
}

bool SdlRenderer::ReadBackBuffer(PixelImage& out) {
    out.width = Width();
    out.height = Height();
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) !=
        0) {
        Log::Errorf("Renderer cannot read pixels: ", SDL_GetError());
        out = {};
        return false;
    }
    return true;
}

void SdlRenderer::EndFrame() {
    if (mWindowSurface) {
        SDL_RenderFlush(mRenderer);
        if (mKeepFrameCopy) ReadBackBuffer(mFrameCopy);
        if (mPresentAll || mPresentRects.empty()) {
            SDL_UpdateWindowSurface(mWindow);
        } else {
            SDL_UpdateWindowSurfaceRects(mWindow, mPresentRects.data(),
                                         static_cast<int>(mPresentRects.size()));
        }
        EvictUnused();
        return;
    }
    if (mWindow && mKept) {
        SDL_SetRenderTarget(mRenderer, nullptr);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        SDL_SetTextureBlendMode(mKept, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(mRenderer, mKept, nullptr, nullptr);
        mKeptValid = true;
    }
    if (mWindow && mKeepFrameCopy) ReadBackBuffer(mFrameCopy);
    SDL_RenderPresent(mRenderer);
    EvictUnused();
}

bool SdlRenderer::ReadPixels(PixelImage& out) {
    if (!mWindow) return ReadBackBuffer(out);
    if (mFrameCopy.width == 0) return false;
    out = mFrameCopy;
    return true;
}

void SdlRenderer::EvictUnused() {
    if (mFrame % 30 != 0) return;
    for (auto it = mTextTextures.begin(); it != mTextTextures.end();) {
        if (mFrame - it->second.lastFrame > kUnusedFrames) {
            DropReady(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = mTextTextures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mImageTextures.begin(); it != mImageTextures.end();) {
        // A picture that could not be decoded stays remembered: its error is logged once.
        if (it->second.texture && mFrame - it->second.lastFrame > kUnusedImageFrames) {
            DropReady(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = mImageTextures.erase(it);
        } else {
            ++it;
        }
    }
    DropReadyIf([this](const ReadyKey&, const ReadyPicture& ready) {
        return mFrame - ready.lastFrame > kUnusedReadyFrames;
    });
    std::erase_if(mLayouts,
                  [this](const auto& entry) { return mFrame - entry.second.lastFrame > kUnusedFrames; });
}

}  // namespace engine
