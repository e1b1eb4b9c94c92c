#pragma once

#include "content/ContentRows.h"
#include "ContentSchema/ContentSchema.h"
#include "Platform/Foundation/NSResult.h"

#include <string>
#include <vector>

namespace content {

constexpr const char* contentDatabaseFileName = ContentSchema::databaseFileName;

// Writes the content database with its two tables, VISION_ILLUSION_IMAGES and
// COLOR_TEST_IMAGES, holding the rows given. The file is built beside `path` and
// renamed over it at the end, so a reader never finds it half written, and the same
// rows always give the same bytes. Rows with a key used twice or a kind outside
// their table's range are refused and nothing is written.
NSResult<void> writeContentDatabase(const std::string& path, const std::vector<IllusionRow>& illusions,
    const std::vector<ColorTestRow>& plates);

// Writes a texts database (ContentSchema::textsDatabaseFileName) with the rows' texts of one
// language, in the same way: built beside `path`, renamed over it, the same bytes every time.
NSResult<void> writeTextsDatabase(const std::string& path, const std::vector<RowTexts>& illusions, const std::vector<RowTexts>& plates);

}
