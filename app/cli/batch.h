// The batch command: turbine cases from CSV to CSV, on several threads.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>

#include "app/core/formulation.h"

namespace quorix::cli {

struct BatchSummary {
    std::size_t cases = 0;
    std::size_t failed = 0;
};

// Reads the header and then the cases in chunks of bounded size, so memory
// does not grow with the number of cases; each chunk is calculated on up
// to `threads` threads and written in input order. A case that fails
// (malformed or not calculable) gets its message in the error column and
// the batch goes on. Empty lines are skipped. A missing or different
// header is a UsageError. Every case is calculated with the formulation,
// whose columns the output has (see turbinecsv.h).
BatchSummary RunBatch(std::istream& in, std::ostream& out, unsigned threads,
                      Formulation formulation = Formulation::Kkh1969);

// One thread per processor.
unsigned DefaultThreadCount();

// The most threads a batch takes.
inline constexpr unsigned kMaxThreads = 256;

// A case gives exactly one of its flow and its power; throws CaseError
// otherwise. Shared with the Python module's table of cases.
void CheckOneOfFlowAndPower(bool flowGiven, bool powerGiven);

}  // namespace quorix::cli
