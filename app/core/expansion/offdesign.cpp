#include "app/core/expansion/offdesign.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/core/cases/casefailure.h"
#include "app/core/text/texts.h"
#include "steam/faults.h"

namespace quorix {

namespace {

// The pressures are a fixed point of the inlets' p · v: it stops when no
// section's changes by more than this share, and fails after so many.
constexpr double kConeTolerance = 1e-13;
constexpr int kMaxConeExpansions = 100;
// A section's p · v takes a secant step once its difference from the last
// has shrunk below this share of the one before (the calculation then
// contracting on its own; before, the other sections' changes lead it).
constexpr double kSecantShare = 0.5;

// A given power is reached to this share of it by the secant on the flow.
constexpr double kPowerTolerance = 1e-11;
constexpr int kMaxPowerSteps = 50;

// Rounding that the design's own flows and pressures carry: a flow ratio
// this far past a characteristic's end reads the end, and an inlet
// pressure this near the design's is the design's.
constexpr double kRoundingShare = 1e-9;

// The fraction of the pressure lost in a reheater, as the design ran it.
double ReheatDropFraction(const ExpansionRun& design, std::size_t k)
{
    const Reheat& reheat = *design.inputs.sections[k].reheat;
    if (reheat.dropGiven == PressureDropGiven::Percent)
        return reheat.drop / 100.0;
    return 1.0 - design.sections[k + 1].run.inputs.p1 / design.sections[k].run.inputs.p2;
}

// The extraction of section k at the operating point: given in kg/s, or
// the design's fraction of the section's flow.
Extraction OffDesignExtraction(const ExpansionRun& design, const OffDesignInputs& inputs, std::size_t k)
{
    if (k < inputs.extractions.size() && inputs.extractions[k])
        return {ExtractionGiven::Flow, *inputs.extractions[k]};
    const Extraction& given = design.inputs.sections[k].extraction;
    if (given.given == ExtractionGiven::Flow)
        return {ExtractionGiven::Fraction, design.sections[k].extraction / design.sections[k].run.result.mvap};
    return given;
}

const Characteristic* SectionCharacteristic(const OffDesignInputs& inputs, std::size_t k)
{
    const std::vector<Characteristic>& all = inputs.characteristics;
    if (all.empty())
        return nullptr;
    const Characteristic& one = all.size() == 1 ? all.front() : all.at(k);
    return one.empty() ? nullptr : &one;
}

// The expansion at an inlet flow with every section's efficiency,
// extraction and reheat fixed; its pressures are what RunAtFlow solves for.
struct Operating {
    ExpansionInputs inputs;
    std::vector<double> flows;       // kg/s, into each section
    std::vector<double> dropShares;  // of each section's outlet pressure lost in its reheater, 0 without one
};

Operating OperatingAt(const ExpansionRun& design, const OffDesignInputs& inputs, double flow)
{
    const std::size_t count = design.sections.size();
    if (inputs.characteristics.size() > 1 && inputs.characteristics.size() != count)
        throw std::invalid_argument("one part-load characteristic for all sections or one for each");
    Operating operating{design.inputs, std::vector<double>(count), std::vector<double>(count, 0.0)};
    ExpansionInputs& run = operating.inputs;
    run.mvap = flow;
    run.powerGiven = false;
    run.electric.electricPowerGiven = false;
    double sectionFlow = flow;
    for (std::size_t k = 0; k < count; ++k) {
        SectionInputs& section = run.sections[k];
        operating.flows[k] = sectionFlow;
        if (const Characteristic* characteristic = SectionCharacteristic(inputs, k))
            section.efis *= CharacteristicAt(*characteristic, sectionFlow / design.sections[k].run.result.mvap, k + 1);
        section.extraction = OffDesignExtraction(design, inputs, k);
        // Refused here, before the next section's characteristic reads a flow not above zero.
        const double extracted = ExtractedFlow(section.extraction, sectionFlow, k + 1);
        if (section.reheat) {
            // The drop in the design's share of the pressure, which stays.
            operating.dropShares[k] = ReheatDropFraction(design, k);
            if (section.reheat->dropGiven == PressureDropGiven::Pressure)
                *section.reheat = {section.reheat->T, PressureDropGiven::Percent, operating.dropShares[k] * 100.0};
        }
        sectionFlow -= extracted;
    }
    return operating;
}

// The first section's inlet at pressure p: at the design's (to rounding)
// the design's inlet as given, otherwise the design inlet's enthalpy
// (throttled) or temperature (sliding; a wet inlet's quality).
void SetInlet(ExpansionInputs& expansion, const ExpansionRun& design, Governing governing, double p)
{
    const double designPressure = design.sections.front().run.inputs.p1;
    const steam::TSteamState& designInlet = design.sections.front().run.result.Estado1;
    if (std::abs(p - designPressure) <= kRoundingShare * designPressure) {
        expansion.p1 = designPressure;
        expansion.inlet = design.inputs.inlet;
        expansion.T1 = design.inputs.T1;
        expansion.h1 = design.inputs.h1;
        expansion.x1 = design.inputs.x1;
    } else if (governing == Governing::Throttle) {
        expansion.p1 = p;
        expansion.inlet = InletGiven::Enthalpy;
        expansion.h1 = designInlet.h();
    } else if (const double y = Moisture(designInlet); y > 0.0 && y < 1.0) {
        // A wet inlet keeps its quality: its temperature is the pressure's.
        expansion.p1 = p;
        expansion.inlet = InletGiven::Quality;
        expansion.x1 = 1.0 - y;
    } else {
        expansion.p1 = p;
        expansion.inlet = InletGiven::Temperature;
        expansion.T1 = designInlet.t();
    }
}

// Each section's inlet p · v in the design (bar · m3/kg).
std::vector<double> DesignPv(const ExpansionRun& design)
{
    std::vector<double> pv;
    for (const SectionRun& section : design.sections)
        pv.push_back(section.run.inputs.p1 * section.run.result.Estado1.v());
    return pv;
}

// The expansion at an inlet flow: the pressures from the back by the cone
// law with the inlets' p · v of the last calculation (pv's at first; left
// there as converged), until they give themselves back.
OffDesignRun RunAtFlow(const ExpansionRun& design, const std::vector<double>& cone, const OffDesignInputs& inputs,
                       double flow, const UnitSystem& resultUnits, std::vector<double>& pv)
{
    if (!(flow > 0.0))
        throw ExpansionRefused(0, TextId::OffDesignFlowNotPositive, {{flow, Quantity::MassFlow}});
    const double lastPressure = inputs.lastPressure.value_or(design.inputs.sections.back().p2);
    if (!(lastPressure > 0.0))
        throw ExpansionRefused(0, TextId::OffDesignLastPressureNotPositive, {{lastPressure, Quantity::Pressure}});
    Operating operating = OperatingAt(design, inputs, flow);
    ExpansionInputs& expansion = operating.inputs;
    const std::size_t count = design.sections.size();
    const steam::TSteamState& designInlet = design.sections.front().run.result.Estado1;

    const double designPressure = design.sections.front().run.inputs.p1;
    OffDesignRun result;
    result.governing = inputs.governing;
    result.load = flow / design.sections.front().run.result.mvap;
    std::vector<double> inletPressures(count), lastPv(count), lastResiduals(count);
    for (;;) {
        double p2 = lastPressure;
        for (std::size_t k = count; k-- > 0;) {
            expansion.sections[k].p2 = p2;
            inletPressures[k] = ConeInletPressure(cone[k], operating.flows[k], p2, pv[k]);
            if (k > 0)
                p2 = inletPressures[k] / (1.0 - operating.dropShares[k - 1]);
        }
        SetInlet(expansion, design, inputs.governing, inletPressures[0]);
        result.run = RunExpansion(expansion, resultUnits);
        ++result.expansions;
        const double calculatedAt = result.run.sections.front().run.inputs.p1;
        if (calculatedAt != expansion.p1)
            throw ExpansionRefused(0, TextId::OffDesignInletLimited,
                                   {{expansion.p1, Quantity::Pressure}, {calculatedAt, Quantity::Pressure}});
        // The next p · v of each inlet: the calculation's, or a secant step
        // on its difference from the last (each section's nearly linear in its own).
        bool converged = true;
        for (std::size_t k = 0; k < count; ++k) {
            const TurbineRun& section = result.run.sections[k].run;
            const double given = section.inputs.p1 * section.result.Estado1.v();
            const double residual = given - pv[k];
            converged = converged && std::abs(residual) <= kConeTolerance * pv[k];
            double next = given;
            if (result.expansions > 1 && std::abs(residual) < kSecantShare * std::abs(lastResiduals[k])) {
                const double secant = pv[k] - residual * (pv[k] - lastPv[k]) / (residual - lastResiduals[k]);
                if (secant > 0.0)
                    next = secant;
            }
            lastPv[k] = pv[k];
            lastResiduals[k] = residual;
            pv[k] = next;
        }
        if (converged)
            break;
        if (result.expansions == kMaxConeExpansions)
            throw steam::NotConverged();
    }
    // A throttle valve cannot raise the pressure: found as if it could, so
    // that the refusal names what the flow needs.
    if (inputs.governing == Governing::Throttle && expansion.p1 > designPressure)
        throw ExpansionRefused(0, TextId::OffDesignAboveValve,
                               {{expansion.p1, Quantity::Pressure}, {designPressure, Quantity::Pressure}});
    result.valveOutlet = expansion.p1;
    result.valveInlet = inputs.governing == Governing::Throttle ? designPressure : expansion.p1;
    const steam::TSteamState& inlet = result.run.sections.front().run.result.Estado1;
    result.throttleLoss = inputs.governing == Governing::Throttle ? flow * (designInlet.ex() - inlet.ex()) : 0.0;
    return result;
}

double PowerOf(const ExpansionRun& run, OffDesignGiven given)
{
    return given == OffDesignGiven::ElectricPower ? run.electric.electricPower : run.W;
}

// The flow that gives the power: the secant from the design point, the
// power nearly affine in the flow (Willans); each step's pressures start
// from the last step's.
OffDesignRun RunAtPower(const ExpansionRun& design, const std::vector<double>& cone, const OffDesignInputs& inputs,
                        const UnitSystem& resultUnits)
{
    const double target = inputs.value;
    if (!(target > 0.0))
        throw ExpansionRefused(0, TextId::OffDesignPowerNotPositive, {{target, Quantity::Power}});
    double flow0 = design.sections.front().run.result.mvap;
    double power0 = PowerOf(design, inputs.given);
    double flow1 = flow0 * target / power0;
    int expansions = 0;
    std::vector<double> pv = DesignPv(design);
    for (int step = 0;; ++step) {
        OffDesignRun run = RunAtFlow(design, cone, inputs, flow1, resultUnits, pv);
        expansions += run.expansions;
        const double power1 = PowerOf(run.run, inputs.given);
        if (std::abs(power1 - target) <= kPowerTolerance * target) {
            run.expansions = expansions;
            return run;
        }
        if (step == kMaxPowerSteps || power1 == power0)
            throw steam::NotConverged();
        const double next = flow1 + (target - power1) * (flow1 - flow0) / (power1 - power0);
        flow0 = flow1;
        power0 = power1;
        flow1 = next;
    }
}

constexpr std::string_view kGoverningNames[] = {"throttle", "sliding"};

}  // namespace

std::string_view GoverningName(Governing governing) { return kGoverningNames[static_cast<std::size_t>(governing)]; }

std::optional<Governing> GoverningNamed(std::string_view name)
{
    for (const Governing governing : {Governing::Throttle, Governing::Sliding})
        if (name == GoverningName(governing))
            return governing;
    return std::nullopt;
}

std::vector<double> ConeConstants(const ExpansionRun& design)
{
    std::vector<double> constants;
    for (const SectionRun& section : design.sections) {
        const double p1 = section.run.inputs.p1;
        const double p2 = section.run.inputs.p2;
        constants.push_back(section.run.result.mvap / std::sqrt((p1 * p1 - p2 * p2) / (p1 * section.run.result.Estado1.v())));
    }
    return constants;
}

double ConeInletPressure(double K, double flow, double p2, double pv)
{
    const double ratio = flow / K;
    return std::sqrt(p2 * p2 + ratio * ratio * pv);
}

double CharacteristicAt(const Characteristic& characteristic, double flowRatio, std::size_t section)
{
    const bool increasing = std::ranges::adjacent_find(characteristic, [](const auto& a, const auto& b) {
                                return !(a[0] < b[0]);
                            }) == characteristic.end();
    const bool positive = std::ranges::all_of(characteristic, [](const auto& p) { return p[0] > 0.0 && p[1] > 0.0; });
    if (characteristic.size() < 2 || !increasing || !positive)
        throw ExpansionRefused(section, TextId::CharacteristicInvalid);
    const double low = characteristic.front()[0];
    const double high = characteristic.back()[0];
    if (!(flowRatio >= low * (1.0 - kRoundingShare) && flowRatio <= high * (1.0 + kRoundingShare)))
        throw ExpansionRefused(section, TextId::CharacteristicOutside,
                               {{flowRatio, Quantity::Ratio}, {low, Quantity::Ratio}, {high, Quantity::Ratio}});
    const double r = std::clamp(flowRatio, low, high);
    const auto upper = std::ranges::lower_bound(characteristic, r, {}, [](const auto& p) { return p[0]; });
    if (upper == characteristic.begin())
        return characteristic.front()[1];
    const CharacteristicPoint& a = *(upper - 1);
    const CharacteristicPoint& b = *upper;
    return a[1] + (b[1] - a[1]) * (r - a[0]) / (b[0] - a[0]);
}

OffDesignRun RunOffDesign(const ExpansionRun& design, const OffDesignInputs& inputs, const UnitSystem& resultUnits)
{
    const std::vector<double> cone = ConeConstants(design);
    std::vector<double> pv = DesignPv(design);
    switch (inputs.given) {
    case OffDesignGiven::Flow: return RunAtFlow(design, cone, inputs, inputs.value, resultUnits, pv);
    case OffDesignGiven::Load:
        return RunAtFlow(design, cone, inputs, inputs.value * design.sections.front().run.result.mvap, resultUnits, pv);
    case OffDesignGiven::Power:
    case OffDesignGiven::ElectricPower: return RunAtPower(design, cone, inputs, resultUnits);
    }
    throw std::logic_error("no such operating point");
}

WillansLine FitWillans(std::span<const double> flows, std::span<const double> powers)
{
    const double n = static_cast<double>(flows.size());
    double meanFlow = 0.0, meanPower = 0.0;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        meanFlow += flows[i] / n;
        meanPower += powers[i] / n;
    }
    double sxx = 0.0, sxy = 0.0;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        sxx += (flows[i] - meanFlow) * (flows[i] - meanFlow);
        sxy += (flows[i] - meanFlow) * (powers[i] - meanPower);
    }
    if (flows.size() < 2 || !(sxx > 0.0))
        throw ExpansionRefused(0, TextId::WillansTooFewPoints);
    const double slope = sxy / sxx;
    return {slope, meanFlow - meanPower / slope};
}

