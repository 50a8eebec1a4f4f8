/*
 * Holds the window's twenty fields as a table and the helpers that turn a turbine result into the
 * figures, captions and pressure texts the window shows. Each field's value function reads either
 * the result's states and totals or, for ET1 and Eefis, the inputs as read after the inlet limits.
 * ShownValue converts that figure into the window's units, and optionally on into another unit
 * system. The pressure helpers share PressureText's five significant digits, so OntoPressureRange
 * can map a pressure read from the range message's rounded bounds back onto the admitted bounds.
 */
#include "windowmodel.h"

#include <algorithm>

#include "app/core/text/numbertext.h"

namespace quorix {

namespace {

using TR = TTurbineResult;
using RI = ReadInputs;

constexpr int kLimitFieldDecimals = 1;  // "190.0"
constexpr int kPressureDigits = 5;      // significant, as the window's fields
constexpr int kAtmosphereDigits = 6;    // 1.01325 bar, 14.6959 psia

}  // namespace

// The rows run in the order a press writes them. ET1 and Eefis come from ReadInputs rather than
// from the result, so the window shows these inputs as they stand after the inlet limits.
const std::array<WindowField, 20> kWindowFields = {{
    {Field::EP1, "EP1", TextId::InletPressure, Quantity::Pressure,
     [](const TR& r, const RI&) { return r.Estado1.p(); }},
    {Field::ET1, "ET1", TextId::InletTemperature, Quantity::Temperature,
     [](const TR&, const RI& in) { return in.T1; }},
    {Field::Eh1, "Eh1", TextId::Enthalpy, Quantity::SpecificEnergy,
     [](const TR& r, const RI&) { return r.Estado1.h(); }},
    {Field::Es1, "Es1", TextId::Entropy, Quantity::SpecificEntropy,
     [](const TR& r, const RI&) { return r.Estado1.s(); }},
    {Field::Ev1, "Ev1", TextId::SpecificVolume, Quantity::SpecificVolume,
     [](const TR& r, const RI&) { return r.Estado1.v(); }},
    {Field::Eex1, "Eex1", TextId::PanelFlowExergy, Quantity::SpecificEnergy,
     [](const TR& r, const RI&) { return r.Estado1.ex(); }},
    {Field::Etit1, "Etit1", TextId::InletQuality, Quantity::Ratio,
     [](const TR& r, const RI&) { return r.Estado1.x(); }},
    {Field::EP2, "EP2", TextId::OutletPressure, Quantity::Pressure,
     [](const TR& r, const RI&) { return r.Estado2.p(); }},
    {Field::ET2, "ET2", TextId::OutletTemperature, Quantity::Temperature,
     [](const TR& r, const RI&) { return r.Estado2.t(); }},
    {Field::Eh2, "Eh2", TextId::Enthalpy, Quantity::SpecificEnergy,
     [](const TR& r, const RI&) { return r.Estado2.h(); }},
    {Field::Es2, "Es2", TextId::Entropy, Quantity::SpecificEntropy,
     [](const TR& r, const RI&) { return r.Estado2.s(); }},
    {Field::Ev2, "Ev2", TextId::SpecificVolume, Quantity::SpecificVolume,
     [](const TR& r, const RI&) { return r.Estado2.v(); }},
    {Field::Eex2, "Eex2", TextId::PanelFlowExergy, Quantity::SpecificEnergy,
     [](const TR& r, const RI&) { return r.Estado2.ex(); }},
    {Field::Etit2, "Etit2", TextId::OutletQuality, Quantity::Ratio,
     [](const TR& r, const RI&) { return r.Estado2.x(); }},
    {Field::Eefis, "Eefis", TextId::PanelIsentropicEfficiency, Quantity::Ratio,
     [](const TR&, const RI& in) { return in.efis; }},
    {Field::Eef2L, "Eef2L", TextId::SecondLawEfficiency, Quantity::Ratio,
     [](const TR& r, const RI&) { return r.ef2L; }},
    {Field::EWesp, "EWesp", TextId::SpecificWork, Quantity::SpecificEnergy,
     [](const TR& r, const RI&) { return r.Wesp; }},
    {Field::Emvap, "Emvap", TextId::SteamFlow, Quantity::MassFlow,
     [](const TR& r, const RI&) { return r.mvap; }},
    {Field::EW, "EW", TextId::Power, Quantity::Power,
     [](const TR& r, const RI&) { return r.W; }},
    {Field::EIrr, "EIrr", TextId::Irreversibility, Quantity::Power,
     [](const TR& r, const RI&) { return r.Irr; }},
}};

const WindowField& WindowFieldOf(Field field)
{
    // Each of the twenty Field values has exactly one row, so this linear search finds its row for
    // any enumerator.
    return *std::find_if(kWindowFields.begin(), kWindowFields.end(),
                         [field](const WindowField& row) { return row.field == field; });
}

double ShownValue(const WindowField& field, const TTurbineResult& result, const ReadInputs& inputs)
{
    return ToWindowUnits(field.quantity, field.value(result, inputs));
}

double ShownValue(const WindowField& field, const TTurbineResult& result, const ReadInputs& inputs,
                  const UnitSystem& units)
{
    // The window's units serve as the unit system's base, so this converts the window-unit figure
    // with FromBase.
    return units.FromBase(field.quantity, ShownValue(field, result, inputs));
}

std::string FieldCaption(const WindowField& field, const UnitSystem& units)
{
    const Unit unit = units[field.quantity];
    // A base unit keeps the panel spelling the window uses, as in "p1 (bar)". Any other unit is
    // written with its own symbol.
    if (IsBaseUnit(unit))
        return WithUnit(field.label, field.quantity, UnitSpelling::Panel);
    return WithUnit(field.label, unit);
}

std::string LimitFieldText(double limit, char separator)
{
    return NumberText(limit, std::chars_format::fixed, kLimitFieldDecimals, separator);
}

std::string PressureText(double bar, char separator)
{
    return NumberText(bar, std::chars_format::general, kPressureDigits, separator);
}

std::string PressureRangeMessage(char separator, const UnitSystem& units)
{
    // A gauge unit is replaced by its absolute counterpart, so the bounds are always absolute
    // pressures, converted with the units' own atmosphere.
    const Unit unit = AbsoluteUnit(units[Quantity::Pressure]);
    const auto text = [&](double bar) { return PressureText(FromBaseUnit(unit, bar, units.atmosphere), separator); };
    if (!IsGauge(units[Quantity::Pressure]))
        return FillText(Text(TextId::PressureOutOfRange),
                        {text(kPressureMinBar), text(kPressureMaxBar), UnitSymbol(unit)});
    // Only a gauge unit's message also names the atmosphere, in the absolute unit, with one more
    // significant digit than the bounds.
    const std::string atmosphere = NumberText(FromBaseUnit(unit, units.atmosphere, units.atmosphere),
                                              std::chars_format::general, kAtmosphereDigits, separator);
    return FillText(Text(TextId::GaugePressureOutOfRange),
                    {text(kPressureMinBar), text(kPressureMaxBar), UnitSymbol(unit), atmosphere});
}

namespace {

struct PressureRange {
    double min;  // bar
    double max;
};

// A bound as the range message writes it in the unit, read back in bar.
double WrittenBound(double bar, Unit unit)
{
    // This is a round trip: bar goes to the unit's five-digit text with a decimal point, is parsed
    // back, and returns to bar. It uses the standard atmosphere, so the result does not depend on
    // a user's atmosphere.
    return ToBaseUnit(unit, ReadNumber(PressureText(FromBaseUnit(unit, bar, kStandardAtmosphereBar), kDecimalPoint),
                                       kDecimalPoint),
                      kStandardAtmosphereBar);
}

// The admitted range, widened to the bounds as the messages write them in every unit of pressure.
PressureRange WrittenPressureRange()
{
    // Starting from the admitted bounds means the range can only widen, never shrink.
    PressureRange range{kPressureMinBar, kPressureMaxBar};
    // A gauge unit's message writes its absolute counterpart's bounds.
    for (const UnitFactors& unit : kUnits) {
        if (unit.quantity != Quantity::Pressure || IsGauge(unit.unit))
            continue;
        // The min and max keep a unit's bound only where it reads back outside the admitted one. A
        // unit whose rounding lands inside leaves the range as it was.
        range.min = std::min(range.min, WrittenBound(kPressureMinBar, unit.unit));
        range.max = std::max(range.max, WrittenBound(kPressureMaxBar, unit.unit));
    }
    return range;
}

}  // namespace

double OntoPressureRange(double bar)
{
    // The widened range is computed on the first call only, as a function-local static.
    static const PressureRange written = WrittenPressureRange();
    // Only pressures between a written bound and the admitted bound are moved. Pressures inside
    // the range, and pressures beyond the widest written bound, come back unchanged.
    if (bar >= written.min && bar < kPressureMinBar)
        return kPressureMinBar;
    if (bar > kPressureMaxBar && bar <= written.max)
        return kPressureMaxBar;
    return bar;
}

}  // namespace quorix
