// The report's layout by its boxes: on every page the parts keep apart and
// inside the printable area, the first page holds the title block, the
// tables and the chart, and each page its number; for each kind of case,
// long notes, many cases, a cases table wider than the page and either paper.
#include <QGuiApplication>
#include <QPageSize>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/report/report.h"
#include "app/paint/reportpdf.h"

using quorix::PaperSize;
using quorix::Report;
using quorix::ReportBox;
using quorix::ReportPart;

namespace {

// The margin is taken from both sides of each dimension, so an A4 page of about 595 × 842 pt
// leaves about 515 × 762 pt for the boxes.
constexpr double kMargin = 40;  // pt, the painter's

QSizeF Printable(PaperSize paper, bool landscape)
{
    // Only Letter maps to the Letter page size; any other PaperSize value is measured as A4.
    const QSizeF page =
        QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point);
    const QSizeF printable(page.width() - 2 * kMargin, page.height() - 2 * kMargin);
    // A landscape page swaps width and height: Letter's 532 × 712 printable area becomes 712 ×
    // 532.
    return landscape ? printable.transposed() : printable;
}

// The record gives a test run with electric figures, and the record itself is passed to
// AddPerformanceTest in the rows whose "test" column is true.
quorix::TestRecord MeasuredTest()
{
    quorix::TestReadings readings;
    readings.inputs.p1 = 40;
    readings.inputs.T1 = 400;
    readings.inputs.p2 = 4;
    readings.inputs.mvap = 1;
    readings.inputs.electric = quorix::ElectricInputs{0.98, 0.97, false, true, {}};
    readings.reading = quorix::OutletReading::Temperature;
    readings.outlet = 210;
    const quorix::ReadingUncertainties u = {0.2, 1, 0.05, 1, 0, 0};
    return {readings, u, quorix::RunPerformanceTest(readings, u)};
}

}  // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void partsKeepApart_data();
    void partsKeepApart();
};

// The "cases" column counts the data rows, and a caption row is always added on top of them.
// "wideColumns" adds that many long-captioned columns to every row, captions included.
void ReportLayoutTest::partsKeepApart_data()
{
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("notesLines");
    QTest::addColumn<int>("cases");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("wideColumns");  // more columns in the cases table, their captions long
    QTest::newRow("reference, A4") << false << 0 << 1 << int(PaperSize::A4) << 0;
    QTest::newRow("reference, letter") << false << 0 << 1 << int(PaperSize::Letter) << 0;
    QTest::newRow("performance test with electric figures") << true << 2 << 1 << int(PaperSize::A4) << 0;
    QTest::newRow("long notes, letter") << true << 30 << 1 << int(PaperSize::Letter) << 0;
    QTest::newRow("200 cases and their chart") << false << 0 << 200 << int(PaperSize::A4) << 0;
    // Twenty rows of 5 + 12 = 17 cells each, whose twelve captions wrap on a newline, force the
    // cases table past a portrait page's width.
    QTest::newRow("cases wider than the page") << false << 0 << 20 << int(PaperSize::A4) << 12;
}

