// The window's PDF report: the shown case's figures in their readable form
// (the locale's separator), the title and notes asked and remembered, the
// table's page with more than one case, and a refusal before any case; read
// back with poppler's pdftotext and pdfinfo.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/window/Uquorix.h"
#include "app/window/casetable.h"
#include "app/window/diagramwidget.h"
#include "app/core/cases/performancetest.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/readablenumber.h"
#include "app/window/reportdialog.h"
#include "app/window/windowsettings.h"
#include "app/window/qtext.h"
#include "windowtesting.h"

namespace {

// The call waits at most 30 s. If the program cannot start or is still running by then, the text
// holds only what was read so far, which may be empty.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo prints a "Pages:" line followed by spaces and the count. Without that line the result is
// -1, so a missing pdfinfo fails the page comparisons instead of matching them.
int Pages(const QString& path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(Output("pdfinfo", {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// "-layout" keeps each table row on one text line, and "-" sends the text to standard output.
QString PdfText(const QString& path) { return Output("pdftotext", {"-layout", path, "-"}); }

}  // namespace

class ReportWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportHoldsTheFieldsFigures();
    void titleNotesAndPaperAreAskedAndRemembered();
    void moreThanOneCaseAddsTheTable();
    void noCaseNoReport();
    void performanceTestAddsItsReadingsAndBudget();
    void targetAddsItsSolution();
    void aFailedWriteShowsABoxAndLeavesNoFile_data();
    void aFailedWriteShowsABoxAndLeavesNoFile();
    void tableAndDiagramMenusOfferIt();

private:
    // QTest runs every slot on one object, so the files of all the tests share this one temporary
    // folder.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

void ReportWindowTest::init()
{
    // Clearing the settings keeps a title, notes or paper remembered by one test out of the next.
    QSettings().clear();
    NewWindow();
}

void ReportWindowTest::cleanup()
{
    if (window_)
        CaseModel(*window_)->Clear();  // nothing to ask about
    // Resetting the pointer destroys the window after its cases are cleared.
    window_.reset();
}

// The readable form of a field's figure, as the report writes it.
QString Readable(const quorix::WindowField& field, const QString& text)
{
    // The same separator is used to read the shown text and to write the readable form.
    const char separator = Separator().toLatin1();
    // Eefis and Eef2L use the efficiency format whatever their quantity is; every other field's
    // format follows its quantity.
    const bool efficiency = field.field == quorix::Field::Eefis || field.field == quorix::Field::Eef2L;
    const quorix::FigureKind kind = efficiency ? quorix::FigureKind::Efficiency : quorix::KindOf(field.quantity);
    return QString::fromStdString(
        quorix::ReadableNumber(quorix::ReadNumber(text.toStdString(), separator), kind, separator));
}

void ReportWindowTest::reportHoldsTheFieldsFigures()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    const QString path = Path("one.pdf");
    QVERIFY(Study(*window_)->SaveReport(path));
    QCOMPARE(Pages(path), 1);
    const QString text = PdfText(path);
    // Every figure in the fields (inputs and the twenty results), in the readable form.
    int figures = 0;
    const Texts fields = NamedFieldTexts(*window_);
    for (const quorix::WindowField& field : quorix::kWindowFields) {
        const QString shown = fields.value(QString::fromLatin1(field.name.data(), field.name.size())).trimmed();
        // Only figures shown in scientific form, ending in an exponent such as "E+003", are
        // checked; all other field texts are skipped.
        if (!shown.contains(QRegularExpression(QStringLiteral("E[+-]\\d{3}$"))))
            continue;
        ++figures;
        const QString figure = Readable(field, shown);
        QVERIFY2(text.contains(figure), qPrintable(shown + " " + figure));
    }
    // At least twenty figures must be checked, so the loop cannot pass by skipping them all.
    QVERIFY(figures >= 20);
    QVERIFY(text.contains(QStringLiteral("Relatório da turbina")));
    // local() puts the locale's separator into the literal figure.
    QVERIFY(text.contains(local(QStringLiteral("80.00"))));
    QVERIFY(text.contains(QStringLiteral("1/1")));
}

// The title, notes and paper asked in the report's dialog: remembered, and
// on the next report.
void ReportWindowTest::titleNotesAndPaperAreAskedAndRemembered()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    bool asked = false;
    // A zero-delay timer fires inside the modal dialog's event loop, which trigger() enters below.
    // "asked" proves that it ran, because a failed QVERIFY only returns from the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<quorix::ReportDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        asked = true;
        dialog->findChild<QLineEdit*>(QStringLiteral("ReportTitle"))->setText(QStringLiteral("Unidade 3"));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("ReportNotes"))->setPlainText(QStringLiteral("Ensaio 2"));
        auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("ReportPaper"));
        paper->setCurrentIndex(paper->findData(static_cast<int>(quorix::PaperSize::Letter)));
        dialog->reject();  // cancelled: nothing remembered, no file asked
    });
    Child<QAction>(*window_, "RelatorioPdf")->trigger();
    QVERIFY(asked);
    // Cancelling the dialog leaves the remembered title empty.
    QCOMPARE(quorix::WindowSettings().reportTitle(), QString());

    // This part drives the dialog directly. Its checks show that title() and notes() trim the
    // surrounding blanks and the trailing newline.
    quorix::ReportDialog dialog(QString(), QString(), quorix::PaperSize::A4);
    dialog.findChild<QLineEdit*>(QStringLiteral("ReportTitle"))->setText(QStringLiteral("  Unidade 3  "));
    dialog.findChild<QPlainTextEdit*>(QStringLiteral("ReportNotes"))->setPlainText(QStringLiteral("Ensaio 2\n"));
    auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("ReportPaper"));
    paper->setCurrentIndex(paper->findData(static_cast<int>(quorix::PaperSize::Letter)));
    quorix::WindowSettings().RememberReport(dialog.title(), dialog.notes(), dialog.paper());
    const quorix::WindowSettings remembered;
    QCOMPARE(remembered.reportTitle(), QStringLiteral("Unidade 3"));
    QCOMPARE(remembered.reportNotes(), QStringLiteral("Ensaio 2"));
    QCOMPARE(remembered.paper(), quorix::PaperSize::Letter);

    const QString path = Path("titled.pdf");
    // Given a path, SaveReport uses the remembered title, notes and paper, as the pdfinfo title
    // and the "(letter)" size confirm.
    QVERIFY(Study(*window_)->SaveReport(path));
    const QString info = Output("pdfinfo", {path});
    // pdfinfo pads the "Title:" label to a fixed column, so the spaces are part of the match.
    QVERIFY2(info.contains(QStringLiteral("Title:           Unidade 3\n")), qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("(letter)")));
    const QString text = PdfText(path);
    QVERIFY(text.startsWith(QStringLiteral("Unidade 3")));
    QVERIFY(text.contains(QStringLiteral("Ensaio 2")));
    // A dialog opens on what was remembered.
    quorix::ReportDialog again(remembered.reportTitle(), remembered.reportNotes(), remembered.paper());
    QCOMPARE(again.title(), QStringLiteral("Unidade 3"));
    QCOMPARE(again.paper(), quorix::PaperSize::Letter);
}

