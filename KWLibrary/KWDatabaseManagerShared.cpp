#include "KWLibrary/KWDatabaseManager.h"

#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSException.h"
#include "Platform/Foundation/NSFileManager.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"

namespace {

// The one manager of the process; main thread only.
RefPtr<KWDatabaseManager>& sharedManager()
{
    static RefPtr<KWDatabaseManager> manager;
    return manager;
}

// A language's translated gallery texts sit in its .lproj folder; English, the content
// database's own language, has none there.
void overlayLocalizedTexts(KWDatabaseManager& manager)
{
    std::string textsPath = NSBundle::mainBundle().pathForLocalizedResource(ContentSchema::textsDatabaseFileName);
    if (!NSFileManager::defaultManager().fileExistsAtPath(textsPath))
        return;
    if (NSResult<void> overlaid = manager.overlayTexts(textsPath); !overlaid)
        NSLog("%@ (the galleries' texts are shown in English)", overlaid.error());
}

} // namespace

KWDatabaseManager& KWDatabaseManager::sharedDatabaseManager()
{
    RefPtr<KWDatabaseManager>& manager = sharedManager();
    if (!manager) {
        manager = makeRef<KWDatabaseManager>(databaseFilePath(contentDatabaseFileName, false));
        overlayLocalizedTexts(*manager);
    }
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
    // One copy for every language: the pictures are the same in all of them, and a language's
    // texts come from its own small texts database (see sharedDatabaseManager).
    std::string bundlePath = NSString::stringByAppendingPathComponent(NSBundle::mainBundle().resourcePath(), fileName);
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
