/*
 * Lays out, measures and draws text with Pango on Cairo. One shared engine, made on first use,
 * answers font lookups and turns text, font and limits into an arrangement that it caches, so
 * measuring and then drawing with equal inputs lays the text out once. A font configuration should
 * be set before the first lookup, because earlier answers are remembered. Shutdown drops the
 * engine first, then the font map, and only then the caches of Cairo and fontconfig beneath them.
 */
#include "Platform/CoreGraphics/TextLayout.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/TextLayoutCommon.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <list>
#include <map>
#include <mutex>
#include <pango/pangocairo.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

using TextLayoutCommon::roundUp;
using TextLayoutCommon::unlimited;

constexpr size_t cacheCapacity = 256;
constexpr const char* systemFamily = "Liberation Sans";
constexpr const char* systemFallbackFamily = "sans-serif";

// The caller frees the description.
PangoFontDescription* createDescription(const TextFont& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in device units, so Pango applies no screen resolution: 17 becomes 17 *
    // 1024 = 17408.
    pango_font_description_set_absolute_size(description, static_cast<double>(font.pointSize) * PANGO_SCALE);
    return description;
}

double fromPango(int value)
{
    return static_cast<double>(value) / PANGO_SCALE;
}

// A line's width without the blanks it ends in, which wrapping leaves at the end of the line.
double visibleWidth(PangoLayout* layout, PangoLayoutLine* line, const PangoRectangle& logical)
{
    const char* text = pango_layout_get_text(layout);
    // Line positions are byte indexes into the UTF-8 text. Stepping back bytewise is sound because
    // a space or tab byte cannot occur inside a longer character.
    int end = line->start_index + line->length;
    int trimmed = end;
    while (trimmed > line->start_index && (text[trimmed - 1] == ' ' || text[trimmed - 1] == '\t'))
        --trimmed;
    // Blanks ending a right-to-left line lie at its left, where the position measured below would
    // not give a width, so such lines keep their full extent.
    if (trimmed == end || pango_layout_line_get_resolved_direction(line) != PANGO_DIRECTION_LTR)
        return fromPango(logical.width);
    int x = 0;
    // The leading edge of the first trailing blank is where the visible text ends.
    pango_layout_line_index_to_x(line, trimmed, FALSE, &x);
    return fromPango(x - logical.x);
}

// The layout is borrowed from the engine's cache: copying an arrangement takes no reference, so
// use it before another arrange call can evict it.
struct Arrangement {
    PangoLayout* layout { nullptr };
    // Lines to measure and draw, counted from the top; the layout itself may hold more.
    int lineCount { 0 };
    CGSize size;
};

// Owns the Pango context and the cached layouts, while the font map is Pango's default and only
// borrowed. Nothing here locks, so calls must not overlap.
class TextEngine {
public:
    TextEngine()
        : m_fontMap(pango_cairo_font_map_get_default())
        , m_context(pango_font_map_create_context(m_fontMap))
    {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        // Unhinted metrics and unrounded positions lay text out alike at every scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(m_context, FALSE);
    }

    ~TextEngine()
    {
        for (auto& entry : m_cache)
            g_object_unref(entry.second.layout);
        g_object_unref(m_context);
    }

    // Asks Pango which font it would really use and remembers the answer by family and style. The
    // point size is left out of the key and filled in at the end, so the lookup at size 12 serves
    // other sizes too. If no font loads, the wanted family and style stand.
    TextFont installedFont(const std::string& family, bool bold, bool italic, CGFloat pointSize)
    {
        auto key = std::make_tuple(family, bold, italic);
        auto found = m_installed.find(key);
        if (found == m_installed.end()) {
            TextFont wanted { family, 12, bold, italic };
            PangoFontDescription* description = createDescription(wanted);
            TextFont chosen = wanted;
            if (PangoFont* font = pango_font_map_load_font(m_fontMap, m_context, description)) {
                PangoFontDescription* described = pango_font_describe(font);
                if (const char* name = pango_font_description_get_family(described))
                    chosen.family = name;
                // Semibold and heavier count as bold, since TextFont has only a yes or no for
                // weight.
                chosen.bold = pango_font_description_get_weight(described) >= PANGO_WEIGHT_SEMIBOLD;
                chosen.italic = pango_font_description_get_style(described) != PANGO_STYLE_NORMAL;
                pango_font_description_free(described);
                g_object_unref(font);
            }
            pango_font_description_free(description);
            found = m_installed.emplace(key, chosen).first;
        }
        TextFont result = found->second;
        result.pointSize = pointSize;
        return result;
    }

