/*
 * Finds the folder of the application's resources and looks up texts and files in it by language.
 * Each lookup walks the chain from preferredLocalizations, and texts come from string tables that
 * are loaded when first needed. The folder, the chain and the tables are cached in mutable members
 * filled by const methods; the chain and the tables depend on the folder, so setResourcePath drops
 * them both.
 */
#include "Platform/Foundation/NSBundle.h"

#include "Platform/Foundation/NSLocale.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSString.h"

#include <algorithm>

#include <filesystem>
#include <system_error>

namespace {

// Follows the link Linux keeps to the running program. If it cannot be read, the current directory
// stands in; the error_code overloads report failures without throwing.
std::string executableFolder()
{
    std::error_code failure;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure)
        return std::filesystem::current_path(failure).string();
    return executable.parent_path().string();
}

std::string locateResources()
{
    std::string folder = executableFolder();
    std::string beside = NSString::stringByAppendingPathComponent(folder, "kestrova.bundle");
    std::error_code failure;
    if (std::filesystem::is_directory(beside, failure))
        return beside;
    // The ".." is resolved in the text alone, so /usr/bin leads to /usr/share/kestrova. This path
    // is returned without checking that it exists.
    std::filesystem::path installed = std::filesystem::path(folder) / ".." / "share" / "kestrova";
    return installed.lexically_normal().string();
}

constexpr const char* developmentLocalization = "en";
constexpr const char* localizationSuffix = ".lproj";

bool hasLocalization(const std::vector<std::string>& available, const std::string& name)
{
    return std::find(available.begin(), available.end(), name) != available.end();
}

}

NSBundle& NSBundle::mainBundle()
{
    static NSBundle* bundle = new NSBundle;
    return *bundle;
}

const std::string& NSBundle::resourcePath() const
{
    // An empty path means "not located yet", so setting an empty path makes the next call search
    // again.
    if (m_resourcePath.empty())
        m_resourcePath = locateResources();
    return m_resourcePath;
}

void NSBundle::setResourcePath(std::string path)
{
    m_resourcePath = std::move(path);
    // The tables and the chain were built from the previous folder. Clearing the map also ends the
    // life of any table pointer obtained from table().
    m_tables.clear();
    m_chainKnown = false;
}

std::vector<std::string> NSBundle::localizations() const
{
    std::vector<std::string> names;
    std::error_code failure;
    // A folder that cannot be opened gives an empty list instead of an exception.
    for (std::filesystem::directory_iterator entry(resourcePath(), failure), end; !failure && entry != end; entry.increment(failure)) {
        std::string name = entry->path().filename().string();
        // The name must be longer than the suffix, so a folder called just ".lproj" does not
        // become a language with an empty name.
        if (name.size() > std::string(localizationSuffix).size() && name.ends_with(localizationSuffix) && entry->is_directory(failure))
            names.push_back(name.substr(0, name.size() - std::string(localizationSuffix).size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Worked out again only when the person's languages change: every text shown looks it up.
const std::vector<std::string>& NSBundle::preferredLocalizations() const
{
    const std::vector<std::string>& languages = NSLocale::preferredLanguages();
    // Comparing the languages themselves notices a change without anyone having to announce it.
    if (m_chainKnown && m_chainLanguages == languages)
        return m_chain;
    std::vector<std::string> available = localizations();
    std::vector<std::string> chain;
    for (const std::string& language : languages) {
        NSLocale locale(language);
        // With language code "fr" and region code "CA", the folder fr-CA is tried before fr.
        std::string region = locale.regionCode().empty() ? std::string() : locale.languageCode() + "-" + locale.regionCode();
        if (!region.empty() && hasLocalization(available, region))
            chain.push_back(region);
        if (hasLocalization(available, locale.languageCode()))
            chain.push_back(locale.languageCode());
        // The first language with a folder ends the search, so a text it lacks falls back to
        // English and not to the person's second language.
        if (!chain.empty())
            break;
    }
    // Added even if no such folder exists, so the chain is never empty, but not twice when English
    // was already chosen.
    if (!hasLocalization(chain, developmentLocalization))
        chain.push_back(developmentLocalization);
    m_chainLanguages = languages;
    m_chain = std::move(chain);
    m_chainKnown = true;
    return m_chain;
}

const NSStringsTable* NSBundle::table(const std::string& localization) const
{
    auto found = m_tables.find(localization);
    // A missing or unreadable table is remembered as an empty optional, so its file is not tried
    // again and its error is logged once. Map entries stay in place as others are added, which
    // keeps the returned pointer valid until the map is cleared.
    if (found == m_tables.end()) {
        std::string path = NSString::stringByAppendingPathComponent(
            NSString::stringByAppendingPathComponent(resourcePath(), localization + localizationSuffix), "Localizable.strings");
        std::error_code failure;
        std::optional<NSStringsTable> read;
        if (std::filesystem::exists(path, failure)) {
            if (auto table = NSStringsTable::read(path))
                read = std::move(*table);
            else
                NSLog("%@ (its texts are shown in English)", table.error());
        }
        found = m_tables.emplace(localization, std::move(read)).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::string NSBundle::localizedStringForKey(const std::string& key) const
{
    // The fallback works key by key: a regional table may hold just the texts that differ, and the
    // others come from the next localization.
    for (const std::string& localization : preferredLocalizations()) {
        if (const NSStringsTable* strings = table(localization)) {
            if (const std::string* value = strings->find(key))
                return *value;
        }
    }
    return key;
}

std::string NSBundle::pathForLocalizedResource(const std::string& name) const
{
    std::error_code failure;
    for (const std::string& localization : preferredLocalizations()) {
        std::string path = NSString::stringByAppendingPathComponent(
            NSString::stringByAppendingPathComponent(resourcePath(), localization + localizationSuffix), name);
        if (std::filesystem::exists(path, failure))
            return path;
    }
    // The last resort is returned unchecked, so the caller may receive a path where no file
    // exists.
    return NSString::stringByAppendingPathComponent(resourcePath(), name);
}
