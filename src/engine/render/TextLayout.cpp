/*
 * Turns styled runs into positioned pieces. Characters become tokens built of segments that share
 * a face, size and colour; the tokens are measured, placed one after another into lines, and the
 * lines are then stacked and aligned while neighbouring segments merge into pieces. One pass does
 * this for fixed sizes. When the block asks to shrink, the pass is repeated on a copy with smaller
 * run sizes until the result fits or the scale reaches its floor.
 */
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Segment {
    std::string utf8;
    FontFace face;
    int size;
    Rgba color;
    float x = 0;
    float width = 0;
    bool space = false;
};

enum class TokenKind { Word, Space, Newline };

// The unit that wrapping moves: its segments stay on one line, so a word that changes colour
// halfway is not broken there. Every token leaves Tokenize with at least one segment, which
// LayoutOnce relies on when it reads segments[0].
struct Token {
    TokenKind kind = TokenKind::Word;
    std::vector<Segment> segments;
    float width = 0;
};

struct Line {
    std::vector<Segment> segments;
    float width = 0;  // without trailing spaces
    // Where the next segment goes. It counts spaces, so it can run ahead of width until another
    // word follows.
    float cursor = 0;
    bool hasWord = false;
    Segment metrics;  // what sizes an empty line
};

// Scripts written without spaces: a line may break before or after any of these characters.
bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

void AppendCodepoint(std::string& out, const std::string& src, size_t from, size_t to) {
    out.append(src, from, to - from);
}

// Extends the last segment while the look stays the same, otherwise opens a new one: "ab" in red
// followed directly by "c" in blue gives one word of two segments.
void AddToToken(Token& token, const std::string& bytes, FontFace face, int size, Rgba color) {
    if (!token.segments.empty()) {
        Segment& last = token.segments.back();
        if (last.face == face && last.size == size && last.color == color) {
            last.utf8 += bytes;
            return;
        }
    }
    token.segments.push_back({bytes, face, size, color});
}

std::vector<Token> Tokenize(const TextBlock& block, FontLibrary& fonts) {
    std::vector<Token> tokens;
    // Kept outside the run loop, so a word continues when the next run starts without a space.
    bool inWord = false;
    for (const TextRun& run : block.runs) {
        // Whole pixels, at least 1: 13.5 becomes 14 and 0.3 becomes 1.
        int size = std::max(1, static_cast<int>(std::lround(run.size)));
        size_t i = 0;
        while (i < run.utf8.size()) {
            size_t start = i;
            char32_t cp = NextCodepoint(run.utf8, i);
            std::string bytes;
            AppendCodepoint(bytes, run.utf8, start, i);
            // Skipped before inWord is touched, so "\r\n" gives a single newline token.
            if (cp == '\r') continue;
            FontFace face = fonts.FaceFor(cp, block.style);
            if (cp == '\n') {
                tokens.push_back({TokenKind::Newline, {{"", face, size, run.color}}});
                inWord = false;
            } else if (cp == ' ' || cp == '\t') {
                // A tab is laid out as one ordinary space.
                tokens.push_back({TokenKind::Space, {{" ", face, size, run.color}}});
                tokens.back().segments[0].space = true;
                inWord = false;
            } else if (BreaksAnywhere(cp)) {
                // A token of its own, so the wrap test runs before this character; clearing inWord
                // lets the line break after it too.
                tokens.push_back({TokenKind::Word, {{bytes, face, size, run.color}}});
                inWord = false;
            } else {
                if (!inWord) tokens.push_back({TokenKind::Word, {}});
                AddToToken(tokens.back(), bytes, face, size, run.color);
                inWord = true;
            }
        }
    }
    return tokens;
}

float Measure(FontLibrary& fonts, const Segment& s, int region) {
    TTF_Font* font = fonts.Get(s.face, s.size, region);
    int w = 0;
    int h = 0;
    if (font && !s.utf8.empty()) TTF_SizeUTF8(font, s.utf8.c_str(), &w, &h);
    return static_cast<float>(w);
}

