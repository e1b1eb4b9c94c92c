/*
 * Keeps a stack of open transactions whose last entry is the current one, and runs a transaction's
 * completion when it is over. commit() and animationEnded() both lead to endIfOver(), so whichever
 * comes last triggers the completion.
 */
#include "Platform/QuartzCore/CAAnimationTransaction.h"

#include "Platform/Foundation/NSRunLoop.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<Ref<CAAnimationTransaction>>& openTransactions()
{
    static auto* transactions = new std::vector<Ref<CAAnimationTransaction>>;
    return *transactions;
}

}

CAAnimationTransaction::CAAnimationTransaction(double duration, Ref<CAMediaTimingFunction> timingFunction, Completion completion)
    : m_duration(duration)
    , m_timingFunction(std::move(timingFunction))
    , m_completion(std::move(completion))
{
}

CAAnimationTransaction* CAAnimationTransaction::current()
{
    auto& transactions = openTransactions();
    return transactions.empty() ? nullptr : transactions.back().ptr();
}

void CAAnimationTransaction::open()
{
    if (!m_committed)
        openTransactions().push_back(Ref { *this });
}

void CAAnimationTransaction::commit()
{
    if (m_committed)
        return;
    // The stack may hold the last reference, and members are still written after the erase.
    Ref protectedThis { *this };
    std::erase(openTransactions(), protectedThis);
    m_committed = true;
    endIfOver(true);
}

void CAAnimationTransaction::animationEnded(bool finished, bool soon)
{
    if (m_running)
        --m_running;
    // Never set back to true: one animation cut short marks the whole transaction unfinished.
    if (!finished)
        m_finished = false;
    endIfOver(soon);
}

void CAAnimationTransaction::endIfOver(bool soon)
{
    if (!m_committed || m_running || m_ended)
        return;
    m_ended = true;
    // Taken out of the member, so the completion can replace it or drop references without
    // destroying the function being run.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (!completion)
        return;
    if (!soon) {
        Ref protectedThis { *this };
        completion(m_finished);
        return;
    }
    NSRunLoop::mainRunLoop().performSoon([protectedThis = Ref { *this }, completion = std::move(completion)] {
        completion(protectedThis->m_finished);
    });
}
