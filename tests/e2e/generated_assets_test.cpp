// The pictures and sounds the build generates: folder counts and ids, sizes, distinct designs,
// decoding through SDL, and the same bytes when the generators run again.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the built asset folder through three layers: raw file bytes, SDL decoding, and a second
// run of the generators. The picture tests go through ReadFile for sizes and for comparing
// designs, and decode a sample of pictures with SDL_image. The sound tests share a fixture that
// opens an audio device, because SDL_mixer converts clips to that device's format and the sample
// arithmetic relies on it. ExpectSameBytes runs the tools into a temporary folder and compares the
// result with what lies under kAssets, so the assets have to be built first.
const std::string kAssets = KLONDIKE_ASSETS_DIR;
const std::string kImages = kAssets + "/Images";

// A file that cannot be opened gives an empty string, not an error, so callers see it as a wrong
// size or as differing bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Width and height from a PNG's IHDR chunk; {0, 0} if the file is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20.
    std::string head = ReadFile(path).substr(0, 24);
    if (head.size() < 24 || head.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        // The uint8_t casts matter where char is signed: 720 is stored as 00 00 02 D0, and D0 must
        // count as 208 to give 2 * 256 + 208, not as a negative number.
        return (uint8_t(head[at]) << 24) | (uint8_t(head[at + 1]) << 16) | (uint8_t(head[at + 2]) << 8) |
               uint8_t(head[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

struct FolderSpec {
    std::string folder;
    int count, width, height;
};

// Pictures are numbered from 0 in each folder, so a count of 36 means 0.png to 35.png. A change to
// what the build generates has to be made here too.
std::vector<FolderSpec> Folders() {
    std::vector<FolderSpec> list = {{"Bg", 36, 720, 1280},
                                    {"BgSmall", 36, 180, 320},
                                    {"CardBack", 27, 192, 260},
                                    {"CardBackSmall", 27, 96, 130},
                                    {"CardFaceSmall", 9, 180, 150}};
    for (int d = 0; d < 9; ++d) list.push_back({"CardFace" + std::to_string(d), 52, 192, 260});
    return list;
}

TEST(GeneratedImages, EveryFolderHoldsExactlyItsNumberedPicturesAtTheirSize) {
    for (const FolderSpec& spec : Folders()) {
        SCOPED_TRACE(spec.folder);
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(kImages + "/" + spec.folder))
            names.insert(e.path().filename().string());
        std::set<std::string> expected;
        for (int i = 0; i < spec.count; ++i) expected.insert(std::to_string(i) + ".png");
        // Comparing whole sets catches a missing picture and a stray file alike.
        EXPECT_EQ(names, expected);
        for (int i = 0; i < spec.count; ++i) {
            auto size = PngSize(kImages + "/" + spec.folder + "/" + std::to_string(i) + ".png");
            EXPECT_EQ(size, std::make_pair(spec.width, spec.height)) << i;
        }
        // The first and last picture decode through SDL_image as the game loads them.
        for (int i : {0, spec.count - 1}) {
            std::string path = kImages + "/" + spec.folder + "/" + std::to_string(i) + ".png";
            SDL_Surface* loaded = IMG_Load(path.c_str());
            // A fatal check, since the surface is used next; it ends the whole test, so the
            // folders after this one are not looked at.
            ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
            // One known layout, whatever the PNG decoded to: in ARGB8888 alpha is the top byte of
            // each 32-bit pixel, which is what the shift by 24 below reads.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->w, spec.width);
            // The pitch is the row length in bytes and may include padding, so rows are stepped by
            // pitch / 4 pixels and not by the width.
            auto alpha = [&](int x, int y) {
                return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] >> 24;
            };
            EXPECT_EQ(alpha(s->w / 2, s->h / 2), 255u) << path;
            // Cards have rounded corners: the very corner pixel is see-through.
            if (spec.width == 192) {
                // Width 192 picks out CardBack and the nine CardFace folders; the small card
                // pictures are not tested for this.
                EXPECT_EQ(alpha(0, 0), 0u) << path;
            }
            SDL_FreeSurface(s);
        }
    }
}

std::vector<std::string> FolderBytes(const std::string& folder, int count) {
    std::vector<std::string> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(ReadFile(kImages + "/" + folder + "/" + std::to_string(i) + ".png"));
    return bytes;
}

TEST(GeneratedImages, DesignsAreAllDifferent) {
    for (const auto& [folder, count] :
         std::vector<std::pair<std::string, int>>{{"Bg", 36}, {"CardBack", 27}, {"CardFaceSmall", 9}}) {
        auto bytes = FolderBytes(folder, count);
        // Equal files collapse into one set entry, so 36 backgrounds with one repeated pair would
        // give 35.
        EXPECT_EQ(std::set<std::string>(bytes.begin(), bytes.end()).size(), static_cast<size_t>(count))
            << folder;
    }
    // Every card differs from the other 51 of its set and from the same card in the other 8 designs.
    std::vector<std::vector<std::string>> sets;
    // Kept as sets[design][card], so the same bytes serve both comparisons: along a design, then
    // across designs for one card.
    for (int d = 0; d < 9; ++d) sets.push_back(FolderBytes("CardFace" + std::to_string(d), 52));
    for (int d = 0; d < 9; ++d)
        EXPECT_EQ(std::set<std::string>(sets[d].begin(), sets[d].end()).size(), 52u) << d;
    for (int card = 0; card < 52; ++card) {
        std::set<std::string> designs;
        for (int d = 0; d < 9; ++d) designs.insert(sets[d][card]);
        EXPECT_EQ(designs.size(), 9u) << "card " << card;
    }
}

TEST(GeneratedImages, UiIndexListsEveryPictureWithItsSize) {
    // A missing or malformed index makes the parser throw, which fails the test.
    auto index = nlohmann::json::parse(ReadFile(kImages + "/UI/index.json"));
    std::set<std::string> listed;
    for (const auto& s : index.at("sprites")) {
        std::string name = s.at("name");
        listed.insert(name);
        // Also proves that the listed picture exists, because PngSize gives {0, 0} for a missing
        // file.
        EXPECT_EQ(PngSize(kImages + "/UI/" + name + ".png"),
                  std::make_pair(s.at("width").get<int>(), s.at("height").get<int>()))
            << name;
        auto slice = s.at("slice");
        // Entries 0 and 2 share the width, 1 and 3 the height. Each pair may fill its side exactly
        // but not overlap: 20 + 20 passes for a width of 40, 21 + 20 does not.
        EXPECT_LE(slice[0].get<int>() + slice[2].get<int>(), s.at("width").get<int>()) << name;
        EXPECT_LE(slice[1].get<int>() + slice[3].get<int>(), s.at("height").get<int>()) << name;
    }
    std::vector<std::string> needed = {
        "btn_options",      "btn_themes",       "btn_menu",           "btn_hint",       "btn_undo",
        "btn_play",         "btn_close",        "btn_back",           "wand",           "rocket",
        "btn_autofinish",   "star_on",          "star_off",           "crown",          "badge_finished",
        "progress_bg",      "progress_fill",    "panel_dialog",       "toggle_on",      "toggle_off",
        "hint_frame",       "particle_spark",   "particle_spade",     "particle_heart", "particle_club",
        "particle_diamond", "badge_record_all", "badge_record_today", "cal_finish",     "cal_today",
        "cal_selected"};
    for (int i = 0; i < 11; ++i) needed.push_back("flag_" + std::to_string(i));
    for (const auto& name : needed) EXPECT_TRUE(listed.count(name)) << name;
    // The other direction: a picture on disk that the index leaves out fails. The index itself is
    // skipped by its extension.
    for (const auto& e : fs::directory_iterator(kImages + "/UI")) {
        if (e.path().extension() == ".png") {
            EXPECT_TRUE(listed.count(e.path().stem().string())) << e.path();
        }
    }
}

// Opens the audio device anew for each test and closes it in reverse order. The helpers read
// chunks as interleaved 16-bit samples at the rate and channel count reported by the mixer.
class GeneratedSounds : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        // Read back because the device may open with other values than those asked for, and
        // decoded chunks follow the opened ones.
        Mix_QuerySpec(&mFrequency, &mFormat, &mChannels);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // alen is in bytes and a sample takes 2: at 44100 Hz in stereo, 176400 bytes are one second.
    double Seconds(const Mix_Chunk* c) const { return c->alen / double(mFrequency * mChannels * 2); }
    // Loudest RMS over 50 ms windows between `from` and `to` seconds, in sample units.
    double LoudestRms(const Mix_Chunk* c, double from, double to) const {
        const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
        // Truncating to whole frames before multiplying by the channels keeps the start on a frame
        // boundary.
        size_t begin = static_cast<size_t>(from * mFrequency) * mChannels;
        size_t end =
            std::min(static_cast<size_t>(c->alen / 2), static_cast<size_t>(to * mFrequency) * mChannels);
        // At 44100 Hz in stereo this is 2205 frames, or 4410 samples.
        size_t win = static_cast<size_t>(0.05 * mFrequency) * mChannels;
        double sum = 0, best = 0;
        for (size_t i = begin; i < end; ++i) {
            sum += double(s[i]) * s[i];
            // Drops the sample that has just left the window, so one pass is enough. The squares
            // are whole numbers small enough for a double to hold exactly, so no rounding error
            // builds up.
            if (i >= begin + win) sum -= double(s[i - win]) * s[i - win];
            best = std::max(best, sum);
        }
        // A range shorter than the window is averaged over its own length. The range must hold at
        // least one sample, or this divides by zero.
        return std::sqrt(best / std::min(win, end - begin));
    }
    int mFrequency = 0, mChannels = 0;
    Uint16 mFormat = 0;
};

