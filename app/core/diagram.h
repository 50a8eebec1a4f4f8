// The lines of water behind a turbine's expansion, as plain numbers for an
// h–s or a T–s chart: the saturation dome, the isobars of the inlet and the
// outlet, and the states 1, 2s and 2.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/core/turbine.h"

namespace quorix {

// One state on a chart.
struct ChartPoint {
    double s = 0.0;  // kJ/(kg K)
    double h = 0.0;  // kJ/kg
    double t = 0.0;  // °C
};

using Curve = std::vector<ChartPoint>;

// Saturated liquid and saturated vapour at the same rising pressures, from
// the lowest admitted pressure on; both branches stop just below the
// critical point, which closes the dome.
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

SaturationDome ComputeSaturationDome();

// An isobar from the triple point to the highest inlet temperature. Points
// that the property library cannot evaluate are left out.
Isobar ComputeIsobar(double p);

// The isobars of the last pressure pair, computed again only when it changes.
class IsobarCache {
public:
    const std::vector<Isobar>& Isobars(double p1, double p2);

private:
    std::optional<std::pair<double, double>> pressures_;  // MPa
    std::vector<Isobar> isobars_;
};

// The dome alone: the picture before any calculation.
DiagramData DomeDiagram();

DiagramData ExpansionDiagram(const TTurbineResult& result, IsobarCache& cache);

}  // namespace quorix
