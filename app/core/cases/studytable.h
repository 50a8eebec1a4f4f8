// The window's table of cases, without the toolkit: each case as the texts
// that its press wrote into the fields, with the case itself, so that a row
// shows in the fields again exactly as it was.
#pragma once

#include <array>
#include <cstddef>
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

struct StudyCase {
    Formulation formulation = Formulation::Kkh1969;
    std::optional<TurbineRun> outcome;           // none when the case failed
    std::array<std::string, kFieldCount> texts;  // by Field, as the fields showed them
    std::string error;                           // a failed case's message
    std::string fileError;                       // the same as the batch words it, for a study's file
    std::array<std::string, 6> inputTexts;       // a failed case's inputs as its file wrote them
};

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

// A case calculated from six input texts (p1, T1, p2, efis, flow, power,
// with a point, exactly one of the flow and the power not blank) as a
// press calculates it, its texts those that the press would write, so that
// cases can be pressed on several threads. A failed case keeps the input
// texts and the window's message.
using StudyInputTexts = std::array<std::string, 6>;
// The texts are read and the fields written in the units. A study row's
// formulation cell, when not blank, names the formulation (RowFormulation):
// a cell naming none fails the case with a message naming it.
StudyCase PressStudyCase(const StudyInputTexts& inputs, Formulation formulation, char decimalSeparator,
                         const UnitSystem& units = {}, std::string_view formulationCell = {});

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

// The case as the window shows it in other units: a calculated case's texts
// written again from its figures, a failed case's inputs converted (its
// message stays as it was written).
StudyCase StudyCaseInUnits(StudyCase study, const UnitSystem& from, const UnitSystem& to, char decimalSeparator);

// A field column holds its field's text without the blanks around it.
std::string StudyCell(const StudyCase& study, StudyColumn column);

// The rows (indices into cases, in the order given) with a header line, as
// tab-separated text for a spreadsheet: one line each, ending in a newline.
std::string StudyCopyText(std::span<const StudyCase> cases, std::span<const std::size_t> rows,
                          const UnitSystem& units = {});

}  // namespace quorix
