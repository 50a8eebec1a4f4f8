// Independent cases shared among threads: the batch's chunks, the Python
// module's table and the window's studies and sweeps.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorix {

// One thread per processor, at least one.
unsigned DefaultThreadCount();

// The most threads that the batch and the Python module's table take.
inline constexpr unsigned kMaxThreads = 256;

// Calculates cases 0 to count - 1 by calling work(first, end) for runs of
// neighbouring cases, which threads claim in turn, so that threads do not
// write results that share a cache line. Each case must depend on its own
// inputs alone (the property libraries keep their working state per
// thread); the results are then the same for any number of threads.
class CaseWorkers {
public:
    using Work = std::function<void(std::size_t first, std::size_t end)>;

    // Starts up to `threads` threads, none without a run to claim.
    CaseWorkers(std::size_t count, unsigned threads, Work work);
    // Joins the threads; an exception of work is dropped (call Finish).
    ~CaseWorkers();
    CaseWorkers(const CaseWorkers&) = delete;
    CaseWorkers& operator=(const CaseWorkers&) = delete;

    // Calculates runs on the calling thread too, until none is left.
    void Help();
    // Joins the threads and rethrows the first exception that work let out,
    // once none is calculating any more.
    void Finish();

private:
    void Claim() noexcept;

    std::size_t count_;
    Work work_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// The cases on up to `threads` threads, the calling one among them; returns
// when all are done, rethrowing the first exception that work let out.
void CalculateCases(std::size_t count, unsigned threads, const CaseWorkers::Work& work);

}  // namespace quorix
