// The sections as table cells: each column typed in each unit system reads
// into the window's units and shows back as typed; optional inputs cleared
// by a blank, an extraction or a drop in one column replacing the other; a
// refused text leaving the section as it was; the quality blank above the
// dome and the overall efficiency left out with a reheat; at part load, the
// point's figures before the whole turbine's and the load rows in the units,
// a characteristic's cells typed, refused and appended.
#include <gtest/gtest.h>

#include <string>

#include "app/core/expansion/expansiontables.h"
#include "app/core/text/numbertext.h"

namespace quorix {
namespace {

// Tests the table layer over the expansion model: text typed into a section's cell is read from a
// unit system's display units into the base figures held in SectionInputs, and the cell text is
// formatted back from them. Results are checked as formatted strings after RunExpansion and
// RunOffDesign: section result rows, totals, load rows and Willans totals. Each test builds fresh
// inputs, so no state is shared between cases. Preset dereferences the looked-up preset unchecked,
// so it is only given names the tests know exist.
UnitSystem Preset(std::string_view name) { return *UnitPresetNamed(name); }

// A section with the outlet at 20 and efficiency 0.88, reheated to 500 with a zero percent drop,
// so the reheat columns are editable and every case starts from the same known figures.
SectionInputs Reheated()
{
    SectionInputs section;
    section.p2 = 20.0;
    section.efis = 0.88;
    section.reheat = Reheat{500.0, PressureDropGiven::Percent, 0.0};
    return section;
}

// One typed case: the preset's name, the column, the text written with '.' as its decimal mark,
// and the figure expected in the base units.
struct TypedCell {
    const char* units;
    SectionColumn column;
    const char* typed;
    double (*read)(const SectionInputs&);  // the figure in the window's units
    double expected;
};

// Worked figures: si's 1000 reads as 10 and us's 14.5037… reads as 1, so the base pressure unit is
// the bar; 773.15 K and 932 °F both read as 500, so the base temperature is °C; 3600 lb/h reads as
// kg/s.
const TypedCell kTypedCells[] = {
    {"bar", SectionColumn::OutletPressure, "10", [](const SectionInputs& s) { return s.p2; }, 10.0},
    {"si", SectionColumn::OutletPressure, "1000", [](const SectionInputs& s) { return s.p2; }, 10.0},
    {"us", SectionColumn::OutletPressure, "14.503773773020923", [](const SectionInputs& s) { return s.p2; }, 1.0},
    {"us", SectionColumn::Efficiency, "0.85", [](const SectionInputs& s) { return s.efis; }, 0.85},
    {"us", SectionColumn::ExtractionFlow, "3600", [](const SectionInputs& s) { return s.extraction.value; },
     3600 * kKgPerLb / 3600},
    {"si", SectionColumn::ExtractionFraction, "0.2", [](const SectionInputs& s) { return s.extraction.value; }, 0.2},
    {"si", SectionColumn::ReheatTemperature, "773.15", [](const SectionInputs& s) { return s.reheat->T; }, 500.0},
    {"us", SectionColumn::ReheatTemperature, "932", [](const SectionInputs& s) { return s.reheat->T; }, 500.0},
    // A percentage stays one in every system; a drop in a pressure unit converts.
    {"us", SectionColumn::ReheatDropPercent, "5", [](const SectionInputs& s) { return s.reheat->drop; }, 5.0},
    {"si", SectionColumn::ReheatDropPressure, "150", [](const SectionInputs& s) { return s.reheat->drop; }, 1.5},
    {"us", SectionColumn::BaumannAlpha, "1", [](const SectionInputs& s) { return *s.baumannAlpha; }, 1.0},
};

TEST(ExpansionTables, EachColumnReadsInTheUnitsAndShowsBackAsTyped)
{
    for (const TypedCell& cell : kTypedCells) {
        // Every case is typed twice, once with each decimal mark, by rewriting the '.' in the text
        // before it is set.
        for (const char separator : {'.', ','}) {
            SCOPED_TRACE(std::string(cell.units) + " " + cell.typed + " " + separator);
            const UnitSystem units = Preset(cell.units);
            std::string typed = cell.typed;
            std::replace(typed.begin(), typed.end(), '.', separator);
            SectionInputs section = Reheated();
            SetSectionCell(section, cell.column, typed, units, separator);
            EXPECT_DOUBLE_EQ(cell.read(section), cell.expected);
            // The text must come back exactly as typed, so each typed string is already in the
            // form the formatter writes.
            EXPECT_EQ(SectionCellText(section, cell.column, units, separator), typed);
        }
    }
}

// With a gauge pressure unit, the outlet goes through ToBase and carries the gauge offset, while a
// drop of 14.5037… psi reads as exactly 1 bar with no offset, so its caption names psia.
TEST(ExpansionTables, AReheatsDropInAGaugeUnitIsADifference)
{
    UnitSystem gauge;
    gauge[Quantity::Pressure] = Unit::PsiGauge;
    SectionInputs section = Reheated();
    SetSectionCell(section, SectionColumn::OutletPressure, "100", gauge, '.');
    SetSectionCell(section, SectionColumn::ReheatDropPressure, "14.503773773020923", gauge, '.');
    EXPECT_DOUBLE_EQ(section.p2, gauge.ToBase(Quantity::Pressure, 100.0));
    EXPECT_DOUBLE_EQ(section.reheat->drop, 1.0);
    EXPECT_EQ(SectionColumnCaption(SectionColumn::ReheatDropPressure, gauge), WithUnit(TextId::ReheatPressureDrop, Unit::Psia));
    EXPECT_EQ(SectionColumnCaption(SectionColumn::OutletPressure, gauge), WithUnit(TextId::OutletPressure, Unit::PsiGauge));
}

TEST(ExpansionTables, OneColumnOfAnInputReplacesTheOtherAndABlankClearsIt)
{
    // A default UnitSystem shows the base units, so the typed text is the stored figure.
    const UnitSystem units;
    SectionInputs section = Reheated();
    SetSectionCell(section, SectionColumn::ExtractionFraction, "0.2", units, '.');
    // Typing the flow after the fraction switches the extraction to Flow, and the fraction cell
    // then shows blank.
    SetSectionCell(section, SectionColumn::ExtractionFlow, "2", units, '.');
    EXPECT_EQ(section.extraction.given, ExtractionGiven::Flow);
    EXPECT_EQ(SectionCellText(section, SectionColumn::ExtractionFraction, units, '.'), "");
    // A blank in the column not given leaves the other.
    SetSectionCell(section, SectionColumn::ExtractionFraction, " ", units, '.');
    EXPECT_EQ(section.extraction.given, ExtractionGiven::Flow);
    SetSectionCell(section, SectionColumn::ExtractionFlow, "", units, '.');
    EXPECT_EQ(section.extraction.given, ExtractionGiven::None);

    // A drop in pressure replaces the percent drop in the same way.
    SetSectionCell(section, SectionColumn::ReheatDropPressure, "1", units, '.');
    EXPECT_EQ(section.reheat->dropGiven, PressureDropGiven::Pressure);
    EXPECT_EQ(SectionCellText(section, SectionColumn::ReheatDropPercent, units, '.'), "");
    // Clearing the temperature removes the whole reheat. Its drop cells then stop being editable,
    // while the temperature stays editable so a reheat can be entered again.
    SetSectionCell(section, SectionColumn::ReheatTemperature, "", units, '.');
    EXPECT_FALSE(section.reheat);
    EXPECT_FALSE(SectionCellEditable(section, SectionColumn::ReheatDropPercent));
    EXPECT_FALSE(SectionCellEditable(section, SectionColumn::ReheatDropPressure));
    EXPECT_TRUE(SectionCellEditable(section, SectionColumn::ReheatTemperature));

    // The Baumann factor is optional, so a blank resets it.
    SetSectionCell(section, SectionColumn::BaumannAlpha, "1", units, '.');
    SetSectionCell(section, SectionColumn::BaumannAlpha, "", units, '.');
    EXPECT_FALSE(section.baumannAlpha);
}

TEST(ExpansionTables, ARefusedTextLeavesTheSectionAsItWas)
{
    // "1,5" is refused when the separator is '.'. Each column throws NumberTextError, and the
    // outlet, the reheat temperature and the extraction keep their values.
    for (const SectionColumn column : {SectionColumn::OutletPressure, SectionColumn::ReheatTemperature,
                                       SectionColumn::ExtractionFlow}) {
        SectionInputs section = Reheated();
        EXPECT_THROW(SetSectionCell(section, column, "1,5", {}, '.'), NumberTextError);
        EXPECT_EQ(section.p2, 20.0);
        EXPECT_EQ(section.reheat->T, 500.0);
        EXPECT_EQ(section.extraction.given, ExtractionGiven::None);
    }
    // The outlet pressure and the efficiency have no blank.
    SectionInputs section = Reheated();
    // These two are required, so a blank throws instead of clearing.
    EXPECT_THROW(SetSectionCell(section, SectionColumn::Efficiency, "", {}, '.'), NumberTextError);
    EXPECT_EQ(section.efis, 0.88);
}

TEST(ExpansionTables, ResultsLeaveTheQualityAboveTheDomeAndTheOverallEfficiencyWithAReheat)
{
    // The high-pressure section is reheated and expands to 20; the low-pressure section expands to
    // 0.1 and ends wet.
    ExpansionInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.mvap = 10.0;
    inputs.sections = {Reheated(), {}};
    inputs.sections[1].p2 = 0.1;
    inputs.sections[1].efis = 0.85;
    const ExpansionRun run = RunExpansion(inputs);
    const std::vector<std::string> header = SectionResultHeader({});
    const std::vector<std::string> hp = SectionResultRow(run, 0, {}, '.');
    const std::vector<std::string> lp = SectionResultRow(run, 1, {}, '.');
    ASSERT_EQ(hp.size(), header.size());
    // Columns 2 and 5 hold the inlet and outlet quality and stay blank for superheated steam;
    // column 3 is the outlet pressure.
    EXPECT_EQ(hp[2], "");  // superheated inlet and outlet
    EXPECT_EQ(hp[5], "");
    EXPECT_NE(lp[5], "");  // a wet exhaust
    EXPECT_EQ(lp[3], "0.1");
    // With a reheat the overall efficiency is left out of the totals; once the reheat is reset, it
    // is listed.
    for (const ExpansionTotal& total : ExpansionTotals(run, {}, '.'))
        EXPECT_NE(total.label, Text(TextId::OverallEfficiency));
    inputs.sections[0].reheat.reset();
    const std::vector<ExpansionTotal> totals = ExpansionTotals(RunExpansion(inputs), {}, '.');
    EXPECT_TRUE(std::ranges::any_of(totals, [](const ExpansionTotal& t) { return t.label == Text(TextId::OverallEfficiency); }));
}

TEST(ExpansionTables, AtPartLoadThePointsFiguresComeFirstAndTheLoadRowsAreInTheUnits)
{
    ExpansionInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.mvap = 10.0;
    // A two-section design without reheat, taken to 0.6 load.
    inputs.sections = {{}, {}};
    inputs.sections[0].p2 = 10.0;
    inputs.sections[0].efis = 0.85;
    inputs.sections[1].p2 = 0.1;
    inputs.sections[1].efis = 0.8;
    const ExpansionRun design = RunExpansion(inputs);
    OffDesignInputs partLoad;
    partLoad.value = 0.6;
    const OffDesignRun point = RunOffDesign(design, partLoad);
    const UnitSystem us = Preset("us");

    // The part-load totals are four figures for the point (load, valve inlet pressure, valve
    // outlet pressure, throttle loss), followed by the whole turbine's totals in their own order.
    const std::vector<ExpansionTotal> totals = OffDesignTotals(point, us, ',');
    const std::vector<ExpansionTotal> whole = ExpansionTotals(point.run, us, ',');
    ASSERT_EQ(totals.size(), whole.size() + 4);
    EXPECT_EQ(totals[0].label, Text(TextId::Load));
    EXPECT_EQ(totals[0].value, "0,6");
    EXPECT_EQ(totals[1].label, WithUnit(TextId::ValveInletPressure, us[Quantity::Pressure]));
    // 100 bar is 1450.38 psi, shown to one decimal with the ',' mark.
    EXPECT_EQ(totals[1].value, "1450,4");  // 100 bar in psia
    EXPECT_EQ(totals[3].label, WithUnit(TextId::ThrottleLoss, us[Quantity::Power]));
    for (std::size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(totals[i + 4].label, whole[i].label);

    const std::vector<std::string> header = LoadTableHeader(us);
    const std::vector<std::string> row = LoadTableRow(point, us, ',');
    ASSERT_EQ(header.size(), std::size(kLoadColumns));
    ASSERT_EQ(row.size(), header.size());
    EXPECT_EQ(header[1], WithUnit(TextId::SteamFlow, us[Quantity::MassFlow]));
    // The heat rate is captioned in kJ/kWh even in the us system.
    EXPECT_EQ(header[5], std::string(Text(TextId::HeatRate)) + " (kJ/kWh)");  // a rate in its own unit
    // 0.6 of the 10 kg/s design flow is 6 kg/s, and 6 / 0.45359237 × 3600 ≈ 47619.7 lb/h, shown
    // rounded to 47620.
    EXPECT_EQ(row[1], "47620");  // 6 kg/s in lb/h
    EXPECT_EQ(row[6], totals[2].value);  // the valve's outlet pressure
    // The second Willans figure, 0.5 kg/s, is 0.5 / 0.45359237 × 3600 ≈ 3968.3 lb/h.
    const std::vector<ExpansionTotal> willans = WillansTotals({1000.0, 0.5}, us, '.');
    ASSERT_EQ(willans.size(), 2u);
    EXPECT_EQ(willans[1].label, WithUnit(TextId::NoLoadFlow, us[Quantity::MassFlow]));
    EXPECT_EQ(willans[1].value, "3968.3");
}

TEST(ExpansionTables, ACharacteristicsCellsAreTypedRefusedAndAppended)
{
    // A point's cell 0 and cell 1 take the two figures, read with the given decimal mark.
    Characteristic points = FlatCharacteristic();
    SetCharacteristicCell(points[0], 0, "0,3", ',');
    SetCharacteristicCell(points[0], 1, "0,85", ',');
    EXPECT_EQ(points[0], (CharacteristicPoint{0.3, 0.85}));
    EXPECT_EQ(CharacteristicCellText(points[0], 1, ','), "0,85");
    // Bad or blank text throws and leaves the figure at 0.85.
    EXPECT_THROW(SetCharacteristicCell(points[0], 1, "abc", ','), NumberTextError);
    EXPECT_THROW(SetCharacteristicCell(points[0], 1, "", ','), NumberTextError);
    EXPECT_EQ(points[0][1], 0.85);
    // An empty characteristic starts at {1, 1}.
    EXPECT_EQ(NextCharacteristicPoint({}), (CharacteristicPoint{1.0, 1.0}));
    EXPECT_EQ(NextCharacteristicPoint(points), (CharacteristicPoint{1.3, 1.0}));
}

}  // namespace
}  // namespace quorix