    bool isInstalled(const std::string& family)
    {
        // A missing family is replaced by another, which shows up as a different name. The
        // comparison is exact, including case.
        return installedFont(family, false, false, 12).family == family;
    }

    // Lays the text out within `width`, keeping the whole lines that fit in `maxHeight` and at most
    // `maxLines`; a single Clip line is not wrapped at all.
    Arrangement arrange(const std::string& text, const TextFont& font, double width, double maxHeight, TextLineBreak mode, int maxLines)
    {
        bool singleClippedLine = maxLines == 1 && mode == TextLineBreak::Clip;
        // Leaving the real width out of the key lets one entry serve a clipped line at different
        // widths.
        std::string key = cacheKey(text, font, singleClippedLine ? unlimited : width, maxHeight, mode, maxLines);
        auto cached = m_cacheIndex.find(key);
        if (cached != m_cacheIndex.end()) {
            // Marks the entry as most recently used. Splicing moves the node without invalidating
            // the iterator held in the index.
            m_cache.splice(m_cache.begin(), m_cache, cached->second);
            return clipped(cached->second->second, singleClippedLine, width);
        }

        PangoLayout* layout = pango_layout_new(m_context);
        PangoFontDescription* description = createDescription(font);
        pango_layout_set_font_description(layout, description);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        pango_font_description_free(description);
        bool truncating = ellipsizing(mode) != PANGO_ELLIPSIZE_NONE;
        bool singleTruncatedLine = maxLines == 1 && truncating;
        if (!singleClippedLine && width < unlimited) {
            pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
            // A single truncated line is each paragraph shortened on one line, never wrapped.
            if (singleTruncatedLine)
                pango_layout_set_ellipsize(layout, ellipsizing(mode));
            else
                pango_layout_set_wrap(layout, mode == TextLineBreak::CharacterWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        }

        // At least 1, even when the first line is taller than the limit, so fitting - 1 below is a
        // valid line.
        int fitting = linesFitting(layout, maxHeight, maxLines);
        // The number of fitting lines is known only after wrapping without an ellipsis, so this
        // case is laid out a second time.
        if (!singleTruncatedLine && truncating && fitting < pango_layout_get_line_count(layout)) {
            // Pango keeps the lines that fit in a height and shortens the last of them; half a line
            // of room beyond the last one wanted keeps rounding from losing it.
            PangoRectangle last = lineExtents(layout, fitting - 1);
            pango_layout_set_ellipsize(layout, ellipsizing(mode));
            // If three lines of 20 units fit, last.y is 40 and the height becomes 40 + 20 + 10 =
            // 70, short of the 80 a fourth line would need.
            pango_layout_set_height(layout, last.y + last.height + last.height / 2);
            // The second layout may break differently, so the count must not exceed the lines it
            // now has.
            fitting = std::min(fitting, pango_layout_get_line_count(layout));
        }

        Arrangement arrangement { layout, fitting, measureLines(layout, fitting) };
        // The cache takes over the layout's only reference here. The size is stored before any cut
        // to the width, as other widths may share the entry.
        store(key, arrangement);
        return clipped(arrangement, singleClippedLine, width);
    }

private:
    // One unwrapped line is laid out once whatever the width, then cut to it.
    static Arrangement clipped(Arrangement arrangement, bool singleClippedLine, double width)
    {
        // The parameter is a copy, so the cached size stays uncut.
        if (singleClippedLine)
            arrangement.size.width = std::min(arrangement.size.width, roundUp(width));
        return arrangement;
    }

    static PangoEllipsizeMode ellipsizing(TextLineBreak mode)
    {
        switch (mode) {
        case TextLineBreak::HeadTruncation:
            return PANGO_ELLIPSIZE_START;
        case TextLineBreak::MiddleTruncation:
            return PANGO_ELLIPSIZE_MIDDLE;
        case TextLineBreak::TailTruncation:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
        }
    }

    // Walks from the first line, so line must be a valid index. The result is in Pango units, with
    // y measured from the top of the layout.
    static PangoRectangle lineExtents(PangoLayout* layout, int line)
    {
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        for (int i = 0; i < line; ++i)
            pango_layout_iter_next_line(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        pango_layout_iter_free(iter);
        return logical;
    }

    static int linesFitting(PangoLayout* layout, double maxHeight, int maxLines)
    {
        int count = pango_layout_get_line_count(layout);
        if (maxLines > 0)
            count = std::min(count, maxLines);
        if (maxHeight >= unlimited)
            return count;
        int fitting = 1;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        while (fitting < count && pango_layout_iter_next_line(iter)) {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            // The small tolerance keeps a line that ends exactly at the limit from being lost to
            // rounding.
            if (fromPango(logical.y + logical.height) > maxHeight + 1e-3)
                break;
            ++fitting;
        }
        pango_layout_iter_free(iter);
        return fitting;
    }

    // The width is that of the widest line without its trailing blanks; the height is the bottom
    // of the last line counted, which includes any spacing above it.
    static CGSize measureLines(PangoLayout* layout, int lines)
    {
        double width = 0;
        double bottom = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        for (int i = 0; i < lines; ++i) {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            width = std::max(width, visibleWidth(layout, pango_layout_iter_get_line_readonly(iter), logical));
            bottom = fromPango(logical.y + logical.height);
            if (!pango_layout_iter_next_line(iter))
                break;
        }
        pango_layout_iter_free(iter);
        return { roundUp(width), roundUp(bottom) };
    }

    // The fixed-size values go in as raw bytes, then the style flags, then the family closed by a
    // zero byte. That byte keeps family "ab" with text "c" apart from family "a" with text "bc".
    static std::string cacheKey(const std::string& text, const TextFont& font, double width, double maxHeight, TextLineBreak mode, int maxLines)
    {
        std::string key;
        key.reserve(text.size() + font.family.size() + 48);
        auto append = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
        append(font.pointSize);
        append(width);
        append(maxHeight);
        append(mode);
        append(maxLines);
        // Bold is 1, italic 2, both 3.
        key.push_back(static_cast<char>(font.bold | font.italic << 1));
        key.append(font.family);
        key.push_back('\0');
        key.append(text);
        return key;
    }

    // Called only after a miss, so the key is not yet in the list. The new entry goes to the front
    // and eviction takes the back, so the layout about to be returned survives.
    void store(const std::string& key, const Arrangement& arrangement)
    {
        m_cache.emplace_front(key, arrangement);
        m_cacheIndex[key] = m_cache.begin();
        if (m_cache.size() > cacheCapacity) {
            g_object_unref(m_cache.back().second.layout);
            // The key is read from the list node, so the index entry must go before the node does.
            m_cacheIndex.erase(m_cache.back().first);
            m_cache.pop_back();
        }
    }

    PangoFontMap* m_fontMap;
    PangoContext* m_context;
    std::map<std::tuple<std::string, bool, bool>, TextFont> m_installed;
    // Most recently used first; each entry holds one reference to its layout.
    std::list<std::pair<std::string, Arrangement>> m_cache;
    std::unordered_map<std::string, std::list<std::pair<std::string, Arrangement>>::iterator> m_cacheIndex;
};

TextEngine* s_engine = nullptr;
// Whether a configuration of ours is fontconfig's current one, to be released at the end.
bool s_configured = false;

void releaseAtExit()
{
    // A static initialiser runs once, so repeated calls register the handler a single time.
    static bool registered = std::atexit(TextLayout::shutdown) == 0;
    (void)registered;
}

// After a shutdown the pointer is null again, and the next call would build a new engine.
TextEngine& engine()
{
    if (!s_engine) {
        releaseAtExit();
        s_engine = new TextEngine;
    }
    return *s_engine;
}

} // namespace

TextFont TextLayout::installedFont(const std::string& family, bool bold, bool italic, CGFloat pointSize)
{
    return engine().installedFont(family, bold, italic, pointSize);
}

// An unreadable path is ignored. Each step runs only if the one before succeeded, so a failed load
// leaves the current configuration in place.
void TextLayout::useFontConfiguration(const std::string& path)
{
    // Told not to complain, fontconfig takes a missing file for an empty configuration.
    if (access(path.c_str(), R_OK) != 0)
        return;
    FcConfig* configuration = FcConfigCreate();
    if (configuration && FcConfigParseAndLoad(configuration, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) && FcConfigBuildFonts(configuration)
        && FcConfigSetCurrent(configuration)) {
        s_configured = true;
        releaseAtExit();
    }
    // Setting it current took a reference of its own.
    FcConfigDestroy(configuration);
}

TextFont TextLayout::systemFont(CGFloat pointSize, bool bold)
{
    // Decided on the first call and kept for the life of the process, even if the configuration
    // changes later.
    static const std::string family = engine().isInstalled(systemFamily) ? systemFamily : systemFallbackFamily;
    return installedFont(family, bold, false, pointSize);
}

CGSize TextLayoutCommon::arrangedSize(const std::string& text, const TextFont& font, double width, double maxHeight, TextLineBreak mode, int maxLines)
{
    return engine().arrange(text, font, width, maxHeight, mode, maxLines).size;
}

void TextLayout::draw(CGContext& context, const std::string& text, const TextFont& font, CGRect rect, TextLineBreak mode, TextAlignment alignment, int maxLines)
{
    CGRect r = CGRectStandardize(rect);
    // Written as !(x > 0) so that a NaN size is turned away as well.
    if (text.empty() || !(r.size.width > 0) || !(r.size.height > 0) || context.alpha() <= 0)
        return;
    Arrangement arrangement = engine().arrange(text, font, TextLayoutCommon::limit(r.size.width), TextLayoutCommon::limit(r.size.height), mode, maxLines);

    cairo_t* cr = context.cairo();
    cairo_save(cr);
    const CGColor& color = context.fillColor();
    // The two alphas multiply: a half-transparent colour in a context at 0.5 is drawn at 0.25.
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha * context.alpha());
    // Other modes are not cut to the rectangle, so a first line taller than it can reach past the
    // bottom.
    if (mode == TextLineBreak::Clip) {
        cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
        cairo_clip(cr);
    }
    PangoLayoutIter* iter = pango_layout_get_iter(arrangement.layout);
    for (int i = 0; i < arrangement.lineCount; ++i) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        // Alignment works on the visible width, so blanks left by wrapping don't shift the line:
        // 60 visible in 100 leaves 40 to share out.
        double offset = TextLayoutCommon::lineOffset(r.size.width - visibleWidth(arrangement.layout, line, logical), alignment, mode);
        // Pango draws a line from its baseline. Subtracting logical.x cancels the shift Pango's
        // own alignment gave the line, leaving offset as the only one.
        cairo_move_to(cr, r.origin.x + offset - fromPango(logical.x), r.origin.y + fromPango(pango_layout_iter_get_baseline(iter)));
        pango_cairo_show_layout_line(cr, line);
        if (!pango_layout_iter_next_line(iter))
            break;
    }
    pango_layout_iter_free(iter);
    cairo_restore(cr);
}

