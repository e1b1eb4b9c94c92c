/*
 * Turns one board order into its complete result: the order is checked first, then the block
 * errors feed the total and the polar axis, and those two together decide the confusion axis.
 */
#include "VisionScience/arrangement/ArrangementAnalysis.h"

namespace vision::arrangement {

std::optional<ArrangementAnalysis> analyseArrangement(const BoardOrder& order)
{
    if (!isPermutationOfMovableColours(order))
        return std::nullopt;
    ArrangementAnalysis analysis;
    analysis.order = order;
    analysis.boardScore = boardScore(order);
    analysis.blockErrors = blockErrors(order);
    analysis.errorScore = totalErrorScore(analysis.blockErrors);
    analysis.moment = momentOfErrors(order);
    analysis.polarAxis = polarErrorAxis(analysis.blockErrors);
    analysis.confusionAxis = confusionAxisOf(analysis.errorScore, analysis.polarAxis);
    return analysis;
}

}
