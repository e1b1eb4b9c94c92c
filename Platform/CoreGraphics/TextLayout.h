#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

#include <string>

class CGContext;

// A font as installed: a family name fontconfig knows, a size in points and the face.
struct TextFont {
    std::string family;
    CGFloat pointSize { 14 };
    bool bold { false };
    bool italic { false };
    bool operator==(const TextFont&) const = default;
};

// What happens to text that does not fit. The wrapping modes break between words (falling back to
// characters inside a word longer than the width) or between characters; the truncating modes
// replace the cut-off part of the last line with an ellipsis; Clip simply cuts.
enum class TextLineBreak {
    WordWrap,
    CharacterWrap,
    Clip,
    HeadTruncation,
    TailTruncation,
    MiddleTruncation,
};

enum class TextAlignment {
    Left,
    Center,
    Right,
};

// Text layout, measurement and drawing. Sizes are in points, rounded up to whole points; an empty
// text measures 0 x 0. Widths and heights beyond what can be laid out count as unlimited.
class TextLayout {
public:
    // A width or height this large or larger sets no limit (Pango counts in 1/1024 points in an int).
    static constexpr double unlimited = 1e6;

    // The installed font that best matches a family name (or a generic name such as "serif") and face.
    static TextFont installedFont(const std::string& family, bool bold, bool italic, CGFloat pointSize);
    // The sans family of the system font.
    static TextFont systemFont(CGFloat pointSize, bool bold);

    // Lays text out with the fonts and rules of the font configuration file at `path` in place of
    // the system's, when it can be read; call it before any text is measured or drawn.
    static void useFontConfiguration(const std::string& path);

    // The text on one line no wider than `width`: a wrapping mode keeps the words (or characters)
    // that fit on the first line, a truncating mode shortens it with an ellipsis, Clip cuts it.
    static CGSize measureLine(const std::string&, const TextFont&, CGFloat width, TextLineBreak);
    // The text wrapped to `constraint.width`, keeping the whole lines that fit in `constraint.height`
    // (at least the first) and at most `maxLines` of them (0: no limit).
    static CGSize measure(const std::string&, const TextFont&, CGSize constraint, TextLineBreak, int maxLines = 0);
    // Draws the text laid out as measure() does, from the top of the rectangle, each line aligned
    // within the rectangle's width, in the context's fill colour and alpha.
    static void draw(CGContext&, const std::string&, const TextFont&, CGRect, TextLineBreak, TextAlignment, int maxLines = 0);

    // The height of one line of the font.
    static CGFloat lineHeight(const TextFont&);

    // Releases the layouts, fonts and font caches. Call once at process end, after every context is
    // gone; it also runs at exit. Text can still be used afterwards (everything is set up again).
    static void shutdown();
};
