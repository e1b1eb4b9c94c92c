#pragma once

#include "Platform/UIKit/UIStringDrawing.h"
#include "Platform/UIKit/UIView.h"

#include <string>

class UIColor;
class UIFont;

// A read-only text. The text is laid out in the label's width, as many lines as `numberOfLines`
// allows (0: as many as fit), and the block of lines is centred vertically in the bounds.
class UILabel : public UIView {
public:
    explicit UILabel(const CGRect& frame = CGRectZero);
    static void registerClass();

    const std::string& text() const { return m_text; }
    void setText(std::string);
    UIFont& font() const { return m_font; }
    // Null keeps the current font.
    void setFont(UIFont*);
    UIColor& textColor() const { return m_textColor; }
    void setTextColor(UIColor*);
    UITextAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(UITextAlignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int);
    UILineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(UILineBreakMode);

    // The size the text takes in the label's width, within its height.
    CGSize textSize() const;

    void drawRect(const CGRect&) override;
    bool showsTextWhole() const override;

private:
    std::string m_text;
    Ref<UIFont> m_font;
    Ref<UIColor> m_textColor;
    UITextAlignment m_textAlignment { UITextAlignment::Left };
    UILineBreakMode m_lineBreakMode { UILineBreakMode::TailTruncation };
    int m_numberOfLines { 1 };
};
