#include "ContentSchema/ContentSchema.h"
#include "content/PngWriter.h"
#include "content/SnellenChart.h"

#include "DecodedPicture.h"
#include "tests/support/TemporaryFolder.h"

#include <cstring>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sqlite3.h>
#include <thread>

namespace {

// Every file under the folder, by its path relative to the folder.
std::map<std::string, std::vector<unsigned char>> folderContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(folder).string()] = { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    return files;
}

// Every PNG held in any column of any table of the database.
std::vector<content::PngBytes> picturesInDatabase(const std::filesystem::path& path)
{
    std::vector<content::PngBytes> pictures;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return pictures;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    for (const std::string& table : tables) {
        std::string select = "SELECT * FROM \"" + table + "\"";
        sqlite3_prepare_v2(db, select.c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (sqlite3_column_type(statement, c) != SQLITE_BLOB)
                    continue;
                const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, c));
                content::PngBytes blob(bytes, bytes + sqlite3_column_bytes(statement, c));
                if (blob.size() > 8 && std::memcmp(blob.data(), "\x89PNG", 4) == 0)
                    pictures.push_back(std::move(blob));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return pictures;
}

int runGenerator(const std::filesystem::path& folder, const char* encoders)
{
    std::string command = std::string("KESTROVA_ENCODING_THREADS=") + encoders + " '" + KESTROVA_CONTENT_PROGRAM + "' '" + folder.string() + "'";
    return std::system(command.c_str());
}

// The bundle the build drew, which the tests read instead of drawing it again; its pictures are
// the generator's output, among the resources the build copies beside them.
const std::filesystem::path builtBundle(KESTROVA_BUNDLE_DIR);

}

TEST(Generator, WritesTheSameBytesEveryTime)
{
    // The build ran one encoder a usable core (at most 8); three encoders here make the two
    // runs' pictures finish in another order, which must not show in any file.
    TemporaryFolder again;
    ASSERT_EQ(runGenerator(again.file("kestrova.bundle"), "3"), 0);
    auto written = folderContents(again.file("kestrova.bundle"));
    auto built = folderContents(builtBundle);
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written.count(content::snellenChartFileName));
    EXPECT_TRUE(written.count("kestrova.sqlitedb"));
    for (const char* language : { "de", "es", "fr", "pt" }) {
        std::string texts = std::string(language) + ".lproj/" + ContentSchema::textsDatabaseFileName;
        EXPECT_TRUE(written.count(texts)) << texts;
        // Texts only: every language shows the content database's pictures.
        EXPECT_TRUE(picturesInDatabase(again.file("kestrova.bundle/" + texts)).empty()) << texts;
    }
    for (const auto& [name, bytes] : written) {
        EXPECT_TRUE(built.count(name)) << name;
        EXPECT_TRUE(bytes == built[name]) << name << " differs between two runs";
        EXPECT_EQ(name.find(".partial"), std::string::npos) << "left behind: " << name;
    }
}

TEST(Generator, DrawsEveryPictureAtTwoPixelsPerPointButItsVariantsForOtherScales)
{
    int pictures = 0;
    for (const auto& [name, bytes] : folderContents(builtBundle)) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".png")
            continue;
        ++pictures;
        DecodedPicture picture(bytes);
        ASSERT_TRUE(picture.isValid()) << name;
        // The desktop and home-screen icons are measured in pixels, not points.
        if (name.rfind("app_icon_", 0) == 0) {
            int side = std::stoi(name.substr(std::strlen("app_icon_")));
            EXPECT_EQ(picture.width(), side) << name;
            EXPECT_EQ(picture.height(), side) << name;
            continue;
        }
        // "name@3x.png" is drawn for a screen of 3 pixels per point.
        size_t variant = name.rfind("x.png");
        int scale = variant != std::string::npos && variant >= 2 && name[variant - 2] == '@' ? name[variant - 1] - '0' : 2;
        EXPECT_EQ(picture.scale(), scale) << name;
        EXPECT_EQ(picture.width() % scale, 0) << name;
        EXPECT_EQ(picture.height() % scale, 0) << name;
    }
    EXPECT_GT(pictures, 0);
}

TEST(Generator, WritesEveryPictureThatFitsAPaletteAsOneWithTheSamePixels)
{
    std::vector<content::PngBytes> pictures = picturesInDatabase(builtBundle / "kestrova.sqlitedb");
    ASSERT_FALSE(pictures.empty());
    for (const auto& [name, bytes] : folderContents(builtBundle)) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".png")
            pictures.push_back(bytes);
    }
    // Each picture is checked on its own, so they are shared among the usable cores.
    struct Check {
        bool valid { false };
        bool truecolourSamePixels { false };
        bool paletteChosen { false };
    };
    std::vector<Check> checks(pictures.size());
    std::atomic<std::size_t> next { 0 };
    auto checkPictures = [&] {
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            DecodedPicture written(pictures[i]);
            if (!(checks[i].valid = written.isValid()))
                continue;
            // How small deflate makes them changes neither their pixels nor their colour type.
            content::PngBytes truecolour = content::encodePng(written.surface(), 2, content::PngColours::Truecolour, content::PngDeflate::Quick);
            content::PngBytes palette = content::encodePng(written.surface(), 2, content::PngColours::PaletteWhereItFits, content::PngDeflate::Quick);
            checks[i].truecolourSamePixels = written.samePixels(DecodedPicture(truecolour));
            checks[i].paletteChosen = pngColourType(palette) == 3;
        }
    };
    std::vector<std::thread> checkers;
    for (unsigned t = 1; t < std::max(1u, std::thread::hardware_concurrency()) && t < 4; ++t)
        checkers.emplace_back(checkPictures);
    checkPictures();
    for (std::thread& checker : checkers)
        checker.join();
    int palettes = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_TRUE(checks[i].valid) << "picture " << i;
        EXPECT_TRUE(checks[i].truecolourSamePixels) << "picture " << i;
        EXPECT_EQ(pngColourType(pictures[i]) == 3, checks[i].paletteChosen) << "picture " << i;
        palettes += pngColourType(pictures[i]) == 3;
    }
    EXPECT_GT(palettes, 0);
}

TEST(Generator, RefusesToRunWithoutABundleFolder)
{
    std::string command = std::string("'") + KESTROVA_CONTENT_PROGRAM + "' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}
