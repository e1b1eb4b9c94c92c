#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/UIKit/NSIndexPath.h"

#include <string>

class UITableView;
class UITableViewCell;

// What a table shows: its sections, their rows and header titles, and a cell for each row.
class UITableViewDataSource {
public:
    virtual int numberOfSectionsInTableView(UITableView*) { return 1; }
    virtual int numberOfRowsInSection(UITableView*, int section) = 0;
    // An empty title means no header.
    virtual std::string titleForHeaderInSection(UITableView*, int /*section*/) { return {}; }
    // A cell to show the row: one the table hands back (dequeueReusableCellWithIdentifier) or a new one.
    virtual Ref<UITableViewCell> cellForRowAtIndexPath(UITableView*, const NSIndexPath&) = 0;

    virtual ~UITableViewDataSource() = default;
};
