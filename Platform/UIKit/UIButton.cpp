/*
 * Draws a button from titles, colours and pictures stored per control state. Setters only store a
 * value and mark the view for redrawing; the choice for the current state is made while drawing.
 * drawRect() paints the background first, then drawContent() places picture and title over it as
 * one centred group. A state without a value of its own uses the normal state's, and if that is
 * missing too, drawing falls back to a built-in colour or leaves the part out. registerClass()
 * offers the same properties to layout files under names derived from the state.
 */
#include "Platform/UIKit/UIButton.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UILayoutValues.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat titleFontSize = 15;
constexpr CGFloat imageTitleGap = 4;
constexpr CGFloat disabledAlpha = 0.5f;

const CGColor roundedRectTitle { 0.196f, 0.310f, 0.522f, 1 };
const CGColor roundedRectBorder { 0.56f, 0.56f, 0.58f, 1 };
const CGColor pressedTop { 0.30f, 0.56f, 0.96f, 1 };
const CGColor pressedBottom { 0.05f, 0.36f, 0.86f, 1 };

}

Ref<UIButton> UIButton::buttonWithType(UIButtonType type)
{
    Ref button = makeRef<UIButton>();
    button->setButtonType(type);
    return button;
}

// The font is set from the start and setFont() refuses null, so measuring and drawing need no
// check for a missing font.
UIButton::UIButton(const CGRect& frame)
    : UIControl(frame)
    , m_font(UIFont::boldSystemFontOfSize(titleFontSize))
{
}

void UIButton::setButtonType(UIButtonType type)
{
    m_buttonType = type;
    setNeedsDisplay();
}

// Tries the exact state, then the normal one. With titles for normal and highlighted only, asking
// for disabled gives the normal title, and null comes back only when neither exists. The pointer
// leads into the map, so it must not be kept across a setter call that changes or erases the
// entry.
template<typename Value>
const Value* UIButton::lookUp(const std::map<UIControlState, Value>& values, UIControlState state)
{
    if (auto found = values.find(state); found != values.end())
        return &found->second;
    if (auto normal = values.find(UIControlStateNormal); normal != values.end())
        return &normal->second;
    return nullptr;
}

void UIButton::setTitle(const std::string& title, UIControlState state)
{
    // An empty title is stored like any other: set for the highlighted state, it hides the normal
    // title while pressed instead of falling back to it.
    m_titles[state] = title;
    setNeedsDisplay();
}

std::string UIButton::titleForState(UIControlState state) const
{
    const std::string* title = lookUp(m_titles, state);
    return title ? *title : std::string();
}

void UIButton::setTitleColor(UIColor* color, UIControlState state)
{
    // Null erases the entry, so the state falls back to the normal colour; erasing the normal one
    // brings back the default chosen in drawContent(). insert_or_assign stores the reference
    // without first making an empty one, as operator[] would.
    if (color)
        m_titleColors.insert_or_assign(state, Ref { *color });
    else
        m_titleColors.erase(state);
    setNeedsDisplay();
}

UIColor* UIButton::titleColorForState(UIControlState state) const
{
    const Ref<UIColor>* color = lookUp(m_titleColors, state);
    return color ? color->ptr() : nullptr;
}

void UIButton::setImage(UIImage* image, UIControlState state)
{
    // Null removes the state's picture, and the normal one shows again. Whether the highlighted
    // state has an entry also decides if drawContent() darkens the picture of a pressed button.
    if (image)
        m_images.insert_or_assign(state, Ref { *image });
    else
        m_images.erase(state);
    setNeedsDisplay();
}

UIImage* UIButton::imageForState(UIControlState state) const
{
    const Ref<UIImage>* image = lookUp(m_images, state);
    return image ? image->ptr() : nullptr;
}

void UIButton::setBackgroundImage(UIImage* image, UIControlState state)
{
    // Null removes the entry. A rounded button left without any usable background picture goes
    // back to its drawn frame.
    if (image)
        m_backgroundImages.insert_or_assign(state, Ref { *image });
    else
        m_backgroundImages.erase(state);
    setNeedsDisplay();
}

UIImage* UIButton::backgroundImageForState(UIControlState state) const
{
    const Ref<UIImage>* image = lookUp(m_backgroundImages, state);
    return image ? image->ptr() : nullptr;
}

void UIButton::setFont(UIFont* font)
{
    // Null is ignored and the current font stays.
    if (!font)
        return;
    m_font = *font;
    setNeedsDisplay();
}

void UIButton::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    // A background picture replaces the rounded frame, stretched over the bounds. A custom button
    // without one gets no background at all, only its content.
    if (m_buttonType == UIButtonType::RoundedRect && !currentBackgroundImage())
        drawRoundedRectBackground(*context);
    else if (UIImage* background = currentBackgroundImage())
        background->drawInRect(*context, bounds());
    drawContent(*context);
}

