// The report's content: the given input (flow or power) among the inputs,
// every state figure as the readable writer writes it in either separator,
// the IF97 region with IF97 only, the title block, and each part that a
// case may hold (electric figures, a performance test, a target).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "app/core/cases/electricfigures.h"
#include "app/core/cases/statefigures.h"
#include "app/core/expansion/expansiontables.h"
#include "app/core/report/report.h"
#include "app/core/report/reporttext.h"
#include "app/core/text/readablenumber.h"
#include "app/core/text/texts.h"

namespace quorix {
namespace {

// Builds reports from turbine runs, multi-section expansions, performance tests, target solutions
// and part-load ranges, then checks each table cell against the same formatting helpers the report
// uses, so expected values are recomputed rather than copied. Each test runs the calculation
// first, passes the run to a Build*Report function and, where a case adds a part, calls an Add*
// function on the built report before reading report.more. kReference, 80 bar and 480 °C with the
// flow given under the 1969 formulation, is the base case that several tests alter. The last test
// renders the report as text and measures its columns in characters, not bytes.
const TurbineInputs kReference{80, 480, 0.07, 0.85, 1.0, 0.0, false, Formulation::Kkh1969, {}};

// One parameter set for ReportContent: the name suffix, the inputs run, the decimal separator the
// report writes with, and the label that must begin the inputs table's last row.
struct ReportCase {
    const char* name;
    TurbineInputs inputs;
    char separator;
    TextId given;  // the last input's label
};

// The two cases differ in every switch the content test reads: flow given under 1969 with a point,
// against power given (W 1234.5, flow 0.0) under IF97 with a comma, so the IF97-only row and comma
// formatting are both exercised.
const ReportCase kCases[] = {
    {"flow_1969_point", kReference, '.', TextId::SteamFlow},
    {"power_if97_comma", {80, 480, 0.07, 0.85, 0.0, 1234.5, true, Formulation::If97, {}}, ',', TextId::Power},
};

class ReportContent : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportContent, HoldsTheInputsStatesAndTurbine)
{
    const ReportCase& c = GetParam();
    // The run is kept alongside the report because the expected cells are recomputed from
    // run.result with the same helpers the report uses.
    const TurbineRun run = RunTurbine(c.inputs);
    const Report report = BuildReport(run, {.dateTime = "2026-01-02 10:30", .decimalSeparator = c.separator});

    // The first heading line carries the dateTime option verbatim.
    EXPECT_EQ(report.heading.front().value, "2026-01-02 10:30");
    // The turbine part holds two tables, the inputs first and the results last; the test reads
    // both ends.
    ASSERT_EQ(report.turbine.size(), 2u);
    const ReportTable& inputs = report.turbine.front();
    ASSERT_EQ(inputs.rows.size(), 5u);
    // rfind(text, 0) == 0 is a starts-with test: the label may carry a unit after its text, so
    // only its beginning is compared.
    EXPECT_EQ(inputs.rows.back()[0].rfind(std::string(Text(c.given)), 0), 0u) << inputs.rows.back()[0];
    // The value follows the same switch as the label: the power in the Power kind when powerGiven,
    // otherwise the steam flow in the MassFlow kind.
    EXPECT_EQ(inputs.rows.back()[1],
              c.inputs.powerGiven ? ReadableNumber(c.inputs.W, FigureKind::Power, c.separator)
                                  : ReadableNumber(c.inputs.mvap, FigureKind::MassFlow, c.separator));

