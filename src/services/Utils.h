#pragma once
// The game's small static helpers: random numbers, shuffle, Unix time, time text, tolerant integer
// parsing, URL query values, MD5, files, and the installed Android packages. Their state (the last
// read package list, the random generator) lives in the current run, not in true globals.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "platform/Random.h"

namespace Tarnwick {

class Utils {
  public:
    // Unix time of the epoch, 1970-01-01 00:00:00 UTC.
    static constexpr std::int64_t startTime = 0;

    // The result of the last GetAllInstalledApps of this run (empty at start).
    static std::vector<std::string>& allInstalledPackages();

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        platform::Shuffle(list);
    }
    // Uniform in [0, max); max must be 1 or more (0 is logged and gives 0).
    static int GetRandomInt(int max);
    // Makes this run's random numbers repeatable (tests, replays).
    static void SetRandomSeed(std::uint32_t seed);

    static std::int32_t GetUnixTime();
    static std::int32_t GetTimeStamp() { return GetUnixTime(); }

    // "{0:D2}:{1:D2}" of time / 60 and time % 60: 75 -> "01:15", 6000 -> "100:00".
    static std::string FormatTime(int time);
    // A decimal 32-bit integer with optional sign and surrounding white space, else defVal.
    static int ParserInt(const std::string& text, int defVal);
    // The same reading, none where ParserInt gives its default.
    static std::optional<int> TryParserInt(const std::string& text);
    static std::vector<std::string> SplitStr(const std::string& str);
    // The value of one query parameter of an absolute URL (the last one wins), else empty text.
    static std::string GetUrlParameter(const std::string& url, const std::string& parameterKey);
    // 32 lowercase hex digits of the MD5 of the text's bytes.
    static std::string Md5Sum(const std::string& strToEncrypt);

    // The app's private data folder.
    std::string GetDataPath() const;
    static void CreateFolder(const std::string& path);
    // Writes the bytes, replacing an existing file; creates the folder before the last "/".
    static bool CreateFile(const std::string& filePath, const std::string& content);
    static bool isFileExists(const std::string& path);
    static void DeleteFile(const std::string& fileName);
    // Copies unless the target exists already.
    static bool CopyFile(const std::string& fromPath, const std::string& toPath);

    // Timed routine: loads a local picture and, when it loads, makes it the image's picture. Start
    // it on the image's owner: `component.StartRoutine(Utils::SetTexture(image, path))`.
    static engine::Routine SetTexture(engine::Ref<engine::Image> uiImage, std::string textureLocalUrl);
    // The address SetTexture loads a local picture from: "file:///" put in front unless present.
    static std::string TextureAddress(const std::string& textureLocalUrl);

    // Reads the device's installed package names into allInstalledPackages and returns them.
    static std::vector<std::string> GetAllInstalledApps();
    // Whether the last read list holds exactly this name (the device is not asked).
    static bool IsAppInstalled(const std::string& packageName);
};

}  // namespace Tarnwick
