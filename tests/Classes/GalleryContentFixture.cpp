#include "tests/Classes/GalleryContentFixture.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"

#include <sqlite3.h>

#include <cmath>
#include <stdexcept>

std::string pictureBytes(CGSize points)
{
    size_t width = static_cast<size_t>(std::lround(points.width));
    size_t height = static_cast<size_t>(std::lround(points.height));
    RefPtr<CGContext> context = CGBitmapContextCreate(width, height, 8, 0, CGColorSpaceCreateDeviceRGB(), CGImageAlphaInfo::PremultipliedLast);
    if (!context)
        throw std::runtime_error("cannot make a fixture picture");
    context->setFillColor(CGColor { 0.2f, 0.4f, 0.8f, 1 });
    context->fillRect(CGRectMake(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
    std::vector<uint8_t> png = CGImagePNGRepresentation(CGBitmapContextCreateImage(*context));
    return std::string(png.begin(), png.end());
}

namespace {

void check(sqlite3* database, int result)
{
    if (result != SQLITE_OK && result != SQLITE_DONE)
        throw std::runtime_error(std::string("fixture database: ") + sqlite3_errmsg(database));
}

void bindPicture(sqlite3_stmt* statement, int parameter, CGSize size)
{
    if (size.width == 0 && size.height == 0) {
        sqlite3_bind_null(statement, parameter);
        return;
    }
    std::string bytes = size.width < 0 ? std::string("not a picture") : pictureBytes(size);
    sqlite3_bind_blob(statement, parameter, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void bindText(sqlite3_stmt* statement, int parameter, const char* text)
{
    if (text)
        sqlite3_bind_text(statement, parameter, text, -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, parameter);
}

void writeTable(sqlite3* database, const char* table, const char* firstColumn, const std::vector<GalleryFixtureRow>& rows)
{
    std::string create = std::string("CREATE TABLE ") + table + " (PK INTEGER PRIMARY KEY, IMAGE BLOB, IMAGE_ICON BLOB, TYPE INTEGER, " + firstColumn + " TEXT, DESCRIPTION TEXT);";
    check(database, sqlite3_exec(database, create.c_str(), nullptr, nullptr, nullptr));
    std::string insert = std::string("INSERT INTO ") + table + " VALUES (?, ?, ?, ?, ?, ?);";
    sqlite3_stmt* statement = nullptr;
    check(database, sqlite3_prepare_v2(database, insert.c_str(), -1, &statement, nullptr));
    for (const GalleryFixtureRow& row : rows) {
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, row.pk);
        bindPicture(statement, 2, row.image);
        bindPicture(statement, 3, row.icon);
        sqlite3_bind_int(statement, 4, row.type);
        bindText(statement, 5, row.firstText);
        bindText(statement, 6, row.description);
        check(database, sqlite3_step(statement));
    }
    sqlite3_finalize(statement);
}

} // namespace

void GalleryContentFixture::SetUp()
{
    m_savedResourcePath = NSBundle::mainBundle().resourcePath();
    NSBundle::mainBundle().setResourcePath(m_bundle.path());
}

void GalleryContentFixture::TearDown()
{
    KWDatabaseManager::releaseSharedDatabaseManager();
    NSBundle::mainBundle().setResourcePath(m_savedResourcePath);
}

void GalleryContentFixture::writeContent(const std::vector<GalleryFixtureRow>& illusions, const std::vector<GalleryFixtureRow>& plates)
{
    sqlite3* database = nullptr;
    sqlite3_open(m_bundle.file(KWDatabaseManager::contentDatabaseFileName).c_str(), &database);
    writeTable(database, "VISION_ILLUSION_IMAGES", "TITLE", illusions);
    writeTable(database, "COLOR_TEST_IMAGES", "CORRECT_ANSWER", plates);
    sqlite3_close(database);
}

void GalleryContentFixture::writeGalleriesOf(int count)
{
    std::vector<GalleryFixtureRow> rows;
    for (int pk = 1; pk <= count; ++pk)
        rows.push_back({ pk, 1, "Title", "Description" });
    writeContent(rows, rows);
}