LoadTable RunLoadRange(const ExpansionRun& design, OffDesignInputs inputs, std::span<const double> loads,
                       const UnitSystem& resultUnits)
{
    LoadTable table;
    std::vector<double> flows, powers;
    inputs.given = OffDesignGiven::Load;
    for (const double load : loads) {
        LoadPoint& point = table.points.emplace_back();
        point.load = load;
        inputs.value = load;
        try {
            point.run = RunOffDesign(design, inputs, resultUnits);
            flows.push_back(point.run->run.sections.front().run.result.mvap);
            powers.push_back(point.run->run.W);
        } catch (const std::exception& failure) {
            if (!ClassifyFailure(failure))
                throw;
            point.failure = std::current_exception();
        }
    }
    if (flows.size() >= 2)
        table.willans = FitWillans(flows, powers);
    return table;
}

std::string LoadFailureMessage(const LoadPoint& point, const UnitSystem& units, char decimalSeparator)
{
    try {
        std::rethrow_exception(point.failure);
    } catch (const std::exception& e) {
        return AnyFailureMessage(e, units, FailureWording{decimalSeparator});
    }
}

std::vector<double> LoadSteps(double from, double to, double step)
{
    if (!(from > 0.0 && from <= to && step > 0.0) || (to - from) / step + 1.0 > static_cast<double>(kMaxLoadPoints))
        throw ExpansionRefused(0, TextId::LoadRangeInvalid,
                               {{from, Quantity::Ratio}, {to, Quantity::Ratio}, {step, Quantity::Ratio}});
    std::vector<double> loads;
    for (std::size_t i = 0;; ++i) {
        // Rounded off the steps' own sums, so that 0.3 + 6 · 0.1 is 0.9.
        const double load = std::round((from + static_cast<double>(i) * step) * 1e12) / 1e12;
        if (load > to * (1.0 + kRoundingShare))
            break;
        loads.push_back(std::min(load, to));
    }
    return loads;
}

}  // namespace quorix
