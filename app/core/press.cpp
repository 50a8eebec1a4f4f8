#include "press.h"

#include <algorithm>

#include "app/core/inputlimits.h"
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

TTurbineResult Press(const FieldAccess& fields, char separator)
{
    const double p1 = ReadLimited(fields, kInletPressure, separator);
    const double T1 = ReadLimited(fields, kInletTemperature, separator);
    const double p2 = Read(fields, Field::EP2, separator);
    const double efis = Read(fields, Field::Eefis, separator);
    const double mvap = Read(fields, Field::Emvap, separator);
    const double W = Read(fields, Field::EW, separator);
    const bool PowerGiven = fields.text(Field::EW) != kComputePower;
    CheckExpansion(p1, p2);

    const TTurbineResult r = CalcTurbine(p1, T1, p2, efis, mvap, W, PowerGiven);

    const ReadInputs read{T1, efis};
    for (const WindowField& field : kWindowFields)
        fields.setText(field.field, FormatNumber(ShownValue(field, r, read), separator));
    return r;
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
    return WithFullStop(failure.what());
}

}  // namespace quorix
