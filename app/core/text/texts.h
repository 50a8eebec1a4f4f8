// Every caption, title, label and message that the window, its chart and
// the command line's reports show, looked up by name: written here in
// Portuguese, and in the current language through the catalogue (language.h).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/units/units.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

enum class TextId {
    // Titles and notes
    ApplicationTitle,
    TurbineTitle,
    Credits,
    DeadState,
    Calculate,
    InletState,
    IsentropicOutletState,
    OutletState,
    WaterState,
    TurbineBlock,
    Formulation,  // the label of the formulation's name
    Difference,   // IF97 less 1969, beside the two formulations' results

    // Figures, without their units
    InletPressure,
    InletTemperature,
    InletQuality,
    OutletPressure,
    OutletTemperature,
    OutletQuality,
    Pressure,
    Temperature,
    SpecificVolume,
    InternalEnergy,
    Enthalpy,
    Entropy,
    FlowExergy,
    Quality,
    Region,
    If97Region,
    IsentropicEfficiency,
    SpecificWork,
    SteamFlow,
    Power,
    Irreversibility,
    SecondLawEfficiency,
    // The window's panels spell these two their own way.
    PanelIsentropicEfficiency,
    PanelFlowExergy,

    // Regions of water, by the property library's codes
    CompressedLiquid,
    WetMixture,
    SuperheatedVapour,
    Supercritical,
    UnknownRegion,

    // The chart
    SaturationLegend,
    IsentropicLegend,
    ExpansionLegend,
    IntermediatePressuresLegend,
    IsentropicSectionsLegend,  // of a condition line of several sections
    ConditionLineLegend,
    ReheatLegend,
    DesignConditionLineLegend,  // a designed turbine's, beside its part load
    WholeChart,  // the diagram's switch between the whole chart and the zoom to the expansion
    EnthalpyEntropyChart,
    TemperatureEntropyChart,
    SaveDiagram,
    SaveDiagramTitle,
    DiagramFile,
    PngFilter,
    SvgFilter,
    SaveDiagramFailed,  // %1: the path

    // The window's choice of formulation, and the case with the other one
    Formulation1969,
    FormulationIf97,
    OtherFormulation,      // %1: the other formulation, %2: its figures or NoOtherResult
    ComparedFigure,        // %1 label, %2 number, %3 unit
    ComparedDifference,    // %1: the other's difference from the shown figure, in per cent
    NoOtherResult,         // %1: why
    OutsideValidity,       // why, for a state outside the formulation's range
    OtherFormulationHint,

    // Messages
    NotANumber,          // %1: the text
    PressureOutOfRange,  // %1 to %2: the admitted pressures, %3: their unit
    GaugePressureOutOfRange,  // as PressureOutOfRange, absolute; %4: the atmosphere's in %3
    AtmosphericPressure,      // the units dialog's row of the atmosphere that gauge pressures are over
    NotAnExpansion,
    TemperatureOutOfRange,  // %1 to %2: the admitted temperatures, %3: their unit

    // The window's table of cases
    StudyGiven,       // the column naming which of flow and power a case gave
    StudyError,       // the column of a failed case's message
    DeleteCases,
    ClearTable,
    CopyCases,
    SaveStudy,
    OpenStudy,
    StudyFilter,
    SaveStudyFailed,          // %1: the path, %2: why
    OpenStudyFailed,          // %1: the path, %2: why
    StudyMissingColumn,       // %1: the column's name
    CsvColumnTwice,           // %1: the column's name
    CaseInputTwice,           // %1, %2: the two columns' names
    CsvTextAfterQuote,        // %1: the line
    CsvUnclosedQuote,         // %1: the line of the opening quote
    StudyFlowOrPower,
    CaseFlowOrPower,  // the batch's words, %1 and %2: the flow's and the power's columns
    CaseInletProperty,  // %1 to %3: the inlet temperature's, enthalpy's and quality's columns
    UnknownFormulation,  // %1: the formulation cell as the row holds it
    UnsavedCases,

