/*
 * Binds the shared picture browser to the illusion gallery by overriding its two factories, for
 * pages and for the index list.
 */
#pragma once

#include "Classes/PictureBrowserViewController.h"

// The illusion gallery.
class VisionIllusionViewController final : public PictureBrowserViewController {
public:
    explicit VisionIllusionViewController(NibNamedAfterClass = NibNamedAfterClass::Yes);
    static void registerClass();

protected:
    Ref<PictureBrowseView> makePage(const CGRect& frame, int pk) const override;
    Ref<KWViewController> makeList() const override;
};
