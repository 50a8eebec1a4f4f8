// One turbine case: its six input texts, the numbers read from them, and
// the calculation with the window's limits on the inlet.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/calc/electric.h"
#include "app/core/calc/turbine.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/refusal.h"
#include "app/core/cases/csv.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// What accompanies the inlet pressure: the inlet temperature (the
// window's fields), or the inlet's enthalpy or quality (a wet or throttled
// inlet, another turbine's outlet).
enum class InletGiven { Temperature, Enthalpy, Quality };
inline constexpr InletGiven kInletsGiven[] = {InletGiven::Temperature, InletGiven::Enthalpy, InletGiven::Quality};

// The inputs of a case, in the order of the batch columns: the six that
// every case file has, then the inlet's enthalpy and quality, which a file
// may add (a row then gives exactly one of t1, h1 and x1), then the
// optional columns of the electric figures (the efficiencies to the
// terminals, the electric power, the feedwater) and of a performance test's
// outlet reading (caserow.h).
enum CaseColumn : std::size_t {
    kP1Column, kT1Column, kP2Column, kEfisColumn, kFlowColumn, kPowerColumn, kH1Column, kX1Column,
    kEtaMechanicalColumn, kEtaGeneratorColumn, kElectricPowerColumn, kFeedwaterPColumn, kFeedwaterTColumn,
    kFeedwaterHColumn, kT2Column, kH2Column, kX2Column};
inline constexpr std::array<std::string_view, 17> kCaseColumnNames = {
    "p1_bar", "t1_C", "p2_bar", "efis", "flow_kg_s", "power_kW", "h1_kJ_kg", "x1",
    "eta_mechanical", "eta_generator", "electric_power_kW", "feedwater_p_bar", "feedwater_t_C", "feedwater_h_kJ_kg",
    "t2_C", "h2_kJ_kg", "x2"};
inline constexpr std::size_t kClassicColumnCount = 6;
inline constexpr std::size_t kTurbineColumnCount = 8;  // a forward case's own: the six, h1 and x1
using CaseTexts = std::array<std::string_view, kCaseColumnNames.size()>;
// Each column's kind of figure, and its name before the unit's suffix.
inline constexpr std::array<Quantity, kCaseColumnNames.size()> kCaseColumnQuantities = {
    Quantity::Pressure, Quantity::Temperature, Quantity::Pressure, Quantity::Ratio, Quantity::MassFlow,
    Quantity::Power, Quantity::SpecificEnergy, Quantity::Ratio,
    Quantity::Ratio, Quantity::Ratio, Quantity::Power, Quantity::Pressure, Quantity::Temperature,
    Quantity::SpecificEnergy, Quantity::Temperature, Quantity::SpecificEnergy, Quantity::Ratio};
inline constexpr std::array<std::string_view, kCaseColumnNames.size()> kCaseColumnStems = {
    "p1", "t1", "p2", "efis", "flow", "power", "h1", "x1",
    "eta_mechanical", "eta_generator", "electric_power", "feedwater_p", "feedwater_t", "feedwater_h",
    "t2", "h2", "x2"};

// The input columns that a case file holds, and a case's csv row echoes:
// the six always, the others when given.
using CaseColumnSet = std::array<bool, kCaseColumnNames.size()>;
inline constexpr CaseColumnSet kClassicColumns = {true, true, true, true, true, true};

// The columns that hold a text (any column with a text, with the six).
CaseColumnSet ColumnsGiven(const CaseTexts& texts);

// The unit of each input column (the window's by default), and the
// atmosphere that gauge pressures are over.
struct CaseUnits {
    std::array<Unit, kCaseColumnNames.size()> units{};
    double atmosphere = kStandardAtmosphereBar;  // bar, absolute

    Unit operator[](std::size_t column) const { return units[column]; }
    Unit& operator[](std::size_t column) { return units[column]; }
    static constexpr std::size_t size() { return kCaseColumnNames.size(); }
    bool operator==(const CaseUnits&) const = default;

    // A figure of the column in its unit, in the window's.
    double ToBase(std::size_t column, double value) const { return ToBaseUnit(units[column], value, atmosphere); }
};
CaseUnits CaseUnitsOf(const UnitSystem& units);

// Each column's name in its unit ("p1_psia").
std::string CaseColumnName(std::size_t column, const CaseUnits& units);

// A column's input text written with a point, in other units: the shortest
// text of the converted figure. A text that is no number, and any text when
// the column's units are the same, stay as they are.
std::string InputTextIn(std::string_view text, std::size_t column, const CaseUnits& from, const CaseUnits& to);