    // The PDF report
    ReportPdf,
    ReportTitle,
    ReportDate,
    ReportInputs,
    ReportResults,
    ReportCases,
    PdfFilter,
    SaveReportFailed,  // %1: the path
    SweepParameter,
    SweepChoice,
    SweepFrom,
    SweepTo,
    SweepCount,
    SweepCountRange,  // %1: the most cases
    SweepSpacing,
    SweepLinear,
    SweepLogarithmic,
    SweepLogBounds,  // logarithmic spacing with an end not above zero
    SweepHeld,       // the flow or the power given in each case
    SweepHeldHint,
    // The chart of a sweep's result against its varied input
    SweepChart,
    SweepChartTitle,
    SweepResult,
    SaveSweepChart,
    SweepChartFile,
    SweepSecondResult,  // the result on the right-hand axis
    SweepNoSecondResult,
    SweepNumber,  // %1: a kept sweep's number in the chart's legend
    KeepLastSweep,
    // The window's choice of units, its mnemonic marked with &
    UnitsChoice,
    UnitsHint,
    OtherUnits,           // the selector's entry that asks for a unit of each kind
    SpecificEnergyUnits,  // enthalpy, internal energy, exergy and work share a unit
    // The window's choice of language, and the formulation's label with its mnemonic
    LanguageChoice,
    LanguageHint,
    FormulationChoice,
    // Electric output, steam and heat rates; the performance test
    IsentropicEfficiencyRange,  // the mend: an efficiency above 1 or below 0
    MechanicalEfficiencyRange,
    GeneratorEfficiencyRange,
    SolvedEfficiencyRange,  // %1: the efficiency
    WetOutletTemperature,  // %1: T2, %2: its unit, %3: the saturation temperature
    MechanicalEfficiency,
    GeneratorEfficiency,
    ElectricPower,
    SteamRate,
    HeatRate,
    FeedwaterEnthalpy,
    RatesPerElectricPower,
    RatesPerShaftPower,
    FeedwaterSaturatedAtOutlet,
    FeedwaterGiven,
    PerformanceTest,
    EfficiencyFromReadings,
    EfficiencyUncertainty,
    StandardUncertainty,
    ExpandedUncertainty,
    UncertaintyContribution,  // %1: the reading's name
    // A target solved for one input (the figures written with their units)
    TargetBlock,
    SolvedVariable,
    TargetSought,
    TargetEvaluations,
    TargetBracketOutside,  // %1 variable, %2 to %3 the bracket, %4 to %5 the admitted range
    TargetNotReached,      // %1 target, %2 value, %3 variable, %4 to %5 the range, %6 and %7 the target at its ends
    TargetJumps,           // %1 target, %2 to %3 its jump, %4 variable, %5 where, %6 the value
    TargetFailsBeyond,     // %1: where the calculation failed
    TargetCalculationFails,  // %1 variable, %2 its value, %3 why
    TargetWithoutValue,    // %1 target
    TargetNotConverged,    // %1 variable, %2 calculations, %3 and %4 the last range
    // The window's electric figures, performance test and target
    ElectricLine,       // %1 %2: the electric power and its unit
    ElectricLineRates,  // after ElectricLine: %1 the steam rate, %2 the heat rate
    ElectricLineHint,
    MechanicalEfficiencyChoice,  // the mechanical efficiency's field, its mnemonic marked with &
    GeneratorEfficiencyChoice,
    PerformanceTestAction,
    TestOutletReading,
    TestFlowAndPower,
    TestReadingColumn,
    TestPowerAtTerminals,
    TestResult,  // %1: the efficiency, %2: its expanded uncertainty
    TestReadings,
    ReadingWithUncertainty,  // %1: a reading, %2: its standard uncertainty
    OutletEnthalpy,
    TargetAction,
    TargetVariable,
    TargetValue,
    TargetBracketHint,
    TargetSolved,  // %1: the variable, %2: its value, %3: the calculations used
    TargetBracket,  // the range to look in, captioned with the variable's unit
    TestInletReading,
    TargetInlet,  // what gives the inlet with p1: the T1 field, or h1 or x1 typed
    // The dialogs' standard buttons
    OkButton,
    CancelButton,
    CloseButton,
    CaseEfficiencyAndReading,
    // A turbine of several sections, and its sections file
    ExpansionTitle,
    SectionTitle,  // %1: the section's number
    InSection,  // %1: the section's number, %2: what is wrong there
    DryIsentropicEfficiency,
    BaumannAlpha,
    Extraction,
    ReheatDuty,
    ExpansionTotals,
    ExhaustFlow,
    ExhaustMoisture,
    OverallEfficiency,
    ExergyEfficiency,
    NoSections,
    ExtractionNegative,
    ExtractionFractionRange,
    ExtractionNotBelowFlow,  // %1: the extraction, %2: the section's flow
    ReheatAfterLastSection,
    ReheatPressureRange,  // %1: after the reheater, %2: the outlet's
    ReheatNotHeating,  // %1: after the reheater, %2: the outlet's
    BaumannAlphaNegative,
    SectionsNotJson,  // %1: the parser's reason
    SectionsUnknownKey,  // %1: the key
    SectionsMissingKey,  // %1: the key
    SectionsNotNumber,  // %1: the key
    SectionsNotObject,  // %1: the key
    SectionsNotList,  // %1: the key
    SectionsNotText,  // %1: the key
    SectionsKeysTogether,  // %1: the keys, in quotes, with commas
    SectionsOneOf,  // %1: the keys, in quotes, with commas
    SectionsKeyTwice,  // %1: the key
    // A designed turbine at part load
    OffDesignTitle,
    Load,
    Governing,
    ThrottleGoverning,
    SlidingPressure,
    ValveInletPressure,
    ValveOutletPressure,
    ThrottleLoss,
    WillansSlope,
    NoLoadFlow,
    OffDesignFlowNotPositive,  // %1: the flow
    OffDesignPowerNotPositive,  // %1: the power
    OffDesignLastPressureNotPositive,  // %1: the pressure
    OffDesignAboveValve,  // %1: the inlet pressure asked, %2: the valve's inlet pressure
    OffDesignInletLimited,  // %1: the inlet pressure asked, %2: where the formulation holds it
    CharacteristicInvalid,
    CharacteristicOutside,  // %1: the flow ratio, %2 and %3: the table's
    WillansTooFewPoints,
    LoadRangeInvalid,  // %1: from, %2: to, %3: the step
    // The window's dialog of a turbine of several sections
    SeveralSectionsAction,
    ExtractionFraction,
    ReheatTemperature,
    ReheatPressureDrop,
    InletEnthalpy,
    SectionsInletQuality,
    AddSection,
    RemoveSection,
    MoveSectionUp,
    MoveSectionDown,
    OpenSections,
    SaveSections,
    SectionsFilter,
    OpenSectionsFailed,  // %1: the path, %2: why
    SaveSectionsFailed,  // %1: the path, %2: why
    UnsavedSections,
    // The window's dialog of part load
    OffDesignAction,
    OffDesignNoDesign,  // %1: why the design failed
    OperatingPoint,
    PartLoadEfficiency,
    ConstantEfficiency,
    CharacteristicEfficiency,
    CharacteristicFlowRatio,
    CharacteristicEfficiencyRatio,
    AddCharacteristicPoint,
    RemoveCharacteristicPoint,
    LoadRange,
    LoadRangeHint,
    LoadStep,
    LoadChartFile,
    // The report: its tables and title block, the window's dialog that asks for its title
    ReportStates,
    ReportProperty,
    ReportUnits,
    ReportLanguage,
    ReportProgram,
    ReportSubject,
    ReportElectric,
    ReportRatesBasis,
    ReportFeedwater,
    ReportContribution,
    ReportShare,
    ReportOptions,
    ReportTitleField,
    ReportNotesField,
    ReportPaperField,
    PaperA4,
    PaperLetter,
    // The report of a designed turbine over a range of loads
    DesignPoint,
    LoadsNotCalculated,
};

