// A case from a row's input columns (a batch's, a study's, a Python
// table's): the turbine's inputs, and the optional columns of the electric
// figures (the efficiencies to the terminals, the electric power, the
// feedwater) and of a performance test's outlet reading, whose efficiency
// each row then has solved for.
#pragma once

#include "app/core/cases/turbinecase.h"

namespace quorix {

// Whether the columns hold an efficiency to the terminals, the electric
// power or the feedwater: each case then has its electric figures.
bool HasElectricColumns(const CaseColumnSet& columns);
// Whether they hold an outlet reading (t2, h2, x2).
bool HasReadingColumns(const CaseColumnSet& columns);
// Either: a row may then have its efficiency solved for.
bool HasPerformanceColumns(const CaseColumnSet& columns);

// A row with an efficiency and an outlet reading, or with two readings:
// "preencha efis ou uma leitura da saída (t2, h2 ou x2), não ambos".
class EfficiencyAndReading : public CaseError {
public:
    EfficiencyAndReading();
};

// A row's case, the cells of columns absent from `columns` blank. Without
// the optional columns: checked (GivenPowerAndInlet), read
// (ReadTurbineInputs) and calculated (RunTurbine). With them, a row with an
// outlet reading (and no efficiency), or with the flow and a power and no
// efficiency, has its efficiency solved for (RunPerformanceTest); an outlet
// reading takes at most one of the flow and the power (per kg/s without
// either). With the electric columns every row has its electric figures (blank
// efficiencies 1), its steam and heat rates per electric power when it gives
// an efficiency or the electric power, which stands for the power. The
// cells are read in the window's order (p1, the inlet, p2, efis, the flow,
// the power), then the electric ones, then the reading, so the first
// malformed one is reported.
TurbineRun RunCaseCells(const CaseCells& cells, const CaseColumnSet& columns, Formulation formulation,
                        const CaseUnits& units = CaseUnitsOf({}), const UnitSystem& resultUnits = {});

// RunCaseCells of texts as a batch row or a study's row holds them.
TurbineRun RunCaseTexts(const CaseTexts& texts, Formulation formulation, const CaseUnits& units = CaseUnitsOf({}),
                        char decimalSeparator = kDecimalPoint, const UnitSystem& resultUnits = {},
                        const CaseColumnSet& columns = kClassicColumns);

}  // namespace quorix