TextLayoutResult LayoutOnce(const TextBlock& block, FontLibrary& fonts) {
    TextLayoutResult result;
    // Resolved once, so the pieces name the face they were measured in.
    const int region =
        block.cjkRegion >= 0 ? block.cjkRegion : static_cast<int>(FontLibrary::CurrentCjkRegion());
    if (block.runs.empty() || !fonts.Ok()) return result;

    std::vector<Token> tokens = Tokenize(block, fonts);
    for (Token& t : tokens) {
        for (Segment& s : t.segments) {
            s.width = Measure(fonts, s, region);
            t.width += s.width;
        }
    }

    std::vector<Line> lines(1);
    const TextRun& first = block.runs.front();
    // Gives the first line a height when the text starts with a newline and nothing is placed on
    // it.
    lines[0].metrics = {"", fonts.FaceFor('A', block.style),
                        std::max(1, static_cast<int>(std::lround(first.size))), first.color};
    bool wrapped = false;  // the current line began at a wrap: its leading spaces are dropped
    auto newLine = [&](const Segment& metrics, bool byWrap) {
        lines.push_back({});
        lines.back().metrics = metrics;
        wrapped = byWrap;
    };
    for (Token& t : tokens) {
        Line* line = &lines.back();
        if (t.kind == TokenKind::Newline) {
            // The newline's own size and face set the height of the line it opens, should that
            // line stay empty.
            newLine(t.segments[0], false);
            continue;
        }
        // Spaces after an explicit newline are kept as an indent; only those at the start of a
        // wrapped line go.
        if (t.kind == TokenKind::Space && line->segments.empty() && wrapped) continue;
        // With a box of 100 and the cursor at 60, a word of 50 would reach 110 and moves to a new
        // line. Requiring hasWord leaves a word wider than the box on the line it is on, where it
        // overflows, since a fresh line would not help.
        if (t.kind == TokenKind::Word && block.wrap && block.boxWidth > 0 && line->hasWord &&
            line->cursor + t.width > block.boxWidth) {
            newLine(t.segments[0], true);
            line = &lines.back();
        }
        if (line->segments.empty()) line->metrics = t.segments[0];
        for (Segment& s : t.segments) {
            s.x = line->cursor;
            line->cursor += s.width;
            line->segments.push_back(s);
        }
        if (t.kind == TokenKind::Word) {
            line->hasWord = true;
            // Updated only by words, which keeps trailing spaces out of the width.
            line->width = line->cursor;
        }
    }

    // Vertical metrics per line: baselines line up across sizes and faces.
    struct LineBox {
        float ascent = 0;
        float skip = 0;
    };
    std::vector<LineBox> boxes(lines.size());
    float total = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        auto measure = [&](const Segment& s) {
            if (TTF_Font* f = fonts.Get(s.face, s.size, region)) {
                boxes[n].ascent = std::max(boxes[n].ascent, static_cast<float>(TTF_FontAscent(f)));
                boxes[n].skip = std::max(boxes[n].skip, static_cast<float>(TTF_FontLineSkip(f)));
            }
        };
        // Runs before trailing spaces are removed, so a line holding only spaces keeps the height
        // of its font.
        if (lines[n].segments.empty()) measure(lines[n].metrics);
        for (const Segment& s : lines[n].segments) measure(s);
        boxes[n].skip *= block.lineSpacing;
        total += boxes[n].skip;
    }

    float alignV = block.vAlign == VAlign::Top ? 0.0f : block.vAlign == VAlign::Middle ? 0.5f : 1.0f;
    float alignH = block.hAlign == HAlign::Left ? 0.0f : block.hAlign == HAlign::Center ? 0.5f : 1.0f;
    // Negative when the text is taller than the box: a total of 60 in a box of 40, centred, starts
    // at -10 and overflows equally above and below.
    float top = (block.boxHeight - total) * alignV;
    for (size_t n = 0; n < lines.size(); ++n) {
        Line& line = lines[n];
        // Trailing spaces neither show nor count for alignment.
        while (!line.segments.empty() && line.segments.back().space) line.segments.pop_back();
        float left = (block.boxWidth - line.width) * alignH;
        for (const Segment& s : line.segments) {
            TextPiece* last = result.pieces.empty() ? nullptr : &result.pieces.back();
            // Joins words and the spaces between them into one piece that keeps the first
            // segment's x; a new line or a change of look starts another.
            if (last && last->line == static_cast<int>(n) && last->face == s.face &&
                last->pixelSize == s.size && last->color == s.color) {
                last->utf8 += s.utf8;
                continue;
            }
            TTF_Font* f = fonts.Get(s.face, s.size, region);
            TextPiece piece;
            piece.utf8 = s.utf8;
            piece.face = s.face;
            piece.pixelSize = s.size;
            piece.cjkRegion = region;
            piece.color = s.color;
            piece.x = left + s.x;
            // The largest ascent on the line sets the baseline. With ascents of 30 and 18, the
            // smaller piece starts 12 pixels lower.
            piece.y = top + boxes[n].ascent - (f ? TTF_FontAscent(f) : 0);
            piece.height = f ? static_cast<float>(TTF_FontHeight(f)) : 0;
            piece.line = static_cast<int>(n);
            result.pieces.push_back(std::move(piece));
        }
        result.width = std::max(result.width, line.width);
        top += boxes[n].skip;
    }
    for (TextPiece& p : result.pieces) {
        Segment s{p.utf8, p.face, p.pixelSize, p.color};
        // Measured again as a whole, because kerning can make joined text differ from the sum of
        // its parts.
        p.width = Measure(fonts, s, region);
    }
    result.height = total;
    result.lines = static_cast<int>(lines.size());
    return result;
}

bool Fits(const TextLayoutResult& r, const TextBlock& block) {
    constexpr float kSlack = 0.5f;  // rounding of measured pixels
    // Height is ignored for a single line, so one line taller than its box does not cause
    // shrinking by itself.
    return r.width <= block.boxWidth + kSlack && (r.lines <= 1 || r.height <= block.boxHeight + kSlack);
}

}  // namespace

TextLayoutResult LayoutText(const TextBlock& block, FontLibrary& fonts) {
    TextLayoutResult result = LayoutOnce(block, fonts);
    if (!block.shrinkToFit || block.boxWidth <= 0 || block.boxHeight <= 0 || Fits(result, block))
        return result;
    // Sizes are whole pixels, so step down until it fits; a quarter of the size is the floor.
    float largest = 0;
    for (const TextRun& run : block.runs) largest = std::max(largest, run.size);
    TextBlock smaller = block;
    for (float scale = 0.95f; scale >= 0.25f && largest * scale >= 1; scale -= 0.05f) {
        // Scales the original sizes, so steps do not compound: 40 becomes 38, then 36. Each step
        // wraps afresh, and if none fits, the last one tried is returned.
        for (size_t i = 0; i < block.runs.size(); ++i) smaller.runs[i].size = block.runs[i].size * scale;
        result = LayoutOnce(smaller, fonts);
        if (Fits(result, smaller)) break;
    }
    return result;
}

}  // namespace engine
