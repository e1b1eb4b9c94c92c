#include "KWLibrary/KWDatabaseManager.h"

#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSException.h"
#include "Platform/Foundation/NSFileManager.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"

namespace {

// The one manager of the process; main thread only.
RefPtr<KWDatabaseManager>& sharedManager()
{
    static RefPtr<KWDatabaseManager> manager;
    return manager;
}

} // namespace

KWDatabaseManager& KWDatabaseManager::sharedDatabaseManager()
{
    RefPtr<KWDatabaseManager>& manager = sharedManager();
    if (!manager)
        manager = makeRef<KWDatabaseManager>(databaseFilePath(contentDatabaseFileName, false));
    return *manager;
}

void KWDatabaseManager::releaseSharedDatabaseManager()
{
    // The handle is empty before the manager goes, so nothing can reach a manager half torn down.
    RefPtr<KWDatabaseManager> released = std::move(sharedManager());
}

std::string KWDatabaseManager::databaseFilePath(const std::string& fileName, bool writable)
{
    NSFileManager& fileManager = NSFileManager::defaultManager();
    // A language's own copy of the content (its texts translated) sits in its .lproj folder.
    std::string bundlePath = NSBundle::mainBundle().pathForLocalizedResource(fileName);
    if (!writable)
        return bundlePath;

    std::string documentsFolder = NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory::NSDocumentDirectory, NSSearchPathDomainMask::NSUserDomainMask, true).front();
    std::string writablePath = NSString::stringByAppendingPathComponent(documentsFolder, fileName);
    if (fileManager.fileExistsAtPath(writablePath))
        return writablePath;
    if (NSResult<void> copied = fileManager.copyItemAtPath(bundlePath, writablePath); !copied)
        NSException::raise("DB create Exception", "Failed to create writable database file with message '%@'.", copied.error());
    return writablePath;
}
