#pragma once

#include "Platform/UIKit/UIView.h"

#include <string>

// The grey band with a section's title in bold white that heads the section of a plain table
// and stays at the top while its section scrolls under it.
class UITableViewSectionHeader : public UIView {
public:
    static constexpr CGFloat height = 22;

    explicit UITableViewSectionHeader(std::string title);

    const std::string& title() const { return m_title; }
    void setTitle(std::string);

    void drawRect(const CGRect&) override;
    bool showsTextWhole() const override;

private:
    std::string m_title;
};