void ReportWindowTest::moreThanOneCaseAddsTheTable()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QCOMPARE(Press(*window_, {{"Eefis", "0.7"}}).size(), 0);
    const QString path = Path("two.pdf");
    QVERIFY(Study(*window_)->SaveReport(path));
    // Two cases give a second page holding the cases table, which is numbered "2/2".
    QCOMPARE(Pages(path), 2);
    const QString text = PdfText(path);
    QVERIFY(text.contains(quorix::QText(quorix::TextId::ReportCases)));
    QVERIFY(text.contains(QStringLiteral("2/2")));
    // The table's cells as the window's table shows them.
    const quorix::CaseTableModel& cases = *CaseModel(*window_);
    // Row 1 is the second case; each of its cells must appear in the PDF as the table shows it.
    for (int column = 0; column < cases.columnCount(); ++column)
        QVERIFY2(text.contains(cases.data(cases.index(1, column)).toString()),
                 qPrintable(cases.data(cases.index(1, column)).toString()));
}

void ReportWindowTest::performanceTestAddsItsReadingsAndBudget()
{
    // 40 bar, 400 °C to 4 bar, 210 °C at the exhaust, each reading with its uncertainty.
    quorix::TestReadings readings;
    readings.inputs.p1 = 40;
    readings.inputs.T1 = 400;
    readings.inputs.p2 = 4;
    readings.inputs.mvap = 1;
    readings.reading = quorix::OutletReading::Temperature;
    readings.outlet = 210;
    const quorix::ReadingUncertainties u = {0.2, 1, 0.05, 1, 0, 0};
    QVERIFY(Study(*window_)->ShowPerformanceTest(readings, u));
    // The shown test's uncertainty is an optional value; it is dereferenced here, so it must be
    // present after ShowPerformanceTest succeeds.
    const quorix::EfficiencyUncertainty budget = *Study(*window_)->shownTest()->test.uncertainty;
    const QString path = Path("test.pdf");
    QVERIFY(Study(*window_)->SaveReport(path));
    const QString text = PdfText(path);
    const auto figure = [](double value, quorix::FigureKind kind) {
        return QString::fromStdString(quorix::ReadableNumber(value, kind, Separator().toLatin1()));
    };
    using quorix::FigureKind;
    QVERIFY(text.contains(quorix::QText(quorix::TextId::TestReadings)));
    QVERIFY2(text.contains(figure(40, FigureKind::Pressure) + " ± " + figure(0.2, FigureKind::Pressure)),
             qPrintable(text));
    QVERIFY(text.contains(figure(210, FigureKind::Temperature) + " ± " + figure(1, FigureKind::Temperature)));
    // pdftotext writes the "fi" of "Eficiência" as its ligature: the budget found by its lines.
    QVERIFY(text.contains(quorix::QText(quorix::TextId::ExpandedUncertainty)));
    // Only contributions above zero are looked for in the text.
    for (const double contribution : budget.contributions)
        if (contribution > 0)
            QVERIFY2(text.contains(figure(contribution, FigureKind::Efficiency)),
                     qPrintable(figure(contribution, FigureKind::Efficiency)));
    QVERIFY(text.contains(figure(budget.expanded, FigureKind::Efficiency)));

    // A press shows a case of no test: its report has no readings.
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    // The same path is written again, replacing the test's report.
    QVERIFY(Study(*window_)->SaveReport(path));
    QVERIFY(!PdfText(path).contains(quorix::QText(quorix::TextId::TestReadings)));
}

