/*
 * Breaks text into lines, shortens it to a width, height or line count, and draws the result on a
 * web canvas. Sizing and drawing both go through one cached arrangement, so the same text, font,
 * limits and mode give the same lines in both. An arrangement is made by splitting at newlines,
 * wrapping each paragraph, cutting to the lines that fit, adding an ellipsis where the mode asks
 * for one, and measuring what remains. Widths come from the browser through WebCanvas, with the
 * same CSS font string that is later used to draw.
 */
#include "Platform/CoreGraphics/TextLayout.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/TextLayoutCommon.h"
#include "Platform/CoreGraphics/web/WebCanvasState.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

using TextLayoutCommon::roundUp;
using TextLayoutCommon::unlimited;

constexpr size_t cacheCapacity = 512;
constexpr const char* systemFamily = "Liberation Sans";
constexpr const char* ellipsis = "\u2026";

// A family the browser lacks falls back to the generic family of its kind, as the native font
// matching does ("Georgia" to the installed serif face).
const char* genericFamily(const std::string& family)
{
    // These are matched as prefixes, so "Times New Roman" counts as "Times".
    static constexpr const char* serifFamilies[] = { "Georgia", "Times", "Palatino", "Baskerville", "Didot", "Garamond", "Cambria", "Bodoni", "Cochin", "Hoefler" };
    static constexpr const char* monospaceFamilies[] = { "Courier", "Menlo", "Monaco", "Consolas" };
    auto startsWithAny = [&](const auto& prefixes) {
        // Searching backwards from position 0 can match only at the start of the name.
        return std::any_of(std::begin(prefixes), std::end(prefixes), [&](const char* prefix) { return family.rfind(prefix, 0) == 0; });
    };
    if (startsWithAny(monospaceFamilies) || family.find("Mono") != std::string::npos)
        return "monospace";
    // The "Sans" check keeps a name such as "Some Sans Serif" out of the serif faces.
    bool namedSerif = family.find("Serif") != std::string::npos && family.find("Sans") == std::string::npos;
    if (startsWithAny(serifFamilies) || namedSerif)
        return "serif";
    return "sans-serif";
}

// Builds a CSS font shorthand, in which the size has to come before the families. Bold at 17 in
// "Georgia" gives: bold 17px "Georgia", serif. The string is also part of the cache keys, so fonts
// that differ must give different strings.
std::string cssFont(const TextFont& font)
{
    std::string css;
    if (font.italic)
        css += "italic ";
    if (font.bold)
        css += "bold ";
    char size[32];
    // The g format drops trailing zeros: 17 becomes "17px" and 12.5 becomes "12.5px".
    std::snprintf(size, sizeof size, "%gpx ", static_cast<double>(font.pointSize));
    css += size;
    css += "\"" + font.family + "\", " + genericFamily(font.family);
    return css;
}

// Byte offsets of the characters (UTF-8 sequences) of a text, with the end.
std::vector<size_t> characterStarts(const std::string& text)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character. "aé"
        // takes three bytes and gives 0, 1, 3 with the end.
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
            starts.push_back(i);
    }
    // With the end included, character i spans starts[i] to starts[i + 1] and the count is size()
    // - 1, which is 0 for an empty text.
    starts.push_back(text.size());
    return starts;
}

