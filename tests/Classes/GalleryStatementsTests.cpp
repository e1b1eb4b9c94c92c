#include "Classes/GalleryStatements.h"

#include "KWLibrary/KWDatabaseManager.h"
#include "tests/Classes/GalleryContentFixture.h"

#include <set>
#include <string>

namespace {

using GalleryStatementsTests = GalleryContentFixture;

} // namespace

// The manager's cache is keyed by these names alone, so a key shared by two statements would
// hand one screen the other's query; and every statement must prepare on the tables the
// generator writes.
TEST_F(GalleryStatementsTests, EveryStatementHasItsOwnKeyAndPreparesOnTheGeneratedTables)
{
    writeContent({}, {});
    KWDatabaseManager& manager = KWDatabaseManager::sharedDatabaseManager();
    std::set<std::string> keys;
    for (const KWNamedStatement& statement : galleryStatements) {
        std::string sql = statement.sql;
        EXPECT_TRUE(sql.ends_with(" ") && !sql.ends_with("  ")) << statement.key;
        EXPECT_TRUE(keys.insert(statement.key).second) << statement.key;
        EXPECT_NE(manager.setStatementWhenNotExistedWithKey(statement.key, statement.sql), nullptr) << statement.key;
    }
    EXPECT_EQ(keys.size(), 2 * galleryQueryCount);
    EXPECT_STREQ(galleryStatement(GalleryTable::ColorTest, GalleryQuery::PageImage).key, "ColorTestImageBrowseView.getColorTestImage");
    EXPECT_STREQ(galleryStatement(GalleryTable::VisionIllusion, GalleryQuery::ListImages).key, "VisionIllusionListViewController.getVisionIllusionImage");
}
