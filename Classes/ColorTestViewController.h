/*
 * Declares the browser subclass that replaces only how a page and the list are made, leaving the
 * rest to its base.
 */
#pragma once

#include "Classes/PictureBrowserViewController.h"

// The colour-vision plate gallery.
class ColorTestViewController final : public PictureBrowserViewController {
public:
    explicit ColorTestViewController(NibNamedAfterClass = NibNamedAfterClass::Yes);
    static void registerClass();

protected:
    Ref<PictureBrowseView> makePage(const CGRect& frame, int pk) const override;
    Ref<KWViewController> makeList() const override;
};
