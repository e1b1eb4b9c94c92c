#pragma once

#include "Platform/UIKit/NSIndexPath.h"
#include "Platform/UIKit/UIScrollViewDelegate.h"
#include "Platform/UIKit/UITableViewCell.h"

#include <optional>

class UITableView;

// What a table tells about choices, besides its scrolling. Every message is optional.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    // A row was tapped; it stays selected.
    virtual void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) { }
    // The row's accessory; nothing keeps the cell's own.
    virtual std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(UITableView*, const NSIndexPath&) { return std::nullopt; }
};
