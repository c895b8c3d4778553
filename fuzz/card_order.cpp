// Any level-row text: the card order either fails with a reason or gives card ids of 0..51, every
// id exactly once.
#include <array>
#include <cstdint>

#include "engine/core/Singleton.h"
#include "fuzz_support.h"
#include "levels/CardOrder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Harness::Instance();
    engine::RunContext run;
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto ids = levels::TrySplitLineToListInt(line, &error);
    if (!ids) {
        if (error.empty()) fuzzsupport::Fail("no reason for a row that does not read");
        return 0;
    }
    if (ids->size() != 52) fuzzsupport::Fail(std::to_string(ids->size()) + " cards");
    std::array<bool, 52> seen{};
    for (int id : *ids) {
        if (id < 0 || id >= 52) fuzzsupport::Fail("card id " + std::to_string(id));
        seen[id] = true;
    }
    for (bool s : seen) {
        if (!s) fuzzsupport::Fail("a card is missing");
    }
    return 0;
}
