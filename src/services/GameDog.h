#pragma once
// The user classification, asked once per install: whether this install belongs to the users who
// see no ads, no rate prompt and no cross-promotion (`isDog`). Until a server answer is stored the
// install counts as isDog, except in a run whose remote configuration switches the check off.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Owner.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace services {

enum class UserType { isDog = 1, isOther = 2 };

class GameDog : public engine::Singleton<GameDog>, public engine::Owner {
  public:
    static constexpr const char* UserTypeName = "UserType";
    static constexpr int kAppIdCount = 30;

    // Reads the stored classification.
    GameDog();
    ~GameDog() override;

    // Starts the remote check unless a result is stored or a check has started in this run.
    void CheckDog();

    bool isInit() const { return mIsInit; }
    bool isDog() const { return mIsDog; }

    // The answer's verdict: isDog or not; none when the answer says nothing usable. With a key,
    // a JSON object whose member `key` is an integer (1: isDog); without, text holding an integer
    // (0: not isDog).
    static std::optional<bool> ReadAnswer(const std::string& content, const std::string& key);
    // The remote base address when set, else the built-in server with the path for the answer kind.
    static std::string BaseUrl(const std::string& checkDogUrl, const std::string& checkDogKey);
    static std::string CheckUrl(const std::string& baseUrl, const std::string& appId, long long unixTime);
    // Package ids of other apps; one, at random, goes with each check.
    const std::array<std::string, kAppIdCount>& AppIds() const { return appIds; }

  private:
    engine::Routine CheckRoutine();
    void OnAnswer(const std::string& url, const std::string& content, const std::string& key,
                  long long started);
    void SaveUserType();

    bool mIsInit = false;
    bool mIsDog = true;
    UserType userType{};
    std::array<std::string, kAppIdCount> appIds;
};

}  // namespace services