std::string_view Text(TextId id);

// The text in Portuguese whatever the language, as an exception's what() holds it.
std::string_view SourceText(TextId id);

// Every text of the table in Portuguese, the catalogue's sources.
std::vector<std::string_view> SourceTexts();

// The pattern with %1 to %9 replaced by the arguments in turn, and %% by %.
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> arguments);
std::string FillText(std::string_view pattern, std::span<const std::string> arguments);

// The window's panels space two units their own way ("kJ/ kg K", " m3/kg").
enum class UnitSpelling { Standard, Panel };

// The unit of a kind of figure, in the window's units; empty for a ratio.
std::string_view UnitSymbol(Quantity quantity, UnitSpelling spelling = UnitSpelling::Standard);

// "Entalpia (kJ/kg)": a label with the unit of its figure; a ratio's label alone.
std::string WithUnit(TextId label, Quantity quantity,
                     UnitSpelling spelling = UnitSpelling::Standard);

// A unit's symbol, the window's units spelt as UnitSymbol(Quantity) spells them ("psia", "°F", "Btu/lb").
std::string_view UnitSymbol(Unit unit);

// "Entalpia (Btu/lb)": a label with a unit; a ratio's label alone.
std::string WithUnit(TextId label, Unit unit);

// "311.00601 °C", "0.88": a figure in the window's units, as a message
// writes it in the units: eight significant digits in the separator, and
// the unit's symbol.
std::string FigureText(double windowValue, Quantity quantity, const UnitSystem& units, char decimalSeparator);

// A region code's name; "?" for a code outside 1..4.
std::string_view RegionName(int region);

// A diagnostic line of the property library in the current language: its
// fixed text translated, the figures kept.
std::string DiagnosticText(std::string_view line);

}  // namespace quorix
