/*
 * Finds files under one asset root and serves pictures as sprites, by index or by name. Both
 * lookups go through Folder, which lists a directory on first use, sorts it in natural order,
 * attaches borders from an optional index.json and caches the result. Images are created deferred,
 * and ReadImageFiles reads those of the folders cached so far. Changing the root empties the
 * cache. Failed lookups are logged and give an empty sprite.
 */
#include "engine/assets/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

bool IsImageFile(const fs::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Orders digit runs by value and other characters by byte: for "img2" and "img10" the runs "2" and
// "10" differ in length, so "img2" comes first.
bool NaturalLess(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && IsDigit(a[ei])) ++ei;
            while (ej < b.size() && IsDigit(b[ej])) ++ej;
            // Compare by value without overflow: skip leading zeros, then longer is larger.
            size_t si = i;
            size_t sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // At least one digit is left after skipping zeros, so "000" compares as "0". With
            // equal lengths, text order is numeric order.
            std::string_view na = a.substr(si, ei - si);
            std::string_view nb = b.substr(sj, ej - sj);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            // Same value: fewer leading zeros first, so the order stays total.
            if (ei - i != ej - j) return ei - i < ej - j;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One string has run out, so the one with less left comes first; equal strings give false, as
    // std::sort requires.
    return a.size() - i < b.size() - j;
}

Assets::Assets() : mRoot(DefaultRoot()) {}

std::string Assets::DefaultRoot() {
    std::string base;
    // SDL returns null when it cannot tell the base path, which leaves "assets" relative to the
    // working directory. The string belongs to the caller and must be freed.
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base + "assets";
}

void Assets::SetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    mRoot = std::move(root);
    // Cached sprites point to files under the old root. Clearing also invalidates references that
    // Folder has returned.
    mFolders.clear();
}

std::string Assets::Path(std::string_view relative) const {
    std::string out = mRoot;
    out += '/';
    out += relative;
    return out;
}

// Accepts names with or without the extension: "menu" and "menu.json" give the same path. The
// length test keeps the subtraction from wrapping around.
std::string Assets::TemplatePath(const std::string& name) const {
    if (name.size() >= 5 && name.compare(name.size() - 5, 5, ".json") == 0) return Path(name);
    return Path(name + ".json");
}

// Covers just the folders already requested through Folder; it does not search the disk for more.
void Assets::ReadImageFiles() {
    for (const auto& [name, sprites] : mFolders) {
        for (const Sprite& sprite : sprites) {
            if (sprite.image) sprite.image->ReadBytes();
        }
    }
}

const std::vector<Sprite>& Assets::Folder(const std::string& folder) {
    auto found = mFolders.find(folder);
    if (found != mFolders.end()) return found->second;
    // The entry is created before the directory is checked, so a missing folder is logged once and
    // then served as empty until SetRoot.
    std::vector<Sprite>& sprites = mFolders[folder];
    fs::path dir = fs::path(mRoot) / "Images" / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Errorf("Assets image folder missing: ", dir.string());
        return sprites;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && IsImageFile(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no specified order, and SpriteAt's indexes depend on this sort.
    std::sort(files.begin(), files.end(), [](const fs::path& x, const fs::path& y) {
        return NaturalLess(x.filename().string(), y.filename().string());
    });
    for (const fs::path& file : files) {
        Sprite sprite;
        sprite.image = ImageFile::Deferred(file.string());
        // The name drops the extension, so "a.jpg" and "a.png" share one name and SpriteNamed
        // returns the first in sort order.
        sprite.name = folder + "/" + file.stem().string();
        sprites.push_back(std::move(sprite));
    }
    fs::path index = dir / "index.json";
    if (fs::is_regular_file(index, ec)) ReadBorders(index.string(), sprites);
    return sprites;
}

void Assets::ReadBorders(const std::string& indexPath, std::vector<Sprite>& sprites) {
    std::ifstream in(indexPath);
    // Parsing without exceptions gives a discarded value for bad JSON or a file that did not open,
    // so the sprites simply keep their default borders.
    nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (index.is_discarded() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Log::Errorf("Assets unreadable sprite index ", indexPath);
        return;
    }
    for (const auto& entry : index["sprites"]) {
        // Entries without a name or slice are passed over silently; a malformed slice is logged,
        // and the rest are still read.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("slice"))
            continue;
        const auto& slice = entry["slice"];
        bool valid = slice.is_array() && slice.size() == 4;
        for (size_t i = 0; valid && i < 4; ++i)
            valid = slice[i].is_number_integer() && slice[i].get<int>() >= 0;
        std::string stem = entry["name"].get<std::string>();
        if (!valid) {
            Log::Errorf("Assets sprite index ", indexPath, ": slice of ", stem,
                        " must be four whole numbers >= 0");
            continue;
        }
        for (Sprite& sprite : sprites) {
            size_t slash = sprite.name.rfind('/');
            // Compares everything after the last slash, so "box" does not match "box2". The loop
            // goes on after a match because files with different extensions can share a stem.
            if (sprite.name.compare(slash + 1, std::string::npos, stem) != 0) continue;
            sprite.border = {slice[0].get<int>(), slice[1].get<int>(), slice[2].get<int>(),
                             slice[3].get<int>()};
        }
    }
}

// Valid indexes run from 0 to size - 1: ten pictures allow 0 to 9.
Sprite Assets::SpriteAt(const std::string& folder, int index) {
    const std::vector<Sprite>& sprites = Folder(folder);
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        Log::Errorf("Assets no sprite ", index, " in folder ", folder, " (", sprites.size(), " pictures)");
        return {};
    }
    return sprites[index];
}

Sprite Assets::SpriteNamed(const std::string& name) {
    // Splits at the last slash, so "ui/icons/gear" looks in the folder "ui/icons" for that full
    // name.
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        Log::Errorf("Assets sprite name needs a folder: ", name);
        return {};
    }
    std::string folder = name.substr(0, slash);
    for (const Sprite& sprite : Folder(folder)) {
        if (sprite.name == name) return sprite;
    }
    Log::Errorf("Assets no sprite named ", name);
    return {};
}

}  // namespace engine