void UIButton::drawRoundedRectBackground(CGContext& context) const
{
    // The one-point border is centred on the path, so half a point of inset keeps it within the
    // bounds.
    CGRect shape = CGRectInset(bounds(), 0.5f, 0.5f);
    // The radius is at most half the shorter side. A 100 by 30 button has a shape 29 high and
    // keeps 9; one 12 high has a shape 11 high and gets 5.5.
    CGFloat radius = std::min<CGFloat>(9, std::min(shape.size.width, shape.size.height) / 2);
    // The pressed branch sets a clip, which would otherwise still apply when the title and picture
    // are drawn.
    context.saveGState();
    if (isHighlighted()) {
        context.beginPath();
        context.addRoundedRect(shape, radius);
        context.clip();
        Ref space = CGColorSpaceCreateDeviceRGB();
        // Two colours of four components each, top then bottom. The null locations below place
        // them at the two ends of the gradient.
        const CGFloat components[] = { pressedTop.red, pressedTop.green, pressedTop.blue, 1, pressedBottom.red, pressedBottom.green, pressedBottom.blue, 1 };
        if (RefPtr gradient = CGGradientCreateWithColorComponents(space, components, nullptr, 2))
            context.drawLinearGradient(*gradient, CGPointMake(0, shape.origin.y), CGPointMake(0, CGRectGetMaxY(shape)), CGGradientDrawingOptions::None);
    } else {
        context.beginPath();
        context.addRoundedRect(shape, radius);
        context.setFillColor(CGColor { 1, 1, 1, 1 });
        context.fillPath();
        // The path is built again for the border, because filling ends the current path.
        context.beginPath();
        context.addRoundedRect(shape, radius);
        context.setStrokeColor(roundedRectBorder);
        context.setLineWidth(1);
        context.strokePath();
    }
    context.restoreGState();
}

CGSize UIButton::contentImageSize() const
{
    UIImage* image = currentImage();
    CGSize bounds = this->bounds().size;
    CGSize imageSize = image ? image->size() : CGSizeZero;
    // Shrinks a picture that exceeds the bounds in either direction and keeps its proportions; a
    // smaller one is never enlarged. At 60 by 40 in bounds of 30 by 30 the factors are 0.5 and
    // 0.75, the smaller wins, and the result is 30 by 20.
    if (imageSize.width > bounds.width || imageSize.height > bounds.height) {
        CGFloat factor = std::min(bounds.width / imageSize.width, bounds.height / imageSize.height);
        imageSize = CGSizeMake(imageSize.width * factor, imageSize.height * factor);
    }
    return imageSize;
}

bool UIButton::showsTextWhole() const
{
    std::string title = currentTitle();
    // No title means nothing can be cut off, so the answer is yes.
    if (title.empty())
        return true;
    CGSize imageSize = contentImageSize();
    // The room is what drawContent() leaves beside the picture: 100 wide with a picture of 20 and
    // the gap of 4 leaves 76.
    CGFloat room = bounds().size.width - (imageSize.width > 0 ? imageSize.width + imageTitleGap : 0);
    // Measured with a practically unlimited width, since measuring within the bounds would give
    // the size of the shortened text and hide the overflow.
    return sizeWithFont(title, m_font, 1e6f, UILineBreakMode::Clip).width <= room;
}

void UIButton::drawContent(CGContext& context) const
{
    CGRect bounds = this->bounds();
    std::string title = currentTitle();
    UIImage* image = currentImage();
    CGSize titleSize = title.empty() ? CGSizeZero : sizeWithFont(title, m_font, bounds.size.width, UILineBreakMode::TailTruncation);
    CGSize imageSize = contentImageSize();
    // The gap counts only when there is both a picture and a title, so either one alone is centred
    // exactly.
    CGFloat gap = image && !title.empty() ? imageTitleGap : 0;
    // In a button 100 wide, a picture of 20, the gap and a title of 40 make 64, so x starts at 18
    // and the title at 42. If the sum exceeds the bounds it is limited to them, x becomes the left
    // edge and the title loses the difference.
    CGFloat contentWidth = std::min(bounds.size.width, imageSize.width + gap + titleSize.width);
    CGFloat x = std::round(bounds.origin.x + (bounds.size.width - contentWidth) / 2);
    CGFloat midY = bounds.origin.y + bounds.size.height / 2;

    bool dimmed = !isEnabled();
    // Saved after the background was painted, so the dimming of a disabled button affects its
    // picture and title only.
    context.saveGState();
    if (dimmed)
        context.setAlpha(context.alpha() * disabledAlpha);
    if (image) {
        CGRect imageRect = CGRectMake(x, std::round(midY - imageSize.height / 2), imageSize.width, imageSize.height);
        image->drawInRect(context, imageRect);
        // A pressed button without a picture of its own for that state shows its picture darker.
        if (isHighlighted() && !m_images.count(UIControlStateHighlighted)) {
            // Drawing the picture over itself with multiply darkens it: in an opaque picture a
            // channel of 0.5 becomes 0.25, while full white stays white.
            context.setBlendMode(CGBlendMode::Multiply);
            image->drawInRect(context, imageRect);
        }
        x += imageSize.width + gap;
    }
    if (!title.empty()) {
        // A colour set for the state, or for normal, comes first. Otherwise a custom button uses
        // white, and a rounded one uses blue that turns white while pressed, to stand out from the
        // blue gradient.
        CGColor color = m_buttonType == UIButtonType::RoundedRect ? roundedRectTitle : CGColor { 1, 1, 1, 1 };
        if (UIColor* chosen = currentTitleColor())
            color = chosen->cgColor();
        else if (m_buttonType == UIButtonType::RoundedRect && isHighlighted())
            color = CGColor { 1, 1, 1, 1 };
        // Undoes the multiply mode a pressed picture may have left, which would blend the title
        // into the background.
        context.setBlendMode(CGBlendMode::Normal);
        context.setFillColor(color);
        // After a wide picture x can lie at or past the right edge; the limit of 0 prevents a
        // negative width. A title measured at 100 that starts at 24 in a button 100 wide is cut to
        // 76.
        CGFloat width = std::max<CGFloat>(0, bounds.origin.x + bounds.size.width - x);
        drawInRect(title, context, CGRectMake(x, std::round(midY - titleSize.height / 2), std::min(width, titleSize.width), titleSize.height), m_font,
            UILineBreakMode::TailTruncation, UITextAlignment::Left, 1);
    }
    context.restoreGState();
}

