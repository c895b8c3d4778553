/*
 * General helpers for numbers, URLs, files, textures and installed apps, mostly thin layers over
 * the platform code and the standard library. File operations that fail are logged through error
 * codes or the stream state instead of throwing. The list of installed packages is kept between
 * calls: GetAllInstalledApps fills it and IsAppInstalled searches it, so the first has to run
 * before the second can find anything.
 */
#include "services/Utils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/TextSplit.h"
#include "platform/Device.h"
#include "platform/Digest.h"
#include "platform/Random.h"
#include "platform/TimeText.h"

namespace Tarnwick {

using engine::Log;
namespace fs = std::filesystem;

namespace {

// What the helpers remember within one run of the app.
struct UtilsState : engine::Singleton<UtilsState> {
    std::vector<std::string> installed;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// scheme ":" rest, the scheme a letter then letters, digits, '+', '-' or '.'.
bool IsAbsoluteUrl(const std::string& url) {
    auto colon = url.find(':');
    // A scheme and a rest are both required: ":x" and "http:" are turned down.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    return std::all_of(url.begin(), url.begin() + colon,
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

using engine::Split;

}  // namespace

std::vector<std::string>& Utils::allInstalledPackages() {
    return UtilsState::Instance().installed;
}

int Utils::GetRandomInt(int max) {
    return platform::Random::Instance().Int(max);
}

void Utils::SetRandomSeed(std::uint32_t seed) {
    platform::Random::Instance().Seed(seed);
}

std::int32_t Utils::GetUnixTime() {
    return static_cast<std::int32_t>(platform::Device::Current().GetClock().UnixTime() - startTime);
}

std::string Utils::FormatTime(int time) {
    return platform::MinutesSeconds(time);
}

int Utils::ParserInt(const std::string& text, int defVal) {
    // The default stands in for all unreadable text, including empty text and numbers too large
    // for an int: "12a" with a default of 18 gives 18.
    return TryParserInt(text).value_or(defVal);
}

// Accepts one whole decimal number with optional white space around it and an optional sign: " +42
// " gives 42, while "4 2" and an empty text give no value.
std::optional<int> Utils::TryParserInt(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first])) ++first;
    while (last > first && IsSpace(text[last - 1])) --last;
    if (first < last && text[first] == '+') {
        ++first;
        // "+-5" is no number; from_chars would read the '-'.
        if (first < last && text[first] == '-') return std::nullopt;
    }
    if (first == last) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
    // Both tests are needed. An overflow is reported as an error, but "12a" reads as 12 without
    // one, and only the end pointer shows that text is left over.
    if (error != std::errc() || end != text.data() + last) return std::nullopt;
    return value;
}

std::vector<std::string> Utils::SplitStr(const std::string& str) {
    if (str.empty()) return {};
    return Split(str, ',');
}

// Returns the value as it stands in the URL, without decoding it, and the last one when a key is
// repeated: for "app:x?id=5&id=7#top" the query is "id=5&id=7" and the key "id" gives "7". A
// missing key gives empty text.
std::string Utils::GetUrlParameter(const std::string& url, const std::string& parameterKey) {
    if (!IsAbsoluteUrl(url)) return {};
    auto fragment = url.find('#');
    auto query = url.find('?');
    // A '?' behind the '#' belongs to the fragment and starts no query. Without a '#' the position
    // is npos, the largest value, so the comparison lets every query through.
    if (query == std::string::npos || query > fragment) return {};
    std::string text =
        url.substr(query + 1, fragment == std::string::npos ? std::string::npos : fragment - query - 1);
    std::string found;
    for (const std::string& piece : Split(text, '&')) {
        auto pair = Split(piece, '=');
        if (pair.size() == 2 && pair[0] == parameterKey) found = pair[1];
    }
    return found;
}

std::string Utils::Md5Sum(const std::string& strToEncrypt) {
    return platform::Md5Hex(strToEncrypt);
}

std::string Utils::GetDataPath() const {
    return platform::Device::Current().Android().PersistentDataPath();
}

void Utils::CreateFolder(const std::string& path) {
    std::error_code error;
    // Missing parent folders are created along with the last one.
    if (!fs::exists(path, error)) fs::create_directories(path, error);
    if (error) Log::Errorf("Utils CreateFolder ", path, ": ", error.message());
}

bool Utils::CreateFile(const std::string& filePath, const std::string& content) {
    Log::Info("CreateFile file path = " + filePath);
    // "a/b/c.txt" needs the folder "a/b"; a bare file name has no folder part, and none is
    // created.
    auto slash = filePath.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : filePath.substr(0, slash);
    Log::Info("CreateFile folder = " + folder);
    if (!folder.empty()) CreateFolder(folder);
    // Binary mode writes the bytes unchanged, and trunc replaces what an existing file held.
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so a full disk may show only now. The state is therefore tested
    // after the close; it also covers a file that could not be opened.
    out.close();
    if (!out) Log::Errorf("Utils CreateFile cannot write ", filePath);
    return static_cast<bool>(out);
}

bool Utils::isFileExists(const std::string& path) {
    std::error_code error;
    // A folder at this path gives false, and so does a path that cannot be examined.
    return fs::is_regular_file(path, error);
}

void Utils::DeleteFile(const std::string& fileName) {
    std::error_code error;
    // A file that does not exist is no error: nothing is removed or logged.
    if (isFileExists(fileName)) fs::remove(fileName, error);
    if (error) Log::Errorf("Utils DeleteFile ", fileName, ": ", error.message());
}

bool Utils::CopyFile(const std::string& fromPath, const std::string& toPath) {
    std::error_code error;
    // An existing target is left untouched. The result is then false with no error logged, so
    // false alone does not mean that the copy failed.
    bool copied = fs::copy_file(fromPath, toPath, fs::copy_options::skip_existing, error);
    if (error) Log::Errorf("Utils CopyFile ", fromPath, " -> ", toPath, ": ", error.message());
    return copied;
}

// The parameters are taken by value because the routine continues a frame later, when the caller's
// own variables may be gone.
engine::Routine Utils::SetTexture(engine::Ref<engine::Image> uiImage, std::string textureLocalUrl) {
    const std::string address = TextureAddress(textureLocalUrl);
    // The desktop loader reads the file at once; the routine still hands over a frame later, as
    // the device's asynchronous loader does.
    const std::string path = address.substr(address.find("file://") + 7);
    auto file = std::make_shared<engine::ImageFile>(path);
    co_await engine::Wait::Frame();
    if (!file->Surface()) {
        Log::Errorf("Utils SetTexture cannot load ", address);
        co_return;
    }
    if (uiImage) uiImage->SetSprite(engine::Sprite{file, {}, path, {}});
}

std::string Utils::TextureAddress(const std::string& textureLocalUrl) {
    static const std::string kFileScheme = "file:///";
    if (textureLocalUrl.find(kFileScheme) != std::string::npos) return textureLocalUrl;
    return kFileScheme + textureLocalUrl;
}

std::vector<std::string> Utils::GetAllInstalledApps() {
    auto& list = allInstalledPackages();
    // The list is a reference to the shared one, so clearing it keeps repeated calls from piling
    // up names. The caller gets a copy.
    list.clear();
    for (auto& name : platform::Device::Current().Android().GetInstalledApplications()) list.push_back(name);
    return list;
}

bool Utils::IsAppInstalled(const std::string& packageName) {
    // Searches the list as it was last filled, without asking the device: an app installed since
    // then is not found.
    const auto& list = allInstalledPackages();
    return std::find(list.begin(), list.end(), packageName) != list.end();
}

}  // namespace Tarnwick
