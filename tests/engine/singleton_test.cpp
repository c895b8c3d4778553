#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gEvents;

struct Store : engine::Singleton<Store> {
    Store() { gEvents.push_back("store+"); }
    ~Store() { gEvents.push_back("store-"); }
    int value = 0;
};

// Uses Store in both constructor and destructor: Store must be created first and outlive it.
struct Manager : engine::Singleton<Manager> {
    Manager() {
        Store::Instance().value += 1;
        gEvents.push_back("manager+");
    }
    ~Manager() { gEvents.push_back("manager- " + std::to_string(Store::Instance().value)); }
};

TEST(RunContext, DestroysNewestFirstSoDependenciesOutliveUsers) {
    gEvents.clear();
    {
        engine::RunContext run;
        Manager::Instance();
        Manager::Instance();
        EXPECT_EQ(Store::Instance().value, 1);
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{"store+", "manager+", "manager- 1", "store-"}));
}

TEST(RunContext, RestartRebuildsEverySingleton) {
    engine::RunContext first;
    Store::Instance().value = 7;
    first.End();
    EXPECT_FALSE(Store::Exists());
    EXPECT_EQ(Store::Instance().value, 0);
}

TEST(RunContext, NestedContextRestoresOuterOnExit) {
    engine::RunContext outer;
    Store::Instance().value = 3;
    {
        engine::RunContext inner;
        EXPECT_EQ(Store::Instance().value, 0);
    }
    EXPECT_EQ(Store::Instance().value, 3);
}

TEST(RunContext, UseWithoutContextIsAnError) {
    EXPECT_THROW(Store::Instance(), std::logic_error);
}

}  // namespace
