#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint64_t NextImageId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

ImageFile::ImageFile(std::string path) : mPath(std::move(path)), mId(NextImageId()) {}

ImageFile::~ImageFile() {
    if (mSurface) SDL_FreeSurface(mSurface);
}

std::shared_ptr<ImageFile> ImageFile::FromSurface(SDL_Surface* surface, std::string name) {
    auto image = std::make_shared<ImageFile>(std::move(name));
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

void ImageFile::ReadSize() const {
    if (mHasSize) return;
    mHasSize = true;
    // A PNG starts with its 8-byte signature and the IHDR chunk: width and height, big-endian.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24] = {};
    std::ifstream in(mPath, std::ios::binary);
    if (in.read(reinterpret_cast<char*>(head), sizeof head) && std::memcmp(head, kSignature, 8) == 0 &&
        std::memcmp(head + 12, "IHDR", 4) == 0) {
        mWidth = static_cast<int>(BigEndian32(head + 16));
        mHeight = static_cast<int>(BigEndian32(head + 20));
        return;
    }
    if (SDL_Surface* s = Surface()) {
        mWidth = s->w;
        mHeight = s->h;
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

SDL_Surface* ImageFile::Surface() const {
    if (mTriedDecode) return mSurface;
    mTriedDecode = true;
    SDL_Surface* loaded = IMG_Load(mPath.c_str());
    if (!loaded) {
        Log::Errorf("ImageFile cannot read ", mPath, ": ", IMG_GetError());
        return nullptr;
    }
    mSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (mSurface && !mHasSize) {
        mHasSize = true;
        mWidth = mSurface->w;
        mHeight = mSurface->h;
    }
    return mSurface;
}

IntRect Sprite::Source() const {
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
