#include "press.h"

#include <algorithm>

#include "app/core/inputlimits.h"
#include "app/core/localmessage.h"
#include "app/core/numbertext.h"
#include "app/core/turbine.h"
#include "steam/faults.h"

namespace quorix {

namespace {

// An upper limit that replaces a field's text before it is read.
struct Limit {
    Field field;
    double maximum;
};

constexpr Limit kInletPressure{Field::EP1, kInletPressureLimit};
constexpr Limit kInletTemperature{Field::ET1, kInletTemperatureLimit};

// The power field's text that asks for the power to be computed from the flow.
constexpr std::string_view kComputePower = "0";


double Read(const FieldAccess& fields, Field field, char separator)
{
    return ReadNumber(fields.text(field), separator);
}

double ReadLimited(const FieldAccess& fields, const Limit& limit, char separator)
{
    if (Read(fields, limit.field, separator) > limit.maximum)
        fields.setText(limit.field, LimitFieldText(limit.maximum, separator));
    return Read(fields, limit.field, separator);
}

std::string WithFullStop(std::string message)
{
    // Bytes compare unsigned, so a message ending in a UTF-8 letter gets its stop too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

}  // namespace

TTurbineResult Press(const FieldAccess& fields, char separator, Formulation formulation)
{
    return PressCase(fields, separator, formulation).result;
}

PressOutcome PressCase(const FieldAccess& fields, char separator, Formulation formulation)
{
    PressInputs in;
    in.p1 = ReadLimited(fields, kInletPressure, separator);
    in.T1 = ReadLimited(fields, kInletTemperature, separator);
    in.p2 = Read(fields, Field::EP2, separator);
    in.efis = Read(fields, Field::Eefis, separator);
    in.mvap = Read(fields, Field::Emvap, separator);
    in.W = Read(fields, Field::EW, separator);
    in.PowerGiven = fields.text(Field::EW) != kComputePower;
    CheckExpansion(in.p1, in.p2);
    return Recalculate(fields, in, separator, formulation);
}

PressOutcome Recalculate(const FieldAccess& fields, const PressInputs& in, char separator,
                         Formulation formulation)
{
    const TTurbineResult r = Calculate(in, formulation);
    const ReadInputs read{in.T1, in.efis};
    for (const WindowField& field : kWindowFields)
        fields.setText(field.field, FormatNumber(ShownValue(field, r, read), separator));
    return {in, r};
}

TTurbineResult Calculate(const PressInputs& in, Formulation formulation)
{
    return CalcTurbine(in.p1, in.T1, in.p2, in.efis, in.mvap, in.W, in.PowerGiven, formulation);
}

std::string LocalText(std::string_view text, char separator)
{
    std::string local(text);
    std::replace(local.begin(), local.end(), '.', separator);
    return local;
}

std::string FailureMessage(const std::exception& failure, char separator)
{
    // The property library names the range in MPa; the window speaks bar.
    if (dynamic_cast<const steam::PressureOutOfRange*>(&failure))
        return WithFullStop(PressureRangeMessage(separator));
    return WithFullStop(LocalMessage(failure));
}

}  // namespace quorix
