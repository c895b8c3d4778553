#pragma once
// Rich-text markup: <size=N>...</size>, <color=#rrggbb|#rrggbbaa|name>...</color>, <b>...</b> and
// <i>...</i>, nested freely. A tag that is malformed, unknown, unclosed or closed out of order is
// shown as the literal text it is, so a stray '<' in a translation never swallows the rest.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichRun {
    std::string text;
    float size = 0;
    Color color;
    bool bold = false;
    bool italic = false;

    bool operator==(const RichRun&) const = default;
};

// Runs of text with one style each; neighbours with the same style are merged, empty runs dropped.
std::vector<RichRun> ParseRichText(std::string_view markup, float baseSize, Color baseColor);
// The text without its tags.
std::string StripRichText(std::string_view markup);

}  // namespace engine
