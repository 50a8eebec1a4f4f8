/*
 * Runs a turbine of several sections and gathers its figures. RunExpansion checks every section's
 * inputs, runs the sections in order per kg/s (RunSectionStates, repeated under Baumann's rule by
 * secant steps), and starts each one from the previous outlet or reheater (NextSectionStart). Only
 * then are the flows known: given at the inlet, or solved from the power through the affine flows
 * of SectionFlows. Each section then gets its flow and power, and the totals, electric figures and
 * overall efficiency are summed from them. Failures pass through InSection, which tags each one
 * with its section number unless it is an ExpansionRefused.
 */
#include "app/core/expansion/expansion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/core/calc/inputlimits.h"
#include "app/core/calc/turbinesteps.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/statecase.h"
#include "app/core/cases/statefigures.h"
#include "app/core/text/texts.h"
#include "steam/dtvpglob.h"
#include "steam/faults.h"

namespace quorix {

namespace {

// Baumann's rule stops when a calculation gives back its own efficiency to
// this, and fails after so many calculations.
constexpr double kBaumannTolerance = 1e-13;
// The count includes the first, uncorrected case, so at most 99 corrected cases follow before
// NotConverged.
constexpr int kMaxBaumannCalculations = 100;

// The section's inputs refused before any calculation.
void CheckSection(const SectionInputs& section, std::size_t number, bool last)
{
    // Written as !(v >= 0) so that a NaN value is refused as well as a negative one.
    if (section.extraction.given == ExtractionGiven::Flow && !(section.extraction.value >= 0.0))
        throw ExpansionRefused(number, TextId::ExtractionNegative);
    // A fraction of 1 would leave no flow for the next section, so the range is [0, 1).
    if (section.extraction.given == ExtractionGiven::Fraction &&
        !(section.extraction.value >= 0.0 && section.extraction.value < 1.0))
        throw ExpansionRefused(number, TextId::ExtractionFractionRange);
    // A reheater feeds the next section's inlet, and the last section has no next one.
    if (section.reheat && last)
        throw ExpansionRefused(number, TextId::ReheatAfterLastSection);
    if (section.baumannAlpha && !(*section.baumannAlpha >= 0.0))
        throw ExpansionRefused(number, TextId::BaumannAlphaNegative);
}

// The calculation of section `number`, its failure reported as the section's.
template <typename Calculation>
decltype(auto) InSection(std::size_t number, Calculation calculation)
{
    // Failures that ClassifyFailure does not recognise are rethrown unchanged. So are
    // ExpansionRefused, which already carries its own section number. All others are wrapped once
    // as SectionFailed.
    try {
        return calculation();
    } catch (const std::exception& failure) {
        if (!ClassifyFailure(failure) || dynamic_cast<const ExpansionRefused*>(&failure) != nullptr)
            throw;
        throw SectionFailed(number, std::current_exception());
    }
}

// Each section's inlet flow as a + b · (the inlet's): the extractions in kg/s
// take b off, fractions scale both.
struct Affine {
    // The defaults a = 1, b = 0 make the first section's flow the inlet flow itself.
    double a = 1.0;
    double b = 0.0;
    double At(double inletFlow) const { return a * inletFlow + b; }
};

// Only extractions before section k change its flow, so the last section's extraction never
// appears here. Example: section 1 takes 5 kg/s and section 2 takes a fraction 0.2. Then flows[1]
// = {1, −5} and flows[2] = {0.8, −4}, and an inlet of 100 kg/s gives 95 and then 76 kg/s.
std::vector<Affine> SectionFlows(const std::vector<SectionInputs>& sections)
{
    std::vector<Affine> flows(sections.size());
    for (std::size_t k = 1; k < sections.size(); ++k) {
        const Extraction& taken = sections[k - 1].extraction;
        flows[k] = flows[k - 1];
        if (taken.given == ExtractionGiven::Flow) {
            flows[k].b -= taken.value;
        } else if (taken.given == ExtractionGiven::Fraction) {
            flows[k].a *= 1.0 - taken.value;
            flows[k].b *= 1.0 - taken.value;
        }
    }
    return flows;
}

// The work of the isentropic expansion from the inlet through the
// sections' outlet pressures, each section's flow as calculated.
double IsentropicWork(const ExpansionRun& expansion)
{
    // Follows one isentrope at the first inlet's entropy through each outlet pressure. The work is
    // Σ m_k (h_s,k−1 − h_s,k), with each m_k the section's flow after RunExpansion has set it.
    const TTurbineResult& first = expansion.sections.front().run.result;
    const double s1 = first.Estado1.s();
    double h = first.Estado1.h();
    double work = 0.0;
    for (std::size_t k = 0; k < expansion.sections.size(); ++k) {
        const TurbineRun& section = expansion.sections[k].run;
        const double hs = k == 0 ? first.Estado2s.h() : InSection(k + 1, [&] {
            return RunState(steam::kModeEntropy, section.inputs.p2, s1, expansion.inputs.formulation).h_kJ_kg;
        });
        // mvap here is the section's final flow, because RunExpansion calls this only after the
        // flow and power steps.
        work += section.result.mvap * (h - hs);
        h = hs;
    }
    return work;
}

}  // namespace

// The check is strict, so taking the whole flow is refused, and so is a NaN. None returns 0
// without any check.
double ExtractedFlow(const Extraction& extraction, double sectionFlow, std::size_t number)
{
    double extracted = 0.0;
    switch (extraction.given) {
    case ExtractionGiven::Flow: extracted = extraction.value; break;
    case ExtractionGiven::Fraction: extracted = extraction.value * sectionFlow; break;
    case ExtractionGiven::None: return 0.0;
    }
    if (!(extracted < sectionFlow))
        throw ExpansionRefused(number, TextId::ExtractionNotBelowFlow,
                               {{extracted, Quantity::MassFlow}, {sectionFlow, Quantity::MassFlow}});
    return extracted;
}

// Example: x = 0.9 gives 0.1. A NaN x fails x < 1 and counts as dry.
double Moisture(const steam::TSteamState& state)
{
    const double x = state.x();
    if (!(x < 1.0))
        return 0.0;  // dry, or none above the critical pressure
    return x > 0.0 ? 1.0 - x : 1.0;
}

// mvap is 1 so that Wesp is per kg/s. Power and electric figures are cleared so that the section
// case works from its flow alone.
TurbineRun RunSectionStates(TurbineInputs start, const SectionInputs& section, int& calculations)
{
    start.p2 = section.p2;
    start.efis = section.efis;
    start.mvap = 1.0;
    start.powerGiven = false;
    start.electric.reset();
    TurbineRun run = RunTurbine(start);
    calculations = 1;
    if (!section.baumannAlpha)
        return run;
    // The efficiency sought is a root of gap(η) = η_dry (1 − α ȳ(η)) − η.
    // The moisture grows with η, so the gap falls at least as fast as η
    // rises: secant steps cannot stall, and converge in a few calculations
    // where the plain fixed point takes a dozen.
    double lastEfis = 0.0, lastGap = 0.0;
    // The first step from η_dry gives η_dry(1 − αȳ). Example: η_dry 0.85, α 1, ȳ 0.1 gives a gap
    // of −0.085, so the next η is 0.765. Later steps are secant steps on the last two (η, gap)
    // pairs.
    for (;;) {
        const double meanMoisture = (Moisture(run.result.Estado1) + Moisture(run.result.Estado2)) / 2.0;
        const double gap = section.efis * (1.0 - *section.baumannAlpha * meanMoisture) - start.efis;
        // The tolerance is absolute, on the efficiency itself.
        if (std::abs(gap) <= kBaumannTolerance)
            return run;
        if (calculations == kMaxBaumannCalculations)
            throw steam::NotConverged();
        // The first step takes the corrected efficiency itself.
        const double step = calculations == 1 ? gap : gap * (start.efis - lastEfis) / (lastGap - gap);
        lastEfis = start.efis;
        lastGap = gap;
        start.efis += step;
        run = RunTurbine(start);
        ++calculations;
    }
}

// number is the previous section's number (from 1). Without a reheater, the next inlet is the
// previous outlet's pressure and enthalpy. With one, the pressure drops from p2: 5 % of 10 bar
// gives 9.5 bar, and a 0.5 bar drop gives the same.
TurbineInputs NextSectionStart(const TurbineRun& previous, const SectionInputs& previousInputs, std::size_t number)
{
    TurbineInputs start;
    start.formulation = previous.inputs.formulation;
    const steam::TSteamState& outlet = previous.result.Estado2;
    const double p2 = previous.inputs.p2;
    if (!previousInputs.reheat) {
        start.p1 = p2;
        start.inlet = InletGiven::Enthalpy;
        start.h1 = outlet.h();
        return start;
    }
    const Reheat& reheat = *previousInputs.reheat;
    start.p1 = reheat.dropGiven == PressureDropGiven::Percent ? p2 * (1.0 - reheat.drop / 100.0) : p2 - reheat.drop;
    // A negative drop would raise the pressure above p2, and a drop of 100 % or more would take it
    // to zero or below; both are refused.
    if (!(start.p1 > 0.0 && start.p1 <= p2))
        throw ExpansionRefused(number, TextId::ReheatPressureRange,
                               {{start.p1, Quantity::Pressure}, {p2, Quantity::Pressure}});
    if (!(reheat.T > outlet.t()))
        throw ExpansionRefused(number, TextId::ReheatNotHeating,
                               {{reheat.T, Quantity::Temperature}, {outlet.t(), Quantity::Temperature}});
    start.inlet = InletGiven::Temperature;
    start.T1 = reheat.T;
    return start;
}

ExpansionRun RunExpansion(const ExpansionInputs& inputs, const UnitSystem& resultUnits)
{
    const std::vector<SectionInputs>& sections = inputs.sections;
    if (sections.empty())
        throw ExpansionRefused(0, TextId::NoSections);
    // Every section is checked before any calculation, so inputs refused here cost no property
    // evaluations.
    for (std::size_t k = 0; k < sections.size(); ++k)
        CheckSection(sections[k], k + 1, k + 1 == sections.size());
    CheckElectricEfficiencies(inputs.electric.etaMechanical, inputs.electric.etaGenerator);

    ExpansionRun expansion;
    expansion.inputs = inputs;
    expansion.sections.resize(sections.size());
    TurbineInputs start;
    start.p1 = inputs.p1;
    start.inlet = inputs.inlet;
    start.T1 = inputs.T1;
    start.h1 = inputs.h1;
    start.x1 = inputs.x1;
    start.formulation = inputs.formulation;
    // The sections must run in order, because each inlet comes from the previous section's outlet.
    for (std::size_t k = 0; k < sections.size(); ++k) {
        SectionRun& section = expansion.sections[k];
        if (k > 0)
            start = NextSectionStart(expansion.sections[k - 1].run, sections[k - 1], k);
        section.run = InSection(k + 1, [&] { return RunSectionStates(start, sections[k], section.calculations); });
    }

    // The flows: given at the inlet, or found from the power, which is
    // affine in the inlet flow; the first section takes what the others leave of it.
    const std::vector<Affine> flows = SectionFlows(sections);
    double inletFlow = inputs.mvap;
    double shaftPower = inputs.W;
    // The shaft power is Σ Wesp_k (a_k m + b_k) = slope·m + offset. Example: Wesp 300 and 200
    // kJ/kg with 10 kg/s extracted after section 1 give slope 500 and offset −2000. 48000 kW then
    // gives m = 100 kg/s.
    if (inputs.powerGiven) {
        if (inputs.electric.electricPowerGiven)
            shaftPower = ShaftPower(inputs.W, inputs.electric);
        double slope = 0.0, offset = 0.0;
        for (std::size_t k = 0; k < sections.size(); ++k) {
            slope += flows[k].a * expansion.sections[k].run.result.Wesp;
            offset += flows[k].b * expansion.sections[k].run.result.Wesp;
        }
        inletFlow = (shaftPower - offset) / slope;
    }
    double restPower = 0.0;
    for (std::size_t k = 0; k < sections.size(); ++k) {
        SectionRun& section = expansion.sections[k];
        const double flow = k == 0 ? inletFlow : flows[k].At(inletFlow);
        // An extraction is checked only here, against the section's inlet flow, which is unknown
        // until the flows are solved.
        section.extraction = ExtractedFlow(sections[k].extraction, flow, k + 1);
        TTurbineResult& result = section.run.result;
        if (k > 0 || !inputs.powerGiven) {
            InSection(k + 1, [&] { turbinestep::FlowPowerAndExergy(result, result.Wesp, flow, 0.0, false); });
            restPower += k > 0 ? result.W : 0.0;
        }
    }
    if (inputs.powerGiven) {
        TTurbineResult& first = expansion.sections.front().run.result;
        InSection(1, [&] { turbinestep::FlowPowerAndExergy(first, first.Wesp, 0.0, shaftPower - restPower, true); });
    }

    for (std::size_t k = 0; k < sections.size(); ++k) {
        SectionRun& section = expansion.sections[k];
        // The section's inputs take its final flow so that they describe a complete turbine case.
        section.run.inputs.mvap = section.run.result.mvap;
        // The reheater heats the flow that enters the next section, which is already net of this
        // section's extraction.
        if (k + 1 < sections.size() && sections[k].reheat) {
            const TTurbineResult& next = expansion.sections[k + 1].run.result;
            section.reheat = next.mvap * (next.Estado1.h() - section.run.result.Estado2.h());
        }
        expansion.W += section.run.result.W;
        expansion.reheat += section.reheat;
        expansion.Irr += section.run.result.Irr;
        InSection(k + 1, [&] { CheckFiniteIn(section.run.result, resultUnits); });
    }
    // The given shaft power is kept exactly rather than the sum of the sections' powers.
    if (inputs.powerGiven)
        expansion.W = shaftPower;
    const SectionRun& last = expansion.sections.back();
    expansion.exhaustFlow = last.run.result.mvap - last.extraction;
    expansion.exhaustMoisture = Moisture(last.run.result.Estado2);
    expansion.exergyEfficiency = turbinestep::SecondLawEfficiency(expansion.W, expansion.Irr);
    const bool reheated = std::ranges::any_of(sections, [](const SectionInputs& s) { return s.reheat.has_value(); });
    // A single isentrope does not apply through a reheater, so the overall efficiency is NaN
    // whenever any section reheats.
    expansion.overallEfficiency = reheated ? std::nan("") : expansion.W / IsentropicWork(expansion);

    // The electric figures as a turbine case gives them from the inlet to the
    // last pressure, the reheaters' heat added to the boiler's.
    TurbineInputs whole;
    whole.p2 = last.run.inputs.p2;
    whole.formulation = inputs.formulation;
    whole.electric = inputs.electric;
    // The whole turbine is taken as the first section's result with the expansion's total power.
    TTurbineResult wholeResult = expansion.sections.front().run.result;
    wholeResult.W = expansion.W;
    expansion.electric = ElectricFiguresOf(whole, wholeResult, resultUnits);
    const double ratedPower = inputs.electric.perElectricPower ? expansion.electric.electricPower : expansion.W;
    // The reheaters' heat per unit of rated power, scaled by kSecondsPerHour, is added to the
    // boiler's rate. A NaN rate is left as it is.
    if (!std::isnan(expansion.electric.heatRate))
        expansion.electric.heatRate += expansion.reheat * kSecondsPerHour / ratedPower;
    return expansion;
}

SectionFailed::SectionFailed(std::size_t number, std::exception_ptr cause) : number_(number), cause_(std::move(cause))
{
    WriteMessage();
}

// The cause is rethrown only to read its message; the section's number is placed in front of it.
std::string SectionFailed::Message(const UnitSystem& units, char separator) const
{
    std::string why;
    try {
        std::rethrow_exception(cause_);
    } catch (const std::exception& e) {
        why = AnyFailureMessage(e, units, {separator, false});
    }
    return FillText(Text(TextId::InSection), {std::to_string(number_), why});
}

ExpansionRefused::ExpansionRefused(std::size_t number, TextId message, std::vector<Figure> figures)
    : number_(number), text_(message), figures_(std::move(figures))
{
    WriteMessage();
}

std::string ExpansionRefused::Message(const UnitSystem& units, char separator) const
{
    std::vector<std::string> texts;
    for (const Figure& figure : figures_)
        texts.push_back(FigureText(figure.value, figure.quantity, units, separator));
    const std::string message = FillText(Text(text_), texts);
    // Number 0, which is the refusal of an empty section list, gives the message without a section
    // prefix.
    if (number_ == 0)
        return message;
    return FillText(Text(TextId::InSection), {std::to_string(number_), message});
}

}  // namespace quorix
