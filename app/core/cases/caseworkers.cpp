/*
 * Splits count cases into runs of kCasesPerClaim that worker threads and the caller claim from one
 * shared atomic counter until it passes count. The first exception any run lets out is stored
 * under the mutex and rethrown by Finish once all threads are joined; later ones are dropped.
 */
#include "app/core/cases/caseworkers.h"

#include <algorithm>
#include <utility>

namespace quorix {

namespace {

// Neighbouring cases claimed together: 16 rows of the batch or 16 doubles of
// a result column span whole cache lines.
constexpr std::size_t kCasesPerClaim = 16;

}  // namespace

unsigned DefaultThreadCount()
{
    const unsigned processors = std::thread::hardware_concurrency();
    return processors > 0 ? processors : 1;
}

CaseWorkers::CaseWorkers(std::size_t count, unsigned threads, Work work) : count_(count), work_(std::move(work))
{
    // Rounds up: 33 cases give 3 claims, so at most 3 threads start however many are asked for.
    const std::size_t claims = (count + kCasesPerClaim - 1) / kCasesPerClaim;
    const std::size_t started = std::min<std::size_t>(threads, claims);
    threads_.reserve(started);
    for (std::size_t k = 0; k < started; ++k)
        threads_.emplace_back([this] { Claim(); });
}

CaseWorkers::~CaseWorkers() { threads_.clear(); }

void CaseWorkers::Help() { Claim(); }

void CaseWorkers::Finish()
{
    threads_.clear();
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void CaseWorkers::Claim() noexcept
{
    try {
        // fetch_add hands each first index to a single claimer. With count 40, the runs are 0–16,
        // 16–32 and 32–40, and a claim at 48 ends the loop; a thread whose work throws stops
        // claiming.
        for (std::size_t first; (first = next_.fetch_add(kCasesPerClaim, std::memory_order_relaxed)) < count_;)
            work_(first, std::min(first + kCasesPerClaim, count_));
    } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
    }
}

void CalculateCases(std::size_t count, unsigned threads, const CaseWorkers::Work& work)
{
    // The caller works as one of the threads, so one fewer is started; with threads at 1 or 0,
    // none start and Help does every case.
    CaseWorkers workers(count, threads > 1 ? threads - 1 : 0, work);
    workers.Help();
    workers.Finish();
}

}  // namespace quorix
