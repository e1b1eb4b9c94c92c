#include "content/BundleWriter.h"

#include "content/ContentDatabase.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace content {

NSResult<void> writeFileAtomically(const std::string& path, const PngBytes& bytes)
{
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return NSResult<void>::failure("cannot write " + partial);
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return NSResult<void>::failure("cannot move " + partial + " to " + path);
    }
    return NSResult<void>::success();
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
        if (picture.png.empty())
            return NSResult<void>::failure("the picture " + picture.fileName + " could not be encoded");
        if (!names.insert(picture.fileName).second)
            return NSResult<void>::failure("two pictures are named " + picture.fileName);
        const std::filesystem::path name(picture.fileName);
        if (name.has_parent_path() || name.filename() != picture.fileName || picture.fileName.front() == '.')
            return NSResult<void>::failure("the picture name " + picture.fileName + " is not a plain file name");
        NSResult<void> written = writeFileAtomically((std::filesystem::path(folder) / name).string(), picture.png);
        if (!written)
            return written;
    }
    return writeContentDatabase((std::filesystem::path(folder) / contentDatabaseFileName).string(), illusions, plates);
}

}
