#pragma once
// The game's fonts, read from the assets tree (root/Fonts), never from system folders. SDL2_ttf has
// no fallback chain of its own, so the choice is made here, per character: the style's DejaVu face
// when it has the glyph (Latin, Cyrillic, Greek, the card suits), else Droid Sans Fallback
// (Chinese, Japanese, Korean), else DejaVu again, which draws its missing-glyph box.
#include <map>
#include <string>
#include <utility>

#include "engine/render/RenderTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { DejaVuSans = 0, DejaVuSansBold = 1, DroidSansFallback = 2 };

class FontLibrary {
  public:
    static constexpr const char* kFiles[3] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                              "DroidSansFallback.ttf"};

    explicit FontLibrary(std::string fontsDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when even the regular face could not be opened (logged once); text then draws nothing.
    bool Ok();
    // The face at a pixel size, opened on first use and kept. nullptr when the file is unreadable.
    TTF_Font* Get(FontFace face, int pixelSize);
    FontFace FaceFor(char32_t codepoint, FontStyle style);

  private:
    std::string mDir;
    bool mTtfStarted = false;
    bool mFailed[3] = {false, false, false};
    std::map<std::pair<int, int>, TTF_Font*> mFonts;  // (face, size)
};

// Decodes one code point at `i` and advances it; malformed bytes read as U+FFFD, one byte each.
char32_t NextCodepoint(const std::string& utf8, size_t& i);

}  // namespace engine
