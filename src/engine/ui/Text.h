#pragma once
// Text laid out in its node's rect. The text may carry rich-text tags (see RichText.h), parsed into
// runs when it is set. A text bound to a localization term shows the term's translation and can be
// refreshed when the language changes.
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    const std::string& GetText() const { return mText; }
    // Shows `text` as it stands; a term the text was bound to is dropped.
    void SetText(std::string text);
    // Shows the translation of `term` (through Terms) and remembers the term.
    void SetTerm(std::string term);
    const std::string& Term() const { return mTerm; }
    // Looks the term up again (after a language change). Texts without a term are left alone.
    void RefreshTerm();
    // Every text below `root`, hidden ones included, looks its term up again.
    static void RefreshTerms(Node& root);

    float FontSize() const { return mFontSize; }
    void SetFontSize(float size);
    void SetColor(Color color) override;
    bool RichTextEnabled() const { return mRich; }
    void SetRichText(bool on);
    bool Bold() const { return mBold; }
    void SetBold(bool on) { mBold = on; }
    TextAnchor Alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor anchor) { mAlignment = anchor; }
    bool Wrap() const { return mWrap; }
    void SetWrap(bool on) { mWrap = on; }
    float LineSpacing() const { return mLineSpacing; }
    void SetLineSpacing(float spacing) { mLineSpacing = spacing; }
    // On by default: a text longer than its box (a long translation) is drawn smaller to fit it.
    bool ShrinkToFit() const { return mShrinkToFit; }
    void SetShrinkToFit(bool on) { mShrinkToFit = on; }
    // A text written in one language whatever the interface's (a language's own name): its
    // Chinese, Japanese or Korean characters take that language's shapes. Empty: the interface's.
    void SetLanguage(const std::string& code);

    // The styled runs (one plain run when rich text is off), and the text as shown, tags removed.
    const std::vector<RichRun>& Runs() const { return mRuns; }
    std::string ShownText() const;

    bool DrawsSomething() const override { return !mRuns.empty(); }
    void Draw(const DrawContext& context) const override;
    void LoadFields(const nlohmann::json& fields, TemplateReader& reader) override;

  private:
    void Reparse();

    std::string mText;
    std::string mTerm;
    std::vector<RichRun> mRuns;
    float mFontSize = 32;
    bool mRich = true;
    bool mBold = false;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    bool mWrap = true;
    float mLineSpacing = 1;
    bool mShrinkToFit = true;
    int mCjkRegion = -1;
};

}  // namespace engine
