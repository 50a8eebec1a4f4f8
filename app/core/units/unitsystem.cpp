/*
 * Looks up presets, quantity names and units in the tables of unitsystem.h, and writes the lists
 * of accepted names that messages show. Two compile-time checks guard kUnits. Each row must sit at
 * its Unit's index, which UnitOf indexes by. Each gauge pressure must share num and den with a
 * non-gauge pressure whose zero is 0. Names typed by users match through SameName, which ignores
 * case and reads "/" as "_". Keys of json and csv are matched on their suffix, exactly, by
 * UnitOfKey.
 */
#include "unitsystem.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quorix {

namespace {

static_assert([] {
    for (std::size_t i = 0; i < kUnits.size(); ++i)
        if (static_cast<std::size_t>(kUnits[i].unit) != i)
            return false;
    return true;
}(), "one row for each Unit, in its order");

static_assert([] {
    for (const UnitFactors& gauge : kUnits) {
        if (gauge.absolute == Unit::None)
            continue;
        const UnitFactors& absolute = UnitOf(gauge.absolute);
        if (gauge.quantity != Quantity::Pressure || absolute.quantity != Quantity::Pressure ||
            absolute.absolute != Unit::None || gauge.num != absolute.num || gauge.den != absolute.den ||
            absolute.zero != 0.0)
            return false;
    }
    return true;
}(), "a gauge pressure shares the factors of its absolute counterpart");

// "/" stands for "_", and case does not matter.
bool SameName(std::string_view given, std::string_view key)
{
    // The lengths must agree, so "kJ/kg" matches "kJ_kg" and "KJ_KG" but not "kJ_kg2".
    return std::ranges::equal(given, key, [](char a, char b) {
        if (a == '/')
            a = '_';
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// "a, b or c": the names of a table's entries, those that keep() admits.
template <typename Table, typename Name, typename Keep>
std::string NameList(const Table& table, Name name, Keep keep)
{
    std::vector<std::string_view> names;
    for (const auto& entry : table)
        if (keep(entry))
            names.push_back(name(entry));
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ").append(names[i]);
    return text;
}

constexpr auto kEvery = [](const auto&) { return true; };

}  // namespace

std::string UnitPresetNames()
{
    return NameList(kUnitPresets, [](const UnitPreset& preset) { return preset.name; }, kEvery);
}

std::string UnitQuantityNames()
{
    return NameList(kUnitQuantities, [](const UnitQuantityName& entry) { return entry.name; }, kEvery);
}

std::optional<UnitSystem> UnitPresetNamed(std::string_view name)
{
    for (const UnitPreset& preset : kUnitPresets)
        if (SameName(name, preset.name))
            return preset.system;
    return std::nullopt;
}

std::optional<Unit> UnitNamed(Quantity quantity, std::string_view name)
{
    for (const UnitFactors& entry : kUnits)
        if (entry.quantity == quantity && quantity != Quantity::Ratio && SameName(name, entry.key))
            return entry.unit;
    return std::nullopt;
}

std::string UnitNames(Quantity quantity)
{
    return NameList(kUnits, [](const UnitFactors& entry) { return entry.key; },
                    [quantity](const UnitFactors& entry) { return entry.quantity == quantity; });
}

std::string UnitKey(std::string_view baseKey, Unit unit)
{
    if (IsBaseUnit(unit))
        return std::string(baseKey);
    // The base unit's suffix is cut from the end by its length alone, so "p_bar" with Psia drops
    // "bar" and becomes "p_psia".
    const std::string_view baseSuffix = UnitOf(kBaseUnits[static_cast<std::size_t>(UnitOf(unit).quantity)]).key;
    std::string key(baseKey.substr(0, baseKey.size() - baseSuffix.size()));
    return key.append(UnitOf(unit).key);
}

std::optional<Unit> UnitOfKey(std::string_view key, std::string_view stem, Quantity quantity)
{
    // The stem must be followed by "_". With stem "p1", "p1_psia" leaves "psia", while "p10_bar"
    // is refused.
    if (!key.starts_with(stem) || key.size() <= stem.size() || key[stem.size()] != '_')
        return std::nullopt;
    const std::string_view suffix = key.substr(stem.size() + 1);
    for (const UnitFactors& entry : kUnits)
        if (entry.quantity == quantity && suffix == entry.key)
            return entry.unit;
    return std::nullopt;
}

}  // namespace quorix
