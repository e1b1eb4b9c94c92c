#include "Platform/Backends/web/WebBackend.h"

#include "Platform/Backends/AccessibilityMirror.h"
#include "Platform/Backends/ScriptJSON.h"
#include "Platform/Backends/ScriptViewTree.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/web/WebCanvasState.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSSystemClock.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIBackendHooks.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIViewFinder.h"
#include "Platform/UIKit/UIWindow.h"

#include <cerrno>
#include <cmath>
#include <sstream>
#include <spawn.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

constexpr const char* canvasSelector = "#canvas";
constexpr const char* documentsFolder = "/documents";
constexpr CGFloat screenWidth = UIScreen::width;
// Apart from the mouse's and the fingers' touches.
constexpr uintptr_t pressTouchIdentifier = 0x7fffffff;

WebBackend* s_backend = nullptr;

std::unique_ptr<UIBackend> createBackend(int, char**, int&)
{
    NSSetDocumentDirectory(documentsFolder);
    return std::make_unique<WebBackend>();
}

// Linked whole into the program, so that this runs before main.
const bool installed = (UIBackendSetFactory(&createBackend), true);

EM_JS(double, kw_page_scale, (), {
    var canvas = document.querySelector('#canvas');
    var width = canvas && canvas.clientWidth ? canvas.clientWidth : window.innerWidth;
    return width * (window.devicePixelRatio || 1);
});

// The screen's height in points, which the page works out from its shape before the program runs.
EM_JS(double, kw_screen_height, (), {
    return window.kestrovaPage ? window.kestrovaPage.screenHeight : 480;
});

// The browser's preferred languages, most preferred first, one a line; the page's address may
// force one with "?language=de", as --language does on the desktop.
EM_JS(int, kw_preferred_languages, (char* buffer, int size), {
    var forced = new URLSearchParams(window.location.search).get('language');
    var languages = forced ? [forced] : (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en-US']);
    return stringToUTF8(languages.join('\n'), buffer, size);
});

std::vector<std::string> browserLanguages()
{
    char buffer[512] = {};
    kw_preferred_languages(buffer, sizeof buffer);
    std::vector<std::string> languages;
    std::istringstream lines(buffer);
    for (std::string line; std::getline(lines, line);) {
        std::string tag = NSLocale::tagFromLocaleName(line);
        if (!tag.empty())
            languages.push_back(tag);
    }
    return languages;
}

// The page updates what lies outside the canvas (its mirror for screen readers, the colours
// around the screen) a moment after the screen changed, not in every frame of an animation.
EM_JS(void, kw_screen_did_change, (), {
    if (window.kestrovaPage)
        window.kestrovaPage.screenDidChange();
});

// The phone draws its own status bar over the strip the screen keeps for one: the strip shows the
// pixel row at the top of the application frame stretched over it, so that each column takes the
// colour the screen's top has there, as under a see-through bar.
EM_JS(void, kw_present, (int surface, double x, double y, double w, double h, double strip), {
    var page = document.querySelector('#canvas');
    var source = Module.kc.list[surface].canvas;
    if (page.width != source.width || page.height != source.height) {
        page.width = source.width;
        page.height = source.height;
        x = 0;
        y = 0;
        w = source.width;
        h = source.height;
    }
    var ctx = page.getContext('2d');
    ctx.clearRect(x, y, w, h);
    ctx.drawImage(source, x, y, w, h, x, y, w, h);
    if (y <= strip) {
        ctx.imageSmoothingEnabled = false;
        ctx.drawImage(source, x, strip, w, 1, x, 0, w, strip);
    }
    if (!Module.firstFrameTime)
        Module.firstFrameTime = performance.now();
});

EM_JS(void, kw_open_address, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener');
});

// Documents are written to IndexedDB a moment after the touch that may have changed them.
EM_JS(void, kw_save_documents_soon, (), {
    if (Module.documentsSave)
        clearTimeout(Module.documentsSave);
    Module.documentsSave = setTimeout(function() {
        Module.documentsSave = 0;
        FS.syncfs(false, function() {});
    }, 300);
});

// A thin bar along the top of the page while a touch waits for the content.
EM_JS(void, kw_show_loading, (int shown), {
    var bar = document.querySelector('#loading');
    if (bar)
        bar.style.visibility = shown ? 'visible' : 'hidden';
});

bool s_contentArrived = false;

// Points of the screen per CSS pixel of the canvas, which the page sizes to the viewport.
EM_JS(double, kw_points_per_css_pixel, (double screenWidth), {
    var canvas = document.querySelector('#canvas');
    return canvas && canvas.clientWidth ? screenWidth / canvas.clientWidth : 1;
});

