// A study on disk: the table's cases as the batch command's CSV (its
// header, the six inputs, h1 or x1 when a case's inlet is given so, every
// result column, "error"), written by the batch's own row writer, so that
// quorix-cli batch reads it back.
#pragma once

#include <array>
#include <deque>
#include <istream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/calc/formulation.h"
#include "app/core/cases/studytable.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/output/wholefile.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// A file that is not a study, or that cannot be read or written; the
// message in the chosen language, or the system's reason.
class StudyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The cases with a header, every figure in the units and each column named
// in its unit ("p1_psia"), but gauge pressures in their absolute counterpart
// (the file cannot hold the atmosphere). Cases of both formulations take
// IF97's columns, each row naming its own, and so do cases of one among
// which one failed on its formulation cell, which it names as it was given.
// A failed case's input texts are in the units already.
std::string StudyCsv(std::span<const StudyCase> cases, const UnitSystem& units = {});
// The same bytes handed to `write` some rows at a time.
void WriteStudyCsv(std::span<const StudyCase> cases, const UnitSystem& units, const ByteSink& write);

// Writes StudyCsv whole or not at all (WriteWholeFile), as it is made: a
// failed write throws StudyError with the system's reason and leaves no
// file, and an old study at `path` stays as it was.
void WriteStudyFile(const std::string& path, std::span<const StudyCase> cases, const UnitSystem& units = {});

// One row of a study as its file holds it; the results, and the columns
// of the electric figures and of a test's readings, are not read.
struct StudyRow {
    StudyInputTexts inputs;  // p1, T1, p2, efis, flow, power, h1, x1
    Formulation formulation = Formulation::Kkh1969;  // 1969 when the cell names none
    CaseUnits units = CaseUnitsOf({});        // of each input, as its column names it
    std::string formulationCell;              // as the file holds it; empty without the column
    CaseColumnSet columns = kClassicColumns;  // the six, and h1 and x1 when the file has them
};

// A study's rows: taken from the front as they are pressed, their memory
// goes as they go.
using StudyRows = std::deque<StudyRow>;

// The rows, the input columns found by their names in the header (in any
// order, in any of their units, others ignored; see CaseHeaderOf). Throws
// StudyError without one of the input columns, with a column named twice or
// a malformed quote.
StudyRows ReadStudy(std::istream& in);
StudyRows ReadStudyFile(const std::string& path);

}  // namespace quorix
