/*
 * Breaks text into lines by adding up glyph advances, then places each glyph on a baseline inside
 * a box, with y pointing up. LayoutAt does this for one size; LayoutText calls it once, or
 * repeatedly to search for the largest size that fits. The preferred width and height come from
 * the same line breaking, so for a given size and width they agree with the layout.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine::render {

namespace {

// A no-break space is not listed, so it neither ends a line nor gets trimmed.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters between which a line may break without a space.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Line {
    std::size_t begin, end;  // [begin, end) into the text, trailing spaces excluded
    float width;
};

// Fills each line as far as it goes, then ends it at the last allowed break. Empty text gives one
// empty line, and a newline at the end adds another. brokeWord is set to true on a cut word and
// otherwise left alone, so the caller must initialise it.
std::vector<Line> BreakLines(const Font& font, std::u32string_view text, float size, float maxWidth,
                             bool wrap, bool* brokeWord = nullptr) {
    std::vector<Line> lines;
    std::size_t lineStart = 0;
    float width = 0;
    std::size_t breakAt = std::u32string_view::npos;  // last place this line may end
    float widthAtBreak = 0;
    // Trims trailing spaces and their widths so they don't shift centred or right-aligned lines.
    // It reads lineStart, so it must run before lineStart moves on.
    auto push = [&](std::size_t end, float w) {
        std::size_t e = end;
        while (e > lineStart && IsSpace(text[e - 1])) {
            --e;
            w -= font.Advance(text[e], size);
        }
        lines.push_back({lineStart, e, std::max(0.0f, w)});
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == '\n') {
            push(i, width);
            lineStart = i + 1;
            width = 0;
            breakAt = std::u32string_view::npos;
            continue;
        }
        // Takes no width, so "\r\n" acts like "\n".
        if (c == '\r') continue;
        float adv = font.Advance(c, size);
        // Spaces may hang past the edge without wrapping, and each line takes at least one
        // character, so a box narrower than a glyph still makes progress. With unit advances and
        // width 6, "aaa bb cc" wraps at the first c, leaving "aaa bb" and "cc".
        if (wrap && width + adv > maxWidth + 1e-3f && i > lineStart && !IsSpace(c)) {
            if (breakAt != std::u32string_view::npos && breakAt > lineStart) {
                push(breakAt, widthAtBreak);
                lineStart = breakAt;
            } else {
                push(i, width);  // one word wider than the box: break inside it
                lineStart = i;
                if (brokeWord) *brokeWord = true;
            }
            while (lineStart < text.size() && IsSpace(text[lineStart])) ++lineStart;
            width = 0;
            // Characters between the break and i move to the new line and are measured again. The
            // skip above can't pass i, because c is not a space.
            for (std::size_t k = lineStart; k < i; ++k) width += font.Advance(text[k], size);
            breakAt = std::u32string_view::npos;
        }
        width += adv;
        if (IsSpace(c)) {
            breakAt = i + 1;
            widthAtBreak = width;
        } else if (IsCjk(c) || (i + 1 < text.size() && IsCjk(text[i + 1]))) {
            breakAt = i + 1;
            widthAtBreak = width;
        }
    }
    push(text.size(), width);
    return lines;
}

TextLayoutResult LayoutAt(const Font& font, std::u32string_view text, Rect box, const TextSettings& s,
                          float size, bool* brokeWord = nullptr) {
    TextLayoutResult r;
    r.fontSize = size;
    auto lines = BreakLines(font, text, size, box.width, s.wrap, brokeWord);
    float lineHeight = font.LineHeight(size) * s.lineSpacing;
    float ascent = font.Ascent(size);
    std::size_t shown = lines.size();
    if (s.truncateVertical && lineHeight > 0) {
        // Unity-like: a line is kept when its full height fits.
        auto fit = static_cast<std::size_t>(std::max(0.0f, (box.height + 1e-3f) / lineHeight));
        // Whole lines only: a height of 50 with lines of 20 keeps two.
        shown = std::min(shown, fit);
    }
    r.lineCount = static_cast<int>(shown);
    // Line spacing applies between lines, not after the last: three lines of height 20 at spacing
    // 1.5 take 30 + 30 + 20 = 80.
    r.height = shown > 0 ? lineHeight * static_cast<float>(shown - 1) + font.LineHeight(size) : 0;
    // Alignment values run row by row through a 3 by 3 grid from the top left: 5 gives row 1,
    // column 2, which is middle right.
    int col = static_cast<int>(s.alignment) % 3;
    int row = static_cast<int>(s.alignment) / 3;
    float top = box.y + box.height;
    // Centres the block: text 40 high in a box of 100 has its top at 70 and its bottom at 30.
    if (row == 1) top = box.y + (box.height + r.height) * 0.5f;
    if (row == 2) top = box.y + r.height;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        r.width = std::max(r.width, line.width);
        float x = box.x;
        if (col == 1) x = box.x + (box.width - line.width) * 0.5f;
        if (col == 2) x = box.x + box.width - line.width;
        float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            char32_t c = text[i];
            if (c == '\r') continue;
            r.glyphs.push_back({c, x, baseline});
            x += font.Advance(c, size);
        }
    }
    return r;
}

bool Fits(const TextLayoutResult& r, std::size_t wantedLines, Rect box, bool wrap) {
    if (static_cast<std::size_t>(r.lineCount) < wantedLines) return false;
    if (r.height > box.height + 1e-3f) return false;
    // Width matters only without wrapping, since wrapped lines are already broken to the box.
    return wrap || r.width <= box.width + 1e-3f;
}

}  // namespace

TextLayoutResult LayoutText(const Font& font, std::u32string_view text, Rect box, const TextSettings& s) {
    if (!s.bestFit) return LayoutAt(font, text, box, s, s.fontSize);
    TextSettings all = s;
    // Truncation would hide the overflow and let oversized text pass the height test. The final
    // layout uses s again, so lines that don't fit even at the chosen size can still be cut.
    all.truncateVertical = false;
    // Keeps the range valid: sizes start at 1 or more, and a minimum of 40 with a maximum of 20
    // searches 20 alone. If nothing fits, the lowest size is used.
    int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(lo, s.maxSize);
    // Sizes that fit form a prefix; find its end. A size that must cut a word in two does not
    // fit while a smaller one could keep it whole ("15/9" is not shown as "15/" over "9").
    int best = lo;
    // Halves the range each time: from 10 to 40 it tries 25, then 33 if that fits or 17 if not.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        bool brokeWord = false;
        auto r = LayoutAt(font, text, box, all, static_cast<float>(mid), &brokeWord);
        if (Fits(r, static_cast<std::size_t>(r.lineCount), box, s.wrap) && !brokeWord) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return LayoutAt(font, text, box, s, static_cast<float>(best));
}

float PreferredTextWidth(const Font& font, std::u32string_view text, float fontSize) {
    float widest = 0;
    // Without wrapping the width of 0 is ignored and only newlines split the text.
    for (const Line& l : BreakLines(font, text, fontSize, 0, false)) widest = std::max(widest, l.width);
    return widest;
}

// Uses the height formula of LayoutAt at s.fontSize, without best fit or truncation, so it gives
// the height the full text needs.
float PreferredTextHeight(const Font& font, std::u32string_view text, float width, const TextSettings& s) {
    auto lines = BreakLines(font, text, s.fontSize, width, s.wrap);
    if (lines.empty()) return 0;
    float lineHeight = font.LineHeight(s.fontSize) * s.lineSpacing;
    return lineHeight * static_cast<float>(lines.size() - 1) + font.LineHeight(s.fontSize);
}

}  // namespace engine::render