TEST_F(GeneratedSounds, EveryClipDecodesWithSoftEdgesAndFittingLength) {
    // The casts to int16_t below mean nothing in another format, so the test stops here.
    ASSERT_EQ(mFormat, AUDIO_S16SYS);
    struct Clip {
        std::string file;
        double maxSeconds;
    };
    const std::vector<Clip> clips = {
        {"CardError.ogg", 0.4},   {"CardDrawOne.ogg", 0.4}, {"CardDrawThree.ogg", 0.4},
        {"CardPlaced.ogg", 0.4},  {"CardRoot.ogg", 0.4},    {"CardBackSite.ogg", 0.4},
        {"GameRetry.ogg", 0.4},   {"GameFinish.ogg", 3.0},  {"MagicWand.ogg", 2.0},
        {"DailyFinish.ogg", 2.0}, {"Sound.ogg", 1.0},       {"btn_click.mp3", 0.2}};
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.file);
        Mix_Chunk* c = Mix_LoadWAV((kAssets + "/Sound/" + clip.file).c_str());
        ASSERT_NE(c, nullptr) << Mix_GetError();
        EXPECT_LT(Seconds(c), clip.maxSeconds);
        const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
        size_t n = c->alen / 2;
        int peak = 0;
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(int(s[i])));
        // Passing peaks run from 6554 to 31128.
        EXPECT_GT(peak, 32767 * 0.2) << "too quiet";
        EXPECT_LT(peak, 32767 * 0.95) << "too loud";
        // No click: the first and last samples are near silence (below 3 % of full scale after lossy coding).
        EXPECT_LT(std::abs(int(s[0])), 1000);
        EXPECT_LT(std::abs(int(s[n - 1])), 1000);
        Mix_FreeChunk(c);
    }
}

