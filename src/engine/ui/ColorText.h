#pragma once
// Colours written as text, in templates and rich-text tags: "#rrggbb", "#rrggbbaa" or a name
// (white, black, red, green, blue, yellow, orange, purple, grey/gray, ...).
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