void ReportWindowTest::targetAddsItsSolution()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    // The target solves for T1 so that X2 comes out at 0.9; the std::nullopt is the target's
    // fourth member.
    const quorix::Target target{quorix::SolveVariable::T1, quorix::TargetQuantity::X2, 0.9, std::nullopt};
    const auto solved = Study(*window_)->ShowTarget(target, quorix::ElectricInputs{});
    QVERIFY(solved);
    const QString path = Path("target.pdf");
    QVERIFY(Study(*window_)->SaveReport(path));
    const QString text = PdfText(path);
    QVERIFY(text.contains(quorix::QText(quorix::TextId::TargetBlock)));
    const QString t1 = QString::fromStdString(
        quorix::ReadableNumber(solved->run.inputs.T1, quorix::FigureKind::Temperature, Separator().toLatin1()));
    // The solved T1 must appear in the text as "t1 = <figure> °C".
    QVERIFY2(text.contains(QStringLiteral("t1 = ") + t1 + QStringLiteral(" °C")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("x2 = ") + local(QStringLiteral("0.9000"))));

    // A press shows a case that no target solved.
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QVERIFY(Study(*window_)->SaveReport(path));
    // After a plain press, no "x2 = " line is left in the report.
    QVERIFY(!PdfText(path).contains(QStringLiteral("x2 = ")));
}

void ReportWindowTest::noCaseNoReport()
{
    const QString path = Path("none.pdf");
    BoxCatcher closer;
    // With no case shown, SaveReport returns false, shows exactly one box and creates no file.
    QVERIFY(!Study(*window_)->SaveReport(path));
    QCOMPARE(closer.boxes.size(), 1);
    QVERIFY(!QFile::exists(path));
}

void ReportWindowTest::aFailedWriteShowsABoxAndLeavesNoFile_data()
{
    QTest::addColumn<QString>("name");
    // Writes to /dev/full fail with "no space", so the link opens but the data cannot be written.
    QTest::newRow("a link to /dev/full") << "full.pdf";  // every write fails
    QTest::newRow("a missing folder") << "missing/report.pdf";
    QTest::newRow("a folder") << "folder.pdf";
}

// The report that cannot be written: a box names it, and the folder holds
// what it held (the link still a link, no temporary file).
void ReportWindowTest::aFailedWriteShowsABoxAndLeavesNoFile()
{
    QFETCH(QString, name);
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QTemporaryDir dir;
    // Every row creates both the link and the folder, so the listing taken before the save is the
    // same whichever name the row picks.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), dir.filePath(QStringLiteral("full.pdf"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    // QDir::System is needed because the link resolves to a device file, which the listing would
    // otherwise leave out.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const QString path = dir.filePath(name);
    BoxCatcher catcher;
    QVERIFY(!Study(*window_)->SaveReport(path));
    // Exactly one box must appear, naming the full path that failed.
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("Não foi possível salvar o relatório em %1").arg(path)});
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
    // The link must still point to /dev/full, not be replaced by a regular file.
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("full.pdf"))).symLinkTarget(), QStringLiteral("/dev/full"));
    QVERIFY(QDir(dir.filePath(QStringLiteral("folder.pdf"))).isEmpty());
}

void ReportWindowTest::tableAndDiagramMenusOfferIt()
{
    QAction* report = Child<QAction>(*window_, "RelatorioPdf");
    // The report action carries the platform's standard Print shortcut.
    QCOMPARE(report->shortcut(), QKeySequence(QKeySequence::Print));
    // The one action is added to the case table's and the diagram's action lists as well as the
    // window's.
    QVERIFY(CaseView(*window_)->actions().contains(report));
    QVERIFY(Diagram(*window_)->actions().contains(report));
}

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
