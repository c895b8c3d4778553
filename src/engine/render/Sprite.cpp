/*
 * Loads pictures and answers for their size while doing as little file work as it can. Bytes, size
 * and decoded surface are separate stages, each guarded by a flag that is set before the work
 * starts, so a failed stage is not run again by the next call. Asking for a size tries the PNG
 * header first and decodes only when that gives nothing. Sprites take their size from a source
 * rect or, without one, from the image.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint64_t NextImageId() {
    // Atomic, so images made on several threads still get different ids; two images of the same
    // path differ too.
    static std::atomic<uint64_t> next{1};
    return next++;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

ImageFile::ImageFile(std::string path) : mPath(std::move(path)), mId(NextImageId()) {
    if (mPath.empty()) return;
    mBytesRead = false;
    ReadBytes();
}

std::shared_ptr<ImageFile> ImageFile::Deferred(std::string path) {
    // Nothing is read here: the flag stays false for a real path, and the first size or decode
    // request opens the file.
    auto image = std::shared_ptr<ImageFile>(new ImageFile(std::move(path), Wrapped{}));
    image->mBytesRead = image->mPath.empty();
    return image;
}

void ImageFile::ReadBytes() const {
    if (mBytesRead) return;
    mBytesRead = true;
    // One read of the whole file: start-up reads every image list this way.
    std::ifstream in(mPath, std::ios::binary | std::ios::ate);
    // Opened at the end, so the position is the file's size; -1 stands for a file that did not
    // open.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size > 0) {
        mBytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(mBytes.data()), size)) mBytes.clear();
    }
    if (mBytes.empty()) {
        Log::Errorf("ImageFile cannot read ", mPath);
        mDecodeFailed = true;
    }
}

ImageFile::ImageFile(std::string name, Wrapped) : mPath(std::move(name)), mId(NextImageId()) {}

ImageFile::~ImageFile() {
    if (mSurface) SDL_FreeSurface(mSurface);
}

std::shared_ptr<ImageFile> ImageFile::FromSurface(SDL_Surface* surface, std::string name) {
    auto image = std::shared_ptr<ImageFile>(new ImageFile(std::move(name), Wrapped{}));
    // Takes ownership of the surface: it is kept as it is, or freed once its RGBA32 copy exists. A
    // null surface gives a 0 x 0 image.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    image->mSurface = surface;
    image->mTriedDecode = true;
    image->mHasSize = true;
    image->mWidth = surface ? surface->w : 0;
    image->mHeight = surface ? surface->h : 0;
    return image;
}

namespace {

// A PNG starts with its 8-byte signature and the IHDR chunk: width and height, big-endian.
bool PngHeaderSize(const unsigned char* head, size_t size, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The chunk's length fills bytes 8 to 11, its type 12 to 15, then width and height end at byte
    // 24. Width bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540.
    if (size < 24 || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    width = static_cast<int>(BigEndian32(head + 16));
    height = static_cast<int>(BigEndian32(head + 20));
    return true;
}

}  // namespace

bool ImageFile::ReadHeaderSize() const {
    unsigned char head[24];
    std::ifstream in(mPath, std::ios::binary);
    return in.read(reinterpret_cast<char*>(head), sizeof head) &&
           PngHeaderSize(head, sizeof head, mWidth, mHeight);
}

void ImageFile::ReadSize() const {
    if (mHasSize) return;
    mHasSize = true;
    // A deferred image needs just 24 bytes from disk here; its full contents stay unread.
    if (!mBytesRead && ReadHeaderSize()) return;
    ReadBytes();
    if (PngHeaderSize(mBytes.data(), mBytes.size(), mWidth, mHeight)) return;
    // Decode leaves the size alone because mHasSize is already true, so it is copied here.
    if (SDL_Surface* s = Decode()) {
        mWidth = s->w;
        mHeight = s->h;
        SDL_FreeSurface(s);
    }
}

int ImageFile::Width() const {
    ReadSize();
    return mWidth;
}

int ImageFile::Height() const {
    ReadSize();
    return mHeight;
}

SDL_Surface* ImageFile::Decode() const {
    // The caller owns the result and frees it, hence a copy of the kept surface and not the
    // surface itself.
    if (mSurface) return SDL_ConvertSurfaceFormat(mSurface, SDL_PIXELFORMAT_RGBA32, 0);
    ReadBytes();
    if (mDecodeFailed) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(mBytes.data(), static_cast<int>(mBytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Errorf("ImageFile cannot decode ", mPath, ": ", IMG_GetError());
        mDecodeFailed = true;
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted && !mHasSize) {
        mHasSize = true;
        mWidth = converted->w;
        mHeight = converted->h;
    }
    return converted;
}

SDL_Surface* ImageFile::Surface() const {
    if (mTriedDecode) return mSurface;
    mTriedDecode = true;
    // This one stays owned by the image, which frees it in its destructor; callers must not.
    mSurface = Decode();
    return mSurface;
}

IntRect Sprite::Source() const {
    // An empty rect means the whole image, which may read the file to learn its size.
    if (!source.Empty() || !image) return source;
    return {0, 0, image->Width(), image->Height()};
}

float Sprite::Width() const {
    return static_cast<float>(Source().w);
}

float Sprite::Height() const {
    return static_cast<float>(Source().h);
}

}  // namespace engine
