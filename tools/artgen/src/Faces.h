// The nine card-face designs and the drawing of one card face.
#pragma once

#include <cairo.h>

#include "Draw.h"

namespace artgen {

// Cards are designed at 144 x 195 (1.5 x the 96 x 130 table-unit card) and written at 4/3 of
// that, 192 x 260: as large as a card is drawn on the largest screen, so the game only ever scales
// them down, with filtering, and no screen shows them enlarged.
constexpr int kCardWidth = 144;
constexpr int kCardHeight = 195;
constexpr double kCardArtScale = 4.0 / 3.0;
constexpr int kCardArtWidth = 192;
constexpr int kCardArtHeight = 260;
constexpr double kCardRadius = 10;
constexpr int kFaceDesignCount = 9;

enum class IndexLayout {
    Stacked,  // rank over suit in all four corners, like printed cards
    Inline,   // rank and suit side by side in the top strip, big suit at top right
    Large,    // oversized rank top left, oversized suit top right
    Band,     // the top strip is a solid band in the suit colour with the index in white
    Bubble,   // rank in a soft disc, suit beside it
};

enum class PipStyle { Plain, Outlined, Soft, Small };

struct CourtStyle {
    double outline = 1.0;  // stroke width of the figure's lines; 0 draws flat shapes
    Rgb line = Hex(0x1A1A1A);
    double headScale = 1.0;  // >1 gives the rounder, friendlier figures
    bool hatch = false;      // engraved shading lines
    bool mono = false;       // the figure is drawn in tints of the suit colour only
    bool geometric = false;  // straight-edged robes and crowns
    Rgb robe[5];             // main robe colour per suit (index 1..4)
    Rgb robe2 = Hex(0xF2C230);
    Rgb trim = Hex(0xE8B820);
    Rgb skin = Hex(0xF6D7B8);
    Rgb hair = Hex(0x6B3B1F);
    Rgb frameFill = Hex(0xFFFFFF, 0);
    Rgb frameLine = Hex(0x000000, 0);
    bool framePattern = false;  // a faint lattice behind the figure, as on printed court cards
};

struct FaceDesign {
    const char* name;
    Rgb paperTop, paperBottom;
    Rgb border;
    double borderWidth;
    bool innerFrame;   // a second thin line inside the edge
    bool parchment;    // aged paper texture
    Rgb suitColor[5];  // index 1..4
    Font indexFont;
    IndexLayout layout;
    double rankHeight;  // ink height of the corner rank in pixels
    double indexSuit;   // corner suit height in pixels
    PipStyle pips;
    double pipSize;
    double pipTop, pipBottom;  // vertical pip area, fractions of the card height
    double pipLeft, pipRight;  // pip columns, fractions of the card width
    double courtTop;           // top of the court frame, fraction of the card height
    CourtStyle court;
};

const FaceDesign& FaceDesignAt(int index);

// Draws card `cardId` (0..51, spades Ace..King, hearts, clubs, diamonds) of `design` into a
// kCardWidth x kCardHeight area at the origin, transparent outside the rounded corners.
void DrawFace(cairo_t* cr, const FaceDesign& design, int cardId);

// Court figure of a J, Q or K inside the frame (x, y, w, h); drawn as two mirrored halves.
void DrawCourt(cairo_t* cr, const FaceDesign& design, int suit, int rank, double x, double y, double w,
               double h);

// Draws the suit symbol filled in the design's style (plain, outlined, soft highlight).
void DrawPip(cairo_t* cr, const FaceDesign& design, int suit, double cx, double cy, double size,
             bool upsideDown);

}  // namespace artgen
