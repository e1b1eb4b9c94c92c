#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/UIImage.h"

#include <string>

// One row of a gallery's index list: a picture's key, its icon, its number within its kind's
// section (from 1, in key order) and its title.
class PictureCellizable : public NSObject {
public:
    int pk() const { return m_pk; }
    void setPk(int pk) { m_pk = pk; }
    UIImage* icon() const { return m_icon.get(); }
    void setIcon(UIImage* icon) { m_icon = icon; }
    int order() const { return m_order; }
    void setOrder(int order) { m_order = order; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

private:
    int m_pk { 0 };
    RefPtr<UIImage> m_icon;
    int m_order { 0 };
    std::string m_title;
};
