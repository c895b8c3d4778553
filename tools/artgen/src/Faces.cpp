/*
 * Holds the nine card face designs as data and draws a card in a chosen one with cairo. DrawFace
 * is the main path: it splits the card id into suit and rank, clips to the rounded card, lays the
 * paper, draws the index in the design's layout, then an ace, pips or a court figure, and ends
 * with the border. The helpers share one cairo context and rely on each fill or stroke clearing
 * the path while the source colour stays set. Suits run from 1 to 4 and ranks from 1 to 13.
 */
#include "Faces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Suits.h"

namespace artgen {

namespace {

// Robe colours are indexed by suit, as suitColor is; the other fields keep CourtStyle's defaults.
// Callers get a copy and override single fields, so a change here shows in Classic and Large index
// but not in Four colour, which replaces all four robes.
CourtStyle TraditionalCourt() {
    CourtStyle s;
    s.robe[1] = Hex(0x2450A8);
    s.robe[2] = Hex(0xC8202E);
    s.robe[3] = Hex(0x2E7D4F);
    s.robe[4] = Hex(0xD2532A);
    return s;
}

// A design's position in this vector is the index FaceDesignAt takes, and that number ends up in
// output folder and file names, so inserting one in the middle renumbers those after it. Each
// design is value-initialised, so fields not set here keep their defaults. Pip and court positions
// are fractions of the card's size, while rankHeight, indexSuit and pipSize are lengths in card
// units.
std::vector<FaceDesign> MakeDesigns() {
    std::vector<FaceDesign> d;

    // 0 Classic: ivory paper, serif indices in four corners, traditional courts.
    FaceDesign classic{};
    classic.name = "Classic";
    classic.paperTop = Hex(0xFFFFFF);
    classic.paperBottom = Hex(0xF4F1EA);
    classic.border = Hex(0x9A9A9A);
    classic.borderWidth = 1.2;
    classic.suitColor[1] = classic.suitColor[3] = Hex(0x151515);
    classic.suitColor[2] = classic.suitColor[4] = Hex(0xC8102E);
    classic.indexFont = Font::SerifBold;
    classic.layout = IndexLayout::Stacked;
    classic.rankHeight = 24;
    classic.indexSuit = 17;
    classic.pips = PipStyle::Plain;
    classic.pipSize = 27;
    // The four pip fractions place the centres of the outer rows and columns, not their edges.
    // Here 0.20 and 0.80 are symmetric about the middle because the stacked index occupies both
    // ends of the card; layouts with an index only at the top push the block down instead, as with
    // 0.33 and 0.88 in the next design.
    classic.pipTop = 0.20;
    classic.pipBottom = 0.80;
    classic.pipLeft = 0.31;
    classic.pipRight = 0.69;
    classic.courtTop = 0.115;
    classic.court = TraditionalCourt();
    classic.court.frameLine = Hex(0x2450A8, 0.8);
    classic.court.framePattern = true;
    d.push_back(classic);

    // 1 Four-colour: clubs green, diamonds blue; clean sans indices in the top strip.
    FaceDesign four{};
    four.name = "Four colour";
    four.paperTop = Hex(0xFFFFFF);
    four.paperBottom = Hex(0xF7F8FA);
    four.border = Hex(0xB8BCC4);
    four.borderWidth = 1.0;
    four.suitColor[1] = Hex(0x17181C);
    four.suitColor[2] = Hex(0xD6202F);
    four.suitColor[3] = Hex(0x14873E);
    four.suitColor[4] = Hex(0x1E63C8);
    four.indexFont = Font::SansBold;
    four.layout = IndexLayout::Inline;
    four.rankHeight = 28;
    four.indexSuit = 24;
    four.pips = PipStyle::Plain;
    four.pipSize = 25;
    four.pipTop = 0.33;
    four.pipBottom = 0.88;
    four.pipLeft = 0.28;
    four.pipRight = 0.72;
    four.courtTop = 0.255;
    four.court = TraditionalCourt();
    four.court.outline = 0.9;
    four.court.robe[1] = Hex(0x2B2D36);
    four.court.robe[2] = Hex(0xD6202F);
    four.court.robe[3] = Hex(0x14873E);
    four.court.robe[4] = Hex(0x1E63C8);
    four.court.frameFill = Hex(0xEEF2F8);
    d.push_back(four);

    // 2 Large index: oversized rank and suit fill the strip that shows on a crowded tableau.
    FaceDesign large{};
    large.name = "Large index";
    large.paperTop = Hex(0xFFFFFF);
    large.paperBottom = Hex(0xFFFFFF);
    large.border = Hex(0xA0A4AA);
    large.borderWidth = 1.0;
    large.suitColor[1] = large.suitColor[3] = Hex(0x101114);
    large.suitColor[2] = large.suitColor[4] = Hex(0xE0142B);
    large.indexFont = Font::SansCondensedBold;
    large.layout = IndexLayout::Large;
    large.rankHeight = 42;
    large.indexSuit = 38;
    large.pips = PipStyle::Plain;
    large.pipSize = 21;
    // The rank reaches from 6 to 6 + 42 = 48 and a small suit hangs below it, so the pips have to
    // start much lower than in the other designs, and they are smaller to fit the height that is
    // left.
    large.pipTop = 0.45;
    large.pipBottom = 0.90;
    large.pipLeft = 0.34;
    large.pipRight = 0.66;
    large.courtTop = 0.385;
    large.court = TraditionalCourt();
    large.court.outline = 0.8;
    large.court.headScale = 1.1;
    d.push_back(large);

    // 3 Dark: charcoal cards with light ink, for night play.
    FaceDesign dark{};
    dark.name = "Dark";
    dark.paperTop = Hex(0x343A46);
    dark.paperBottom = Hex(0x22262F);
    dark.border = Hex(0x59606E);
    dark.borderWidth = 1.4;
    dark.suitColor[1] = dark.suitColor[3] = Hex(0xEDEFF4);
    dark.suitColor[2] = dark.suitColor[4] = Hex(0xFF6A6A);
    dark.indexFont = Font::SansBold;
    dark.layout = IndexLayout::Inline;
    dark.rankHeight = 29;
    dark.indexSuit = 24;
    dark.pips = PipStyle::Plain;
    dark.pipSize = 25;
    dark.pipTop = 0.33;
    dark.pipBottom = 0.88;
    dark.pipLeft = 0.28;
    dark.pipRight = 0.72;
    dark.courtTop = 0.255;
    dark.court.outline = 0;
    // This design does not start from TraditionalCourt, so it has to supply all four robe colours
    // itself.
    dark.court.robe[1] = Hex(0x5B7BD6);
    dark.court.robe[2] = Hex(0xE05A6A);
    dark.court.robe[3] = Hex(0x4FB39A);
    dark.court.robe[4] = Hex(0xE08A4A);
    dark.court.robe2 = Hex(0x8A93A6);
    dark.court.trim = Hex(0xF0C75E);
    dark.court.skin = Hex(0xE9C9AE);
    dark.court.hair = Hex(0x1B1E25);
    dark.court.frameFill = Hex(0x2A2F3A);
    dark.court.frameLine = Hex(0xF0C75E, 0.7);
    d.push_back(dark);

    // 4 High contrast: heavy black frame, bold outlined pips and outlined figures.
    FaceDesign contrast{};
    contrast.name = "High contrast";
    contrast.paperTop = Hex(0xFFFFFF);
    contrast.paperBottom = Hex(0xFFFFFF);
    contrast.border = Hex(0x000000);
    contrast.borderWidth = 3.2;
    contrast.suitColor[1] = contrast.suitColor[3] = Hex(0x000000);
    contrast.suitColor[2] = contrast.suitColor[4] = Hex(0xD0001A);
    contrast.indexFont = Font::SansBold;
    contrast.layout = IndexLayout::Stacked;
    contrast.rankHeight = 27;
    contrast.indexSuit = 19;
    contrast.pips = PipStyle::Outlined;
    contrast.pipSize = 27;
    contrast.pipTop = 0.21;
    contrast.pipBottom = 0.79;
    contrast.pipLeft = 0.33;
    contrast.pipRight = 0.67;
    contrast.courtTop = 0.125;
    contrast.court.outline = 1.8;
    contrast.court.line = Hex(0x000000);
    contrast.court.robe[1] = contrast.court.robe[3] = Hex(0x000000);
    contrast.court.robe[2] = contrast.court.robe[4] = Hex(0xD0001A);
    contrast.court.robe2 = Hex(0xFFFFFF);
    contrast.court.trim = Hex(0xFFD000);
    contrast.court.skin = Hex(0xFFFFFF);
    contrast.court.hair = Hex(0x000000);
    contrast.court.frameLine = Hex(0x000000);
    d.push_back(contrast);

    // 5 Vintage: aged parchment, sepia ink, engraved figures and a double frame.
    FaceDesign vintage{};
    vintage.name = "Vintage";
    vintage.paperTop = Hex(0xF6ECD2);
    vintage.paperBottom = Hex(0xE9D9B4);
    vintage.border = Hex(0x7A5A34);
    vintage.borderWidth = 1.4;
    vintage.innerFrame = true;
    vintage.parchment = true;
    vintage.suitColor[1] = vintage.suitColor[3] = Hex(0x2E2218);
    vintage.suitColor[2] = vintage.suitColor[4] = Hex(0x9C2A22);
    vintage.indexFont = Font::SerifBoldItalic;
    vintage.layout = IndexLayout::Stacked;
    vintage.rankHeight = 23;
    vintage.indexSuit = 16;
    vintage.pips = PipStyle::Plain;
    vintage.pipSize = 25;
    vintage.pipTop = 0.21;
    vintage.pipBottom = 0.79;
    vintage.pipLeft = 0.32;
    vintage.pipRight = 0.68;
    vintage.courtTop = 0.125;
    vintage.court.outline = 0.9;
    vintage.court.line = Hex(0x2E2218);
    vintage.court.hatch = true;
    vintage.court.robe[1] = Hex(0x3E5C6E);
    vintage.court.robe[2] = Hex(0x9C2A22);
    vintage.court.robe[3] = Hex(0x5A6B3A);
    vintage.court.robe[4] = Hex(0xB0652A);
    vintage.court.robe2 = Hex(0xD9B870);
    vintage.court.trim = Hex(0xC29A48);
    vintage.court.skin = Hex(0xF1DDBE);
    vintage.court.hair = Hex(0x4A2E1A);
    vintage.court.frameLine = Hex(0x7A5A34);
    vintage.court.framePattern = true;
    d.push_back(vintage);

    // 6 Minimal: no frame, light sans index, small pips, flat single-hue figures.
    FaceDesign minimal{};
    minimal.name = "Minimal";
    minimal.paperTop = Hex(0xFFFFFF);
    minimal.paperBottom = Hex(0xFAFAFA);
    minimal.border = Hex(0xD8D8D8);
    minimal.borderWidth = 0.8;
    minimal.suitColor[1] = minimal.suitColor[3] = Hex(0x2B2B2B);
    minimal.suitColor[2] = minimal.suitColor[4] = Hex(0xE2483D);
    minimal.indexFont = Font::Sans;
    minimal.layout = IndexLayout::Inline;
    minimal.rankHeight = 27;
    minimal.indexSuit = 20;
    minimal.pips = PipStyle::Small;
    minimal.pipSize = 19;
    minimal.pipTop = 0.36;
    minimal.pipBottom = 0.86;
    minimal.pipLeft = 0.32;
    minimal.pipRight = 0.68;
    minimal.courtTop = 0.27;
    minimal.court.outline = 0;
    // Besides being part of the court style, this flag makes DrawAce put a thin ring around the
    // ace, so setting it on another design without stacked indices can change that design's aces
    // too.
    minimal.court.mono = true;
    minimal.court.geometric = true;
    d.push_back(minimal);

    // 7 Bold modern: the top strip is a solid suit-coloured band with a white index.
    FaceDesign bold{};
    bold.name = "Bold";
    bold.paperTop = Hex(0xFFFFFF);
    bold.paperBottom = Hex(0xF3F4F6);
    bold.border = Hex(0xC4C7CC);
    bold.borderWidth = 1.0;
    // In the band layout the suit colour also fills the whole strip behind a white rank and suit,
    // so these colours must stay dark enough for white to be readable.
    bold.suitColor[1] = Hex(0x1F2A44);
    bold.suitColor[2] = Hex(0xE63946);
    bold.suitColor[3] = Hex(0x1F2A44);
    bold.suitColor[4] = Hex(0xE63946);
    bold.indexFont = Font::SansCondensedBold;
    bold.layout = IndexLayout::Band;
    bold.rankHeight = 30;
    bold.indexSuit = 26;
    bold.pips = PipStyle::Plain;
    bold.pipSize = 26;
    bold.pipTop = 0.37;
    bold.pipBottom = 0.88;
    bold.pipLeft = 0.28;
    bold.pipRight = 0.72;
    bold.courtTop = 0.29;
    bold.court.outline = 0;
    bold.court.geometric = true;
    bold.court.robe[1] = bold.court.robe[3] = Hex(0x1F2A44);
    bold.court.robe[2] = bold.court.robe[4] = Hex(0xE63946);
    bold.court.robe2 = Hex(0x457B9D);
    bold.court.trim = Hex(0xF4B400);
    bold.court.skin = Hex(0xF3CFB3);
    bold.court.hair = Hex(0x1F2A44);
    d.push_back(bold);

    // 8 Pastel: soft four-colour palette, rounded index bubble, cheerful round-headed figures.
    FaceDesign pastel{};
    pastel.name = "Pastel";
    pastel.paperTop = Hex(0xFFFDF8);
    pastel.paperBottom = Hex(0xFBF1EA);
    pastel.border = Hex(0xE3C9C0);
    pastel.borderWidth = 1.4;
    pastel.suitColor[1] = Hex(0x3F4E86);
    pastel.suitColor[2] = Hex(0xE0566E);
    pastel.suitColor[3] = Hex(0x2F8F7E);
    pastel.suitColor[4] = Hex(0xE2842C);
    pastel.indexFont = Font::SansBold;
    pastel.layout = IndexLayout::Bubble;
    pastel.rankHeight = 25;
    pastel.indexSuit = 22;
    pastel.pips = PipStyle::Soft;
    pastel.pipSize = 26;
    pastel.pipTop = 0.34;
    pastel.pipBottom = 0.88;
    pastel.pipLeft = 0.29;
    pastel.pipRight = 0.71;
    pastel.courtTop = 0.27;
    pastel.court.outline = 0.8;
    pastel.court.line = Hex(0x6A5560);
    pastel.court.headScale = 1.3;
    pastel.court.robe[1] = Hex(0x8EA2E0);
    pastel.court.robe[2] = Hex(0xF3A0AE);
    pastel.court.robe[3] = Hex(0x86CDB8);
    pastel.court.robe[4] = Hex(0xF6C08A);
    pastel.court.robe2 = Hex(0xFFF1B8);
    pastel.court.trim = Hex(0xF2C84B);
    pastel.court.skin = Hex(0xFBE0CC);
    pastel.court.hair = Hex(0x9A6A52);
    pastel.court.frameFill = Hex(0xFFF4EE);
    d.push_back(pastel);
    return d;
}

// Slot 0 is a filler that lets ranks 1 to 13 index the table directly; the rank is not
// range-checked. "10" is the only label with two characters, which is why the index helpers pass a
// maximum width.
const char* RankText(int rank) {
    static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return kRanks[rank];
}

// Font size whose capital ink is `height` pixels tall.
double SizeForHeight(cairo_t* cr, Font font, double height) {
    // Measures a K at size 100 and scales in proportion: if its ink were 75 high, a wanted height
    // of 24 would give 24 * 100 / 75 = 32. One reference letter for all ranks keeps the font size
    // the same across a design's cards. The font must yield a K with non-zero height.
    TextBox box = MeasureText(cr, font, 100, "K");
    return height * 100 / box.height;
}

// The meaning of (x, y) depends on centred: it is the middle of the ink box when true and its
// top-left corner when false. Text wider than maxWidth is squeezed sideways, so its height is
// kept. The colour c is still the current source on return.
void FillText(cairo_t* cr, const FaceDesign& d, int rank, const Rgb& c, double x, double y, double height,
              double maxWidth, bool centred) {
    double size = SizeForHeight(cr, d.indexFont, height);
    std::string text = RankText(rank);
    if (centred) {
        CenteredTextPath(cr, d.indexFont, size, text, x, y, maxWidth);
    } else {
        TextPathAt(cr, d.indexFont, size, text, x, y, maxWidth);
    }
    SetColor(cr, c);
    cairo_fill(cr);
}

// Parchment: warm blotches and fine grain, drawn once per pixel with seeded noise.
void Parchment(cairo_t* cr, int cardId) {
    // The texture has one pixel per card unit, so any scale already set on the context stretches
    // it along with the rest of the card.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCardWidth, kCardHeight);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kCardHeight; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < kCardWidth; ++x) {
            // The card id shifts the blotches by 7.3 noise cells and changes the grain's seed, so
            // cards differ from one another while the same card comes out identical on each run.
            double n = Fbm(x / 22.0 + cardId * 7.3, y / 22.0, 77, 3);
            double g = ValueNoise(x * 0.9, y * 0.9, 91 + cardId);
            double dx = (x - kCardWidth / 2.0) / (kCardWidth / 2.0),
                   dy = (y - kCardHeight / 2.0) / (kCardHeight / 2.0);
            // Darkens towards the rim. The distance is 0 at the centre, about 0.89 at the middle
            // of a side and clamped to 1 in the corners; cubing it keeps the centre clear, so a
            // side's middle gets about 0.72 of the corner's darkening.
            double edge = std::pow(std::min(1.0, std::sqrt(dx * dx * 0.8 + dy * dy * 0.8)), 3);
            double a = std::min(1.0, 0.10 * n + 0.05 * g + 0.22 * edge);
            // Sepia tone, premultiplied.
            uint32_t A = static_cast<uint32_t>(a * 255);
            // ARGB32 stores colour already multiplied by alpha, so each channel must not exceed A.
            // With a = 0.5 the pixel becomes A 127, R 60, G 40, B 15.
            uint32_t R = static_cast<uint32_t>(a * 120), G = static_cast<uint32_t>(a * 80),
                     B = static_cast<uint32_t>(a * 30);
            row[x] = (A << 24) | (R << 16) | (G << 8) | B;
        }
    }
    // Cairo has to be told that the pixels were written directly, or it may go on using stale
    // contents.
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    // Drops only this function's reference; the context keeps its own for as long as the surface
    // is its source.
    cairo_surface_destroy(s);
}

