/*
 * Groups a gallery's pictures by section title and serves them to a table. The constructor fills
 * the pool, viewDidLoad() connects the table, and the table's questions are then answered from the
 * pool by way of sectionTitle() and rowsUnderTitle(). A selection hands the row's key to the
 * browser one screen below and pops this screen. Sections count from 0 while kinds count from 1,
 * and sectionTitle() is where the two meet.
 */
#include "Classes/PictureListViewController.h"

#include "Classes/PictureBrowserViewController.h"
#include "Classes/PictureCellizable.h"
#include "Classes/PictureGallery.h"
#include "Classes/PictureGalleryContent.h"
#include "Classes/PictureListTableViewCell.h"
#include "KWLibrary/KWClassRegistration.h"
#include "KWLibrary/KWNavigationController.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UITableView.h"

static KWClassRegistration<PictureListViewController> registration;

void PictureListViewController::registerClass()
{
    UIClassDescription<PictureListViewController, KWViewController>()
        .outlet("upBar", &PictureListViewController::m_upBar)
        .outlet("table", &PictureListViewController::m_table)
        .action("backAction", &PictureListViewController::backAction)
        .action("homeAction", &PictureListViewController::homeAction)
        .registerClass();
}

PictureListViewController::PictureListViewController(NibNamedAfterClass nib, const PictureGallery& gallery, std::string reuseIdentifier, RowFactory makeRow)
    : KWViewController(nib)
    , m_gallery(gallery)
    , m_reuseIdentifier(std::move(reuseIdentifier))
    , m_makeRow(makeRow)
{
    // This has to stay in the body, after m_gallery and m_makeRow are set. The pool takes its
    // titles from the gallery itself, because a virtual sectionTitle() call made here would not
    // reach a subclass's override.
    loadImagePool();
}

PictureListViewController::~PictureListViewController()
{
    // A table still held elsewhere, such as by its superview, must not call back into a destroyed
    // controller.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
    }
}

// Appends to the pool without clearing it, so a second call would list each picture twice.
void PictureListViewController::loadImagePool()
{
    for (PictureGalleryContent::ListRow& content : PictureGalleryContent::readListRows(m_gallery)) {
        // Kinds outside the gallery's titles belong to no section.
        const char* title = m_gallery.typeTitle(content.type);
        if (!title)
            continue;
        // The first picture of a kind creates its section. Orders count within a section: kinds
        // read as 1, 2, 1 get the orders 1, 1, 2.
        std::vector<Ref<PictureCellizable>>& rows = m_imagePool[title];
        Ref<PictureCellizable> row = m_makeRow();
        row->setPk(content.pk);
        row->setOrder(static_cast<int>(rows.size()) + 1);
        row->setTitle(std::move(content.title));
        row->setIconData(std::move(content.icon));
        rows.push_back(std::move(row));
    }
}

void PictureListViewController::viewDidLoad()
{
    KWViewController::viewDidLoad();
    if (m_upBar)
        m_upBar->setTintColor(makeRef<UIColor>(galleryBarTint).ptr());
    if (m_table) {
        m_table->setDataSource(this);
        m_table->setDelegate(this);
    }
}

const std::vector<Ref<PictureCellizable>>* PictureListViewController::rowsUnderTitle(const std::string& title) const
{
    auto found = m_imagePool.find(title);
    return found == m_imagePool.end() ? nullptr : &found->second;
}

// Section 0 is kind 1, the first entry of the titles. A section outside the table gives null,
// which the callers here turn into no rows or an empty header.
const char* PictureListViewController::sectionTitle(int section) const
{
    return m_gallery.typeTitle(section + 1);
}

int PictureListViewController::numberOfSectionsInTableView(UITableView*)
{
    return static_cast<int>(m_gallery.typeTitles.size());
}

int PictureListViewController::numberOfRowsInSection(UITableView*, int section)
{
    const char* title = sectionTitle(section);
    auto* rows = title ? rowsUnderTitle(title) : nullptr;
    return rows ? static_cast<int>(rows->size()) : 0;
}

std::string PictureListViewController::titleForHeaderInSection(UITableView*, int section)
{
    const char* title = sectionTitle(section);
    return title ? NSLocalizedString(title) : "";
}

// The static empty vector lets both branches yield a reference, so no rows are copied. An unknown
// section, or a row that is negative or past the end, makes at() throw std::out_of_range.
PictureCellizable& PictureListViewController::rowAtIndexPath(const NSIndexPath& indexPath) const
{
    static const std::vector<Ref<PictureCellizable>> noRows;
    const char* title = sectionTitle(indexPath.section());
    const auto* rows = title ? rowsUnderTitle(title) : nullptr;
    return (rows ? *rows : noRows).at(static_cast<size_t>(indexPath.row()));
}

Ref<UITableViewCell> PictureListViewController::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    RefPtr<PictureListTableViewCell> cell;
    if (RefPtr<UITableViewCell> reused = table->dequeueReusableCellWithIdentifier(m_reuseIdentifier))
        cell = dynamic_cast<PictureListTableViewCell*>(reused.get());
    // Reached when nothing could be reused or the reused cell is of another class, for which the
    // cast gives null.
    if (!cell)
        cell = makeCell(m_reuseIdentifier).ptr();
    cell->setCellizable(rowAtIndexPath(indexPath));
    return *cell;
}

std::optional<UITableViewCellAccessoryType> PictureListViewController::accessoryTypeForRowWithIndexPath(UITableView*, const NSIndexPath&)
{
    return UITableViewCellAccessoryType::DisclosureIndicator;
}

void PictureListViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    // Popping may drop the last reference to this controller while the method is still running.
    Ref protectedThis { *this };
    int pk = rowAtIndexPath(indexPath).pk();
    if (KWNavigationController* stack = kwNavigationController()) {
        auto screens = stack->viewControllers();
        // With this list on top, the screen beneath is at size - 2: index 1 of three screens. The
        // size check keeps the unsigned subtraction from wrapping. If that screen is no browser,
        // the list just closes.
        if (screens.size() >= 2) {
            if (auto* browser = dynamic_cast<PictureBrowserViewController*>(screens[screens.size() - 2].ptr()))
                browser->scrollToPageWithPk(pk);
        }
    }
    backAction();
}

void PictureListViewController::backAction()
{
    if (KWNavigationController* stack = kwNavigationController())
        stack->popViewControllerCATransitionType(kCATransitionReveal, kCATransitionFromBottom);
}
