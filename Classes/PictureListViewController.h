#pragma once

#include "KWLibrary/KWViewController.h"
#include "Platform/UIKit/UITableViewDataSource.h"
#include "Platform/UIKit/UITableViewDelegate.h"

#include <map>
#include <string>
#include <vector>

class PictureCellizable;
class PictureListTableViewCell;
class UINavigationBar;
class UITableView;
struct PictureGallery;

// A gallery's index: every picture as a row with its icon and number, in one section per kind.
// Choosing a row sends the browser beneath to that picture and closes the list. The rows are
// read once when the list is made; each icon is decoded when its row comes into view.
class PictureListViewController : public KWViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    ~PictureListViewController() override;
    static void registerClass();

    void viewDidLoad() override;
    void loadImagePool();

    int numberOfSectionsInTableView(UITableView*) override;
    int numberOfRowsInSection(UITableView*, int section) override;
    std::string titleForHeaderInSection(UITableView*, int section) override;
    Ref<UITableViewCell> cellForRowAtIndexPath(UITableView*, const NSIndexPath&) override;
    std::optional<UITableViewCellAccessoryType> accessoryTypeForRowWithIndexPath(UITableView*, const NSIndexPath&) override;
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) override;

    void backAction();
    virtual void homeAction() = 0;

    UINavigationBar* upBar() const { return m_upBar.get(); }
    UITableView* table() const { return m_table.get(); }
    // The rows under a section title, in key order; none for a kind without pictures.
    const std::vector<Ref<PictureCellizable>>* rowsUnderTitle(const std::string&) const;

protected:
    using RowFactory = Ref<PictureCellizable> (*)();
    // Reads the pool at once, each row a model made by `makeRow`.
    PictureListViewController(NibNamedAfterClass, const PictureGallery&, std::string reuseIdentifier, RowFactory makeRow);

    virtual Ref<PictureListTableViewCell> makeCell(std::string reuseIdentifier) const = 0;
    // The section's title; a subclass may check the index first.
    virtual const char* sectionTitle(int section) const;

private:
    PictureCellizable& rowAtIndexPath(const NSIndexPath&) const;

    const PictureGallery& m_gallery;
    std::string m_reuseIdentifier;
    RowFactory m_makeRow;
    RefPtr<UINavigationBar> m_upBar;
    RefPtr<UITableView> m_table;
    std::map<std::string, std::vector<Ref<PictureCellizable>>, std::less<>> m_imagePool;
};
