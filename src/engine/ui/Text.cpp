/*
 * Keeps a text's string parsed into styled runs and hands those runs to the renderer as one block
 * measured in pixels. Changes to the string, size, colour or rich-text flag rebuild the runs at
 * once, while alignment, wrapping, spacing and the like are plain fields that Draw reads each
 * time. A localization term, when set, is the source of the string and is looked up again on
 * refresh.
 */
#include "engine/ui/Text.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/TemplateReader.h"
#include "engine/ui/Terms.h"

namespace engine {

void Text::SetText(std::string text) {
    // Text written by code is no longer the term's: a language change must not overwrite it.
    mTerm.clear();
    mText = std::move(text);
    Reparse();
}

void Text::SetTerm(std::string term) {
    mTerm = std::move(term);
    RefreshTerm();
}

void Text::RefreshTerm() {
    // Without this return, a text set by code would be replaced by the translation of an empty
    // term.
    if (mTerm.empty()) return;
    mText = Terms::Instance().Translate(mTerm);
    Reparse();
}

void Text::RefreshTerms(Node& root) {
    for (Text* text : root.GetComponentsInChildren<Text>(true)) text->RefreshTerm();
}

void Text::SetLanguage(const std::string& code) {
    // -1 means the text has no region of its own; Draw passes the number on with the block.
    mCjkRegion = code.empty() ? -1 : FontLibrary::CjkRegionOf(code);
}

void Text::SetFontSize(float size) {
    mFontSize = size;
    Reparse();
}

void Text::SetColor(Color color) {
    Color old = GetColor();
    Graphic::SetColor(color);
    // A change of alpha alone needs no new runs, because Draw reads the alpha from GetColor()
    // itself.
    if (old.r != color.r || old.g != color.g || old.b != color.b) Reparse();
}

void Text::SetRichText(bool on) {
    mRich = on;
    Reparse();
}

// Runs are parsed with an opaque base colour: the text's own alpha is applied when drawing, to
// every run, tagged ones included, so fading a text fades all of it.
void Text::Reparse() {
    mRuns.clear();
    Color base = GetColor();
    base.a = 1;
    if (mRich) {
        mRuns = ParseRichText(mText, mFontSize, base);
    } else if (!mText.empty()) {
        // An empty plain text gets no run, so DrawsSomething() is false and Draw returns early.
        mRuns.push_back({mText, mFontSize, base, false, false});
    }
}

std::string Text::ShownText() const {
    std::string out;
    for (const RichRun& run : mRuns) out += run.text;
    return out;
}

void Text::Draw(const DrawContext& ctx) const {
    if (mRuns.empty()) return;
    TextBlock block;
    float ppu = ctx.pixelsPerUnit;
    // A text at alpha 0.5 under a context alpha of 0.5 is drawn at 0.25.
    float alpha = GetColor().a * ctx.alpha;
    for (const RichRun& run : mRuns) {
        const Color& c = run.color;
        block.runs.push_back({run.text, run.size * ppu, Rgba::FromFloat(c.r, c.g, c.b, c.a)});
    }
    block.style = mBold ? FontStyle::Bold : FontStyle::Regular;
    block.boxWidth = ctx.localRect.width * ppu;
    block.boxHeight = ctx.localRect.height * ppu;
    // TextAnchor counts row by row, three to a row: LowerCenter is 7, so column 7 % 3 = 1 (center)
    // and row 7 / 3 = 2 (bottom).
    int column = static_cast<int>(mAlignment) % 3, row = static_cast<int>(mAlignment) / 3;
    block.hAlign = column == 0 ? HAlign::Left : column == 1 ? HAlign::Center : HAlign::Right;
    block.vAlign = row == 0 ? VAlign::Top : row == 1 ? VAlign::Middle : VAlign::Bottom;
    block.wrap = mWrap;
    block.lineSpacing = mLineSpacing;
    block.shrinkToFit = mShrinkToFit;
    block.cjkRegion = mCjkRegion;

    TextPlacement at;
    // Local y points up, so the top edge is YMax. The node's scale travels separately in scaleX
    // and scaleY, as the block's sizes are unscaled.
    Vec2 topLeft = ctx.ToPixels(ctx.localToWorld.Apply({ctx.localRect.x, ctx.localRect.YMax()}));
    at.x = topLeft.x;
    at.y = topLeft.y;
    Vec2 axis = ctx.localToWorld.AxisScale();
    at.scaleX = axis.x;
    at.scaleY = axis.y;
    at.alpha = alpha;
    ctx.renderer->DrawText(block, at);
}

void Text::LoadFields(const nlohmann::json& fields, TemplateReader& reader) {
    Graphic::LoadFields(fields, reader);
    reader.Read(fields, "size", mFontSize);
    reader.Read(fields, "rich", mRich);
    reader.Read(fields, "bold", mBold);
    reader.Read(fields, "wrap", mWrap);
    reader.Read(fields, "lineSpacing", mLineSpacing);
    reader.Read(fields, "fit", mShrinkToFit);
    std::string language;
    if (reader.Read(fields, "lang", language)) SetLanguage(language);
    std::string align;
    if (reader.Read(fields, "align", align)) {
        // The order must match TextAnchor, since the index is cast to it.
        static const char* NAMES[] = {"upperLeft",  "upperCenter",  "upperRight",
                                      "middleLeft", "middleCenter", "middleRight",
                                      "lowerLeft",  "lowerCenter",  "lowerRight"};
        bool known = false;
        for (int i = 0; i < 9; ++i) {
            if (align == NAMES[i]) {
                mAlignment = static_cast<TextAnchor>(i);
                known = true;
            }
        }
        if (!known) reader.Error("unknown text alignment \"" + align + "\"");
    }
    std::string term, text;
    // A term wins over "text", which is then not even read.
    if (reader.Read(fields, "term", term)) {
        mTerm = term;
        mText = reader.Translate(term);
    } else if (reader.Read(fields, "text", text)) {
        mText = text;
    }
    // The fields above were written without their setters, so the runs are built once here, when
    // all of them are in place.
    Reparse();
}

}  // namespace engine
