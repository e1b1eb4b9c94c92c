#pragma once

#include "Classes/PictureListViewController.h"

// The plate index, in the sections "Grid", "Boxes", "Trace", "Number" and "Graphic".
class ColorTestListViewController final : public PictureListViewController {
public:
    static constexpr const char* reuseIdentifier = "MyIdentifier4ColorTestListViewController";

    explicit ColorTestListViewController(NibNamedAfterClass = NibNamedAfterClass::Yes);
    static void registerClass();

    // Back to the plate browser.
    void homeAction() override;

protected:
    Ref<PictureListTableViewCell> makeCell(std::string reuseIdentifier) const override;
    // A section outside the five is a programming error.
    const char* sectionTitle(int section) const override;
};
