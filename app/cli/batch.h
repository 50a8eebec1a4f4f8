// The batch command: turbine cases from CSV to CSV, on several threads.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>

#include <optional>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/caseworkers.h"
#include "app/core/calc/formulation.h"
#include "app/core/units/unitsystem.h"
#include "app/core/cases/turbinecase.h"

namespace quorix::cli {

struct BatchSummary {
    std::size_t cases = 0;
    std::size_t failed = 0;
};

// Reads the header and then the cases in chunks of bounded size, so memory
// does not grow with the number of cases; each chunk is calculated on up
// to `threads` threads and written in input order. A case that fails
// (malformed, a malformed quote among its fields, or not calculable) gets
// its message in the error column and the batch goes on. The input is CSV
// as csv.h reads it (quoted fields, a byte-order mark, CRLF, empty lines
// skipped). The header names the six input columns, in any order and among
// others, which are ignored (so the batch's own output, a saved study,
// reads back); without them, or with a column named twice, it is a
// UsageError. It may add h1 and x1 columns (t1 then optional), and each row
// gives exactly one of t1, h1 and x1 (CaseHeaderOf, GivenPowerAndInlet). A header with a formulation column (a saved study) has each
// row calculated with the formulation its cell names (RowFormulation), the
// given one for an empty cell, and the output takes IF97's columns, each row
// naming its own; without the column every case is calculated with the
// given formulation, whose columns the output has (see turbinecsv.h); a
// cell naming no formulation fails its row. The inputs are read in the units that
// the header's columns name (p1_psia, t1_F, ...), gauge pressures over
// `atmosphere` (bar); the results are written in `units`, or without them in
// ResultUnitsOfInputs.
BatchSummary RunBatch(std::istream& in, std::ostream& out, unsigned threads,
                      Formulation formulation = Formulation::Kkh1969,
                      const std::optional<UnitSystem>& units = std::nullopt,
                      double atmosphere = kStandardAtmosphereBar);

// The units of the input columns, and those of the results.
struct BatchUnits {
    CaseUnits inputs = CaseUnitsOf({});
    UnitSystem results;
};

// The units of a header's input columns and of the results (`units`, or
// ResultUnitsOfInputs of the columns it names), both over `atmosphere`.
BatchUnits BatchUnitsOf(const CaseHeader& header, const std::optional<UnitSystem>& units = std::nullopt,
                        double atmosphere = kStandardAtmosphereBar);

// The results' units when the command line names none: the inputs' own for
// pressure, temperature, flow, power and enthalpy, and for the other figures
// those of the first preset (bar, si, us) that holds every input's unit, else
// bar's; only the columns given count.
UnitSystem ResultUnitsOfInputs(const CaseUnits& inputs, const CaseColumnSet& columns = kClassicColumns);

}  // namespace quorix::cli
