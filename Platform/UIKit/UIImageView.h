#pragma once

#include "Platform/UIKit/UIView.h"

class UIImage;

// Shows a picture stretched over its bounds; the highlighted picture instead while highlighted
// (when it has one). Takes no touches unless told to.
class UIImageView : public UIView {
public:
    explicit UIImageView(const CGRect& frame = CGRectZero);
    static void registerClass();

    UIImage* image() const { return m_image.get(); }
    void setImage(UIImage*);
    UIImage* highlightedImage() const { return m_highlightedImage.get(); }
    void setHighlightedImage(UIImage*);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool);

    void drawRect(const CGRect&) override;

private:
    RefPtr<UIImage> m_image;
    RefPtr<UIImage> m_highlightedImage;
    bool m_highlighted { false };
};
