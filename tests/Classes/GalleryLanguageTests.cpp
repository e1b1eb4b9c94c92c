// The galleries in the person's language: the texts of the language's texts database over the
// content database's pictures, English wherever the language has no text or no readable file.
#include "Classes/PictureGallery.h"
#include "Classes/PictureGalleryContent.h"
#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/UIKit/UIImage.h"
#include "content/ContentDatabase.h"
#include "tests/Classes/GalleryContentFixture.h"
#include "tests/support/FixtureContentDatabase.h"

#include <filesystem>

namespace {

// Fixture with two rows in each gallery. The four page pictures differ in size, so a picture
// attached to the wrong text shows up. The kinds run against the keys (illusion 3 is of kind 2,
// illusion 5 of kind 1), so an order by kind can be told from an order by key.
class GalleryLanguageTests : public GalleryContentFixture {
protected:
    void SetUp() override
    {
        GalleryContentFixture::SetUp();
        m_savedLanguages = NSLocale::preferredLanguages();
        NSLogSetHook([this](std::string_view line) { m_log += std::string(line) + "\n"; });
        // Illusions 3 and 5, plates 2 and 4; the German texts lack illusion 5.
        writeContent(
        {
            { 3, 2, "Arrows", "Equal lines.", { 200, 100 }, { 34, 20 } },
            { 5, 1, "Grey squares", "Two equal greys.", { 60, 50 }, { 30, 18 } },
        },
        {
            { 2, 5, "A circle (protan deficiency: nothing)", "A graphic plate.", { 90, 90 }, { 20, 20 } },
            { 4, 4, "12", "A twelve in dots." },
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does; a line logged
        // later would be appended to a destroyed string.
        NSLogSetHook(nullptr);
        // The preferred languages are shared by the whole process and would otherwise carry over
        // into the next test.
        NSLocale::setPreferredLanguages(m_savedLanguages);
        GalleryContentFixture::TearDown();
    }

    std::string germanTexts() const { return m_bundle.file("de.lproj/" + std::string(ContentSchema::textsDatabaseFileName)); }

    // Each entry is a key, a first text and a description. Illusion 5 is left out on purpose, to
    // exercise the fallback for a single row. The function returns nothing because ASSERT_TRUE
    // needs a void function.
    void writeGermanTexts()
    {
        std::filesystem::create_directories(m_bundle.file("de.lproj"));
        NSResult<void> written = content::writeTextsDatabase(germanTexts(), { { 3, "Pfeile", "Gleiche Linien." } },
            { { 2, "Ein Kreis (Protan-Störung: nichts)", "Eine Symboltafel." }, { 4, "12", "Eine Zwölf aus Punkten." } });
        ASSERT_TRUE(written) << written.error();
    }

    // What the galleries read, in the order they show it, to compare one language with another.
    struct Reading {
        std::vector<int> illusionKeys;
        std::vector<std::string> pageTexts;
        std::vector<CGSize> pictureSizes;
        std::vector<std::string> listTitles;
        std::vector<CGSize> iconSizes;
    };
    // Reads both galleries under the language set at the moment of the call. Pages follow the
    // order of loadImagePk and list rows that of readListRows, so the two sets of texts need not
    // line up with each other.
    static Reading read()
    {
        Reading reading;
        reading.illusionKeys = PictureGalleryContent::loadImagePk(visionIllusionGallery);
        for (const PictureGallery* gallery : { &visionIllusionGallery, &colorTestGallery }) {
            for (int pk : PictureGalleryContent::loadImagePk(*gallery)) {
                std::optional<PictureGalleryContent::Page> page = PictureGalleryContent::readPage(*gallery, pk);
                // A page or picture that is missing still adds an entry, so a gap shows at its own
                // place instead of shifting the later ones.
                reading.pageTexts.push_back(page ? page->firstText + " | " + page->description : "no page");
                reading.pictureSizes.push_back(page && page->image ? page->image->size() : CGSizeZero);
            }
            for (const PictureGalleryContent::ListRow& row : PictureGalleryContent::readListRows(*gallery)) {
                reading.listTitles.push_back(row.title);
                // Decoding the bytes lets the size identify the icon; an icon that is absent or
                // cannot be decoded counts as 0 x 0.
                RefPtr<UIImage> icon = row.icon ? UIImage::imageWithData(*row.icon) : nullptr;
                reading.iconSizes.push_back(icon ? icon->size() : CGSizeZero);
            }
        }
        // Drops the manager opened under this language, so the next call starts with a new one
        // under the language set by then.
        KWDatabaseManager::releaseSharedDatabaseManager();
        return reading;
    }

    std::vector<std::string> m_savedLanguages;
    std::string m_log;
};

} // namespace

TEST_F(GalleryLanguageTests, GermanReadsGermanTextsWithTheSamePicturesAndEnglishWhereATextIsMissing)
{
    // The German file is there before the English reading too, which shows that its presence alone
    // does not change English.
    writeGermanTexts();
    NSLocale::setPreferredLanguages({ "en" });
    Reading english = read();
    // Only de.lproj exists in the bundle, so the regional "de-AT" has to find its way to the plain
    // "de" texts.
    NSLocale::setPreferredLanguages({ "de-AT", "en" });
    Reading german = read();

    EXPECT_EQ(german.illusionKeys, english.illusionKeys);
    EXPECT_EQ(german.pictureSizes, english.pictureSizes);
    EXPECT_EQ(german.iconSizes, english.iconSizes);
    // Illusions 5 then 3 (by kind), then plates 4 then 2; illusion 5 has no German texts.
    EXPECT_EQ(english.pageTexts, (std::vector<std::string> { "Grey squares | Two equal greys.", "Arrows | Equal lines.",
                                     "12 | A twelve in dots.", "A circle (protan deficiency: nothing) | A graphic plate." }));
    EXPECT_EQ(german.pageTexts, (std::vector<std::string> { "Grey squares | Two equal greys.", "Pfeile | Gleiche Linien.",
                                    "12 | Eine Zwölf aus Punkten.", "Ein Kreis (Protan-Störung: nichts) | Eine Symboltafel." }));
    // In PK order; the plates' list rows are titled by their descriptions.
    EXPECT_EQ(german.listTitles, (std::vector<std::string> { "Pfeile", "Grey squares", "Eine Symboltafel.", "Eine Zwölf aus Punkten." }));
    // One absent row is an ordinary fallback and logs nothing, unlike the unreadable files of the
    // next test.
    EXPECT_EQ(m_log, "");
}

TEST_F(GalleryLanguageTests, ATextsFileThatCannotBeReadLeavesEnglishAndSaysWhy)
{
    struct Case {
        const char* name;
        const char* sql; // run on a new file; null: bytes that are no database
        const char* logged;
    };
    // The first file is no database at all. The second has the illusions' table but not the
    // plates'. The third lacks both the DESCRIPTION column and the plates' table, and the
    // illusions' table is the one its log must name.
    const Case cases[] = {
        { "garbage", nullptr, "file is not a database" },
        { "no plates", "CREATE TABLE VISION_ILLUSION_IMAGES (PK INTEGER PRIMARY KEY, TITLE TEXT, DESCRIPTION TEXT);", "no texts of COLOR_TEST_IMAGES" },
        { "no description", "CREATE TABLE VISION_ILLUSION_IMAGES (PK INTEGER PRIMARY KEY, TITLE TEXT);", "no texts of VISION_ILLUSION_IMAGES" },
    };
    NSLocale::setPreferredLanguages({ "en" });
    // Read once, before any German file exists, as the reference for all the cases.
    Reading english = read();
    NSLocale::setPreferredLanguages({ "de" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message from an earlier case could satisfy the search below.
        m_log.clear();
        std::filesystem::create_directories(m_bundle.file("de.lproj"));
        // An empty file is an empty database, which the SQL then fills.
        TemporaryFolder::write(germanTexts(), c.sql ? std::string() : std::string(4096, 'x'));
        // The garbage case keeps its 4096 bytes of 'x', which do not begin with the header of an
        // SQLite file.
        if (c.sql)
            runFixtureSQL(germanTexts(), c.sql);
        Reading german = read();
        EXPECT_EQ(german.pageTexts, english.pageTexts);
        EXPECT_EQ(german.listTitles, english.listTitles);
        EXPECT_NE(m_log.find(c.logged), std::string::npos) << m_log;
        EXPECT_NE(m_log.find("(the galleries' texts are shown in English)"), std::string::npos) << m_log;
    }
}
