#pragma once

#include "Platform/CoreGraphics/TextLayout.h"
#include "Platform/Foundation/NSObject.h"

#include <string>

class UIFont : public NSObject {
public:
    UIFont(std::string fontName, const TextFont&);

    static CGFloat systemFontSize() { return 14; }
    static Ref<UIFont> systemFontOfSize(CGFloat pointSize);
    static Ref<UIFont> boldSystemFontOfSize(CGFloat pointSize);
    // A PostScript-style name, "Family-Face" such as "Georgia-Bold" or "Helvetica", resolved to the
    // installed family and face that match it best.
    static Ref<UIFont> fontWithName(const std::string& fontName, CGFloat pointSize);

    // The name asked for (for the system font, its family and face).
    const std::string& fontName() const { return m_fontName; }
    // The installed family that draws the text.
    const std::string& familyName() const { return m_textFont.family; }
    CGFloat pointSize() const { return m_textFont.pointSize; }
    bool isBold() const { return m_textFont.bold; }
    CGFloat lineHeight() const;
    const TextFont& textFont() const { return m_textFont; }

private:
    std::string m_fontName;
    TextFont m_textFont;
};
