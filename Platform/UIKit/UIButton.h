#pragma once

#include "Platform/UIKit/UIControl.h"

#include <map>
#include <string>

class UIColor;
class UIFont;
class UIImage;

enum class UIButtonType {
    Custom = 0,
    // The phone's standard button: a white rounded rectangle with a blue title, blue when pressed.
    RoundedRect = 1,
};

// A control with a title, an image and a background image for each state; a state without its
// own value shows the normal state's.
class UIButton : public UIControl {
public:
    static Ref<UIButton> buttonWithType(UIButtonType);
    explicit UIButton(const CGRect& frame = CGRectZero);
    static void registerClass();

    UIButtonType buttonType() const { return m_buttonType; }

    void setTitle(const std::string&, UIControlState);
    std::string titleForState(UIControlState) const;
    void setTitleColor(UIColor*, UIControlState);
    UIColor* titleColorForState(UIControlState) const;
    void setImage(UIImage*, UIControlState);
    UIImage* imageForState(UIControlState) const;
    void setBackgroundImage(UIImage*, UIControlState);
    UIImage* backgroundImageForState(UIControlState) const;

    std::string currentTitle() const { return titleForState(state()); }
    UIColor* currentTitleColor() const { return titleColorForState(state()); }
    UIImage* currentImage() const { return imageForState(state()); }
    UIImage* currentBackgroundImage() const { return backgroundImageForState(state()); }

    UIFont& font() const { return m_font; }
    void setFont(UIFont*);

    void drawRect(const CGRect&) override;
    bool showsTextWhole() const override;

private:
    // The picture's size as drawn: shrunk to fit the button, keeping its proportions.
    CGSize contentImageSize() const;
    template<typename Value>
    static const Value* lookUp(const std::map<UIControlState, Value>&, UIControlState);
    void setButtonType(UIButtonType);
    void drawRoundedRectBackground(CGContext&) const;
    void drawContent(CGContext&) const;

    UIButtonType m_buttonType { UIButtonType::Custom };
    std::map<UIControlState, std::string> m_titles;
    std::map<UIControlState, Ref<UIColor>> m_titleColors;
    std::map<UIControlState, Ref<UIImage>> m_images;
    std::map<UIControlState, Ref<UIImage>> m_backgroundImages;
    Ref<UIFont> m_font;
};
