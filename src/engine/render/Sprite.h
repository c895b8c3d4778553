#pragma once
// Sprites as the assets loader hands them out. An ImageFile is one picture file, read once and held
// compressed (its file's bytes): the catalogue fills every image list at start-up, and hundreds of
// card faces decoded would cost hundreds of megabytes. The catalogue's files are read while the
// loading bar fills rather than before the first frame (see Deferred). A renderer decodes a
// picture when it is first drawn and drops its copy when it has not been drawn for a while; no
// file is read again. A Sprite is a region of a picture with a name and a natural size. Renderers
// keep their own GPU copies, keyed by ImageFile::Id().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

struct SDL_Surface;

namespace engine {

class ImageFile {
  public:
    // Reads the file's bytes (logged when it cannot be read; the picture is then empty).
    explicit ImageFile(std::string path);
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Wraps an existing surface (tests, generated pictures); takes ownership.
    static std::shared_ptr<ImageFile> FromSurface(SDL_Surface* surface, std::string name);
    // A picture file read later: on first use (drawn, decoded, its bytes asked for) or by ReadBytes.
    // Its size comes from the PNG header alone until then.
    static std::shared_ptr<ImageFile> Deferred(std::string path);
    // Reads the file's bytes if they are still unread; once, logged when the file cannot be read.
    void ReadBytes() const;

    const std::string& Path() const { return mPath; }
    uint64_t Id() const { return mId; }
    // Pixel size; read from the PNG header without decoding. 0 x 0 when the file is unreadable.
    int Width() const;
    int Height() const;
    // The compressed bytes held (0 for a wrapped surface or a deferred file not read yet).
    size_t HeldBytes() const { return mBytes.size(); }
    // A new decoded copy, 32-bit RGBA, that the caller frees; nullptr (logged once) when the bytes
    // are no picture. A wrapped surface is copied.
    SDL_Surface* Decode() const;
    // A decoded picture kept with the file, for callers that want one at hand (a wrapped surface,
    // a downloaded texture checked once); nullptr when it cannot be decoded.
    SDL_Surface* Surface() const;

  private:
    struct Wrapped {};
    ImageFile(std::string name, Wrapped);
    void ReadSize() const;
    bool ReadHeaderSize() const;  // from the file's first bytes; false when that is no PNG header

    std::string mPath;
    uint64_t mId;
    mutable std::vector<unsigned char> mBytes;
    mutable bool mBytesRead = true;
    mutable SDL_Surface* mSurface = nullptr;
    mutable bool mTriedDecode = false;
    mutable bool mDecodeFailed = false;
    mutable bool mHasSize = false;
    mutable int mWidth = 0;
    mutable int mHeight = 0;
};

// Nine-slice borders in source pixels: the corners keep their size, the edges stretch one way and
// the middle both ways. All 0: the sprite is not sliced.
struct SpriteBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::shared_ptr<ImageFile> image;  // null: a plain quad in the tint colour
    IntRect source;                    // region in the image; empty means the whole image
    std::string name;                  // "UI/btn_ok", "CardFace0/12"
    SpriteBorder border;               // from the folder's index.json

    explicit operator bool() const { return image != nullptr; }
    // Natural size in pixels: the source region's, or the whole image's.
    float Width() const;
    float Height() const;
    IntRect Source() const;  // source, resolved to the whole image when empty
};

}  // namespace engine
