// The lines of water behind a turbine's expansion, as plain numbers for an
// h–s or a T–s chart: the saturation dome, the isobars of the inlet and the
// outlet, and the states 1, 2s and 2.
#pragma once

#include <optional>
#include <tuple>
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

// The turbine's states: 1 inlet, 2s isentropic outlet, 2 actual outlet.
struct Expansion {
    ChartPoint inlet;
    ChartPoint isentropic;
    ChartPoint outlet;
    double p1 = 0.0;  // MPa
    double p2 = 0.0;  // MPa
};

struct DiagramData {
    SaturationDome dome;
    std::vector<Isobar> isobars;          // the inlet's and the outlet's
    std::optional<Expansion> expansion;   // none before the first calculation
};

ChartPoint ToChartPoint(const steam::TSteamState& state);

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

// The isobars of the last pressure pair and formulation, computed again
// only when either changes.
class IsobarCache {
public:
    const std::vector<Isobar>& Isobars(double p1, double p2,
                                       Formulation formulation = Formulation::Kkh1969);

private:
    std::optional<std::tuple<double, double, Formulation>> key_;  // MPa, MPa
    std::vector<Isobar> isobars_;
};

// The dome alone: the picture before any calculation.
DiagramData DomeDiagram(Formulation formulation = Formulation::Kkh1969);

// The states of a result, on the dome and the isobars of the formulation
// that calculated it.
DiagramData ExpansionDiagram(const TTurbineResult& result, IsobarCache& cache);

}  // namespace quorix