CGPoint screenPoint(long x, long y)
{
    double scale = kw_points_per_css_pixel(screenWidth);
    return CGPointMake(static_cast<CGFloat>(static_cast<double>(x) * scale), static_cast<CGFloat>(static_cast<double>(y) * scale));
}

EM_BOOL touchCallback(int type, const EmscriptenTouchEvent* event, void*)
{
    int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? 1 : type == EMSCRIPTEN_EVENT_TOUCHEND ? 2 : 3;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged)
            continue;
        s_backend->sendTouch(static_cast<uintptr_t>(touch.identifier) + 2, phase, screenPoint(touch.targetX, touch.targetY));
    }
    return EM_TRUE;
}

bool s_mouseIsDown = false;

EM_BOOL mouseCallback(int type, const EmscriptenMouseEvent* event, void*)
{
    // Asked of the page only for an event that becomes a touch, not for every move of the mouse.
    auto point = [event] { return screenPoint(event->targetX, event->targetY); };
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        s_mouseIsDown = true;
        s_backend->sendTouch(1, 0, point());
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && s_mouseIsDown) {
        s_backend->sendTouch(1, 1, point());
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && s_mouseIsDown) {
        s_mouseIsDown = false;
        s_backend->sendTouch(1, 2, point());
    }
    return EM_TRUE;
}

void turnDidEnd()
{
    WebCanvas::frameDidEnd();
    decodeWaitingPicturesInBackground();
}

void frame()
{
    if (s_backend)
        s_backend->turn();
}

} // namespace

WebBackend::WebBackend()
{
    (void)installed;
    // The surface has at least as many pixels as the page shows the screen with, in whole steps:
    // the browser shrinking a picture keeps it sharp, enlarging one blurs it. The page shows the
    // screen at a whole number of device pixels per point where it has room for one, so that the
    // two are the same and the eye chart's letters stand on the device's pixel grid.
    constexpr float nearlyWhole = 0.05f;
    m_nativeScale = static_cast<float>(kw_page_scale()) / screenWidth;
    m_scale = std::max(1.0f, std::ceil(m_nativeScale - nearlyWhole));
    // The phone shows its own status bar above the page.
    UIScreen::mainScreen().setHeight(static_cast<CGFloat>(kw_screen_height()));
    UIScreen::mainScreen().setDrawsStatusBar(false);
    NSLocale::setPreferredLanguages(browserLanguages());
    NSRunLoop::mainRunLoop().reset(makeRef<NSSystemClock>());
}

UIWindow* WebBackend::window() const
{
    return m_application ? m_application->keyWindow() : nullptr;
}

int WebBackend::run(UIApplication& application)
{
    m_application = &application;
    s_backend = this;
    application.setOpenURLHook([](const std::string& address) { kw_open_address(address.c_str()); });
    emscripten_set_touchstart_callback(canvasSelector, nullptr, EM_TRUE, touchCallback);
    emscripten_set_touchmove_callback(canvasSelector, nullptr, EM_TRUE, touchCallback);
    emscripten_set_touchend_callback(canvasSelector, nullptr, EM_TRUE, touchCallback);
    emscripten_set_touchcancel_callback(canvasSelector, nullptr, EM_TRUE, touchCallback);
    emscripten_set_mousedown_callback(canvasSelector, nullptr, EM_TRUE, mouseCallback);
    emscripten_set_mousemove_callback(canvasSelector, nullptr, EM_TRUE, mouseCallback);
    emscripten_set_mouseup_callback(canvasSelector, nullptr, EM_TRUE, mouseCallback);
    if (s_contentArrived)
        contentDidArrive();
    NSRunLoop::mainRunLoop().runOnce();
    turnDidEnd();
    // The page keeps calling frame() on its animation frames; main never returns, so what it
    // holds (the application, its window and delegate) stays for the page's lifetime.
    emscripten_set_main_loop(frame, 0, EM_TRUE);
    return 0;
}

void WebBackend::turn()
{
    double start = emscripten_get_now();
    NSRunLoop::mainRunLoop().runOnce();
    turnDidEnd();
    m_longestTurn = std::max(m_longestTurn, emscripten_get_now() - start);
}

double WebBackend::takeLongestTurn()
{
    double longest = m_longestTurn;
    m_longestTurn = 0;
    return longest;
}

std::string WebBackend::centerOfViewShowingJSON(const std::string& text) const
{
    UIWindow* keyWindow = window();
    auto found = keyWindow ? UIViewFinder::viewShowing(*keyWindow, text) : std::nullopt;
    std::optional<CGPoint> center = found ? std::optional(found->center) : std::nullopt;
    if (!center)
        return "null";
    return ScriptJSON::line(ScriptJSON::Value::array({ ScriptJSON::number(center->x), ScriptJSON::number(center->y) }));
}

