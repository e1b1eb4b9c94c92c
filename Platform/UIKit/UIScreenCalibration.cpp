/*
 * Reads and writes one display density in a property-list dictionary; load() gives back only a
 * value that isPlausible() accepts, while save() stores what it is given.
 */
#include "Platform/UIKit/UIScreenCalibration.h"

#include "Platform/Foundation/NSFileManager.h"
#include "Platform/Foundation/NSMutableDictionary.h"

#include <filesystem>

std::optional<float> UIScreenCalibration::load(const std::string& path)
{
    RefPtr dictionary = NSMutableDictionary::dictionaryWithContentsOfFile(path);
    // A missing dictionary or key, or a value doubleValue() cannot turn into a number, ends as no
    // density.
    const NSPropertyListValue* value = dictionary ? dictionary->objectForKey(pixelsPerInchKey) : nullptr;
    std::optional<double> ppi = value ? value->doubleValue() : std::nullopt;
    if (!ppi || !isPlausible(static_cast<float>(*ppi)))
        return std::nullopt;
    return static_cast<float>(*ppi);
}

bool UIScreenCalibration::save(const std::string& path, float ppi)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no folder part, so there is nothing to create.
    if (!folder.empty() && !NSFileManager::defaultManager().createDirectoryAtPath(folder))
        return false;
    Ref dictionary = makeRef<NSMutableDictionary>();
    dictionary->setObject(static_cast<double>(ppi), pixelsPerInchKey);
    return dictionary->writeToFile(path, true);
}
