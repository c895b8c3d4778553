#pragma once
// Lays a TextBlock out in its box: splits the runs into pieces of one font, size and colour,
// breaks lines at spaces (and between CJK characters, which have none) to fit the box width,
// aligns each line and the whole block. Positions are in the block's own pixels, relative to the
// box's top-left corner; a renderer adds the placement.
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct TextPiece {
    std::string utf8;
    FontFace face = FontFace::DejaVuSans;
    int pixelSize = 0;
    int cjkRegion = 0;  // the collection face a CJK piece is drawn in
    Rgba color;
    float x = 0;  // top-left of the piece's rendered box
    float y = 0;
    float width = 0;
    float height = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    float width = 0;  // widest line
    float height = 0;
    int lines = 0;
};

TextLayoutResult LayoutText(const TextBlock& block, FontLibrary& fonts);

}  // namespace engine
