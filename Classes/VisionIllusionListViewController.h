#pragma once

#include "Classes/PictureListViewController.h"

// The illusion index, in the sections "Color", "Shape" and "Other".
class VisionIllusionListViewController final : public PictureListViewController {
public:
    static constexpr const char* reuseIdentifier = "MyIdentifier4VisionIllusionListViewController";

    explicit VisionIllusionListViewController(NibNamedAfterClass = NibNamedAfterClass::Yes);
    static void registerClass();

    // Straight back to the home menu, the browser leaving the stack too.
    void homeAction() override;

protected:
    Ref<PictureListTableViewCell> makeCell(std::string reuseIdentifier) const override;
};
