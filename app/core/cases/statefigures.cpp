#include "app/core/cases/statefigures.h"

#include "steam/dtvp03.h"
#include "app/core/text/shortestnumber.h"
#include "app/core/text/numbertext.h"

namespace quorix {

StateFigures InWindowUnits(const steam::TSteamState& state, int region)
{
    StateFigures figures;
    for (const StateQuantity& quantity : kStateQuantities)
        figures.*quantity.member = ToWindowUnits(quantity.quantity, state[quantity.slot]);
    figures.region = region;
    return figures;
}

StateFigures InUnits(StateFigures figures, const UnitSystem& units)
{
    for (const StateQuantity& quantity : kStateQuantities)
        figures.*quantity.member = units.FromBase(quantity.quantity, figures.*quantity.member);
    return figures;
}

void AppendShortestNumber(std::string& out, double value)
{
    char text[kShortestNumberRoom];
    out.append(text, WriteShortestNumber(text, value));
}

}  // namespace quorix
