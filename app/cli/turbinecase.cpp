#include "turbinecase.h"

#include "app/core/inputlimits.h"
#include "app/core/numbertext.h"
#include "app/core/windowmodel.h"
#include "units.h"

namespace quorix::cli {

namespace {

double Read(std::string_view text) { return ReadNumber(text, kDecimalPoint); }

}  // namespace

TurbineInputs ReadTurbineInputs(const CaseTexts& texts, bool powerGiven)
{
    TurbineInputs inputs;
    inputs.p1 = Read(texts[kP1Column]);
    inputs.T1 = Read(texts[kT1Column]);
    inputs.p2 = Read(texts[kP2Column]);
    inputs.efis = Read(texts[kEfisColumn]);
    inputs.powerGiven = powerGiven;
    if (powerGiven)
        inputs.W = Read(texts[kPowerColumn]);
    else
        inputs.mvap = Read(texts[kFlowColumn]);
    return inputs;
}

TurbineRun RunTurbine(TurbineInputs inputs)
{
    if (inputs.p1 > kInletPressureLimit)
        inputs.p1 = kInletPressureLimit;
    if (inputs.T1 > kInletTemperatureLimit)
        inputs.T1 = kInletTemperatureLimit;
    CheckExpansion(inputs.p1, inputs.p2);
    return {inputs, CalcTurbine(inputs.p1, inputs.T1, inputs.p2, inputs.efis, inputs.mvap, inputs.W,
                                inputs.powerGiven, inputs.formulation)};
}

}  // namespace quorix::cli
