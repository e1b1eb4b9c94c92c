#include "KWLibrary/KWStatementReader.h"

#include "tests/KWLibrary/ContentFixture.h"
#include "KWLibrary/KWContentStatements.h"
#include "KWLibrary/KWDatabaseManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr KWContentGallery kGalleries[] = { KWContentGallery::VisionIllusion, KWContentGallery::ColorTest };

std::string bytesOf(const NSData& data)
{
    return std::string(data.stringView());
}

class KWStatementReaderTests : public testing::Test {
protected:
    void SetUp() override { writeDatabase(m_path, FixtureContent::BothTables); }

    std::vector<int> keysInBrowsingOrder(KWDatabaseManager& manager, KWContentGallery gallery)
    {
        std::vector<int> keys;
        KWStatementReader reader(manager, kwContentStatement(gallery, KWContentQuery::ImagePks));
        while (reader.step())
            keys.push_back(reader.intColumn(0));
        return keys;
    }

    TemporaryFolder m_folder;
    std::string m_path { m_folder.file("content.sqlitedb") };
};

TEST_F(KWStatementReaderTests, EveryContentStatementHasItsOwnKeyAndPreparesOnTheContentTables)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    std::set<std::string> keys;
    for (const KWNamedStatement& statement : kwContentStatements) {
        std::string sql = statement.sql;
        EXPECT_TRUE(sql.ends_with(" ") && !sql.ends_with("  ")) << statement.key;
        EXPECT_TRUE(keys.insert(statement.key).second) << statement.key;
        EXPECT_NE(manager->setStatementWhenNotExistedWithKey(statement.key, statement.sql), nullptr);
    }
    EXPECT_EQ(keys.size(), 8u);
    EXPECT_STREQ(kwContentStatement(KWContentGallery::ColorTest, KWContentQuery::PageImage).key, "ColorTestImageBrowseView.getColorTestImage");
}

TEST_F(KWStatementReaderTests, BrowsingReadsTheCountAndTheKeysInKindThenKeyOrder)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    const std::vector<int> expected[] = { { 2, 4, 3, 1 }, { 12, 11, 10 } };
    for (KWContentGallery gallery : kGalleries) {
        const std::vector<int>& keys = expected[static_cast<int>(gallery)];
        KWStatementReader count(*manager, kwContentStatement(gallery, KWContentQuery::ImageCount));
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.intColumn(0), static_cast<int>(keys.size()));
        EXPECT_EQ(keysInBrowsingOrder(*manager, gallery), keys);
        // The statement was left stepped; the next reader starts from the first row again.
        EXPECT_EQ(keysInBrowsingOrder(*manager, gallery), keys);
    }
}

TEST_F(KWStatementReaderTests, APageReadsItsKeysRowWithNullTextsAsEmptyStrings)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    struct Case {
        KWContentGallery gallery;
        int pk;
        std::string picture;
        std::string firstText;
        std::string secondText;
    } cases[] = {
        { KWContentGallery::VisionIllusion, 1, "\x01", "Café wall", "Parallel lines look tilted." },
        { KWContentGallery::VisionIllusion, 3, "\x03\x03\x03", "Arrows", "" },
        { KWContentGallery::VisionIllusion, 4, "", "Rings", "Still rings seem to turn." },
        { KWContentGallery::ColorTest, 10, "\x0a\x0b\x0c", "12", "A twelve in dots." },
        { KWContentGallery::ColorTest, 11, "", "", "Nothing to see." },
    };
    for (const Case& item : cases) {
        KWStatementReader reader(*manager, kwContentStatement(item.gallery, KWContentQuery::PageImage));
        reader.bindInt(1, item.pk);
        ASSERT_TRUE(reader.step()) << item.pk;
        EXPECT_EQ(bytesOf(reader.blobColumn(0)), item.picture) << item.pk;
        EXPECT_EQ(reader.textColumn(1), item.firstText) << item.pk;
        EXPECT_EQ(reader.textColumn(2), item.secondText) << item.pk;
    }
}

TEST_F(KWStatementReaderTests, AKeyWithoutARowReadsNothing)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    for (KWContentGallery gallery : kGalleries) {
        {
            KWStatementReader found(*manager, kwContentStatement(gallery, KWContentQuery::PageImage));
            found.bindInt(1, gallery == KWContentGallery::ColorTest ? 12 : 2);
            EXPECT_TRUE(found.step());
        }
        KWStatementReader missing(*manager, kwContentStatement(gallery, KWContentQuery::PageImage));
        missing.bindInt(1, 99);
        EXPECT_FALSE(missing.step());
    }
}

TEST_F(KWStatementReaderTests, AListReadsEveryRowInKeyOrder)
{
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(m_path);
    KWStatementReader reader(*manager, kwContentStatement(KWContentGallery::ColorTest, KWContentQuery::ListImages));
    std::vector<std::string> rows;
    while (reader.step()) {
        rows.push_back(std::to_string(reader.intColumn(0)) + " " + bytesOf(reader.blobColumn(1)) + " " + std::to_string(reader.intColumn(2)) + " "
            + reader.textColumn(3));
    }
    EXPECT_EQ(rows, (std::vector<std::string> { "10 \x1a 5 A twelve in dots.", "11 \x1b 4 Nothing to see.", "12 \x1c 1 A grid plate." }));
}

TEST_F(KWStatementReaderTests, EmptyTablesHaveACountOfZeroAndNoRows)
{
    std::string path = m_folder.file("empty.sqlitedb");
    writeDatabase(path, FixtureContent::EmptyTables);
    Ref<KWDatabaseManager> manager = makeRef<KWDatabaseManager>(path);
    for (KWContentGallery gallery : kGalleries) {
        KWStatementReader count(*manager, kwContentStatement(gallery, KWContentQuery::ImageCount));
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.intColumn(0), 0);
        EXPECT_TRUE(keysInBrowsingOrder(*manager, gallery).empty());
        KWStatementReader list(*manager, kwContentStatement(gallery, KWContentQuery::ListImages));
        EXPECT_FALSE(list.step());
    }
}

} // namespace