// Blanks at the end of a line take no part in fitting or alignment; a line of nothing but blanks
// becomes empty.
std::string trimmedEnd(const std::string& line)
{
    size_t end = line.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// The browser rounds a font's ascent and descent to whole pixels, so a paragraph's lines would
// drift from the native layout's; measured at a large size and scaled, they keep their fractions.
constexpr double metricsMeasuringSize = 1000;

// Since the measuring size is fixed, all point sizes of one face share a single browser
// measurement. An ascent of 900 at 1000 becomes 15.3 for a 17 point font.
void fontMetrics(const TextFont& font, double& ascent, double& descent)
{
    TextFont large = font;
    large.pointSize = metricsMeasuringSize;
    WebCanvas::fontMetrics(cssFont(large), ascent, descent);
    double scale = font.pointSize / metricsMeasuringSize;
    ascent *= scale;
    descent *= scale;
}

// lines and widths run in parallel. A line may keep its trailing blanks, but its width leaves them
// out. ascent is the distance from a line's top to its baseline.
struct Arrangement {
    std::vector<std::string> lines;
    std::vector<double> widths;
    double ascent { 0 };
    double lineHeight { 0 };
    CGSize size;
};

class TextEngine {
public:
    // The arrangement stays valid until the next call.
    const Arrangement& arrange(const std::string& text, const TextFont& font, double width, double maxHeight, TextLineBreak mode, int maxLines)
    {
        std::string css = cssFont(font);
        // Everything that affects the result has to be in the key. The separators keep
        // neighbouring numbers from running together, and the text goes last because it can be
        // long and hold any character.
        std::string key = css + '\x1f' + std::to_string(width) + '\x1f' + std::to_string(maxHeight) + '\x1f' + std::to_string(static_cast<int>(mode)) + '\x1f' + std::to_string(maxLines) + '\x1f' + text;
        auto found = m_cache.find(key);
        if (found != m_cache.end())
            return found->second;
        // Emptying the map destroys every arrangement handed out before, which is why callers may
        // not hold one across calls. Insertion alone would leave references to the elements valid.
        if (m_cache.size() >= cacheCapacity)
            m_cache.clear();

        Arrangement a;
        double descent = 0;
        fontMetrics(font, a.ascent, descent);
        a.lineHeight = a.ascent + descent;
        bool truncating = mode == TextLineBreak::HeadTruncation || mode == TextLineBreak::TailTruncation || mode == TextLineBreak::MiddleTruncation;
        // One clipped or truncated line is not wrapped: it runs on and is cut at the edge or
        // shortened. With a wrapping mode and one line, the text is wrapped first and its first
        // line kept.
        bool singleLine = maxLines == 1 && (mode == TextLineBreak::Clip || truncating);

        std::vector<std::string> lines;
        std::vector<std::string> paragraphs = split(text);
        if (singleLine || width >= unlimited) {
            lines = paragraphs;
        } else {
            for (const std::string& paragraph : paragraphs)
                wrap(css, paragraph, width, mode == TextLineBreak::CharacterWrap, lines);
        }

        size_t fitting = lines.size();
        if (singleLine)
            fitting = 1;
        // Zero or a negative maxLines sets no limit.
        if (maxLines > 0)
            fitting = std::min(fitting, static_cast<size_t>(maxLines));
        if (maxHeight < unlimited) {
            // The small allowance keeps a height that was computed as a whole number of lines from
            // losing one to rounding: 39.9999 at 20 a line still gives 2. At least one line is
            // kept however low the height.
            size_t byHeight = std::max<size_t>(1, static_cast<size_t>(std::floor((maxHeight + 1e-3) / a.lineHeight)));
            fitting = std::min(fitting, byHeight);
        }
        fitting = std::max<size_t>(fitting, 1);
        if (truncating && width < unlimited) {
            if (fitting < lines.size() && !singleLine) {
                // The last line kept carries on with the rest of the text, shortened.
                std::string rest = lines[fitting - 1];
                // If two of the lines "one ", "two", "three" fit, the second becomes "two three"
                // before it is shortened, so the ellipsis stands for text really left out.
                for (size_t i = fitting; i < lines.size(); ++i)
                    rest += " " + lines[i];
                lines[fitting - 1] = rest;
            }
            lines.resize(fitting);
            // Wrapped lines already fit; only the last one can run over.
            lines.back() = truncate(css, lines.back(), width, mode);
        }
        // Cuts the modes that add no ellipsis; after truncation the count already matches.
        lines.resize(std::min(lines.size(), fitting));

        double widest = 0;
        for (const std::string& line : lines) {
            double lineWidth = WebCanvas::measureText(css, trimmedEnd(line));
            a.widths.push_back(lineWidth);
            widest = std::max(widest, lineWidth);
        }
        // Only the reported size is capped. The line widths stay whole, as alignment works from
        // them.
        if (mode == TextLineBreak::Clip && width < unlimited)
            widest = std::min(widest, width);
        a.size = { roundUp(widest), roundUp(a.lineHeight * static_cast<double>(lines.size())) };
        a.lines = std::move(lines);
        return m_cache.emplace(std::move(key), std::move(a)).first->second;
    }

private:
    // Yields at least one paragraph, even for an empty text, and a newline at the end adds an
    // empty one: "a\n" gives "a" and "".
    static std::vector<std::string> split(const std::string& text)
    {
        std::vector<std::string> paragraphs;
        size_t start = 0;
        while (true) {
            size_t end = text.find('\n', start);
            paragraphs.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return paragraphs;
    }

    // Breaks after the blanks between words and after hyphens within them; a word wider than the line breaks between characters.
    static void wrap(const std::string& css, const std::string& paragraph, double width, bool byCharacter, std::vector<std::string>& lines)
    {
        std::vector<size_t> starts = characterStarts(paragraph);
        // The allowance absorbs rounding, so text measured once and laid out at exactly that width
        // doesn't wrap.
        auto fits = [&](const std::string& line) { return WebCanvas::measureText(css, trimmedEnd(line)) <= width + 1e-3; };
        std::vector<std::string> pieces;
        if (byCharacter) {
            for (size_t i = 0; i + 1 < starts.size(); ++i)
                pieces.push_back(paragraph.substr(starts[i], starts[i + 1] - starts[i]));
        } else {
            size_t at = 0;
            while (at < paragraph.size()) {
                // A piece is a word with the blanks after it. "well-known fact" becomes "well-",
                // "known " and "fact"; joined again, the pieces give the paragraph unchanged.
                size_t blank = paragraph.find_first_of(" \t", at);
                size_t end = blank == std::string::npos ? paragraph.size() : paragraph.find_first_not_of(" \t", blank);
                if (end == std::string::npos)
                    end = paragraph.size();
                // A hyphen inside a word is a break opportunity too, the hyphen staying on the line.
                size_t hyphen = paragraph.find('-', at);
                // A hyphen at the start or end of a word is no break, so "-5" stays whole. The
                // second bound also stops at hyphens belonging to later words.
                while (hyphen != std::string::npos && hyphen > at && hyphen + 1 < (blank == std::string::npos ? paragraph.size() : blank)) {
                    pieces.push_back(paragraph.substr(at, hyphen + 1 - at));
                    at = hyphen + 1;
                    hyphen = paragraph.find('-', at);
                }
                pieces.push_back(paragraph.substr(at, end - at));
                at = end;
            }
        }
        std::string line;
        for (const std::string& piece : pieces) {
            // Lines are filled greedily: a piece joins the current line as long as the whole still
            // fits.
            if (fits(line + piece)) {
                line += piece;
                continue;
            }
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            if (fits(piece)) {
                line = piece;
                continue;
            }
            // What is left after the last break stays in line, so the next piece can follow it. An
            // empty line accepts its first character even if that alone is too wide, which
            // guarantees progress.
            std::vector<size_t> pieceStarts = characterStarts(piece);
            for (size_t i = 0; i + 1 < pieceStarts.size(); ++i) {
                std::string character = piece.substr(pieceStarts[i], pieceStarts[i + 1] - pieceStarts[i]);
                if (!line.empty() && !fits(line + character)) {
                    lines.push_back(line);
                    line.clear();
                }
                line += character;
            }
        }
        // An empty paragraph still adds a line, so "a\n\nb" takes three.
        if (!line.empty() || lines.empty() || paragraph.empty())
            lines.push_back(line);
    }

    static std::string truncate(const std::string& css, const std::string& line, double width, TextLineBreak mode)
    {
        if (WebCanvas::measureText(css, trimmedEnd(line)) <= width + 1e-3)
            return line;
        std::vector<size_t> starts = characterStarts(line);
        size_t count = starts.size() - 1;
        auto piece = [&](size_t from, size_t to) { return line.substr(starts[from], starts[to] - starts[from]); };
        auto candidate = [&](size_t kept) {
            switch (mode) {
            case TextLineBreak::HeadTruncation:
                return ellipsis + piece(count - kept, count);
            case TextLineBreak::MiddleTruncation:
                // The odd character goes to the front: with 5 kept of "abcdefgh" the result is
                // "abc…gh".
                return piece(0, (kept + 1) / 2) + ellipsis + piece(count - kept / 2, count);
            default:
                return trimmedEnd(piece(0, kept)) + ellipsis;
            }
        };
        // The most characters that still fit with the ellipsis, found by halving.
        size_t low = 0, high = count;
        // Counts above high are known not to fit, and low fits or is 0. Rounding the middle up
        // matters: with low 3 and high 4, rounding down would try 3 forever. If nothing fits, the
        // bare ellipsis is returned.
        while (low < high) {
            size_t middle = (low + high + 1) / 2;
            if (WebCanvas::measureText(css, candidate(middle)) <= width + 1e-3)
                low = middle;
            else
                high = middle - 1;
        }
        return candidate(low);
    }

    std::unordered_map<std::string, Arrangement> m_cache;
};

TextEngine& engine()
{
    // Never deleted, so no destructor runs at exit while text may still be in use.
    static TextEngine* instance = new TextEngine;
    return *instance;
}

} // namespace

TextFont TextLayout::installedFont(const std::string& family, bool bold, bool italic, CGFloat pointSize)
{
    // The browser picks the nearest font it has for the family when it draws.
    return { family, pointSize, bold, italic };
}

// The browser lays text out with its own fonts.
void TextLayout::useFontConfiguration(const std::string&)
{
}

TextFont TextLayout::systemFont(CGFloat pointSize, bool bold)
{
    return installedFont(systemFamily, bold, false, pointSize);
}

CGSize TextLayoutCommon::arrangedSize(const std::string& text, const TextFont& font, double width, double maxHeight, TextLineBreak mode, int maxLines)
{
    return engine().arrange(text, font, width, maxHeight, mode, maxLines).size;
}

void TextLayout::draw(CGContext& context, const std::string& text, const TextFont& font, CGRect rect, TextLineBreak mode, TextAlignment alignment, int maxLines)
{
    CGRect r = CGRectStandardize(rect);
    // Written as negations, the size checks also turn away NaN.
    if (text.empty() || !(r.size.width > 0) || !(r.size.height > 0) || context.alpha() <= 0)
        return;
    // The reference has to last through the loop below, so nothing in between may arrange another
    // text.
    const Arrangement& a = engine().arrange(text, font, TextLayoutCommon::limit(r.size.width), TextLayoutCommon::limit(r.size.height), mode, maxLines);
    WebCanvas::Handle canvas = context.cairo()->canvas;
    const CGColor& color = context.fillColor();
    WebCanvas::Paint paint { color.red, color.green, color.blue, static_cast<double>(color.alpha) * context.alpha(), 0 };
    std::string css = cssFont(font);
    WebCanvas::save(canvas);
    // Only this mode clips; the others may draw past the rectangle.
    if (mode == TextLineBreak::Clip)
        WebCanvas::clipRect(canvas, r.origin.x, r.origin.y, r.size.width, r.size.height);
    for (size_t i = 0; i < a.lines.size(); ++i) {
        double offset = TextLayoutCommon::lineOffset(r.size.width - a.widths[i], alignment, mode);
        double top = r.origin.y + a.lineHeight * static_cast<double>(i);
        // Glyphs may overhang their advance and line box; a font size of margin covers that.
        context.cairo()->addInk(CGRectMake(static_cast<CGFloat>(r.origin.x + offset), static_cast<CGFloat>(top), static_cast<CGFloat>(a.widths[i]), static_cast<CGFloat>(a.lineHeight)), font.pointSize);
        // fillText takes the baseline, hence the ascent: a line with top 100 and ascent 15.3 is
        // drawn at 115.3.
        WebCanvas::fillText(canvas, css, a.lines[i], r.origin.x + offset, top + a.ascent, paint);
    }
    WebCanvas::restore(canvas);
}

void TextLayout::shutdown()
{
}
