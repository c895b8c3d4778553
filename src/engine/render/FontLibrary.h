#pragma once
// The game's fonts, read from the assets tree (root/Fonts), never from system folders. SDL2_ttf has
// no fallback chain of its own, so the choice is made here, per character: the style's DejaVu face
// when it has the glyph (Latin, Cyrillic, Greek, the card suits), else the Noto Sans CJK face of the
// same weight (Chinese, Japanese, Korean), else DejaVu again, which draws its missing-glyph box.
// The CJK files are collections with one face per region; the region follows the interface
// language, so kanji and hanzi take the shapes their readers expect.
#include <map>
#include <string>
#include <tuple>

#include "engine/render/RenderTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace { DejaVuSans = 0, DejaVuSansBold = 1, CjkRegular = 2, CjkBold = 3 };

// Faces inside the CJK collections, in the collections' own order.
enum class CjkRegion { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

class FontLibrary {
  public:
    static constexpr int kFaceCount = 4;
    static constexpr const char* kFiles[kFaceCount] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                       "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"};

    // The region of the CJK faces for every library from now on: "ja", "ko", "zh-TW" pick theirs,
    // any other code the Simplified Chinese face.
    static void SetCjkLanguage(const std::string& code);
    static CjkRegion CurrentCjkRegion();
    // The region of a language code ("ja", "ko", "zh-CN", "zh-TW"); -1 for any other.
    static int CjkRegionOf(const std::string& code);

    explicit FontLibrary(std::string fontsDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when even the regular face could not be opened (logged once); text then draws nothing.
    bool Ok();
    // The face at a pixel size, opened on first use and kept. nullptr when the file is unreadable.
    // A CJK face comes in `cjkRegion` (a CjkRegion value), or in the current region when it is -1.
    TTF_Font* Get(FontFace face, int pixelSize, int cjkRegion = -1);
    FontFace FaceFor(char32_t codepoint, FontStyle style);

  private:
    std::string mDir;
    bool mTtfStarted = false;
    bool mFailed[kFaceCount] = {false, false, false, false};
    std::map<std::tuple<int, int, int>, TTF_Font*> mFonts;  // (face, collection index, size)
};

// Decodes one code point at `i` and advances it; malformed bytes read as U+FFFD, one byte each.
char32_t NextCodepoint(const std::string& utf8, size_t& i);

}  // namespace engine
