#pragma once

#include "Platform/Foundation/NSData.h"
#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/UIImage.h"

#include <string>

// One row of a gallery's index list: a picture's key, its icon, its number within its kind's
// section (from 1, in key order) and its title. An icon given as encoded bytes is decoded when
// the row is first shown and given up again when the row has not been shown for a while.
class PictureCellizable : public NSObject {
public:
    ~PictureCellizable() override;

    int pk() const { return m_pk; }
    void setPk(int pk) { m_pk = pk; }
    // Nothing for a missing or undecodable picture.
    UIImage* icon();
    void setIcon(UIImage* icon) { m_icon = icon; }
    void setIconData(RefPtr<NSData> data) { m_iconData = std::move(data); }
    // Called by the icon cache: the decoded icon goes until the row is shown again.
    void releaseDecodedIcon() { m_decodedIcon = nullptr; }
    int order() const { return m_order; }
    void setOrder(int order) { m_order = order; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

private:
    int m_pk { 0 };
    RefPtr<UIImage> m_icon;
    RefPtr<NSData> m_iconData;
    RefPtr<UIImage> m_decodedIcon;
    bool m_undecodable { false };
    int m_order { 0 };
    std::string m_title;
};
