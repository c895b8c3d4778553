/*
 * Opens fonts on demand through SDL_ttf and picks a face for each character. Get keeps one open
 * font per face, collection index and size; the destructor closes them, so callers only borrow the
 * pointers. FaceFor fetches fonts from Get at one probe size and looks for the glyph there. The
 * CJK region is a single atomic shared by all libraries, read when Get is given no region.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Glyph coverage does not depend on the size; ask a font opened at this one.
constexpr int kProbeSize = 16;

// Used directly as the face index inside a CJK collection. A change closes nothing: the index is
// part of the cache key, so fonts of both regions stay open.
std::atomic<int> gCjkRegion{static_cast<int>(CjkRegion::SimplifiedChinese)};

bool IsCjk(int face) {
    return face == static_cast<int>(FontFace::CjkRegular) || face == static_cast<int>(FontFace::CjkBold);
}

}  // namespace

FontLibrary::FontLibrary(std::string fontsDir) : mDir(std::move(fontsDir)) {
    // Counted by SDL_ttf: every library starts it and quits it once, so two renderers (a window
    // and an off-screen picture) may come and go in any order.
    if (TTF_Init() != 0) {
        Log::Errorf("FontLibrary cannot start SDL_ttf: ", TTF_GetError());
        return;
    }
    mTtfStarted = true;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : mFonts) TTF_CloseFont(font);
    if (mTtfStarted) TTF_Quit();
}

bool FontLibrary::Ok() {
    return Get(FontFace::DejaVuSans, kProbeSize) != nullptr;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, int cjkRegion) {
    if (!mTtfStarted) return nullptr;
    int index = static_cast<int>(face);
    if (mFailed[index]) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    const int collectionIndex = !IsCjk(index) ? 0 : cjkRegion >= 0 ? cjkRegion : gCjkRegion.load();
    auto key = std::make_tuple(index, collectionIndex, pixelSize);
    auto found = mFonts.find(key);
    if (found != mFonts.end()) return found->second;
    std::string path = mDir + "/" + kFiles[index];
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, collectionIndex);
    if (!font) {
        // Kept per face, so later calls for it, at whatever size or region, return early without
        // another open or log line.
        mFailed[index] = true;
        Log::Errorf("FontLibrary cannot open ", path, ": ", TTF_GetError());
        return nullptr;
    }
    mFonts[key] = font;
    return font;
}

FontFace FontLibrary::FaceFor(char32_t codepoint, FontStyle style) {
    FontFace primary = style == FontStyle::Bold ? FontFace::DejaVuSansBold : FontFace::DejaVuSans;
    if (codepoint < 0x80) return primary;  // ASCII: every face has it
    if (TTF_Font* f = Get(primary, kProbeSize); f && TTF_GlyphIsProvided32(f, codepoint)) return primary;
    if (primary == FontFace::DejaVuSansBold) {
        if (TTF_Font* f = Get(FontFace::DejaVuSans, kProbeSize); f && TTF_GlyphIsProvided32(f, codepoint))
            return FontFace::DejaVuSans;
    }
    FontFace cjk = style == FontStyle::Bold ? FontFace::CjkBold : FontFace::CjkRegular;
    if (TTF_Font* f = Get(cjk, kProbeSize); f && TTF_GlyphIsProvided32(f, codepoint)) return cjk;
    return primary;
}

int FontLibrary::CjkRegionOf(const std::string& code) {
    CjkRegion region = code == "ja"      ? CjkRegion::Japanese
                       : code == "ko"    ? CjkRegion::Korean
                       : code == "zh-TW" ? CjkRegion::TraditionalChinese
                                         : CjkRegion::SimplifiedChinese;
    // Unknown codes also end up as SimplifiedChinese above, so the code itself is checked: "zh-CN"
    // gives 2, "fr" gives -1.
    return code == "zh-CN" || region != CjkRegion::SimplifiedChinese ? static_cast<int>(region) : -1;
}

void FontLibrary::SetCjkLanguage(const std::string& code) {
    const int region = CjkRegionOf(code);
    gCjkRegion.store(region >= 0 ? region : static_cast<int>(CjkRegion::SimplifiedChinese));
}

CjkRegion FontLibrary::CurrentCjkRegion() {
    return static_cast<CjkRegion>(gCjkRegion.load());
}

// Needs i below s.size(). Each call moves i by at least one, so a loop over the string ends.
char32_t NextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For C3 A9, extra is 1 and the mask 0x1F: 0xC3 gives 3,
    // then (3 << 6) | 0x29 is U+00E9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Skips the lead byte alone, so C3 41 reads as U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace engine
