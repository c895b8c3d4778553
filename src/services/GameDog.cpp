/*
 * Settles whether this install counts as isDog and stores the answer. The constructor takes a
 * stored classification or assumes isDog; CheckDog then starts a routine that waits for the remote
 * configuration, sends one request and passes the reply to OnAnswer. A usable reply is saved, so
 * later starts need no request, while an unusable one leaves the assumption in force for this run.
 */
#include "services/GameDog.h"

#include "ads/AdConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "records/GameSaveData.h"
#include "services/GameAnalytics.h"
#include "services/UrlDownloader.h"
#include "services/Utils.h"

namespace services {

using engine::Log;
using Tarnwick::Utils;

namespace {

// Other apps of our own making; the server only needs a plausible package id with each check.
constexpr const char* kAppIds[GameDog::kAppIdCount] = {
    "com.tarnwick.spider",     "com.tarnwick.freecell", "com.tarnwick.pyramid",  "com.tarnwick.tripeaks",
    "com.tarnwick.golf",       "com.tarnwick.yukon",    "com.tarnwick.scorpion", "com.tarnwick.canfield",
    "com.tarnwick.fortycells", "com.tarnwick.baker",    "com.tarnwick.clockpat", "com.tarnwick.montecarlo",
    "com.tarnwick.mahjong",    "com.tarnwick.sudoku",   "com.tarnwick.nonogram", "com.tarnwick.wordfind",
    "com.tarnwick.crossword",  "com.tarnwick.hearts",   "com.tarnwick.spades",   "com.tarnwick.gin",
    "com.tarnwick.cribbage",   "com.tarnwick.euchre",   "com.tarnwick.dominoes", "com.tarnwick.backgammon",
    "com.tarnwick.checkers",   "com.tarnwick.chess",    "com.tarnwick.reversi",  "com.tarnwick.bubbles",
    "com.tarnwick.jigsaw",     "com.tarnwick.blocks",
};

// In microseconds: 100,000 makes the routine look at the configuration every 0.1 seconds.
constexpr engine::Micros kConfigPoll = 100'000;

engine::Micros ServicesNow() {
    return engine::Loop::Current().ServiceRoutines().GameNow();
}

}  // namespace

GameDog::GameDog() {
    userType = records::GameSaveData::Instance().LoadEnum<UserType>(UserTypeName);
    // Any other value, such as 0, means not yet classified: isDog is assumed and mIsInit stays
    // false, which lets CheckDog start the request.
    if (userType == UserType::isDog || userType == UserType::isOther) {
        mIsDog = userType == UserType::isDog;
        mIsInit = true;
        Log::Infof("GameDog LocalCheckDog  isDog = ", mIsDog ? "True" : "False");
    } else {
        mIsDog = true;
        mIsInit = false;
    }
    for (int i = 0; i < kAppIdCount; ++i) appIds[i] = kAppIds[i];
}

GameDog::~GameDog() {
    // Stops the routine from resuming on a destroyed object; the loop itself may already be gone
    // at this point.
    if (engine::Loop::Exists()) engine::Loop::Current().ServiceRoutines().StopAll(*this);
}

void GameDog::CheckDog() {
    if (mIsInit) return;
    // Set before the routine starts, so a second call returns even while the first check is still
    // waiting. It therefore does not prove that an answer has arrived.
    mIsInit = true;
    engine::Loop::Current().ServiceRoutines().Start(*this, CheckRoutine());
}

// The two forms judge numbers differently: without a key the text "2" means isDog, while with key
// "k" the object {"k":2} means not isDog. A quoted {"k":"1"} is no integer and gives no verdict.
std::optional<bool> GameDog::ReadAnswer(const std::string& content, const std::string& key) {
    if (key.empty()) {
        // Only an answer that is an integer decides; an empty body or an error page says nothing.
        auto value = Utils::TryParserInt(content);
        if (!value) return std::nullopt;
        return *value != 0;
    }
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and ends as no verdict.
    platform::Json answer = platform::Json::parse(content, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
    auto member = answer.find(key);
    if (member == answer.end() || !member->is_number_integer()) return std::nullopt;
    // Unsigned holds the large ones too; only 1 means isDog.
    if (member->is_number_unsigned()) return member->get<std::uint64_t>() == 1;
    return member->get<std::int64_t>() == 1;
}

std::string GameDog::BaseUrl(const std::string& checkDogUrl, const std::string& checkDogKey) {
    if (!checkDogUrl.empty()) return checkDogUrl;
    const std::string& server = platform::Device::Current().Settings().classificationServer;
    return server + (checkDogKey.empty() ? "/watch/dog.php" : "/watch/cat.php");
}

// The query is appended as it stands, so the base address must not carry one of its own: base "u",
// app "a" and time 5 give "u?req=a&t=5".
std::string GameDog::CheckUrl(const std::string& baseUrl, const std::string& appId, long long unixTime) {
    return baseUrl + "?req=" + appId + "&t=" + std::to_string(unixTime);
}

engine::Routine GameDog::CheckRoutine() {
    ads::AdConfig& config = ads::AdConfig::Instance();
    while (!config.ready()) co_await engine::Wait::Seconds(kConfigPoll / 1e6);

    if (!config.checkDog()) {
        Log::Info("GameDog CheckDog = false");
        // Not saved, so it holds for this run only and the next start assumes isDog again until
        // told otherwise.
        mIsDog = false;
        co_return;
    }
    Log::Info("GameDog CheckDog = true");
    const std::string key = config.checkDogKey();
    const std::string url = CheckUrl(BaseUrl(config.checkDogUrl(), key),
                                     appIds[Utils::GetRandomInt(kAppIdCount)], Utils::GetUnixTime());
    const long long started = ServicesNow();
    // The download can finish after this object is destroyed, so the callback tests this handle
    // before touching any member. It also copies url, key and started, since the routine's locals
    // end with it.
    std::weak_ptr<engine::OwnerState> alive = Watch();
    UrlDownloader::Instance().DownloadContent(url, 0, 3,
                                              [this, alive, url, key, started](std::string content) {
                                                  if (!alive.expired()) OnAnswer(url, content, key, started);
                                              });
}

void GameDog::OnAnswer(const std::string& url, const std::string& content, const std::string& key,
                       long long started) {
    Log::Infof("GameDog chekcUrl: ", url, ", resp: ", content, ", sec: ", (ServicesNow() - started) / 1e6);
    std::optional<bool> verdict = ReadAnswer(content, key);
    if (!verdict) {
        // Stored, an unreadable answer would classify the install for good; it is asked again next start.
        Log::Warningf("GameDog unusable answer from ", url, ", nothing stored");
        return;
    }
    mIsDog = *verdict;
    Log::Infof("GameDog CheckDog  isDog = ", mIsDog ? "True" : "False");
    SaveUserType();
    GameAnalytics::Instance().OnEvent("CheckDog", mIsDog ? "True" : "False");
}

void GameDog::SaveUserType() {
    userType = mIsDog ? UserType::isDog : UserType::isOther;
    records::GameSaveData::Instance().Save(UserTypeName, userType);
}

}  // namespace services