// Each corner stacks the rank above the suit in a column 24 wide, set 5.5 in from the side. A rank
// 24 high covers 6 to 30, and the suit starts 4 below it, at 34.
void DrawCornerStacked(cairo_t* cr, const FaceDesign& d, int suit, int rank, const Rgb& c) {
    // Four corners: the two lower ones are the upper ones turned half round.
    double colW = 24;
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        if (corner >= 2) {
            // Moving the origin to the far corner and turning by half a circle maps (x, y) to
            // (width - x, height - y). The same coordinates therefore serve the lower corners:
            // corner 2 lands at the bottom right and corner 3 at the bottom left.
            cairo_translate(cr, kCardWidth, kCardHeight);
            cairo_rotate(cr, M_PI);
        }
        double cx = (corner % 2 == 0) ? 5.5 + colW / 2 : kCardWidth - 5.5 - colW / 2;
        double top = 6;
        FillText(cr, d, rank, c, cx, top + d.rankHeight / 2, d.rankHeight, colW + 2, true);
        SuitPath(cr, suit, cx, top + d.rankHeight + 4 + d.indexSuit / 2, d.indexSuit);
        SetColor(cr, c);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void DrawCornerInline(cairo_t* cr, const FaceDesign& d, int suit, int rank, const Rgb& c) {
    double top = 7;
    double size = SizeForHeight(cr, d.indexFont, d.rankHeight);
    TextBox box = MeasureText(cr, d.indexFont, size, RankText(rank));
    double maxW = 44;
    // Repeats the squeeze limit passed to FillText, so the suit follows the width actually drawn.
    // A rank 30 wide puts the suit's left edge at 8 + 30 + 4 = 42; one that measures 60 counts as
    // 44.
    double w = std::min(box.width, maxW);
    FillText(cr, d, rank, c, 8, top, d.rankHeight, maxW, false);
    double sw = d.indexSuit * SuitAspect(suit);
    SuitPath(cr, suit, 8 + w + 4 + sw / 2, top + d.rankHeight / 2, d.indexSuit);
    SetColor(cr, c);
    cairo_fill(cr);
    // Top right for left-handed play: the suit alone, slightly larger.
    SuitPath(cr, suit, kCardWidth - 9 - d.indexSuit * 0.55, top + d.rankHeight / 2, d.indexSuit * 1.1);
    // No new colour is needed, since the previous fill cleared only the path.
    cairo_fill(cr);
}

void DrawCornerLarge(cairo_t* cr, const FaceDesign& d, int suit, int rank, const Rgb& c) {
    double top = 6;
    FillText(cr, d, rank, c, 7, top, d.rankHeight, 62, false);
    // A second, smaller suit under the rank: the waste fan shows only a card's left third.
    double size = SizeForHeight(cr, d.indexFont, d.rankHeight);
    double w = std::min(MeasureText(cr, d.indexFont, size, RankText(rank)).width, 40.0);
    // Centres the small suit under the rank, but never further right than 7 + 12 = 19, so a wide
    // "10" does not pull it towards the middle of the card. Its size is fixed at 16, and the 5 + 8
    // leaves a gap of 5 below the rank.
    SuitPath(cr, suit, 7 + std::min(w, 24.0) / 2, top + d.rankHeight + 5 + 8, 16);
    SetColor(cr, c);
    cairo_fill(cr);
    // Half the suit's real width is subtracted, so its right edge stays 8 from the card's side
    // whichever suit it is.
    SuitPath(cr, suit, kCardWidth - 8 - d.indexSuit * SuitAspect(suit) / 2, top + d.rankHeight / 2,
             d.indexSuit);
    SetColor(cr, c);
    cairo_fill(cr);
}

void DrawCornerBand(cairo_t* cr, const FaceDesign& d, int suit, int rank, const Rgb& c) {
    double bandH = 46;
    // The strip is a plain rectangle; its rounded upper corners come from the clip DrawFace has
    // set.
    cairo_rectangle(cr, 0, 0, kCardWidth, bandH);
    FillVertical(cr, 0, bandH, Lighter(c, 0.12), c);
    cairo_fill(cr);
    Rgb white = Hex(0xFFFFFF);
    // Centres the rank in the strip: with a height of 30 it starts at (46 - 30) / 2 = 8.
    FillText(cr, d, rank, white, 9, (bandH - d.rankHeight) / 2, d.rankHeight, 50, false);
    SuitPath(cr, suit, kCardWidth - 10 - d.indexSuit * SuitAspect(suit) / 2, bandH / 2, d.indexSuit);
    SetColor(cr, white);
    cairo_fill(cr);
}

void DrawCornerBubble(cairo_t* cr, const FaceDesign& d, int suit, int rank, const Rgb& c) {
    // The bubble spans 6 to 46 in both directions. The rank is centred in it and limited to a
    // width of 32, which leaves room inside the diameter of 40.
    double r = 20, cx = 6 + r, cy = 6 + r;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColor(cr, Lighter(c, 0.84));
    cairo_fill(cr);
    FillText(cr, d, rank, c, cx, cy, d.rankHeight, 32, true);
    SuitPath(cr, suit, cx + r + 6 + d.indexSuit * SuitAspect(suit) / 2, cy, d.indexSuit);
    SetColor(cr, c);
    cairo_fill(cr);
    SuitPath(cr, suit, kCardWidth - 10 - d.indexSuit * 0.5, cy, d.indexSuit);
    cairo_fill(cr);
}

// Positions are relative, so one table serves every design: col selects one of three x positions
// and row is interpolated between pipTop and pipBottom.
struct Pip {
    double col, row;  // column 0..2, row fraction 0..1
};

// Covers ranks 2 to 10 and returns an empty list for others, so DrawPips then draws nothing. The
// ten's centre pips at 1/6 and 5/6 lie halfway between the outer columns' first two and last two
// rows.
std::vector<Pip> PipLayout(int rank) {
    switch (rank) {
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5}, {1, 1}};
        case 4:
            return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5:
            return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
        case 6:
            return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 7:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 8:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
        case 9:
            return {{0, 0},       {2, 0},       {0, 1 / 3.0}, {2, 1 / 3.0}, {1, 0.5},
                    {0, 2 / 3.0}, {2, 2 / 3.0}, {0, 1},       {2, 1}};
        case 10:
            return {{0, 0},       {2, 0},       {1, 1 / 6.0}, {0, 1 / 3.0}, {2, 1 / 3.0},
                    {0, 2 / 3.0}, {2, 2 / 3.0}, {1, 5 / 6.0}, {0, 1},       {2, 1}};
        default:
            return {};
    }
}

