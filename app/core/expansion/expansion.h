// A turbine of several sections in a row: each expands the steam from its
// inlet to its outlet pressure as one turbine case does (RunTurbine), with
// optionally an extraction at its outlet, a reheat after it, and Baumann's
// moisture correction of its efficiency. The inputs and each section's
// results are plain data, so that a calculation may run the sections again
// with other pressures and flows.
#pragma once

#include <optional>
#include <vector>

#include "app/core/calc/electric.h"
#include "app/core/calc/formulation.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/text/texts.h"
#include "app/core/text/wordedrefusal.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// Steam taken out at a section's outlet: none, a flow in kg/s, or a
// fraction of the flow that enters the section. The next section takes the rest.
enum class ExtractionGiven { None, Flow, Fraction };
struct Extraction {
    ExtractionGiven given = ExtractionGiven::None;
    double value = 0.0;  // kg/s, or the fraction
};

// A reheater after a section: the steam leaves it at temperature T, its
// pressure the section's outlet pressure less the drop, given in per cent
// of that pressure or in bar.
enum class PressureDropGiven { Percent, Pressure };
struct Reheat {
    double T = 0.0;  // °C
    PressureDropGiven dropGiven = PressureDropGiven::Percent;
    double drop = 0.0;  // % or bar
};

struct SectionInputs {
    double p2 = 0.0;    // bar, the outlet's
    double efis = 0.0;  // the isentropic efficiency; the dry one with Baumann's rule
    Extraction extraction;
    std::optional<Reheat> reheat;
    // Baumann's rule: the efficiency used is efis · (1 − α · ȳ), ȳ the mean of
    // the moisture fractions at the section's inlet and outlet.
    std::optional<double> baumannAlpha;
};

// The inlet as a turbine case takes it (p1 with T1, h1 or x1), the flow or
// the power (the shaft's, or the terminals' with electric.electricPowerGiven),
// the efficiencies to the terminals and the feedwater, and the sections in order.
struct ExpansionInputs {
    double p1 = 0.0;
    InletGiven inlet = InletGiven::Temperature;
    double T1 = 0.0;
    double h1 = 0.0;
    double x1 = 0.0;
    double mvap = 0.0;  // kg/s, unless powerGiven
    double W = 0.0;     // kW, with powerGiven
    bool powerGiven = false;
    Formulation formulation = Formulation::Kkh1969;
    ElectricInputs electric;
    std::vector<SectionInputs> sections;
};

// One section as calculated: a turbine case (its inputs hold its inlet, its
// outlet pressure, the efficiency used and its flow; its result the three
// states, work, flow, power, irreversibility and second-law efficiency).
struct SectionRun {
    TurbineRun run;
    int calculations = 0;  // turbine cases: 1, or as many as Baumann's rule took
    double extraction = 0.0;      // kg/s, at the outlet
    double reheat = 0.0;          // kW, the reheater's after the section; 0 without one
};

struct ExpansionRun {
    ExpansionInputs inputs;  // as given
    std::vector<SectionRun> sections;
    double W = 0.0;                // kW, the shaft's
    ElectricFigures electric;      // the rates per the terminals' or the shaft's power, the heat the boiler's and the reheaters'
    double reheat = 0.0;           // kW, all reheaters'
    double exhaustFlow = 0.0;      // kg/s, out of the last section after its extraction
    double exhaustMoisture = 0.0;  // 1 − x at the last outlet, 0 when dry
    double Irr = 0.0;              // kW, the sections' irreversibilities
    double exergyEfficiency = 0.0; // the work over the exergy the steam gave up in the sections
    // The work over that of one isentropic expansion from the inlet to the
    // last pressure with the same flows leaving at the same pressures; none
    // (NaN) with a reheat.
    double overallEfficiency = 0.0;
};

// The flow taken out of section `number` (from 1) whose inlet flow is
// sectionFlow; throws ExpansionRefused unless it is less than that flow.
double ExtractedFlow(const Extraction& extraction, double sectionFlow, std::size_t number);

// The moisture fraction of a state: 1 − x in the wet region, 0 above it
// (and where x is none), 1 for a liquid.
double Moisture(const steam::TSteamState& state);

// One section's states from its inlet (start's p1 and inlet property, its
// formulation; start's p2, efis and flow are replaced), per kg/s: a turbine
// case (RunTurbine), repeated with Baumann's rule (secant steps on the
// efficiency) until the efficiency used gives itself back. calculations
// counts the cases.
TurbineRun RunSectionStates(TurbineInputs start, const SectionInputs& section, int& calculations);

// The inlet of the section after `previous`: the reheater's outlet, or the
// previous outlet's pressure and enthalpy. Throws ReheatRefused for a
// reheater that does not heat or whose pressure is not within (0, p2].
TurbineInputs NextSectionStart(const TurbineRun& previous, const SectionInputs& previousInputs, std::size_t number);

// The whole expansion. Each section's failure is reported as that
// section's (SectionFailed); inputs refused as a whole throw
// ExpansionRefused. With the power given, the inlet flow follows (the
// power is affine in it, the extractions in kg/s or fractions). Results
// not finite in resultUnits fail as an overflow (CheckFiniteIn).
ExpansionRun RunExpansion(const ExpansionInputs& inputs, const UnitSystem& resultUnits = {});


// A section's calculation failed; the message is "seção N: " and the
// cause's, and ClassifyFailure gives it the cause's kind.
class SectionFailed : public WordedRefusal {
public:
    SectionFailed(std::size_t number, std::exception_ptr cause);
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;
    std::exception_ptr Cause() const override { return cause_; }
    std::size_t Number() const { return number_; }

private:
    std::size_t number_;  // from 1
    std::exception_ptr cause_;
};

// Inputs of a section refused before or between the calculations: an
// extraction not less than the flow or negative, a fraction outside 0 to 1,
// a reheat after the last section, a reheater's pressure outside (0, p2] or
// temperature not above the outlet's, a negative Baumann coefficient, no
// sections at all (number 0).
class ExpansionRefused : public WordedRefusal {
public:
    // The message's figures, in the window's units: each with its kind.
    struct Figure {
        double value;
        Quantity quantity;
    };
    ExpansionRefused(std::size_t number, TextId message, std::vector<Figure> figures = {});
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;
    std::size_t Number() const { return number_; }

private:
    std::size_t number_;
    TextId text_;
    std::vector<Figure> figures_;
};

}  // namespace quorix
