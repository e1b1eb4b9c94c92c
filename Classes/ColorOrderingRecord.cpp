/*
 * Turns an analysis into a stored test result with a short summary and a longer detail text.
 * resultOf only builds the record, with the date its caller gives; save dates it with the current
 * time and adds it to the store, handing a failure to open or to add back to its caller.
 */
#include "Classes/ColorOrderingRecord.h"

#include "Classes/ResultStore.h"
#include "Platform/Foundation/NSString.h"

namespace ColorOrderingRecord {

TestResult resultOf(const vision::arrangement::ArrangementAnalysis& analysis, const std::string& date)
{
    TestResult result;
    result.date = date;
    result.test = TestResult::testColourOrdering;
    result.result = NSString::stringWithFormat("Score %i, error score %i, axis %@", analysis.boardScore, analysis.errorScore,
        std::string(confusionAxisName(analysis.confusionAxis)));
    // Each row's colour indices from its first movable slot, rows apart by "/".
    std::string order;
    for (const vision::arrangement::RowOrder& row : analysis.order) {
        // The text is empty only before the first row, so no separator leads: "2 1 3 4 5 6 7 8 / 1
        // 2 3 ...".
        if (!order.empty())
            order += " / ";
        for (size_t slot = 0; slot < row.size(); ++slot)
            order += (slot ? " " : "") + std::to_string(row[slot]);
    }
    result.detail = NSString::stringWithFormat("Confusion index %.2f, selectivity index %.2f; arrangement %@",
        analysis.moment.confusionIndex, analysis.moment.selectivityIndex, order);
    return result;
}

NSResult<void> save(const vision::arrangement::ArrangementAnalysis& analysis)
{
    auto store = ResultStore::openInDocuments();
    if (!store)
        return NSResult<void>::failure(store.error());
    TestResult result = resultOf(analysis, ResultStore::isoDate(CFAbsoluteTimeGetCurrent()));
    return (*store)->add(result);
}

}