void UIButton::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    UIClassDescription<UIButton, UIControl> description;
    description.elementName("button")
        .attribute("type", [](UIButton& button, const std::string& value, UILayoutContext&) -> Result {
            if (value == "custom")
                button.setButtonType(UIButtonType::Custom);
            else if (value == "roundedRect")
                button.setButtonType(UIButtonType::RoundedRect);
            else
                return malformed(value, "custom or roundedRect");
            return NSResult<void>::success();
        })
        .attribute("font", [](UIButton& button, const std::string& value, UILayoutContext&) -> Result {
            RefPtr parsed = UILayoutValues::font(value);
            if (!parsed)
                return malformed(value, fontSyntax);
            button.setFont(parsed.get());
            return NSResult<void>::success();
        });
    // title, titleColor, image, backgroundImage for the normal state; highlightedTitle,
    // selectedImage, disabledTitleColor, ... for the others.
    static constexpr std::pair<const char*, UIControlState> states[] = {
        { "", UIControlStateNormal },
        { "highlighted", UIControlStateHighlighted },
        { "disabled", UIControlStateDisabled },
        { "selected", UIControlStateSelected },
    };
    // Adds four attributes for each of the four states, sixteen in all, with handlers that differ
    // only in the state they pass on.
    for (const auto& [prefix, state] : states) {
        // The normal state keeps the plain name. For the others the first letter is raised and the
        // prefix put in front: "title" with "highlighted" becomes "highlightedTitle".
        auto name = [prefix = std::string(prefix)](std::string property) {
            if (prefix.empty())
                return property;
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF.
            property[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(property[0])));
            return prefix + property;
        };
        // A plain copy, because before C++20 a lambda cannot capture a structured binding. The
        // handlers capture it by value, as they run long after the loop has ended.
        UIControlState forState = state;
        description
            .attribute(name("title"), [forState](UIButton& button, const std::string& value, UILayoutContext& context) -> Result {
                button.setTitle(context.localizedText(value), forState);
                return NSResult<void>::success();
            })
            .attribute(name("titleColor"), [forState](UIButton& button, const std::string& value, UILayoutContext&) -> Result {
                RefPtr parsed = color(value);
                // A colour that cannot be parsed must stop here: passed on as null, it would erase
                // the state's colour instead of reporting the mistake.
                if (!parsed)
                    return malformed(value, colorSyntax);
                button.setTitleColor(parsed.get(), forState);
                return NSResult<void>::success();
            })
            .attribute(name("image"), [forState](UIButton& button, const std::string& value, UILayoutContext& context) -> Result {
                RefPtr image = context.image(value);
                // The same holds for pictures, where null would remove the one already set.
                if (!image)
                    return NSFailure { "no picture named '" + value + "'" };
                button.setImage(image.get(), forState);
                return NSResult<void>::success();
            })
            .attribute(name("backgroundImage"), [forState](UIButton& button, const std::string& value, UILayoutContext& context) -> Result {
                RefPtr image = context.image(value);
                if (!image)
                    return NSFailure { "no picture named '" + value + "'" };
                button.setBackgroundImage(image.get(), forState);
                return NSResult<void>::success();
            });
    }
    // Comes after the loop, so that the description is complete with the attributes of all states
    // when it is registered.
    description.registerClass();
}
