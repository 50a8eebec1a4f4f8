/*
 * Turns a front end's unit options into a UnitSystem. A preset replaces the whole system, each
 * quantity's choice then overwrites one entry, and the atmosphere is read in the chosen pressure
 * unit's absolute counterpart. Every refusal throws UnitsOptionError with the accepted names and
 * the given text quoted through style_.quote.
 */
#include "app/core/units/unitsoption.h"

#include <algorithm>

namespace quorix {

void UnitsOptionParser::ChoosePreset(std::string_view name)
{
    const auto preset = UnitPresetNamed(name);
    if (!preset)
        throw UnitsOptionError("unknown units '" + style_.quote(name) + "' (" + UnitPresetNames() + ")");
    // This also resets the atmosphere to the standard one, because no preset sets another, so
    // ChooseAtmosphere must come after.
    units_ = *preset;
}

const UnitQuantityName& UnitsOptionParser::ChooseQuantity(std::string_view name, std::string_view given)
{
    // Quantity names match exactly, unlike preset and unit names.
    const auto entry = std::ranges::find(kUnitQuantities, name, &UnitQuantityName::name);
    if (entry == kUnitQuantities.end())
        throw UnitsOptionError(std::string(style_.option) + " takes " + std::string(style_.form) +
                               ", QUANTITY one of " + UnitQuantityNames() + " (not '" + style_.quote(given) + "')");
    if (std::ranges::find(chosen_, entry->quantity) != chosen_.end())
        throw UnitsOptionError(std::string(style_.option) + " " + std::string(name) + " given twice");
    // chosen_ records each quantity named, so that a second "p" is refused.
    chosen_.push_back(entry->quantity);
    return *entry;
}

void UnitsOptionParser::ChooseUnit(const UnitQuantityName& quantity, std::string_view name)
{
    const auto unit = UnitNamed(quantity.quantity, name);
    if (!unit)
        throw UnitsOptionError("unknown unit '" + style_.quote(name) + "' for " + std::string(quantity.name) + " (" +
                               UnitNames(quantity.quantity) + ")");
    units_[quantity.quantity] = *unit;
}

void UnitsOptionParser::ChooseAtmosphere(double pressure, std::string_view given)
{
    // Under psig the atmosphere is read in psia, so 14.696 psia gives about 1.01325 bar.
    const std::optional<double> bar = AtmosphereGivenIn(units_[Quantity::Pressure], pressure);
    if (!bar)
        throw UnitsOptionError(std::string(style_.atmosphere) + " takes the atmospheric pressure in " +
                               std::string(UnitOf(AbsoluteUnit(units_[Quantity::Pressure])).key) +
                               ", a number above 0 (not '" + style_.quote(given) + "')");
    units_.atmosphere = *bar;
}

}  // namespace quorix
