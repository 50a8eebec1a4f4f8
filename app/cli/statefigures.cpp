/*
 * Converts library states into window units and writes doubles as shortest round-trip text.
 */
#include "statefigures.h"

#include <charconv>

#include "steam/dtvp03.h"
#include "units.h"

namespace quorix::cli {

StateFigures InWindowUnits(const steam::TSteamState& state, int region)
{
    StateFigures figures;
    for (const StateQuantity& quantity : kStateQuantities)
        figures.*quantity.member = ToWindowUnits(quantity.quantity, state[quantity.slot]);
    figures.region = region;
    return figures;
}

void AppendShortestNumber(std::string& out, double value)
{
    // A 32-byte buffer holds any double's shortest to_chars text, which reads back to the same
    // value.
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace quorix::cli