// The input column that a header name stands for ("p1_psia"), and its unit.
std::optional<std::pair<std::size_t, Unit>> InputColumnOf(std::string_view name);

// Where a header holds the input columns, found by their names in any
// order ("power_hp,p1_psia,t1_F,note,p2_psia,efis,flow_lb_h"), and their
// units; the header's other columns (a saved study's results) are ignored.
// The six are required, except t1 when h1 or x1 is there.
inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
struct CaseHeader {
    CaseUnits units{};
    std::array<std::size_t, kCaseColumnNames.size()> positions{};  // field index of each input, or kNoColumn
    std::size_t fields = 0;                                        // in the whole header
    std::optional<std::size_t> formulation;                        // the formulation column's, if any
    CaseColumnSet columns = kClassicColumns;                       // those its rows echo
};

// A header without one of the input columns; the message names it.
class MissingInputError : public CsvError {
public:
    using CsvError::CsvError;
};

// The header of these names. Throws CsvError when an input is given in two
// columns ("p1_bar" twice, or "p1_bar" and "p1_psia": which would be
// meant?), MissingInputError without one of the inputs, and then CsvError
// when any other column is named twice (so that a line of numbers is
// refused as no header at all).
CaseHeader CaseHeaderOf(std::span<const std::string_view> names);

// A case that cannot be calculated as written (a malformed batch row).
class CaseError : public Refusal {
public:
    using Refusal::Refusal;
};

// A formulation cell naming no formulation; the message quotes the value
// (InputExcerpt).
class UnknownFormulation : public CaseError {
public:
    explicit UnknownFormulation(std::string_view cell);
    // The cell as the row holds it.
    const std::string& Cell() const { return cell_; }

private:
    std::string cell_;
};

// A case without exactly one of its flow and its power: "preencha exatamente
// um de flow_kg_s e power_kW" ("fill exactly one of flow_kg_s and power_kW"),
// the columns named in their units.
class NotOneOfFlowAndPower : public CaseError {
public:
    explicit NotOneOfFlowAndPower(const CaseUnits& units);
    // The message in the current language.
    std::string Message() const;

private:
    std::string flowColumn_;
    std::string powerColumn_;
};

// Throws NotOneOfFlowAndPower unless exactly one is given.
void CheckOneOfFlowAndPower(bool flowGiven, bool powerGiven, const CaseUnits& units = CaseUnitsOf({}));

// A case without exactly one of the inlet's temperature, enthalpy and
// quality: "preencha exatamente um de t1_C, h1_kJ_kg e x1", the columns
// named in their units, in the current language.
class NotOneInletProperty : public CaseError {
public:
    explicit NotOneInletProperty(const CaseUnits& units);
};

// The inlet property given, one of the three; throws NotOneInletProperty
// unless exactly one is.
InletGiven OneInletProperty(bool temperatureGiven, bool enthalpyGiven, bool qualityGiven,
                            const CaseUnits& units = CaseUnitsOf({}));

// A case's inputs as the calculation takes them, in the window's units
// whatever the texts' (pressures in bar, temperature in °C), read from a
// batch row, a study's row, the window's fields or Python's numbers.
struct TurbineInputs {
    double p1 = 0.0;
    double T1 = 0.0;  // °C, read when inlet is InletGiven::Temperature
    double p2 = 0.0;
    double efis = 0.0;
    double mvap = 0.0;  // kg/s, read unless powerGiven
    double W = 0.0;     // kW, read when powerGiven: the shaft's, or the terminals' with electric->electricPowerGiven
    bool powerGiven = false;
    Formulation formulation = Formulation::Kkh1969;
    // The efficiencies to the terminals and the feedwater: given, the case has
    // its electric figures, which the reports show; none, it is as it always was.
    std::optional<ElectricInputs> electric;
    InletGiven inlet = InletGiven::Temperature;
    double h1 = 0.0;  // kJ/kg, read when inlet is InletGiven::Enthalpy
    double x1 = 0.0;  // read when inlet is InletGiven::Quality
};

// The column of the inlet property given (t1, h1 or x1).
CaseColumn InletColumn(InletGiven inlet);

// The inputs' figure of the inlet property they give (T1, h1 or x1).
double& InletInput(TurbineInputs& inputs);
double InletInput(const TurbineInputs& inputs);

// A case's inputs and its calculation.
struct TurbineRun {
    TurbineInputs inputs;  // as calculated, after the inlet limits
    TTurbineResult result;
    std::optional<ElectricFigures> electric;  // with inputs.electric
    bool efisSolved = false;  // inputs.efis found from a performance test's readings
};

