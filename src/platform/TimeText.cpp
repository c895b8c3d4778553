/*
 * Formats a count of seconds as minutes and seconds, each padded to two digits.
 */
#include "platform/TimeText.h"

#include <cstdio>

namespace platform {
namespace {

std::string D2(int value) {
    char text[16];
    // Widening first lets even the lowest int be negated.
    std::snprintf(text, sizeof text, value < 0 ? "-%02lld" : "%02lld",
                  value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    return text;
}

}  // namespace

std::string MinutesSeconds(int time) {
    return D2(time / 60) + ":" + D2(time % 60);
}

}  // namespace platform