void DrawPips(cairo_t* cr, const FaceDesign& d, int suit, int rank) {
    double y0 = d.pipTop * kCardHeight, y1 = d.pipBottom * kCardHeight;
    double xs[3] = {d.pipLeft * kCardWidth, kCardWidth / 2.0, d.pipRight * kCardWidth};
    double size = d.pipSize;
    // The ten's middle pips sit close to the outer rows; keep them from touching.
    if (rank >= 9) size *= 0.94;
    for (const Pip& p : PipLayout(rank)) {
        double y = y0 + (y1 - y0) * p.row;
        // Pips below the middle are turned upside down, as on a printed card. The comparison is
        // strict, so a pip exactly in the middle row stays upright.
        DrawPip(cr, d, suit, xs[static_cast<int>(p.col)], y, size, p.row > 0.5);
    }
}

void DrawAce(cairo_t* cr, const FaceDesign& d, int suit) {
    const Rgb& c = d.suitColor[suit];
    // Uses the centre of the pip area rather than of the card, so the ace moves down where the
    // index takes up the top: 0.33 and 0.88 give 0.605 of the height, while 0.20 and 0.80 give
    // 0.5.
    double cy = (d.pipTop + d.pipBottom) / 2 * kCardHeight;
    double size = d.layout == IndexLayout::Stacked ? 78 : 70;
    if (d.layout == IndexLayout::Large) size = 62;
    if (suit == kSpades && (d.layout == IndexLayout::Stacked)) {
        // The ace of spades carries the ornament: a ring of laurel dots around a larger spade.
        cairo_set_line_width(cr, 1.4);
        SetColor(cr, c);
        cairo_arc(cr, kCardWidth / 2.0, cy, 50, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.8);
        cairo_arc(cr, kCardWidth / 2.0, cy, 46, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 24; ++i) {
            double a = i * M_PI / 12;
            cairo_save(cr);
            // The 24 marks sit at radius 48, midway between the rings at 46 and 50. Scaling y
            // after the rotation stretches each one along the ring, while its radial half-width of
            // 1.3 keeps it between the two lines.
            cairo_translate(cr, kCardWidth / 2.0 + 48 * std::cos(a), cy + 48 * std::sin(a));
            cairo_rotate(cr, a);
            cairo_scale(cr, 1, 2.2);
            cairo_arc(cr, 0, 0, 1.3, 0, 2 * M_PI);
            // The path keeps its transformed shape after the restore, so the fill still draws the
            // stretched ellipse, and the next mark starts from the unchanged matrix.
            cairo_restore(cr);
            cairo_fill(cr);
        }
        // Smaller than the 78 of the other stacked aces, so the spade fits within the inner ring
        // of radius 46.
        size = 66;
    }
    DrawPip(cr, d, suit, kCardWidth / 2.0, cy, size, false);
    if (d.pips == PipStyle::Soft || d.layout == IndexLayout::Band) return;
    if (d.layout != IndexLayout::Stacked && d.court.mono) {
        // Minimal ace: a thin ring around the symbol.
        cairo_set_line_width(cr, 1.0);
        SetColor(cr, c, 0.35);
        cairo_arc(cr, kCardWidth / 2.0, cy, 44, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
}

}  // namespace

// The table is built on the first call, and C++ guarantees that this happens once even if several
// threads arrive together. It is never changed afterwards, so returned references stay valid. The
// index is not checked and must lie between 0 and 8, so kFaceDesignCount may not exceed the number
// of designs pushed in MakeDesigns.
const FaceDesign& FaceDesignAt(int index) {
    static const std::vector<FaceDesign> kDesigns = MakeDesigns();
    return kDesigns[index];
}

// Draws one suit symbol centred on (cx, cy) in the design's pip style. DrawPips uses it for number
// cards and DrawAce for the large symbol, so a style change affects both.
void DrawPip(cairo_t* cr, const FaceDesign& d, int suit, double cx, double cy, double size, bool upsideDown) {
    const Rgb& c = d.suitColor[suit];
    SuitPath(cr, suit, cx, cy, size, upsideDown);
    switch (d.pips) {
        case PipStyle::Plain:
        case PipStyle::Small:
            SetColor(cr, c);
            cairo_fill(cr);
            break;
        case PipStyle::Outlined:
            SetColor(cr, c);
            // Keeps the path so the stroke can follow the same outline; a plain fill would clear
            // it. Half of the 1.2 line lies outside the shape, so the pip grows by 0.6 on each
            // side.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.2);
            SetColor(cr, Hex(0x000000));
            cairo_stroke(cr);
            break;
        case PipStyle::Soft: {
            SetLinearGradient(cr, cx, cy - size / 2, cx, cy + size / 2, Lighter(c, 0.25), Darker(c, 0.05));
            cairo_fill(cr);
            // A small gloss highlight in the upper left.
            cairo_save(cr);
            // For a turned pip both offsets change sign, so the gloss stays on the same part of
            // the symbol and appears at the lower right. At size 26 it sits 4.68 across and 5.2 up
            // or down from the centre.
            cairo_translate(cr, cx - size * 0.18 * (upsideDown ? -1 : 1),
                            cy - size * 0.2 * (upsideDown ? -1 : 1));
            cairo_scale(cr, size * 0.11, size * 0.07);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restoring before the fill drops the scale but keeps the ellipse already in the path.
            // The size must not be zero, because cairo cannot work with a matrix that has
            // collapsed.
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
            cairo_fill(cr);
            break;
        }
    }
}

// Draws the complete card with its top-left corner at the context's origin, in units of kCardWidth
// by kCardHeight; callers move, turn or scale the context beforehand. Card ids run from 0 to 51,
// thirteen to a suit: 48 gives suit 48 / 13 + 1 = 4 and rank 48 % 13 + 1 = 10.
void DrawFace(cairo_t* cr, const FaceDesign& d, int cardId) {
    int suit = cardId / 13 + 1, rank = cardId % 13 + 1;
    const Rgb& c = d.suitColor[suit];
    cairo_save(cr);
    RoundedRect(cr, 0, 0, kCardWidth, kCardHeight, kCardRadius);
    // Trims paper, parchment, index and figures to the rounded outline. A cairo clip can only
    // shrink, so the save above and the restore below are what remove it again before the border
    // is drawn.
    cairo_clip(cr);
    FillVertical(cr, 0, kCardHeight, d.paperTop, d.paperBottom);
    cairo_paint(cr);
    if (d.parchment) Parchment(cr, cardId);

    // The index is painted before the pips or figure, so where they overlap the latter end up on
    // top.
    switch (d.layout) {
        case IndexLayout::Stacked:
            DrawCornerStacked(cr, d, suit, rank, c);
            break;
        case IndexLayout::Inline:
            DrawCornerInline(cr, d, suit, rank, c);
            break;
        case IndexLayout::Large:
            DrawCornerLarge(cr, d, suit, rank, c);
            break;
        case IndexLayout::Band:
            DrawCornerBand(cr, d, suit, rank, c);
            break;
        case IndexLayout::Bubble:
            DrawCornerBubble(cr, d, suit, rank, c);
            break;
    }

    if (rank == 1) {
        DrawAce(cr, d, suit);
    } else if (rank <= 10) {
        DrawPips(cr, d, suit, rank);
    } else {
        double top = d.courtTop * kCardHeight;
        // Stacked indices reach 5.5 + 24 = 29.5 in from each side and also fill the bottom
        // corners, so the figure starts at 31 and its bottom margin equals the top one. Other
        // layouts leave the bottom free and need only narrow margins.
        double side = d.layout == IndexLayout::Stacked ? 31 : 17;
        double bottom = d.layout == IndexLayout::Stacked ? top : 8;
        DrawCourt(cr, d, suit, rank, side, top, kCardWidth - 2 * side, kCardHeight - top - bottom);
    }
    cairo_restore(cr);

    // Edge lines drawn last so nothing covers them.
    double bw = d.borderWidth;
    // A stroke is centred on its path, so insetting by half the width puts its outer edge exactly
    // on the card's edge: a 3.2 border is inset 1.6 and covers 0 to 3.2. The radius shrinks by the
    // same amount to keep the corners concentric.
    RoundedRect(cr, bw / 2, bw / 2, kCardWidth - bw, kCardHeight - bw, kCardRadius - bw / 2);
    cairo_set_line_width(cr, bw);
    SetColor(cr, d.border);
    cairo_stroke(cr);
    if (d.innerFrame) {
        RoundedRect(cr, 4.5, 4.5, kCardWidth - 9, kCardHeight - 9, kCardRadius - 4);
        cairo_set_line_width(cr, 0.7);
        SetColor(cr, d.border, 0.7);
        cairo_stroke(cr);
    }
}

}  // namespace artgen
