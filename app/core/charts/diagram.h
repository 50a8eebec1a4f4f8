// The lines of water behind a turbine's expansion, as plain numbers for an
// h–s or a T–s chart: the saturation dome, the isobars of the expansion's
// pressures, lines of constant quality and temperature, and the states of
// its condition line.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/core/calc/formulation.h"
#include "app/core/calc/turbine.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// One state on a chart.
struct ChartPoint {
    double s = 0.0;  // kJ/(kg K)
    double h = 0.0;  // kJ/kg
    double t = 0.0;  // °C
};

using Curve = std::vector<ChartPoint>;

// Saturated liquid and saturated vapour at the same rising pressures, from
// the lowest admitted pressure on (with IF97, from the lowest it admits);
// both branches stop just below the critical point, which closes the dome.
struct SaturationDome {
    Curve liquid;
    Curve vapour;
    ChartPoint critical;
};

// One pressure's line, by rising temperature: compressed liquid, the
// saturated liquid and vapour (the wet part between them is straight in h–s
// and flat in T–s), superheated vapour.
struct Isobar {
    double p = 0.0;  // MPa
    Curve curve;
};

// One section of an expansion: its inlet, isentropic outlet and actual
// outlet, whether steam is extracted at its outlet, and the state after a
// reheater that follows it (the next section's inlet, at the next section's
// inlet pressure).
struct ExpansionSection {
    ChartPoint inlet;
    ChartPoint isentropic;
    ChartPoint outlet;
    double pIn = 0.0;   // MPa
    double pOut = 0.0;  // MPa
    bool extraction = false;
    std::optional<ChartPoint> reheated;
};

// The condition line: the sections in the order the steam passes them; a
// section without a reheat hands its outlet to the next one. One section
// for a turbine's result: its states 1, 2s and 2.
struct Expansion {
    std::vector<ExpansionSection> sections;
};

struct DiagramData {
    SaturationDome dome;
    std::vector<Isobar> isobars;          // one for each of the expansion's pressures
    std::optional<Expansion> expansion;   // none before the first calculation
    Formulation formulation = Formulation::Kkh1969;  // of every line
    // A designed turbine's own condition line beside its expansion at part
    // load, and the isobars of its reheats' pressures that are none of the
    // expansion's (its reheats follow them); none otherwise.
    std::optional<Expansion> design;
    std::vector<Isobar> designIsobars;
};

ChartPoint ToChartPoint(const steam::TSteamState& state);
// A point's s, h and t in the units.
ChartPoint PointInUnits(const ChartPoint& point, const UnitSystem& units);

// A section from the states of a calculation by the formulation (the
// pressures as the formulation admits them); no extraction, no reheat.
ExpansionSection SectionOf(const steam::TSteamState& inlet, const steam::TSteamState& isentropic,
                           const steam::TSteamState& outlet, Formulation formulation);
// A turbine's result as a condition line of one section.
Expansion ExpansionOf(const TTurbineResult& result);

// Every state of the expansion: each section's three, and each reheated one.
Curve ExpansionStates(const Expansion& expansion);
// The states of a condition line drawn without its isentropic expansions
// (a design's beside its part load): each section's inlet and outlet, and
// each reheated state.
Curve ActualStates(const Expansion& expansion);
// Every state the chart shows: the expansion's, then the design's actual ones.
Curve DiagramStates(const DiagramData& data);

// The expansion's pressures, MPa, each once, in the order the steam meets
// them: the inlet's first, the last section's outlet last.
std::vector<double> ExpansionPressures(const Expansion& expansion);

// The figures as a chart in other units shows them: each point's s, h and t
// converted; the pressures stay in MPa, for the legend to name.
DiagramData DiagramInUnits(const DiagramData& data, const UnitSystem& units);

// Each line comes from the formulation given: the 1969 library's, or IF97's
// (its saturation line up to 22.064 MPa, its states from p and T).
SaturationDome ComputeSaturationDome(Formulation formulation = Formulation::Kkh1969);

// An isobar from the triple point to 1300 °C (with IF97 above 500 bar to
// 800 °C, the top of its range there). Points that the formulation cannot
// evaluate are left out; a pressure without a saturation temperature gives
// no points, except with IF97 above the critical pressure, where the line
// has no dome.
Isobar ComputeIsobar(double p, Formulation formulation = Formulation::Kkh1969);

// The isobars of the last pressures and formulation, computed again only
// when either changes.
class IsobarCache {
public:
    const std::vector<Isobar>& Isobars(std::span<const double> pressures,  // MPa
                                       Formulation formulation = Formulation::Kkh1969);
    const std::vector<Isobar>& Isobars(double p1, double p2,
                                       Formulation formulation = Formulation::Kkh1969);

private:
    std::optional<std::pair<std::vector<double>, Formulation>> key_;
    std::vector<Isobar> isobars_;
};

// The mixtures of one quality x (0 < x < 1) across the dome, from its
// lowest pressure up to the critical point: straight between the saturated
// states of each pressure in s, h and t alike.
struct QualityLine {
    double x = 0.0;
    Curve curve;
};
QualityLine ComputeQualityLine(const SaturationDome& dome, double x);

// One temperature's line in the superheated region, by falling pressure:
// from the saturated vapour (or, at and above the critical temperature, the
// formulation's highest pressure) down to the lowest admitted pressure.
struct Isotherm {
    double t = 0.0;  // °C
    Curve curve;
};
Isotherm ComputeIsotherm(double t, Formulation formulation = Formulation::Kkh1969);

// Each isotherm computed once, on its first use, for any later view.
class IsothermCache {
public:
    const Isotherm& At(double t, Formulation formulation);

private:
    std::map<std::pair<Formulation, double>, Isotherm> isotherms_;
};

// The dome alone: the picture before any calculation.
DiagramData DomeDiagram(Formulation formulation = Formulation::Kkh1969);

// The condition line on the dome and the isobars of every one of its
// pressures, from the formulation that calculated it.
DiagramData ExpansionDiagram(const Expansion& expansion, Formulation formulation, IsobarCache& cache);
// A turbine's result, as a condition line of one section.
DiagramData ExpansionDiagram(const TTurbineResult& result, IsobarCache& cache);
// An expansion at part load, its isobars as ExpansionDiagram's, with its
// design's condition line beside it.
DiagramData OffDesignDiagram(const Expansion& offDesign, const Expansion& design, Formulation formulation,
                             IsobarCache& cache);

}  // namespace quorix