namespace {

// Shared between shutdown and whichever thread releases the font map; the mutex guards the flag.
struct FontMapRelease {
    std::mutex mutex;
    std::condition_variable changed;
    bool onlyOursLeft { false };
};

// GObject calls this when the toggle reference becomes the last one, and again with false if
// another reference is taken.
void noteFontMapReferences(gpointer data, GObject*, gboolean isLastReference)
{
    auto* release = static_cast<FontMapRelease*>(data);
    std::lock_guard lock(release->mutex);
    release->onlyOursLeft = isLastReference;
    release->changed.notify_all();
}

} // namespace

void TextLayout::shutdown()
{
    if (!s_engine) {
        // Nothing was laid out, but the configuration given is current and holds its caches.
        if (std::exchange(s_configured, false))
            FcFini();
        return;
    }
    // The engine's context and layouts hold the font map, so ours could not become the last
    // reference while they live.
    delete s_engine;
    s_engine = nullptr;
    s_configured = false;

    // Pango sorts font sets on worker threads that hold the font map until they finish. Once ours
    // is the last reference, dropping it frees the fonts here, and the font caches can go after them.
    FontMapRelease release;
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    // Taken before the default is cleared, because clearing it gives up the reference that kept
    // this pointer valid.
    g_object_add_toggle_ref(G_OBJECT(fontMap), noteFontMapReferences, &release);
    pango_cairo_font_map_set_default(nullptr);
    bool released;
    {
        std::unique_lock lock(release.mutex);
        // The predicate is tested before waiting, so a notification already sent while the default
        // was being cleared is not missed.
        released = release.changed.wait_for(lock, std::chrono::seconds(5), [&] { return release.onlyOursLeft; });
    }
    // Must happen even after a timeout, since the callback points at the local release object,
    // which ends with this function.
    g_object_remove_toggle_ref(G_OBJECT(fontMap), noteFontMapReferences, &release);
    // A worker may still be using the fonts, so the caches under them are left alone.
    if (!released)
        return;
    // Cairo's cached fonts hold fontconfig data, so they are dropped before fontconfig is
    // finished.
    cairo_debug_reset_static_data();
    FcFini();
}