TEST_F(GeneratedSounds, MusicIsALoopOfAtLeastThirtySeconds) {
    std::string path = kAssets + "/Sound/Music.ogg";
    // Loaded as a chunk to get at the decoded samples; the music loader gives no such access and
    // is tried separately at the end.
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    EXPECT_GE(Seconds(c), 30.0);
    // The loop is seamless: it starts with sound (the tails of its last bar), not with silence, and its
    // last frame leads smoothly into its first.
    const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
    size_t total = c->alen / 2;
    // With two channels the last frame is at total - 2 and total - 1, so each channel is compared
    // with itself across the seam.
    EXPECT_LT(std::abs(int(s[0]) - int(s[total - 2])), 1000);
    EXPECT_LT(std::abs(int(s[1]) - int(s[total - 1])), 1000);
    EXPECT_GT(LoudestRms(c, 0, 0.1), 200.0);
    // Soft enough to play under the effects.
    Mix_Chunk* effect = Mix_LoadWAV((kAssets + "/Sound/CardPlaced.ogg").c_str());
    ASSERT_NE(effect, nullptr);
    // Loudest window against loudest window: if the effect reaches 5000, the music must stay below
    // 3500.
    EXPECT_LT(LoudestRms(c, 0, Seconds(c)), 0.7 * LoudestRms(effect, 0, Seconds(effect)));
    Mix_FreeChunk(effect);
    Mix_FreeChunk(c);
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();
    Mix_FreeMusic(m);
}

// Runs a generator into a fresh folder and compares every file it wrote with the build's copy.
void ExpectSameBytes(const std::string& command, const std::string& tempName,
                     const std::vector<std::string>& folders) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path temp = fs::temp_directory_path() / (tempName + std::to_string(::getpid()));
    fs::remove_all(temp);
    // Only standard output is dropped, so the tool's error messages still show. A failure here
    // leaves this helper, not the calling test, so a later call still runs.
    ASSERT_EQ(std::system((command + " --out '" + temp.string() + "' > /dev/null").c_str()), 0) << command;
    size_t compared = 0;
    for (const std::string& folder : folders) {
        for (const auto& e : fs::directory_iterator(temp / folder)) {
            std::string rel = folder + "/" + e.path().filename().string();
            // Folders have the same relative path on both sides. A file with no built counterpart
            // is compared with an empty string.
            EXPECT_EQ(ReadFile(e.path().string()), ReadFile(kAssets + "/" + rel)) << rel;
            ++compared;
        }
    }
    // Without this, folders that came out empty would pass with nothing compared.
    EXPECT_GT(compared, 0u);
    fs::remove_all(temp);
}

TEST(GeneratedAssets, GeneratorsWriteTheSameBytesAgain) {
    // One thread here against the build's several: the output must not depend on scheduling.
    ExpectSameBytes(
        std::string("'") + KLONDIKE_BUILD_DIR + "/tools/artgen/artgen' --threads 1 --only faces,backs,ui",
        "artgen_again_", {"Images/CardFace0", "Images/CardFace8", "Images/CardBack", "Images/UI"});
    ExpectSameBytes(std::string("'") + KLONDIKE_BUILD_DIR + "/tools/soundgen/soundgen'", "soundgen_again_",
                    {"Sound"});
}

}  // namespace