void WebBackend::sendTouch(uintptr_t identifier, int phase, CGPoint point)
{
    HeldTouch touch { identifier, phase, point };
    if (!m_contentArrived) {
        m_heldTouches.push_back(touch);
        kw_show_loading(1);
        return;
    }
    deliverTouch(touch);
}

void WebBackend::contentDidArrive()
{
    if (m_contentArrived)
        return;
    m_contentArrived = true;
    kw_show_loading(0);
    std::vector<HeldTouch> held = std::move(m_heldTouches);
    for (const HeldTouch& touch : held)
        deliverTouch(touch);
}

void WebBackend::deliverTouch(const HeldTouch& touch)
{
    UIWindow* keyWindow = window();
    if (!keyWindow)
        return;
    static constexpr UITouchPhase phases[] = { UITouchPhase::Began, UITouchPhase::Moved, UITouchPhase::Ended, UITouchPhase::Cancelled };
    keyWindow->sendTouch(touch.identifier, phases[touch.phase], touch.point, NSRunLoop::mainRunLoop().now());
    if (touch.phase >= 2)
        kw_save_documents_soon();
}

void WebBackend::windowDidDisplay(CGRect dirty)
{
    UIWindow* keyWindow = window();
    if (!keyWindow)
        return;
    CGContext& surface = keyWindow->surface();
    double left = std::floor(dirty.origin.x * m_scale);
    double top = std::floor(dirty.origin.y * m_scale);
    double right = std::ceil((dirty.origin.x + dirty.size.width) * m_scale);
    double bottom = std::ceil((dirty.origin.y + dirty.size.height) * m_scale);
    double strip = std::round(UIScreen::statusBarHeight * m_scale);
    kw_present(surface.cairo()->canvas, left, top, right - left, bottom - top, strip);
    kw_screen_did_change();
}

std::string WebBackend::accessibleElementsJSON() const
{
    UIWindow* keyWindow = window();
    if (!keyWindow)
        return "[]";
    return ScriptJSON::line(AccessibilityMirror::json(AccessibilityMirror::describe(*keyWindow)));
}

void WebBackend::press(CGPoint point)
{
    sendTouch(pressTouchIdentifier, 0, point);
    sendTouch(pressTouchIdentifier, 2, point);
}

std::string WebBackend::viewTreeJSON() const
{
    UIWindow* keyWindow = window();
    if (!keyWindow)
        return "null";
    return ScriptJSON::line(ScriptViewTree::describe(*keyWindow));
}

std::string WebBackend::screenStackJSON() const
{
    return ScriptJSON::line(ScriptJSON::Value(UIBackendHooks::screenStackClassNames()));
}

extern "C" {

// A page starts no programs: the application's opener hook opens addresses in a new tab instead,
// and the system opener it would otherwise start is reported missing.
int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[], char* const[])
{
    return ENOSYS;
}

// For the page's script and its tests: Module.ccall('kestrova_tree', 'string').
EMSCRIPTEN_KEEPALIVE const char* kestrova_tree()
{
    static std::string answer;
    answer = s_backend ? s_backend->viewTreeJSON() : "null";
    return answer.c_str();
}

// The centre of the front-most visible view showing the text, as `tap "TEXT"` finds it.
EMSCRIPTEN_KEEPALIVE const char* kestrova_center(const char* text)
{
    static std::string answer;
    answer = s_backend ? s_backend->centerOfViewShowingJSON(text) : "null";
    return answer.c_str();
}

// The longest run loop turn, in milliseconds, since the last time it was asked for.
EMSCRIPTEN_KEEPALIVE double kestrova_longest_turn()
{
    return s_backend ? s_backend->takeLongestTurn() : 0;
}

// The page calls this once the picture database is in place in the bundle folder.
EMSCRIPTEN_KEEPALIVE void kestrova_content_arrived()
{
    s_contentArrived = true;
    if (s_backend)
        s_backend->contentDidArrive();
}

// The mirror of the visible views for screen readers, and pressing one of its buttons.
EMSCRIPTEN_KEEPALIVE const char* kestrova_accessible()
{
    static std::string answer;
    answer = s_backend ? s_backend->accessibleElementsJSON() : "[]";
    return answer.c_str();
}

// A press in the middle of a mirrored button, in window points.
EMSCRIPTEN_KEEPALIVE void kestrova_press(double x, double y)
{
    if (s_backend)
        s_backend->press(CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y)));
}

EMSCRIPTEN_KEEPALIVE const char* kestrova_stack()
{
    static std::string answer;
    answer = s_backend ? s_backend->screenStackJSON() : "[]";
    return answer.c_str();
}

}