    // One table, a column per state after the labels, a row per property.
    ASSERT_EQ(report.states.size(), 1u);
    const ReportTable& states = report.states.front();
    const bool if97 = c.inputs.formulation == Formulation::If97;
    ASSERT_TRUE(states.header);
    // One header row, one row per state quantity, one row of region names and, under IF97 only,
    // one more row; with N quantities that is N + 2 rows for the 1969 case and N + 3 for IF97.
    ASSERT_EQ(states.rows.size(), 1 + kStateQuantities.size() + 1 + (if97 ? 1 : 0));
    // Column 0 holds the labels and row 0 the header, so state i sits in column 1 + i and quantity
    // q in row 1 + q.
    for (std::size_t i = 0; i < kTurbineStates.size(); ++i) {
        const StateFigures figures = TurbineStateFigures(run.result, kTurbineStates[i]);
        for (std::size_t q = 0; q < kStateQuantities.size(); ++q)
            EXPECT_EQ(states.rows[1 + q][1 + i], ReadableNumber(figures.*kStateQuantities[q].member,
                                                               KindOf(kStateQuantities[q].quantity), c.separator));
        // The row right after the quantities holds each state's region name.
        EXPECT_EQ(states.rows[1 + kStateQuantities.size()][1 + i], RegionName(figures.region));
    }
    const ReportTable& turbine = report.turbine.back();
    ASSERT_EQ(turbine.rows.size(), kTurbineQuantities.size());
    // Row 2 of the results is the turbine's power from run.result, whichever input was given.
    EXPECT_EQ(turbine.rows[2][1], ReadableNumber(run.result.W, FigureKind::Power, c.separator));
    // The second-law efficiency as a percentage.
    EXPECT_EQ(turbine.rows[4][0].find("(%)") != std::string::npos, true) << turbine.rows[4][0];
    EXPECT_EQ(turbine.rows[4][1], ReadableNumber(run.result.ef2L, FigureKind::Efficiency, c.separator));
    // A plain turbine run adds no extra parts and no cases grid.
    EXPECT_TRUE(report.more.empty());
    EXPECT_FALSE(ShowsCases(report));
}

// The lambda names each instantiation from its case, so a failure reads as
// Cases/ReportContent.HoldsTheInputsStatesAndTurbine/flow_1969_point.
INSTANTIATE_TEST_SUITE_P(Cases, ReportContent, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// The reference case's figures as an engineer reads them, in bar and in us units.
TEST(ReportUnits, ReadableFiguresInTheUnits)
{
    const TurbineRun run = RunTurbine(kReference);
    // Empty options give the default bar units, the default language and a point separator.
    const Report bar = BuildReport(run, {});
    const ReportTable& states = bar.states.front();
    // Labels are the translated text with the unit in brackets, so these strings hold only in the
    // default language.
    EXPECT_EQ(states.rows[1][0], "Pressão (bar)");
    EXPECT_EQ(states.rows[1][1], "80.00");
    EXPECT_EQ(states.rows[2][1], "480.0");
    // Each property is written at its own precision; pressures keep four significant figures, so
    // 80 bar shows as 80.00 while 480 °C shows as 480.0.
    EXPECT_EQ(states.rows[3][1], "0.040338");
    EXPECT_EQ(states.rows[5][1], "3348.3");
    EXPECT_EQ(states.rows[6][1], "6.6585");
    // Column 3 is the third state after the label column.
    EXPECT_EQ(states.rows[8][3], "0.8702");
    // The inputs' efficiency 0.85 is written as 85.00 per cent.
    EXPECT_EQ(bar.turbine.front().rows[3][1], "85.00");

    // UnitPresetNamed returns an optional; dereferencing it relies on the "us" preset existing.
    const Report us = BuildReport(run, {.units = *UnitPresetNamed("us")});
    const ReportTable& inputs = us.turbine.front();
    EXPECT_EQ(inputs.rows[0][0], "p1 (psia)");
    // 80 bar × 14.5038 = 1160.3 psia, kept at four significant figures as 1160; likewise 480 °C ×
    // 1.8 + 32 = 896.0 °F.
    EXPECT_EQ(inputs.rows[0][1], "1160");
    EXPECT_EQ(inputs.rows[1][0], "T1 (°F)");
    EXPECT_EQ(inputs.rows[1][1], "896.0");
    // The efficiency label keeps '(%)' in US units too.
    EXPECT_EQ(inputs.rows[3][0], std::string(Text(TextId::IsentropicEfficiency)) + " (%)");
    EXPECT_EQ(inputs.rows[4][0], "Vapor (lb/h)");
    EXPECT_EQ(us.states.front().rows[6][0], "Entropia (Btu/lb °R)");
    EXPECT_EQ(us.states.front().rows[6][1], "1.5904");  // 6.6585 kJ/(kg K) / 4.1868
    EXPECT_EQ(us.turbine.back().rows[2][0], "Potência (hp)");
    EXPECT_EQ(us.turbine.back().rows[2][1], "1459.9");  // 1088.6 kW / 0.7457
}

TEST(ReportTitleBlock, TitleNotesHeadingAndMetadata)
{
    const TurbineRun run = RunTurbine(kReference);
    // Title and notes pass through unchanged, newlines included.
    const Report given = BuildReport(run, {.title = "Unit 3 HP turbine", .notes = "Acceptance test\nRun 2"});
    EXPECT_EQ(given.title, "Unit 3 HP turbine");
    EXPECT_EQ(given.notes, "Acceptance test\nRun 2");
    // The creator begins with the program's name and a space; what follows is not pinned.
    EXPECT_EQ(given.creator.rfind("Quorix ", 0), 0u);
    EXPECT_FALSE(given.subject.empty());
    std::vector<std::string> labels;
    for (const ReportLine& line : given.heading)
        labels.push_back(line.label);
    // The heading lists date, formulation, units, language and program, in this order.
    EXPECT_EQ(labels, (std::vector<std::string>{"Data", "Formulação", "Unidades", "Idioma", "Programa"}));
    // The units line names the default system's units from pressure through power.
    EXPECT_EQ(given.heading[2].value, "bar, °C, m3/kg, kJ/kg, kJ/kg K, kg/s, kW");
    // With no title given, the report takes the translated report title.
    EXPECT_EQ(BuildReport(run, {}).title, Text(TextId::ReportTitle));
}

TEST(ReportPaper, LocaleAndName)
{
    // Letter follows the locale's region: en_US and es-US both end in US, whichever separator
    // joins them.
    EXPECT_EQ(PaperOfLocale("en_US.UTF-8"), PaperSize::Letter);
    EXPECT_EQ(PaperOfLocale("es-US"), PaperSize::Letter);
    // Every other locale here gives A4, including C and a bare 'US' with no language before it.
    for (const char* locale : {"pt_BR.UTF-8", "en_GB", "C.UTF-8", "C", "", "US"})
        EXPECT_EQ(PaperOfLocale(locale), PaperSize::A4) << locale;
    // PaperNamed accepts 'Letter' and 'a4' as written here and gives nullopt for a size it does
    // not know.
    EXPECT_EQ(PaperNamed("Letter"), PaperSize::Letter);
    EXPECT_EQ(PaperNamed("a4"), PaperSize::A4);
    EXPECT_EQ(PaperNamed("a5"), std::nullopt);
}

TEST(ReportParts, ElectricFigures)
{
    TurbineInputs inputs = kReference;
    // Giving electric inputs makes the run carry electric figures and the report one extra table
    // in more.
    inputs.electric = ElectricInputs{0.98, 0.97, false, true, {}};
    const TurbineRun run = RunTurbine(inputs);
    const Report report = BuildReport(run, {});
    ASSERT_EQ(report.more.size(), 1u);
    const ReportTable& electric = report.more.front();
    // The first electric input, 0.98, is written as 98.00 per cent.
    EXPECT_EQ(electric.rows[0][1], "98.00");
    // These rows come from run.electric, which the run fills because electric inputs were given;
    // the steam rate is in kg/kWh in the default units.
    EXPECT_EQ(electric.rows[2][1], ReadableNumber(run.electric->electricPower, FigureKind::Power, '.'));
    EXPECT_EQ(electric.rows[3][0], std::string(Text(TextId::SteamRate)) + " (kg/kWh)");
    EXPECT_EQ(electric.rows[3][1], ReadableNumber(run.electric->steamRate, FigureKind::Rate, '.'));
}

// 40 bar, 400 °C to 4 bar, 210 °C at the exhaust, each reading uncertain.
TestRecord MeasuredTest()
{
    // Only the fields the performance test reads are set; reading = Temperature makes outlet the
    // measured exhaust temperature, 210 °C.
    TestReadings readings;
    readings.inputs.p1 = 40;
    readings.inputs.T1 = 400;
    readings.inputs.p2 = 4;
    readings.inputs.mvap = 1;
    readings.reading = OutletReading::Temperature;
    readings.outlet = 210;
    // The first four uncertainties line up with the readings rows: 0.2 on p1, 1 on T1, 0.05 on p2
    // and 1 on the outlet temperature, the four bars of the budget.
    const ReadingUncertainties u = {0.2, 1, 0.05, 1, 0, 0};
    // The record keeps readings, uncertainties and the test result together, so the report can
    // write each reading with its ±.
    return {readings, u, RunPerformanceTest(readings, u)};
}

TEST(ReportParts, PerformanceTestReadingsAndBudget)
{
    const TestRecord record = MeasuredTest();
    // The base report is built from the test's own run, then the test's tables are appended to
    // more.
    Report report = BuildReport(record.test.run, {});
    AddPerformanceTest(report, record, {});
    // Two tables: the readings with their ± and the uncertainty budget.
    ASSERT_EQ(report.more.size(), 2u);
    const ReportTable& readings = report.more[0];
    // The uncertainty has its own precision: 0.2 bar is written 0.2000 beside 40.00, while 1 °C is
    // 1.0 beside 210.0.
    EXPECT_EQ(readings.rows[0][1], "40.00 ± 0.2000");
    EXPECT_EQ(readings.rows[3][1], "210.0 ± 1.0");
    const EfficiencyUncertainty& u = *record.test.uncertainty;
    // The last readings row is the efficiency derived from the readings, written with its standard
    // uncertainty.
    EXPECT_EQ(readings.rows.back()[1], ReadableNumber(record.test.run.inputs.efis, FigureKind::Efficiency, '.') +
                                           " ± " + ReadableNumber(u.standard, FigureKind::Efficiency, '.'));

    const ReportTable& budget = report.more[1];
    ASSERT_EQ(budget.bars.size(), 4u);  // p1, T1, p2, T2
    // Each bar's share is its fraction of the whole budget, so the shares must add up to one, to
    // rounding.
    const double shares = std::accumulate(budget.bars.begin(), budget.bars.end(), 0.0,
                                          [](double sum, const ReportBar& bar) { return sum + bar.share; });
    EXPECT_NEAR(shares, 1.0, 1e-12);
    // The budget closes with the standard uncertainty and then the expanded one.
    EXPECT_EQ(budget.rows[budget.rows.size() - 2][1], ReadableNumber(u.standard, FigureKind::Efficiency, '.'));
    EXPECT_EQ(budget.rows.back()[1], ReadableNumber(u.expanded, FigureKind::Efficiency, '.'));

    // Without uncertainties the readings stand alone.
    Report bare = BuildReport(record.test.run, {});
    // A record without uncertainties, rerun without them, yields only the readings table and no ±
    // in its cells.
    AddPerformanceTest(bare, {record.readings, std::nullopt, RunPerformanceTest(record.readings)}, {});
    ASSERT_EQ(bare.more.size(), 1u);
    EXPECT_EQ(bare.more[0].rows[0][1], "40.00");
}

TEST(ReportParts, TargetSolution)
{
    // Solves for T1 so that X2 reaches 0.9, with the last option left unset.
    const SolvedRun solved = SolveTarget(kReference, {SolveVariable::T1, TargetQuantity::X2, 0.9, std::nullopt});
    Report report = BuildReport(solved.run, {});
    // The solution is reported against the run it produced, the same run the base report was built
    // from.
    AddTargetSolution(report, solved.solution, solved.run, {});
    ASSERT_EQ(report.more.size(), 1u);
    const ReportTable& target = report.more.front();
    // Only the 't1 = ' prefix and the ' °C' unit are fixed, since the value comes from the solver.
    EXPECT_EQ(target.rows[0][1].rfind("t1 = ", 0), 0u) << target.rows[0][1];
    EXPECT_TRUE(target.rows[0][1].ends_with(" °C")) << target.rows[0][1];
    // The target figure is written at four decimals.
    EXPECT_EQ(target.rows[1][1], "x2 = 0.9000");
    // The last row counts the solver's evaluations as a plain integer.
    EXPECT_EQ(target.rows[2][1], std::to_string(solved.solution.evaluations));
}

// Two sections with a reheat between them (100 bar, 500 °C to 20 bar, back
// to 500 °C, then to 0.1 bar): a states table for each, the sections side by
// side, the whole turbine's figures as the results.
ExpansionRun HighAndLowWithReheat()
{
    // The reheat's third field is a zero percent pressure drop, so the low section starts at the
    // same 20 bar the high section ends at.
    ExpansionInputs inputs;
    inputs.p1 = 100;
    inputs.T1 = 500;
    inputs.mvap = 1;
    SectionInputs high;
    high.p2 = 20;
    high.efis = 0.88;
    high.reheat = Reheat{500, PressureDropGiven::Percent, 0};
    SectionInputs low;
    low.p2 = 0.1;
    low.efis = 0.85;
    inputs.sections = {high, low};
    return RunExpansion(inputs);
}

TEST(ReportParts, TurbineOfSeveralSections)
{
    const ExpansionRun run = HighAndLowWithReheat();
    // Expansion reports have their own builder; the same dateTime option heads them.
    const Report report = BuildExpansionReport(run, {.dateTime = "2026-01-02 10:30"});

    EXPECT_EQ(report.title, Text(TextId::ExpansionTitle));
    EXPECT_EQ(report.heading.front().value, "2026-01-02 10:30");
    // One states table per section, each titled by SectionTitle filled with its one-based number.
    ASSERT_EQ(report.states.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const ReportTable& states = report.states[k];
        EXPECT_EQ(states.title, FillText(Text(TextId::SectionTitle), {std::to_string(k + 1)}));
        ASSERT_TRUE(states.header);
        for (const std::vector<std::string>& row : states.rows)
            EXPECT_EQ(row.size(), 4u) << row.front();  // the label, states 1, 2s and 2
    }
    // The first section's outlet at 20 bar; the second's inlet the reheated steam.
    EXPECT_EQ(report.states[0].rows[1][3], "20.00");
    EXPECT_EQ(report.states[1].rows[1][1], "20.00");
    EXPECT_EQ(report.states[1].rows[2][1], "500.0");

    // The side-by-side table has a label column and one column per section, so three cells in
    // every row for two sections.
    ASSERT_EQ(report.more.size(), 1u);
    const ReportTable& sections = report.more.front();
    ASSERT_TRUE(sections.header);
    EXPECT_EQ(sections.rows.front().size(), 3u);
    for (const std::vector<std::string>& row : sections.rows)
        EXPECT_EQ(row.size(), 3u) << row.front();
    // Rows are found by label, not position; the reheat duty's label is built with the default
    // unit system's power unit.
    const std::string reheatLabel = WithUnit(TextId::ReheatDuty, UnitSystem{}[Quantity::Power]);
    const auto reheat = std::ranges::find_if(sections.rows, [&](const auto& row) { return row[0] == reheatLabel; });
    ASSERT_NE(reheat, sections.rows.end());
    // The reheat duty cell must equal entry 10 of the first section's readable result row, so the
    // table and SectionResultRow agree.
    EXPECT_EQ((*reheat)[1], SectionResultRow(run, 0, {}, '.', TableFigures::Readable)[10]);
    // Written for people, as the states are: the efficiencies in per cent.
    const std::string efficiencyLabel = std::string(Text(TextId::IsentropicEfficiency)) + " (%)";
    const auto efficiency =
        std::ranges::find_if(sections.rows, [&](const auto& row) { return row[0] == efficiencyLabel; });
    ASSERT_NE(efficiency, sections.rows.end());
    // The sections' efficiencies 0.88 and 0.85 appear as per cent.
    EXPECT_EQ(*efficiency, (std::vector<std::string>{efficiencyLabel, "88.00", "85.00"}));

    ASSERT_EQ(report.turbine.size(), 1u);
    const ReportTable& totals = report.turbine.front();
    EXPECT_EQ(totals.title, Text(TextId::ExpansionTotals));
    // The totals table is exactly the readable ExpansionTotals list, one label and value per row.
    const std::vector<ExpansionTotal> expected = ExpansionTotals(run, {}, '.', TableFigures::Readable);
    ASSERT_EQ(totals.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(totals.rows[i], (std::vector<std::string>{expected[i].label, expected[i].value}));
    EXPECT_FALSE(ShowsCases(report));
    // The text form includes the second section's title, so later sections are written as well as
    // the first.
    EXPECT_NE(ReportText(report).find(FillText(Text(TextId::SectionTitle), {"2"})), std::string::npos);
}

// That turbine at 60 % of its flow, throttled: the operating point as the
// expansion's report, the valve's figures before the whole turbine's.
// Over loads of which one fails: a row for each load that ran, the failure
// with its message apart, the Willans line and the design's figures.
TEST(ReportParts, PartLoadPointAndRange)
{
    const ExpansionRun design = HighAndLowWithReheat();
    OffDesignInputs inputs;
    // value 0.6 is the load; the other off-design inputs keep their defaults, which the report
    // shows as throttle governing.
    inputs.value = 0.6;
    const OffDesignRun point = RunOffDesign(design, inputs);
    const Report report = BuildOffDesignReport(point, {});
    EXPECT_EQ(report.title, Text(TextId::OffDesignTitle));
    EXPECT_EQ(report.states.size(), 2u);
    // The first states table starts at the valve outlet pressure rather than the design inlet.
    EXPECT_EQ(report.states[0].rows[1][1], ReadableNumber(point.valveOutlet, FigureKind::Pressure, '.'));
    ASSERT_EQ(report.turbine.size(), 1u);
    // The off-design table lists the valve's five rows, then the whole turbine's totals; the load
    // is a bare fraction, 0.6000, and the valve inlet is the design's 100 bar at four significant
    // figures, 100.0.
    std::vector<std::vector<std::string>> valve = {
        {std::string(Text(TextId::Governing)), std::string(Text(TextId::ThrottleGoverning))},
        {std::string(Text(TextId::Load)), "0.6000"},
        {WithUnit(TextId::ValveInletPressure, Quantity::Pressure), "100.0"},
        {WithUnit(TextId::ValveOutletPressure, Quantity::Pressure),
         ReadableNumber(point.valveOutlet, FigureKind::Pressure, '.')},
        {WithUnit(TextId::ThrottleLoss, Quantity::Power), ReadableNumber(point.throttleLoss, FigureKind::Power, '.')},
    };
    // Then the whole turbine's figures, as the window's dialog lists them.
    for (const ExpansionTotal& total : ExpansionTotals(point.run, {}, '.', TableFigures::Readable))
        valve.push_back({total.label, total.value});
    EXPECT_EQ(report.turbine.front().title, Text(TextId::OffDesignTitle));
    EXPECT_EQ(report.turbine.front().rows, valve);
    EXPECT_FALSE(ShowsCases(report));

    // 1.2 asks the valve for more than the design's inlet pressure.
    const std::vector<double> loads = {0.5, 0.6, 1.2};
    // RunLoadRange keeps a point for each load, the failed one included, since table.points[2] is
    // read below for 1.2.
    const LoadTable table = RunLoadRange(design, inputs, loads);
    // A range report has no states tables: its turbine part holds the Willans line, ending with
    // the no-load flow, then the design point's totals.
    const Report range = BuildLoadReport(design, table, Governing::Throttle, {});
    EXPECT_EQ(range.title, Text(TextId::OffDesignTitle));
    EXPECT_TRUE(range.states.empty());
    ASSERT_EQ(range.turbine.size(), 2u);
    ASSERT_TRUE(table.willans);
    EXPECT_EQ(range.turbine.front().rows.back(),
              (std::vector<std::string>{WithUnit(TextId::NoLoadFlow, Quantity::MassFlow),
                                        ReadableNumber(table.willans->noLoadFlow, FigureKind::MassFlow, '.')}));
    EXPECT_EQ(range.turbine.back().title, Text(TextId::DesignPoint));
    // The design-point table has one row per design total.
    EXPECT_EQ(range.turbine.back().rows.size(), ExpansionTotals(design, {}, '.').size());

    // The loads that ran form the cases grid: a header of kLoadColumns cells, then one row per
    // successful load in the order given, so 0.6 is row 2.
    ASSERT_TRUE(ShowsCases(range));
    ASSERT_EQ(range.cases.size(), 3u);  // the header and the two loads that ran
    EXPECT_EQ(range.cases.front().size(), std::size(kLoadColumns));
    // Column headers put the unit on a second line after a newline.
    EXPECT_EQ(range.cases.front()[2], std::string(Text(TextId::Power)) + "\n(kW)");
    EXPECT_EQ(range.cases[2][0], "0.6000");
    EXPECT_EQ(range.cases[2][2], ReadableNumber(point.run.W, FigureKind::Power, '.'));
    // The failed load goes to a separate table, the load at four decimals beside its failure
    // message.
    ASSERT_EQ(range.more.size(), 1u);
    EXPECT_EQ(range.more.front().title, Text(TextId::LoadsNotCalculated));
    ASSERT_EQ(range.more.front().rows.size(), 1u);
    EXPECT_EQ(range.more.front().rows.front(),
              (std::vector<std::string>{"1.2000", LoadFailureMessage(table.points[2], {})}));
    // In a comma's report the failure's figures take the comma too.
    std::string commaMessage = LoadFailureMessage(table.points[2], {});
    // The expected comma message swaps every point in the default one, so the failure's figures
    // follow the report's separator.
    std::ranges::replace(commaMessage, '.', ',');
    EXPECT_EQ(BuildLoadReport(design, table, Governing::Throttle, {.decimalSeparator = ','}).more.front().rows.front(),
              (std::vector<std::string>{"1,2000", commaMessage}));

    // One load that ran still shows its row.
    const std::vector<double> one = {0.6};
    // A single successful load still makes the report show its cases grid.
    EXPECT_TRUE(ShowsCases(BuildLoadReport(design, RunLoadRange(design, inputs, one), Governing::Throttle, {})));
}

// The text: columns aligned whatever the accents, the header's two lines, the bars.
TEST(ReportTextLayout, AlignedColumnsAndBars)
{
    const TestRecord record = MeasuredTest();
    Report report = BuildReport(record.test.run, {.title = "Teste"});
    AddPerformanceTest(report, record, {});
    const std::string text = ReportText(report);
    // The title is underlined with one '=' per character, five for 'Teste'.
    EXPECT_EQ(text.rfind("Teste\n=====\n", 0), 0u) << text;
    // Figures and headers end at their column's right edge, whatever the accents.
    const auto lineWith = [&](const std::string& start) {
        // lineWith finds the line that starts with the given text after a newline and counts its
        // characters: bytes whose top bits are 10 are UTF-8 continuation bytes and are skipped, so
        // 'ã' and '°' count once each.
        const std::size_t at = text.find("\n" + start);
        EXPECT_NE(at, std::string::npos) << start;
        const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
        return std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    // Right-aligned columns make neighbouring table lines equally long in characters, so equal
    // counts show alignment despite multi-byte accents.
    EXPECT_EQ(lineWith("Pressão (bar)"), lineWith("Temperatura (°C)"));
    EXPECT_EQ(lineWith("Propriedade "), lineWith("Pressão (bar)"));
    EXPECT_EQ(lineWith("      "), lineWith("Pressão (bar)"));  // the headers' second line, "(Entrada) ... (Saída)"
    // Budget bars are drawn with '#', so a run of four must appear.
    EXPECT_NE(text.find("####"), std::string::npos);
}

}  // namespace
}  // namespace quorix
