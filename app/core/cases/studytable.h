// The window's table of cases, without the toolkit: each case kept as
// numbers (its calculation, or a failed case's inputs as given), its texts
// written when they are shown, as its press wrote them into the fields, so
// that a row shows in the fields again exactly as it was.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/calc/formulation.h"
#include "app/core/cases/press.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/units/unitsystem.h"
#include "app/core/cases/windowmodel.h"

namespace quorix {

inline constexpr std::size_t kFieldCount = 20;
// A case's inputs by CaseColumn: the six, then the inlet's enthalpy and
// quality, which give the inlet instead of T1 when not blank.
using StudyInputTexts = std::array<std::string, kTurbineColumnCount>;

// A failed case's row as it was given, which its study's file writes back.
struct StudyFailure {
    StudyInputTexts inputs;       // with a point, in the table's units
    std::string fileError;        // the message as the batch words it
    std::string formulationCell;  // as the file writes it back (FailedRowFormulation)
    CaseColumnSet columns = kClassicColumns;  // the input columns it was read with
};

// A case of the table. A million of them fit in a few hundred megabytes:
// no texts but a failed case's, and those apart.
struct StudyCase {
    Formulation formulation = Formulation::Kkh1969;
    std::optional<TurbineRun> outcome;            // none when the case failed
    std::string error;                            // a failed case's message, as the window words it
    std::shared_ptr<const StudyFailure> failure;  // a failed case's row, shared by copies
};

// The twenty texts by Field as the fields show the case, in the separator
// and units: a calculated case's as its press writes them (PressTexts), a
// failed case's inputs alone.
std::array<std::string, kFieldCount> StudyTexts(const StudyCase& study, char decimalSeparator,
                                                const UnitSystem& units);

enum class StudyColumn {
    Formulation,
    InletPressure,
    InletTemperature,
    OutletPressure,
    Efficiency,
    Given,
    OutletTemperature,
    OutletQuality,
    SpecificWork,
    Flow,
    Power,
    Irreversibility,
    SecondLawEfficiency,
    Error,
};

// The columns for these cases: the formulation's only when both
// formulations are among them, the error's only when a case failed.
std::vector<StudyColumn> StudyColumns(std::span<const StudyCase> cases);

// A field column's header names its unit in the system ("p1 (psia)").
std::string StudyHeader(StudyColumn column, const UnitSystem& units = {});

// How a sweep's values lie between its ends: at equal differences, or at
// equal ratios (for a range over decades, such as an outlet pressure).
enum class SweepSpacing { Linear, Logarithmic };

// A sweep: `count` values from `from` to `to`, evenly spaced, both ends
// exact; throws a Refusal (SweepCountRange) for fewer than two
// or more than kMaxSweepCases, and (SweepLogBounds) for a logarithmic
// spacing with an end not above zero.
inline constexpr int kMaxSweepCases = 1000;
std::vector<double> SweepValues(double from, double to, int count, SweepSpacing spacing = SweepSpacing::Linear);

// A case calculated from its input texts (p1, T1, p2, efis, flow, power,
// h1, x1, with a point, exactly one of the flow and the power not blank) as a
// press calculates it, so that cases can be pressed on several threads. The
// texts are read as the batch reads a row of `columns` (h1 and x1 among
// them: exactly one of T1, h1 and x1 given; otherwise the inlet by T1). A
// failed case keeps the input texts, the window's message (in the
// separator) and the batch's. The texts are read in the units. A study row's
// formulation cell, when not blank, names the formulation (RowFormulation):
// a cell naming none fails the case with a message naming it, and is kept
// as it was given.
StudyCase PressStudyCase(const StudyInputTexts& inputs, Formulation formulation, char decimalSeparator,
                         const UnitSystem& units = {}, std::string_view formulationCell = {},
                         const CaseColumnSet& columns = kClassicColumns);

// The flow or the power given in each of a sweep's cases while another
// input varies: Field::Emvap or Field::EW, and its value in the units.
struct SweepHeld {
    Field field = Field::Emvap;
    double value = 0.0;
};

// Whether a sweep of the input holds the flow or the power: not when it
// sweeps one of them, which is then given.
constexpr bool HoldsFlowOrPower(Field swept) { return swept != Field::Emvap && swept != Field::EW; }

// A sweep as asked: the input varied over from..to in count cases, how the
// values lie, and the flow or the power held (none: as a press of the
// fields reads them).
struct SweepRequest {
    Field field = Field::EP1;
    double from = 0.0;
    double to = 0.0;
    int count = 2;
    SweepSpacing spacing = SweepSpacing::Linear;
    std::optional<SweepHeld> held;
};

// What a press was given, the flow or the power, in the units.
SweepHeld GivenOf(const TurbineInputs& inputs, const UnitSystem& units = {});

// The input texts of a sweep's cases, as PressStudyCase takes them: the
// six inputs as the fields show them (kInputFields' order, in the
// separator), `swept` taking each value. The power is given when it is
// swept, the flow when it is; otherwise the held one with its value, and
// without one as a press of the fields reads them (PowerAskedFor).
std::vector<StudyInputTexts> SweepInputTexts(const StudyInputTexts& fieldTexts, char decimalSeparator, Field swept,
                                             std::span<const double> values,
                                             const std::optional<SweepHeld>& held = std::nullopt);

// Input texts (with a point) in the units of their columns, in others'.
StudyInputTexts InputTextsIn(StudyInputTexts texts, const CaseUnits& from, const CaseUnits& to);

// The case kept in other units: a failed case's inputs converted (its
// message stays as it was written); a calculated case is shown in any.
StudyCase StudyCaseInUnits(StudyCase study, const UnitSystem& from, const UnitSystem& to);

// A field column holds its field's text (StudyTexts) without the blanks around it.
std::string StudyCell(const StudyCase& study, StudyColumn column, char decimalSeparator,
                      const UnitSystem& units = {});

// A field column's figure of a calculated case for people (ReadableNumber;
// the efficiencies as fractions, as their columns are headed), and in full
// (the shortest text that reads back to it), in the separator; other
// columns, and a failed case's inputs, as StudyCell writes them.
std::string StudyReadableCell(const StudyCase& study, StudyColumn column, char decimalSeparator,
                              const UnitSystem& units = {});
std::string StudyFullCell(const StudyCase& study, StudyColumn column, char decimalSeparator,
                          const UnitSystem& units = {});

// The rows (indices into cases, in the order given) with a header line, as
// tab-separated text for a spreadsheet: one line each, ending in a newline.
std::string StudyCopyText(std::span<const StudyCase> cases, std::span<const std::size_t> rows,
                          char decimalSeparator, const UnitSystem& units = {});

}  // namespace quorix