void ReportLayoutTest::partsKeepApart()
{
    QFETCH(bool, test);
    QFETCH(int, notesLines);
    QFETCH(int, cases);
    QFETCH(int, paper);
    QFETCH(int, wideColumns);
    const quorix::TestRecord record = MeasuredTest();
    // Without a test, the run comes from literal inputs; the case rows below repeat the same 80,
    // 480, 0.07 and 0.85 as text.
    const quorix::TurbineRun run =
        test ? record.test.run : quorix::RunTurbine({80, 480, 0.07, 0.85, 1.0, 0.0, false, quorix::Formulation::Kkh1969, {}});
    quorix::ReportOptions options;
    options.title = "Unit 3";
    // Each note ends in a newline, so 30 notes make 30 lines, enough to push the chart off the
    // first page.
    for (int i = 0; i < notesLines; ++i)
        options.notes += "A line of notes that says what the engineer wants said about this case.\n";
    options.paper = static_cast<PaperSize>(paper);
    Report report = quorix::BuildReport(run, options);
    if (test)
        quorix::AddPerformanceTest(report, record, options);
    // The caption row goes in first, so report.cases holds cases + 1 rows.
    report.cases.push_back({"p1 (bar)", "T1 (°C)", "p2 (bar)", "Eficiência Isentrópica", "Potência (kW)"});
    report.cases.back().insert(report.cases.back().end(), wideColumns, "Consumo Específico de Calor\n(kJ/kWh)");
    for (int i = 0; i < cases; ++i) {
        report.cases.push_back({"80.00", "480.0", "0.07000", "0.8500", std::to_string(1000 + i)});
        report.cases.back().insert(report.cases.back().end(), wideColumns, "12488");
    }
    quorix::IsobarCache isobars;
    const quorix::Scene diagram = quorix::BuildScene(
        quorix::ExpansionDiagram(run.result, isobars), quorix::ChartKind::EnthalpyEntropy,
        quorix::kReportDiagramWidth, quorix::kReportDiagramHeight, {quorix::kReportDiagramScale, '.'});
    // The copy is handed over by pointer as the cases' chart; the check further down expects a
    // CasesChart box only when there is more than one case.
    const quorix::Scene sweep = diagram;  // any scene stands for the cases' chart

    const std::vector<ReportBox> boxes = quorix::ReportLayout(report, diagram, &sweep);
    // The std::map keeps the pages in ascending order of their numbers, so rbegin() is the highest
    // page.
    std::map<int, std::vector<ReportBox>> pages;
    for (const ReportBox& box : boxes)
        pages[box.page].push_back(box);
    QVERIFY(!pages.empty());
    // The keys are distinct, so the last key plus one equals the number of pages only when they
    // run 0, 1, 2 and so on; the keys {0, 1, 3} give 4 against 3.
    QCOMPARE(pages.rbegin()->first + 1, static_cast<int>(pages.size()));  // no page skipped

    const std::vector<ReportBox>& first = pages[0];
    const auto count = [](const std::vector<ReportBox>& page, ReportPart part) {
        return std::count_if(page.begin(), page.end(), [&](const ReportBox& box) { return box.part == part; });
    };
    QCOMPARE(count(first, ReportPart::TitleBlock), 1);
    QVERIFY(count(first, ReportPart::Table) >= 3);  // the states, the inputs, the results
    // Long notes may push the chart to a later page, so with 10 or more lines only the
    // document-wide count of exactly one chart is checked.
    if (notesLines < 10)
        QCOMPARE(count(first, ReportPart::Chart), 1);  // beside or below the tables
    QCOMPARE(std::count_if(boxes.begin(), boxes.end(), [](const ReportBox& b) { return b.part == ReportPart::Chart; }),
             1);
    QCOMPARE(std::count_if(boxes.begin(), boxes.end(),
                           [](const ReportBox& b) { return b.part == ReportPart::CasesChart; }),
             cases > 1 ? 1 : 0);

    for (const auto& [page, parts] : pages) {
        QCOMPARE(count(parts, ReportPart::PageNumber), 1);
        // A page is checked as landscape when it holds a cases table or a cases chart; every other
        // page is checked as portrait.
        const bool landscape = std::any_of(parts.begin(), parts.end(), [](const ReportBox& b) {
            return b.part == ReportPart::CasesTable || b.part == ReportPart::CasesChart;
        });
        // The area starts at the origin, so the boxes are expected in printable-area coordinates,
        // with the margin already taken off.
        const QRectF area(QPointF(0, 0), Printable(static_cast<PaperSize>(paper), landscape));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // QRectF::intersects needs an overlap of non-zero area, so boxes that only share an
            // edge still count as apart.
            QVERIFY2(area.contains(parts[i].box), qPrintable(QStringLiteral("page %1, part %2").arg(page).arg(i)));
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                QVERIFY2(!parts[i].box.intersects(parts[j].box),
                         qPrintable(QStringLiteral("page %1: parts %2 and %3").arg(page).arg(i).arg(j)));
        }
    }
}

QTEST_MAIN(ReportLayoutTest)
#include "report_layout_test.moc"
