/*
 * Turns the library's state records into StateFigures and moves them into a chosen unit system,
 * both driven by the kStateQuantities table, which pairs each record slot with a member and its
 * quantity. The finiteness checks convert a copy and compare each figure with its original, first
 * for a single state, then for a turbine's three states and five turbine figures. The file also
 * appends round-trip number texts.
 */
#include "app/core/cases/statefigures.h"

#include <cmath>

#include "steam/dtvp03.h"
#include "steam/fpfault.h"
#include "app/core/text/shortestnumber.h"
#include "app/core/text/numbertext.h"

namespace quorix {

StateFigures InWindowUnits(const steam::TSteamState& state, int region)
{
    StateFigures figures;
    // Writes each of the eight members through its member pointer from the record slot the table
    // names.
    for (const StateQuantity& quantity : kStateQuantities)
        figures.*quantity.member = ToWindowUnits(quantity.quantity, state[quantity.slot]);
    figures.region = region;
    return figures;
}

StateFigures InUnits(StateFigures figures, const UnitSystem& units)
{
    // Region, formulation and IF97 region are not in the table and pass through unchanged.
    for (const StateQuantity& quantity : kStateQuantities)
        figures.*quantity.member = units.FromBase(quantity.quantity, figures.*quantity.member);
    return figures;
}

namespace {

// A conversion that overflowed: finite before, not after. A NaN (a quality
// that there is none of) stays one and fails nothing.
void CheckConverted(double base, double shown)
{
    if (std::isfinite(base) && !std::isfinite(shown))
        throw steam::FloatingPointFault(steam::FpFaultKind::Overflow);
}

}  // namespace

void CheckFiniteIn(const StateFigures& figures, const UnitSystem& units)
{
    // Converts a copy so that each base figure can be compared with its shown one.
    const StateFigures shown = InUnits(figures, units);
    for (const StateQuantity& quantity : kStateQuantities)
        CheckConverted(figures.*quantity.member, shown.*quantity.member);
}

void CheckFiniteIn(const TTurbineResult& result, const UnitSystem& units)
{
    // Each of the three states is checked, then each of the five turbine figures.
    for (const TurbineState& state : kTurbineStates)
        CheckFiniteIn(TurbineStateFigures(result, state), units);
    for (const TurbineQuantity& quantity : kTurbineQuantities) {
        const double base = result.*quantity.member;
        CheckConverted(base, units.FromBase(quantity.quantity, base));
    }
}

void AppendShortestNumber(std::string& out, double value)
{
    char text[kShortestNumberRoom];
    // WriteShortestNumber returns the length it wrote into the buffer, and only that many
    // characters are appended.
    out.append(text, WriteShortestNumber(text, value));
}

}  // namespace quorix