// A row's input cells, however they are held (texts, or Python's numbers
// with NaN for a blank one).
class CaseCells {
public:
    // Whether the cell holds anything (a blank text does not).
    virtual bool Given(CaseColumn column) const = 0;
    // Its figure in the window's units; throws for a malformed one.
    virtual double Read(CaseColumn column) const = 0;

protected:
    ~CaseCells() = default;
};

// Texts in their columns' units, with the decimal separator.
class CaseTextCells final : public CaseCells {
public:
    CaseTextCells(const CaseTexts& texts, const CaseUnits& units, char decimalSeparator)
        : texts_(texts), units_(units), separator_(decimalSeparator)
    {
    }
    bool Given(CaseColumn column) const override;
    double Read(CaseColumn column) const override;

private:
    const CaseTexts& texts_;
    const CaseUnits& units_;
    char separator_;
};

// Reads the numbers in the window's order (p1, T1 or h1 or x1 as the inlet
// is given, p2, efis, then the flow or the power), so the first malformed
// one is the one reported, each in its column's unit and converted to the
// window's, with the decimal separator. The formulation is the default's.
TurbineInputs ReadTurbineInputs(const CaseCells& cells, bool powerGiven, InletGiven inlet = InletGiven::Temperature);
TurbineInputs ReadTurbineInputs(const CaseTexts& texts, bool powerGiven, const CaseUnits& units = CaseUnitsOf({}),
                                char decimalSeparator = kDecimalPoint, InletGiven inlet = InletGiven::Temperature);

// Whether the power is given and the inlet property, from which cells are
// given: throws NotOneOfFlowAndPower, then, when the columns hold h1 or
// x1, NotOneInletProperty (without them the inlet is given by t1, blank or not).
std::pair<bool, InletGiven> GivenPowerAndInlet(const CaseCells& cells, const CaseColumnSet& columns,
                                               const CaseUnits& units = CaseUnitsOf({}));
std::pair<bool, InletGiven> GivenPowerAndInlet(const CaseTexts& texts, const CaseColumnSet& columns,
                                               const CaseUnits& units = CaseUnitsOf({}));
// The inlet property alone, as GivenPowerAndInlet finds it.
InletGiven InletOf(const CaseCells& cells, const CaseColumnSet& columns, const CaseUnits& units = CaseUnitsOf({}));

// The formulation a row's formulation cell names (FormulationNamed), or
// `otherwise` for an empty cell; throws UnknownFormulation for any other
// value, so that the row fails.
Formulation RowFormulation(std::string_view cell, Formulation otherwise);

// The formulation cell that a failed row writes back: the cell that it
// failed on (UnknownFormulation) as the row holds it, so that the row fails
// again when read back, otherwise the name of `formulation`.
std::string_view FailedRowFormulation(const std::exception& failure, Formulation formulation);

// The electric figures of a case calculated with these inputs, inputs.electric given.
ElectricFigures ElectricFiguresOf(const TurbineInputs& inputs, const TTurbineResult& result,
                                  const UnitSystem& units = {});

// The one calculation of a case, for every front end: with the 1969
// formulation an inlet pressure above 190 bar is calculated at 190 bar and
// an inlet temperature above 1300 °C at 1300 °C (IF97 takes its own range
// and refuses what lies outside it), a pressure typed as the range message writes a bound
// at that bound (OntoPressureRange), the outlet must be below the inlet
// (NotAnExpansion), an isentropic efficiency outside 0 to 1 is refused
// (EfficiencyOutOfRange), and so are the electric inputs' efficiencies
// outside (0, 1]; then CalcTurbine with the inputs' formulation, a given
// electric power taken back to the shaft, and the electric figures. A result
// (NotAnExpansion), then CalcTurbine with the inputs' formulation. An inlet
// given by its enthalpy or quality is found from it (CalcTurbineFrom), its
// temperature then in T1 of the run's inputs; with the 1969 formulation that
// temperature must be admitted (CheckStateTemperature). A result
// that is not finite in resultUnits, the units the front end shows it in,
// fails the case as an overflow (CheckFiniteIn).
TurbineRun RunTurbine(TurbineInputs inputs, const UnitSystem& resultUnits = {});

// The inputs as RunTurbine calculates them: the inlet limits and the
// pressure range applied, the expansion checked (NotAnExpansion).
TurbineInputs CalculatedInputs(TurbineInputs inputs);

// The inlet's property as CalcTurbineFrom takes it (steam::kMode...).
int InletMode(InletGiven inlet);

}  // namespace quorix
