// The sections as table cells: each column typed in each unit system reads
// into the window's units and shows back as typed; optional inputs cleared
// by a blank, an extraction or a drop in one column replacing the other; a
// refused text leaving the section as it was; the quality blank above the
// dome and the overall efficiency left out with a reheat.
#include <gtest/gtest.h>

#include <string>

#include "app/core/expansion/expansiontables.h"
#include "app/core/text/numbertext.h"

namespace quorix {
namespace {

UnitSystem Preset(std::string_view name) { return *UnitPresetNamed(name); }

SectionInputs Reheated()
{
    SectionInputs section;
    section.p2 = 20.0;
    section.efis = 0.88;
    section.reheat = Reheat{500.0, PressureDropGiven::Percent, 0.0};
    return section;
}

struct TypedCell {
    const char* units;
    SectionColumn column;
    const char* typed;
    double (*read)(const SectionInputs&);  // the figure in the window's units
    double expected;
};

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
        for (const char separator : {'.', ','}) {
            SCOPED_TRACE(std::string(cell.units) + " " + cell.typed + " " + separator);
            const UnitSystem units = Preset(cell.units);
            std::string typed = cell.typed;
            std::replace(typed.begin(), typed.end(), '.', separator);
            SectionInputs section = Reheated();
            SetSectionCell(section, cell.column, typed, units, separator);
            EXPECT_DOUBLE_EQ(cell.read(section), cell.expected);
            EXPECT_EQ(SectionCellText(section, cell.column, units, separator), typed);
        }
    }
}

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
    const UnitSystem units;
    SectionInputs section = Reheated();
    SetSectionCell(section, SectionColumn::ExtractionFraction, "0.2", units, '.');
    SetSectionCell(section, SectionColumn::ExtractionFlow, "2", units, '.');
    EXPECT_EQ(section.extraction.given, ExtractionGiven::Flow);
    EXPECT_EQ(SectionCellText(section, SectionColumn::ExtractionFraction, units, '.'), "");
    // A blank in the column not given leaves the other.
    SetSectionCell(section, SectionColumn::ExtractionFraction, " ", units, '.');
    EXPECT_EQ(section.extraction.given, ExtractionGiven::Flow);
    SetSectionCell(section, SectionColumn::ExtractionFlow, "", units, '.');
    EXPECT_EQ(section.extraction.given, ExtractionGiven::None);

    SetSectionCell(section, SectionColumn::ReheatDropPressure, "1", units, '.');
    EXPECT_EQ(section.reheat->dropGiven, PressureDropGiven::Pressure);
    EXPECT_EQ(SectionCellText(section, SectionColumn::ReheatDropPercent, units, '.'), "");
    SetSectionCell(section, SectionColumn::ReheatTemperature, "", units, '.');
    EXPECT_FALSE(section.reheat);
    EXPECT_FALSE(SectionCellEditable(section, SectionColumn::ReheatDropPercent));
    EXPECT_FALSE(SectionCellEditable(section, SectionColumn::ReheatDropPressure));
    EXPECT_TRUE(SectionCellEditable(section, SectionColumn::ReheatTemperature));

    SetSectionCell(section, SectionColumn::BaumannAlpha, "1", units, '.');
    SetSectionCell(section, SectionColumn::BaumannAlpha, "", units, '.');
    EXPECT_FALSE(section.baumannAlpha);
}

TEST(ExpansionTables, ARefusedTextLeavesTheSectionAsItWas)
{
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
    EXPECT_THROW(SetSectionCell(section, SectionColumn::Efficiency, "", {}, '.'), NumberTextError);
    EXPECT_EQ(section.efis, 0.88);
}

TEST(ExpansionTables, ResultsLeaveTheQualityAboveTheDomeAndTheOverallEfficiencyWithAReheat)
{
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
    EXPECT_EQ(hp[2], "");  // superheated inlet and outlet
    EXPECT_EQ(hp[5], "");
    EXPECT_NE(lp[5], "");  // a wet exhaust
    EXPECT_EQ(lp[3], "0.1");
    for (const ExpansionTotal& total : ExpansionTotals(run, {}, '.'))
        EXPECT_NE(total.label, Text(TextId::OverallEfficiency));
    inputs.sections[0].reheat.reset();
    const std::vector<ExpansionTotal> totals = ExpansionTotals(RunExpansion(inputs), {}, '.');
    EXPECT_TRUE(std::ranges::any_of(totals, [](const ExpansionTotal& t) { return t.label == Text(TextId::OverallEfficiency); }));
}

}  // namespace
}  // namespace quorix
