/*
 * Turns inline markup into styled runs in three passes: Tokenize splits the source into text and
 * recognised tags, MatchTags marks the pairs that nest properly, and ParseRichText replays the
 * tokens over a stack of styles. Tokens are views into the markup, so it must stay alive until the
 * runs, which own their text, are built. A tag that fails at any pass ends up as ordinary text
 * through its source span.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/ui/ColorText.h"

namespace engine {
namespace {

enum class TagKind { Size, Color, Bold, Italic };

// Tags keep their source span as well, since an unmatched one is printed from it. Size and color
// carry a value only on opening tags of that kind.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::string_view span;  // the source text of the token
    TagKind kind = TagKind::Bold;
    float size = 0;
    Color color;
    bool matched = false;
};

std::string Lower(std::string_view s) {
    std::string out;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // UTF-8 text can be where char is signed.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a single quote character from counting as both its own opening and
    // closing quote.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Reads the tag between '<' and '>' (exclusive); nullopt when it is not one we know.
std::optional<Token> ReadTag(std::string_view inner, std::string_view span) {
    Token t;
    t.span = span;
    bool closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    size_t eq = inner.find('=');
    // For size=20 the name is size and the value 20. Without '=' eq is npos and substr takes all
    // that is left. Spaces are not trimmed, so a name with a space around it is not recognised.
    std::string name = Lower(inner.substr(0, eq));
    std::string_view value =
        eq == std::string_view::npos ? std::string_view() : Unquote(inner.substr(eq + 1));
    if (name == "b")
        t.kind = TagKind::Bold;
    else if (name == "i")
        t.kind = TagKind::Italic;
    else if (name == "size")
        t.kind = TagKind::Size;
    else if (name == "color")
        t.kind = TagKind::Color;
    else
        return std::nullopt;
    if (closing) {
        if (eq != std::string_view::npos) return std::nullopt;
        t.type = Token::Type::Close;
        return t;
    }
    t.type = Token::Type::Open;
    if (t.kind == TagKind::Size) {
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), t.size);
        // The number must use up the whole value, so 20px is refused. Writing the test as !(size >
        // 0) also refuses NaN, which size <= 0 would let through.
        if (ec != std::errc() || end != value.data() + value.size() || !(t.size > 0)) return std::nullopt;
    } else if (t.kind == TagKind::Color) {
        auto color = ParseColor(value);
        if (!color) return std::nullopt;
        t.color = *color;
    } else if (eq != std::string_view::npos) {
        return std::nullopt;
    }
    return t;
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    // Emits the text gathered since textStart; the check avoids empty tokens between adjacent
    // tags.
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token text;
        text.span = s.substr(textStart, end - textStart);
        tokens.push_back(text);
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        // If another '<' comes before the next '>', this one cannot open a tag. Only this
        // character is passed over, so a real tag after it, as in "2 < 3" followed by a bold tag,
        // is still found.
        size_t close = s.find('>', i + 1);
        size_t nextOpen = s.find('<', i + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        auto tag = ReadTag(s.substr(i + 1, close - i - 1), s.substr(i, close - i + 1));
        // textStart stays where it was, so an unrecognised tag becomes part of the surrounding
        // text token.
        if (!tag) {
            i = close + 1;
            continue;
        }
        flushText(i);
        tokens.push_back(*tag);
        i = close + 1;
        textStart = i;
    }
    flushText(s.size());
    return tokens;
}

// A closing tag pairs only with the innermost tag still open. For open b, open i, close b, close
// i, the close b meets i and stays unmatched, then close i pairs with i, and the open b is left
// unmatched too. Matched pairs are therefore always properly nested.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) {
            open.push_back(i);
        } else if (t.type == Token::Type::Close) {
            if (!open.empty() && tokens[open.back()].kind == t.kind) {
                tokens[open.back()].matched = true;
                t.matched = true;
                open.pop_back();
            }
        }
    }
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view markup, float baseSize, Color baseColor) {
    std::vector<Token> tokens = Tokenize(markup);
    MatchTags(tokens);
    std::vector<RichRun> runs;
    // The bottom entry is the base style. Entries here never hold text; append fills it in on the
    // copy.
    std::vector<RichRun> styles{{"", baseSize, baseColor, false, false}};
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const RichRun& style = styles.back();
        // Text in the same style as the last run extends it, for example when an unmatched tag
        // splits a sentence into several tokens.
        if (!runs.empty()) {
            RichRun& last = runs.back();
            if (last.size == style.size && last.color == style.color && last.bold == style.bold &&
                last.italic == style.italic) {
                last.text += text;
                return;
            }
        }
        RichRun run = style;
        run.text = std::string(text);
        runs.push_back(std::move(run));
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || !t.matched) {
            append(t.span);
        } else if (t.type == Token::Type::Open) {
            // The new style starts as a copy of the enclosing one, so nested tags add up. A size
            // replaces the outer size rather than scaling it.
            RichRun style = styles.back();
            if (t.kind == TagKind::Size) style.size = t.size;
            if (t.kind == TagKind::Color) style.color = t.color;
            if (t.kind == TagKind::Bold) style.bold = true;
            if (t.kind == TagKind::Italic) style.italic = true;
            styles.push_back(style);
        } else {
            // Each matched close follows its own matched open, so the base style is never popped.
            styles.pop_back();
        }
    }
    return runs;
}

// Goes through the full parser so that unmatched tags stay in the text just as they would be
// drawn. The size and colour passed in have no effect on the result.
std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const RichRun& run : ParseRichText(markup, 1, Color{})) out += run.text;
    return out;
}

}  // namespace engine
