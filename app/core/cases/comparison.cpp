/*
 * Builds the line that shows the displayed case recalculated with the other formulation, each
 * figure with its signed percentage difference. ComparisonText reruns the same inputs with
 * OtherFormulation and formats the specific work plus either the flow or the power through Figure.
 * A failure that ClassifyFailure recognises becomes a no-result text instead of an exception; an
 * unrecognised one still propagates.
 */
#include "comparison.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>

#include "app/core/cases/casefailure.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/units/units.h"
#include "if97/if97.h"

namespace quorix {

namespace {

struct FormulationText {
    Formulation formulation;
    TextId title;
};

// FormulationTitle searches this table and returns an empty view for a formulation not listed.
constexpr FormulationText kTitles[] = {
    {Formulation::Kkh1969, TextId::Formulation1969},
    {Formulation::If97, TextId::FormulationIf97},
};

// Figures as the fields would round them, shown shorter: five significant digits.
constexpr int kFigureDigits = 5;
constexpr int kDifferenceDecimals = 2;  // per cent

// The other figure's difference from the shown one in per cent, signed;
// nothing when the shown figure is zero.
std::string Difference(double other, double shown, char separator)
{
    // A zero shown figure would divide by zero, and a non-finite other figure has no meaningful
    // percentage.
    if (shown == 0.0 || !std::isfinite(other))
        return {};
    std::string text = NumberText(100.0 * (other - shown) / std::abs(shown), std::chars_format::fixed,
                                  kDifferenceDecimals, separator);
    // A rounded text of only signs, zeros and separators, such as -0.00 from -0.001 %, loses its
    // minus. Any other text without a minus gains a plus, so 0.05 reads +0.05.
    const bool zero = text.find_first_not_of("-0.,") == std::string::npos;
    if (zero && text.front() == '-')
        text.erase(0, 1);
    else if (!zero && text.front() != '-')
        text.insert(0, 1, '+');
    return FillText(Text(TextId::ComparedDifference), {text});
}

std::string Figure(TextId label, Quantity quantity, double other, double shown, char separator,
                   const UnitSystem& units)
{
    // Both figures are converted to display units before the difference, so the percentage
    // compares the numbers as they are shown.
    const double value = units.FromBase(quantity, ToWindowUnits(quantity, other));
    std::string text = FillText(Text(TextId::ComparedFigure),
                                {Text(label),
                                 NumberText(value, std::chars_format::general, kFigureDigits, separator),
                                 UnitSymbol(units[quantity])});
    const std::string difference = Difference(value, units.FromBase(quantity, ToWindowUnits(quantity, shown)), separator);
    if (!difference.empty())
        text.append(" ").append(difference);
    return text;
}

std::string WithoutFullStop(std::string message)
{
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    return message;
}

}  // namespace

std::string_view FormulationTitle(Formulation formulation)
{
    for (const FormulationText& row : kTitles)
        if (row.formulation == formulation)
            return Text(row.title);
    return {};
}

Formulation OtherFormulation(Formulation formulation)
{
    // Every formulation other than If97 maps to If97.
    return formulation == Formulation::If97 ? Formulation::Kkh1969 : Formulation::If97;
}

std::string ComparisonText(const TurbineRun& shown, char separator, const UnitSystem& units)
{
    const Formulation other = OtherFormulation(shown.result.formulation);
    std::string figures;
    try {
        TurbineInputs inputs = shown.inputs;
        inputs.formulation = other;
        const TTurbineResult r = RunTurbine(inputs, units).result;
        const TTurbineResult& s = shown.result;
        // With the power given, the flow is what the other formulation changes, so the flow is
        // compared; otherwise the power is.
        figures = Figure(TextId::SpecificWork, Quantity::SpecificEnergy, r.Wesp, s.Wesp, separator, units) + ", " +
                  (shown.inputs.powerGiven
                       ? Figure(TextId::SteamFlow, Quantity::MassFlow, r.mvap, s.mvap, separator, units)
                       : Figure(TextId::Power, Quantity::Power, r.W, s.W, separator, units));
    } catch (const if97::OutOfValidity&) {
        // A state outside IF97's validity gets this short fixed reason rather than the classified
        // message.
        figures = FillText(Text(TextId::NoOtherResult), {Text(TextId::OutsideValidity)});
    } catch (const std::exception& e) {
        // The failure is classified in the window's wording, whose full stop WithoutFullStop
        // removes so the reason fits inside the sentence. An exception ClassifyFailure does not
        // know is rethrown.
        const std::optional<CaseFailure> failure = ClassifyFailure(e, units, WindowWording(separator));
        if (!failure)
            throw;
        figures = FillText(Text(TextId::NoOtherResult), {WithoutFullStop(failure->message)});
    }
    return FillText(Text(TextId::OtherFormulation), {FormulationTitle(other), figures});
}

}  // namespace quorix
