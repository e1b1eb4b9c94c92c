/*
 * Writes a finished bundle to disk: the pictures, a texts database for each language and the
 * content database. Single files go through a partial file and a rename, so a reader finds either
 * the old file or the whole new one under the final name. Every step returns a result, and the
 * first failure ends the run with its message, leaving files written before it in place.
 */
#include "content/BundleWriter.h"

#include "content/ContentDatabase.h"
#include "content/translations/ContentLanguages.h"
#include "Platform/Foundation/NSLog.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace content {

NSResult<void> writeFileAtomically(const std::string& path, const PngBytes& bytes)
{
    const std::string partial = path + ".partial";
    {
        // Truncating discards whatever an interrupted run may have left under this name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may reach the file only here, so this is where a full disk shows up. The
        // enclosing block closes the stream before the file is renamed.
        if (!out.flush())
            return NSResult<void>::failure("cannot write " + partial);
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        // Reuses the error variable, which is fine because the message below does not read it; a
        // failed removal goes unreported.
        std::filesystem::remove(partial, error);
        return NSResult<void>::failure("cannot move " + partial + " to " + path);
    }
    return NSResult<void>::success();
}

namespace {

// The two row types keep their text in different members, a title or a correct answer, so the
// caller passes a pointer to the member to read. Key and description have the same names in both.
template<typename Row>
std::vector<RowTexts> englishTexts(const std::vector<Row>& rows, const std::string Row::*text)
{
    std::vector<RowTexts> texts;
    for (const Row& row : rows)
        texts.push_back({ row.pk, row.*text, row.description });
    return texts;
}

// Each language's texts database in its .lproj folder, beside its strings table; the pictures
// stay in the one content database.
NSResult<void> writeLanguageTexts(const std::filesystem::path& folder, const std::vector<IllusionRow>& illusions,
    const std::vector<ColorTestRow>& plates)
{
    // The English texts are gathered once and serve as the source for every language.
    const std::vector<RowTexts> illusionTexts = englishTexts(illusions, &IllusionRow::title);
    const std::vector<RowTexts> plateTexts = englishTexts(plates, &ColorTestRow::correctAnswer);
    for (const translations::ContentLanguage& language : translations::contentLanguages()) {
        // Both calls below add to this one list. A missing translation is only logged and does not
        // fail the bundle.
        std::vector<std::string> untranslated;
        std::vector<RowTexts> translatedIllusions = translations::translateRows(language, illusionTexts, untranslated);
        std::vector<RowTexts> translatedPlates = translations::translateRows(language, plateTexts, untranslated);
        for (const std::string& text : untranslated)
            NSLog("%@: no translation of \"%@\" (shown in English)", std::string(language.code), text);
        const std::filesystem::path lproj = folder / (std::string(language.code) + ".lproj");
        std::error_code error;
        std::filesystem::create_directories(lproj, error);
        if (error)
            return NSResult<void>::failure("cannot create " + lproj.string() + ": " + error.message());
        NSResult<void> written = writeTextsDatabase((lproj / ContentSchema::textsDatabaseFileName).string(), translatedIllusions, translatedPlates);
        if (!written)
            return written;
    }
    return NSResult<void>::success();
}

}

NSResult<void> writeBundle(const std::string& folder, const std::vector<BundlePicture>& pictures,
    const std::vector<IllusionRow>& illusions, const std::vector<ColorTestRow>& plates)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return NSResult<void>::failure("cannot create the bundle folder " + folder + ": " + error.message());
    std::set<std::string> names;
    for (const BundlePicture& picture : pictures) {
        // Reading the bytes waits for an encoding that is still running, so a picture that failed
        // to encode is noticed here and not when it was drawn.
        if (picture.png.empty())
            return NSResult<void>::failure("the picture " + picture.fileName + " could not be encoded");
        // Without this check the later of two pictures with the same name would silently replace
        // the earlier one.
        if (!names.insert(picture.fileName).second)
            return NSResult<void>::failure("two pictures are named " + picture.fileName);
        const std::filesystem::path name(picture.fileName);
        if (name.has_parent_path() || name.filename() != picture.fileName || picture.fileName.front() == '.')
            return NSResult<void>::failure("the picture name " + picture.fileName + " is not a plain file name");
        // A failure here returns before any database of this run is written.
        NSResult<void> written = writeFileAtomically((std::filesystem::path(folder) / name).string(), picture.png);
        if (!written)
            return written;
    }
    // The content database is written last: the build takes it for the sign that the bundle is complete.
    if (NSResult<void> texts = writeLanguageTexts(folder, illusions, plates); !texts)
        return texts;
    return writeContentDatabase((std::filesystem::path(folder) / contentDatabaseFileName).string(), illusions, plates);
}

}
