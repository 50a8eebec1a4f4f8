// The part-load dialog, driven by its keys: operating points given by load,
// flow, shaft and electric power, throttled or sliding, with the design's
// efficiency or a characteristic typed, in each unit system, against
// RunOffDesign; a range of loads against RunLoadRange (a load that fails in
// its row, the Willans line, the chart); refusals said over the dialog with
// the results cleared; the PDF report of the point or of the range shown,
// none before a calculation or after a refusal, a file that cannot be
// written said so; opened from the several-section dialog on its
// calculated turbine, or refused when it does not calculate; in English.
//
// Every text below is written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/electricline.h"
#include "app/core/charts/loadchart.h"
#include "app/core/expansion/expansiontables.h"
#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
#include "app/window/loadchartwidget.h"
#include "app/window/offdesigndialog.h"
#include "app/window/qtext.h"
#include "app/window/reportdialog.h"
#include "app/window/sectionsdialog.h"
#include "windowtesting.h"

using quorix::Quantity;

namespace {

// The core's text functions take the separator as one char, so the window's point or comma is
// narrowed to Latin-1 here.
char SeparatorChar() { return Separator().toLatin1(); }

// The preset is looked up by the name the data rows give ("bar", "si" or "us") and dereferenced at
// once.
quorix::UnitSystem Units(const QString& preset) { return *quorix::UnitPresetNamed(preset.toStdString()); }

// This builds the message the window would show for a failure, in the given units, wording and
// separator, so that a dialog's box can be compared with it text for text.
QString FailureText(const std::exception& failure, const quorix::UnitSystem& units)
{
    return QString::fromStdString(quorix::AnyFailureMessage(failure, units, quorix::WindowWording(SeparatorChar())));
}

// 100 bar, 500 °C, 10 kg/s to 10 bar, a fifth taken out there, on to 0.1 bar.
quorix::ExpansionRun Design()
{
    // The electric inputs are 0.98 and 0.97. The test that opens from the sections dialog writes
    // the same turbine as JSON, with those as eta_mechanical and eta_generator, and expects its
    // power to match this run's W.
    quorix::ExpansionInputs inputs;
    inputs.p1 = 100.0;
    inputs.T1 = 500.0;
    inputs.mvap = 10.0;
    inputs.formulation = quorix::Formulation::If97;
    inputs.electric = quorix::WindowElectricInputs(0.98, 0.97);
    // Two default sections are made first, so the indexed assignments below have something to
    // fill.
    inputs.sections = {{}, {}};
    inputs.sections[0].p2 = 10.0;
    inputs.sections[0].efis = 0.85;
    inputs.sections[0].extraction = {quorix::ExtractionGiven::Fraction, 0.2};
    inputs.sections[1].p2 = 0.1;
    inputs.sections[1].efis = 0.8;
    return quorix::RunExpansion(inputs);
}

// Tab until the part named has the focus.
void FocusOn(const QString& name)
{
    // At most 40 presses of Tab are made, so a name that is never reached ends in the QCOMPARE
    // below with the name actually focused, instead of looping forever.
    for (int tabs = 0; tabs < 40 && QApplication::focusWidget()->objectName() != name; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), name);
}

// The box reached by Tab, its text replaced by the typed one (a blank by Delete).
void TypeInto(const QString& name, const QString& text)
{
    FocusOn(name);
    // Ctrl+A selects the whole text, so what follows replaces it rather than adding to it; Delete
    // on that selection leaves the box blank.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    else
        QTest::keyClicks(QApplication::focusWidget(), local(text));
}

// A selector's entry by the arrows, from its first.
void Choose(const QString& name, int entry)
{
    FocusOn(name);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(box);
    // Home resets the selector to its first entry, so the number of Down presses is the index
    // whatever was chosen before. For example, entry 3 takes three presses and must end at index
    // 3.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), entry);
}

// The characteristic's table, reached by Tab, made to hold these points
// ("0.3:0.9"): the cells typed by F2, rows added by Insert and removed by Delete.
void TypeCharacteristic(const QStringList& points)
{
    // Changing the model's row count by keys alone relies on the table's own Insert and Delete
    // handling at the last row, reached each time by Ctrl+End.
    FocusOn(QStringLiteral("TabelaCaracteristica"));
    auto* table = qobject_cast<QTableView*>(QApplication::focusWidget());
    QVERIFY(table);
    // For example, a one-row table given three points gets two Inserts, and given one point gets
    // neither.
    while (table->model()->rowCount() < points.size()) {
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Insert);
    }
    while (table->model()->rowCount() > points.size()) {
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Delete);
    }
    // Each cell is reached afresh from the top-left: Ctrl+Home, then Down once per row, then Right
    // for the second column.
    for (int row = 0; row < points.size(); ++row)
        for (int column = 0; column < 2; ++column) {
            QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < row; ++i)
                QTest::keyClick(table, Qt::Key_Down);
            if (column == 1)
                QTest::keyClick(table, Qt::Key_Right);
            QTest::keyClick(table, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            // If F2 opened no editor, the focus would still be on the table and the keys below
            // would go to the table instead.
            QVERIFY(editor != table);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            // section() picks one side of the colon: "0.3:0.9" gives "0.3" for column 0 and "0.9"
            // for column 1. local() then puts in the window's separator.
            QTest::keyClicks(editor, local(points[row].section(u':', column, column)));
            QTest::keyClick(editor, Qt::Key_Return);
            // The next cell's keys go to the table, so this waits until the committed editor has
            // handed the focus back.
            QTRY_COMPARE(QApplication::focusWidget(), table);
        }
}

quorix::Characteristic CharacteristicOf(const QStringList& points)
{
    quorix::Characteristic characteristic;
    for (const QString& point : points)
        characteristic.push_back({point.section(u':', 0, 0).toDouble(), point.section(u':', 1, 1).toDouble()});
    return characteristic;
}



// Each row's cells are joined by '=', so that a two-column totals table reads "label=value", like
// the core's totals below.
QStringList TotalTexts(const QTableWidget& table)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << RowTexts(table, row).join(u'=');
    return texts;
}

// These are the core's totals in the same "label=value" form, so the two lists can be compared
// element by element.
QStringList TotalTexts(const std::vector<quorix::ExpansionTotal>& totals)
{
    QStringList texts;
    for (const quorix::ExpansionTotal& total : totals)
        texts << QString::fromStdString(total.label + "=" + total.value);
    return texts;
}

QTableWidget* Results(const QWidget& dialog, const char* name) { return Child<QTableWidget>(dialog, name); }

// Nothing of an earlier calculation shows.
void VerifyCleared(const quorix::OffDesignDialog& dialog)
{
    // A refusal must leave neither a point nor a table, all four result tables empty and the chart
    // with no lines.
    QVERIFY(!dialog.point());
    QVERIFY(!dialog.table());
    for (const char* name : {"ResultadosCarga", "TotaisCarga", "TabelaCargas", "RetaWillans"})
        QCOMPARE(Results(dialog, name)->rowCount(), 0);
    QVERIFY(Child<quorix::LoadChartWidget>(dialog, "GraficoCargas")->CurrentScene().lines.empty());
}


// The several-section dialog over main-window fields of 100 bar, 500 °C and
// 10 kg/s, shown and activated.
std::unique_ptr<quorix::SectionsDialog> ShownSectionsDialog(quorix::Formulation formulation,
                                                            const quorix::ElectricInputs& electric)
{
    // The getter maps each core field to its window field's name and reads the value from this
    // list. A field missing from it reads as an empty string.
    const Texts fields = Pairs({"EP1=100", "ET1=500", "Emvap=10", "EW=0"});
    // The unit system is the default one, so FailureText is also called with default units.
    auto dialog = std::make_unique<quorix::SectionsDialog>(
        quorix::UnitSystem{}, SeparatorChar(), formulation, electric,
        [fields](quorix::Field field) {
            return local(fields.value(QString::fromLatin1(quorix::WindowFieldOf(field).name.data())));
        },
        [](const std::exception& failure) { return FailureText(failure, {}); });
    dialog->show();
    dialog->activateWindow();
    return dialog;
}

// A line of the text holding the cells in their order.
bool HasRow(const QString& text, const std::vector<std::string>& cells)
{
    // Each cell is escaped so that its point and any symbols match literally.
    QStringList escaped;
    for (const std::string& cell : cells)
        escaped << QRegularExpression::escape(QString::fromStdString(cell));
    // With MultilineOption, ^ matches at every line start. The cells must appear in order on one
    // line, separated by one or more spaces. For example, {"0.6", "5000"} gives the pattern
    // ^.*0\.6 +5000.
    return text.contains(QRegularExpression(QStringLiteral("^.*") + escaped.join(QStringLiteral(" +")),
                                            QRegularExpression::MultilineOption));
}

// The dialog active again after a box or a dialog over it closed (the
// offscreen platform gives it back no focus).
bool BackTo(QWidget* dialog)
{
    return ShowForKeys(*dialog);
}

// Ctrl+P, the report's options accepted as they stand and its file named
// `name` in `dir`; whether the file was asked for. The dialog active after.
bool ReportByKeys(const QString& dir, const QString& name)
{
    // The active window is kept before Ctrl+P, so that it can be made active again once the modal
    // dialogs close.
    QWidget* dialog = QApplication::activeWindow();
    bool fileAsked = false;
    QTimer answer;
    // Every tick answers whichever modal is up. The report options are accepted as they stand. The
    // file dialog is answered only once, because fileAsked stops later ticks from accepting it
    // again.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* options = qobject_cast<quorix::ReportDialog*>(modal); options && options->isVisible()) {
            options->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !fileAsked) {
            fileAsked = true;
            files->setDirectory(dir);
            files->selectFile(name);
            static_cast<QDialog*>(files)->accept();  // QFileDialog checks the name first
        }
    });
    // The timer is started before the key, so its ticks keep coming while the modal dialogs hold
    // the event loop.
    answer.start(5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    // The button clicks a moment after its key.
    const bool asked = QTest::qWaitFor([&] { return fileAsked; }, 1000);
    // BackTo is evaluated first, so the dialog is reactivated even when no file was asked for.
    return BackTo(dialog) && asked;
}

}  // namespace

class OffDesignWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function. It clears the settings and puts back Portuguese, so that one
    // test's remembered choices or English texts do not carry into the next.
    void cleanup();

    void pointsByKeysAreTheCores_data();
    void pointsByKeysAreTheCores();
    void rangeShowsTheTableTheWillansLineAndTheChart();
    void refusalsClearTheResultsAndKeepTheDialog_data();
    void refusalsClearTheResultsAndKeepTheDialog();
    void aCharacteristicsCellThatIsNoNumberIsSaidSo();
    void reportOfThePointOrOfTheRangeShown_data();
    void reportOfThePointOrOfTheRangeShown();
    void aReportThatCannotBeWrittenIsSaidSo();
    void opensFromTheSectionsDialogOnItsTurbine();
    void aTurbineThatDoesNotCalculateIsSaidSo();
    void inEnglish();

private:
    // A dialog of its own on Design(), shown and active, its keys at the operating point.
    std::unique_ptr<quorix::OffDesignDialog> NewDialog(const quorix::UnitSystem& units = {});

    IsolatedSettings settings_;
};

void OffDesignWindowTest::cleanup()
{
    QSettings().clear();
    quorix::SetLanguage(quorix::Language::Portuguese);
}

std::unique_ptr<quorix::OffDesignDialog> OffDesignWindowTest::NewDialog(const quorix::UnitSystem& units)
{
    // The failure callback uses the dialog's own units, so its messages match FailureText with the
    // same system. A dialog that cannot be shown for keys gives nullptr, which callers check with
    // QVERIFY.
    auto dialog = std::make_unique<quorix::OffDesignDialog>(
        Design(), units, SeparatorChar(), [units](const std::exception& failure) { return FailureText(failure, units); });
    if (!ShowForKeys(*dialog))
        return nullptr;
    return dialog;
}

void OffDesignWindowTest::pointsByKeysAreTheCores_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("given");  // load, flow, shaft power, electric power
    QTest::addColumn<QString>("value");  // in the units
    QTest::addColumn<int>("governing");  // throttle, sliding
    QTest::addColumn<QStringList>("characteristic");  // none: the design's efficiency
    // In each row, given indexes kGiven and kQuantities in the test, and governing is cast
    // straight to the core's Governing.
    QTest::newRow("60 %, throttled, bar") << "bar" << 0 << "0.6" << 0 << QStringList{};
    QTest::newRow("6 kg/s, sliding, si") << "si" << 1 << "6" << 1 << QStringList{};
    // About 5000 kW at the terminals in hp, with a characteristic.
    QTest::newRow("electric power, characteristic, us")
        << "us" << 3 << "6705.11" << 0 << QStringList{"0.3:0.8", "0.7:0.95", "1.2:1"};
    QTest::newRow("shaft power, sliding, characteristic, bar")
        << "bar" << 2 << "7000" << 1 << QStringList{"0.2:0.9", "1.1:1.02"};
}

void OffDesignWindowTest::pointsByKeysAreTheCores()
{
    QFETCH(QString, units);
    QFETCH(int, given);
    QFETCH(QString, value);
    QFETCH(int, governing);
    QFETCH(QStringList, characteristic);
    const quorix::UnitSystem system = Units(units);
    // The dialog and the core both get the same system, so the value typed in the row's units
    // means the same quantity to both.
    const auto dialog = NewDialog(system);
    QVERIFY(dialog);
    // The value starts at the design's.
    QCOMPARE(Child<QLineEdit>(*dialog, "ValorCarga")->text(), QStringLiteral("1"));
    Choose(QStringLiteral("DadoCarga"), given);
    TypeInto(QStringLiteral("ValorCarga"), value);
    Choose(QStringLiteral("Regulacao"), governing);
    if (!characteristic.isEmpty()) {
        Choose(QStringLiteral("RendimentoCarga"), 1);
        TypeCharacteristic(characteristic);
    }
    BoxCatcher none;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Calcular
    // If any box appeared, its texts are printed to explain the failure.
    QVERIFY2(none.boxes.isEmpty(), qPrintable(none.texts().join(u'\n')));

    // Both arrays are indexed by the same given column, so electric power (index 3) is converted
    // as a Power, like shaft power. For example, "6" in si with given 1 becomes a MassFlow
    // converted to base units.
    constexpr quorix::OffDesignGiven kGiven[] = {quorix::OffDesignGiven::Load, quorix::OffDesignGiven::Flow,
                                                 quorix::OffDesignGiven::Power, quorix::OffDesignGiven::ElectricPower};
    constexpr Quantity kQuantities[] = {Quantity::Ratio, Quantity::MassFlow, Quantity::Power, Quantity::Power};
    quorix::OffDesignInputs inputs;
    inputs.given = kGiven[given];
    inputs.value = system.ToBase(kQuantities[given], value.toDouble());
    inputs.governing = static_cast<quorix::Governing>(governing);
    if (!characteristic.isEmpty())
        inputs.characteristics = {CharacteristicOf(characteristic)};
    // QtTest compares doubles with a fuzzy comparison, so the dialog's W and the valve outlet must
    // agree with this independent run to within that tolerance.
    const quorix::OffDesignRun core = quorix::RunOffDesign(Design(), inputs, system);

    QVERIFY(dialog->point());
    QCOMPARE(dialog->point()->run.W, core.run.W);
    QCOMPARE(dialog->point()->valveOutlet, core.valveOutlet);
    QVERIFY(!dialog->table());  // no range asked
    const QTableWidget* rows = Results(*dialog, "ResultadosCarga");
    // There are two rows, one for each section of Design(), each compared with the core's
    // formatted row.
    QCOMPARE(rows->rowCount(), 2);
    for (int k = 0; k < 2; ++k)
        QCOMPARE(RowTexts(*rows, k), CellTexts(quorix::SectionResultRow(core.run, k, system, SeparatorChar())));
    QCOMPARE(TotalTexts(*Results(*dialog, "TotaisCarga")),
             TotalTexts(quorix::OffDesignTotals(core, system, SeparatorChar())));
    // Tab 1, the range's tab, stays disabled when no range was calculated.
    QVERIFY(!Child<QTabWidget>(*dialog, "AbasCarga")->isTabEnabled(1));
}

void OffDesignWindowTest::rangeShowsTheTableTheWillansLineAndTheChart()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    TypeInto(QStringLiteral("ValorCarga"), QStringLiteral("0.6"));
    TypeInto(QStringLiteral("CargaDe"), QStringLiteral("0.3"));
    TypeInto(QStringLiteral("CargaAte"), QStringLiteral("1.1"));
    TypeInto(QStringLiteral("CargaPasso"), QStringLiteral("0.1"));
    // Return from the step box calculates both the point at 0.6 and the range.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog->table());

    quorix::OffDesignInputs inputs;
    // The range runs with default inputs, so the load is the given value, the valve is throttled
    // and the design efficiency is used, as in the dialog's defaults.
    const std::vector<double> loads = quorix::LoadSteps(0.3, 1.1, 0.1);
    const quorix::LoadTable core = quorix::RunLoadRange(Design(), inputs, loads);
    const QTableWidget* table = Results(*dialog, "TabelaCargas");
    QCOMPARE(table->rowCount(), static_cast<int>(loads.size()));
    QCOMPARE(table->columnCount(), static_cast<int>(std::size(quorix::kLoadColumns)));
    // Every row but the last is compared with the core's formatted row; the last is the failed
    // load checked below.
    for (int i = 0; i + 1 < table->rowCount(); ++i)
        QCOMPARE(RowTexts(*table, i), CellTexts(quorix::LoadTableRow(*core.points[i].run, {}, SeparatorChar())));
    // 110 % cannot pass the open valve: its load, and why across the row.
    const int last = table->rowCount() - 1;
    QVERIFY(!core.points.back().run);
    QCOMPARE(table->item(last, 0)->text(), local(QStringLiteral("1.1")));
    QString why;
    try {
        // A failed point holds an exception_ptr, so it is rethrown to produce the message the
        // window shows.
        std::rethrow_exception(core.points.back().failure);
    } catch (const std::exception& failure) {
        why = FailureText(failure, {});
    }
    QCOMPARE(table->item(last, 1)->text(), why);
    // The message starts at column 1 and spans the rest of the row, that is, columnCount - 1
    // columns.
    QCOMPARE(table->columnSpan(last, 1), table->columnCount() - 1);
    QCOMPARE(TotalTexts(*Results(*dialog, "RetaWillans")),
             TotalTexts(quorix::WillansTotals(*core.willans, {}, SeparatorChar())));
    // The chart is the core's at the widget's size.
    const auto* chart = Child<quorix::LoadChartWidget>(*dialog, "GraficoCargas");
    QCOMPARE(Child<QTabWidget>(*dialog, "AbasCarga")->currentIndex(), 1);
    const quorix::Scene shown = chart->CurrentScene();
    // The scale is the logical dpi over 96, so 1 at 96 dpi. Only counts are compared below, not
    // coordinates.
    const quorix::Scene expected = quorix::BuildLoadScene(core, chart->width(), chart->height(),
                                                          {chart->logicalDpiY() / 96.0, SeparatorChar()});
    QVERIFY(!shown.lines.empty());
    QCOMPARE(shown.lines.size(), expected.lines.size());
    QCOMPARE(shown.lines.front().points.size(), expected.lines.front().points.size());
    QCOMPARE(shown.labels.size(), expected.labels.size());
    // The point's results show as well.
    QCOMPARE(Results(*dialog, "ResultadosCarga")->rowCount(), 2);

    // Blank again, the range goes.
    for (const char* name : {"CargaDe", "CargaAte", "CargaPasso"})
        TypeInto(QString::fromLatin1(name), {});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog->point());
    QVERIFY(!dialog->table());
    // The same widget pointer, taken before the second calculation, now has no rows.
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!Child<QTabWidget>(*dialog, "AbasCarga")->isTabEnabled(1));
}

void OffDesignWindowTest::refusalsClearTheResultsAndKeepTheDialog_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("range");  // from, to, step
    QTest::addColumn<QStringList>("characteristic");
    QTest::addColumn<QString>("refused");  // the core's inputs' refusal, as the window says it
    // The refused column names the core call that gives the expected message: "point" is
    // RunOffDesign, "number" is ReadNumber on the value, and "range" is LoadSteps.
    QTest::newRow("more than the open valve passes") << "1.05" << QStringList{} << QStringList{} << "point";
    QTest::newRow("below the characteristic")
        << "0.3" << QStringList{} << QStringList{"0.4:0.9", "1.1:1"} << "point";
    QTest::newRow("a characteristic of one point") << "0.6" << QStringList{} << QStringList{"0.6:0.9"} << "point";
    QTest::newRow("no number") << "abc" << QStringList{} << QStringList{} << "number";
    QTest::newRow("a range that ends before it starts")
        << "0.6" << QStringList{"1", "0.5", "0.1"} << QStringList{} << "range";
    QTest::newRow("a range without its step") << "0.6" << QStringList{"0.3", "1", ""} << QStringList{} << "range";
}

void OffDesignWindowTest::refusalsClearTheResultsAndKeepTheDialog()
{
    QFETCH(QString, value);
    QFETCH(QStringList, range);
    QFETCH(QStringList, characteristic);
    QFETCH(QString, refused);
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    // A calculation that runs first, so that nothing of it may stay.
    TypeInto(QStringLiteral("CargaDe"), QStringLiteral("0.5"));
    TypeInto(QStringLiteral("CargaAte"), QStringLiteral("1"));
    TypeInto(QStringLiteral("CargaPasso"), QStringLiteral("0.25"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog->point() && dialog->table());

    TypeInto(QStringLiteral("ValorCarga"), value);
    const char* rangeBoxes[] = {"CargaDe", "CargaAte", "CargaPasso"};
    for (int i = 0; i < 3; ++i)
        TypeInto(QString::fromLatin1(rangeBoxes[i]), range.value(i));
    if (!characteristic.isEmpty()) {
        Choose(QStringLiteral("RendimentoCarga"), 1);
        TypeCharacteristic(characteristic);
    }
    // The core's message for the same inputs.
    QString expected;
    // Whichever core call throws gives the expected text. '.' is used because the data rows are
    // written with a point. If nothing throws, expected stays empty and the QVERIFY after this
    // fails.
    try {
        if (refused == "number")
            quorix::ReadNumber(value.toStdString(), '.');
        else if (refused == "range")
            quorix::LoadSteps(range[0].toDouble(), range[1].toDouble(), quorix::ReadNumber(range[2].toStdString(), '.'));
        else {
            quorix::OffDesignInputs inputs;
            // Default inputs and default units match NewDialog() called without units.
            inputs.value = value.toDouble();
            if (!characteristic.isEmpty())
                inputs.characteristics = {CharacteristicOf(characteristic)};
            quorix::RunOffDesign(Design(), inputs);
        }
    } catch (const std::exception& failure) {
        expected = FailureText(failure, {});
    }
    QVERIFY(!expected.isEmpty());
    BoxCatcher catcher;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Exactly one box must appear, with the core's text and a critical icon, and the dialog must
    // stay open.
    QCOMPARE(catcher.texts(), QStringList{expected});
    QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
    QVERIFY(dialog->isVisible());
    VerifyCleared(*dialog);
}

void OffDesignWindowTest::aCharacteristicsCellThatIsNoNumberIsSaidSo()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    Choose(QStringLiteral("RendimentoCarga"), 1);
    FocusOn(QStringLiteral("TabelaCaracteristica"));
    QWidget* table = QApplication::focusWidget();
    QString expected;
    try {
        // Here the window's separator is used, since "abc" is typed unchanged and the cell's
        // reader follows the window.
        quorix::ReadNumber("abc", SeparatorChar());
    } catch (const std::exception& failure) {
        expected = FailureText(failure, {});
    }
    BoxCatcher catcher;
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // QTRY is used because the box may come a moment after the editor commits.
    QTRY_COMPARE(catcher.texts(), QStringList{expected});
    // The cell as it was: the flat characteristic calculates.
    QCOMPARE(dialog->inputs().characteristics, std::vector<quorix::Characteristic>{quorix::FlatCharacteristic()});
}

void OffDesignWindowTest::reportOfThePointOrOfTheRangeShown_data()
{
    QTest::addColumn<QString>("units");
    QTest::newRow("bar") << "bar";
    QTest::newRow("us") << "us";
}

void OffDesignWindowTest::reportOfThePointOrOfTheRangeShown()
{
    QFETCH(QString, units);
    const quorix::UnitSystem system = Units(units);
    const auto dialog = NewDialog(system);
    QVERIFY(dialog);
    QTemporaryDir dir;
    const auto* report = Child<QPushButton>(*dialog, "RelatorioCarga");
    // The caption is the same text id the window's text table gives, so this holds in either
    // language.
    QCOMPARE(report->text(), quorix::QText(quorix::TextId::ReportPdf));
    // Nothing calculated: no report to ask for, and none written when asked.
    QVERIFY(!report->isEnabled());
    FocusOn(QStringLiteral("ValorCarga"));
    // The button is disabled, so Ctrl+P brings no file dialog and this returns false.
    QVERIFY(!ReportByKeys(dir.path(), QStringLiteral("none.pdf")));
    {
        BoxCatcher catcher;
        // Called directly, SaveReport still refuses, with one box, and writes no file.
        QVERIFY(!dialog->SaveReport(dir.filePath(QStringLiteral("none.pdf"))));
        QCOMPARE(catcher.boxes.size(), 1);
    }
    QVERIFY(BackTo(dialog.get()));

    // The point alone: its figures.
    const char* const rangeBoxes[] = {"CargaDe", "CargaAte", "CargaPasso"};
    TypeInto(QStringLiteral("ValorCarga"), QStringLiteral("0.6"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(report->isEnabled());
    // The same 0.6 as typed, with default governing and efficiency, but in this row's units.
    quorix::OffDesignInputs inputs;
    inputs.value = 0.6;
    const quorix::OffDesignRun point = quorix::RunOffDesign(Design(), inputs, system);
    // Every total, in readable figures, must appear in the PDF text. The "loads not calculated"
    // text, which the range report shows, must be absent.
    const auto verifyPoint = [&](const QString& text) {
        for (const quorix::ExpansionTotal& total :
             quorix::OffDesignTotals(point, system, SeparatorChar(), quorix::TableFigures::Readable))
            QVERIFY2(text.contains(QString::fromStdString(total.value)), (total.label + " " + total.value).c_str());
        QVERIFY(!text.contains(quorix::QText(quorix::TextId::LoadsNotCalculated)));
    };
    {
        BoxCatcher none;
        QVERIFY(ReportByKeys(dir.path(), QStringLiteral("point.pdf")));
        QVERIFY2(none.boxes.isEmpty(), qPrintable(none.texts().join(u'\n')));
    }
    verifyPoint(PdfLayoutText(dir.filePath(QStringLiteral("point.pdf"))));

    // A range shown: its table, a row for each load that ran, the one that failed apart.
    const QStringList range{"0.3", "1.1", "0.1"};
    for (int i = 0; i < 3; ++i)
        TypeInto(QString::fromLatin1(rangeBoxes[i]), range[i]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog->table());
    auto* tabs = Child<QTabWidget>(*dialog, "AbasCarga");
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(ReportByKeys(dir.path(), QStringLiteral("range.pdf")));
    const QString text = PdfLayoutText(dir.filePath(QStringLiteral("range.pdf")));
    // The report's expected rows are rebuilt in this system with readable figures. HasRow then
    // finds each load that ran as one line of the text.
    const quorix::LoadTable loads = quorix::RunLoadRange(Design(), inputs, quorix::LoadSteps(0.3, 1.1, 0.1), system);
    for (const quorix::LoadPoint& load : loads.points)
        if (load.run)
            QVERIFY2(HasRow(text, quorix::LoadTableRow(*load.run, system, SeparatorChar(), quorix::TableFigures::Readable)),
                     qPrintable(text));
    QVERIFY(!loads.points.back().run);
    QVERIFY(text.contains(quorix::QText(quorix::TextId::LoadsNotCalculated)));
    // Its figures in the window's separator.
    QVERIFY2(text.contains(QString::fromStdString(quorix::LoadFailureMessage(loads.points.back(), system, SeparatorChar()))),
             qPrintable(text));

    // Back on the point's tab, the point's report again.
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(ReportByKeys(dir.path(), QStringLiteral("shown.pdf")));
    verifyPoint(PdfLayoutText(dir.filePath(QStringLiteral("shown.pdf"))));

    // A refused calculation leaves nothing to report.
    TypeInto(QStringLiteral("ValorCarga"), QStringLiteral("1.05"));
    {
        BoxCatcher catcher;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(catcher.boxes.size(), 1);
    }
    QVERIFY(BackTo(dialog.get()));
    QVERIFY(!report->isEnabled());
    QVERIFY(!ReportByKeys(dir.path(), QStringLiteral("refused.pdf")));
    {
        BoxCatcher catcher;
        QVERIFY(!dialog->SaveReport(dir.filePath(QStringLiteral("refused.pdf"))));
        // The direct call gives the failed-save text with the path filled in.
        QCOMPARE(catcher.texts(),
                 QStringList{quorix::QText(quorix::TextId::SaveReportFailed).arg(dir.filePath(QStringLiteral("refused.pdf")))});
    }
    // Only the three reports asked for after a calculation exist; none.pdf and refused.pdf were
    // never written.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"point.pdf", "range.pdf", "shown.pdf"}));
}

void OffDesignWindowTest::aReportThatCannotBeWrittenIsSaidSo()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    // Return straight away calculates at the design value "1".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(dialog->point());
    QTemporaryDir dir;
    BoxCatcher catcher;
    // The temporary directory is new, so its "missing" subdirectory does not exist. The file
    // dialog is still answered, so this returns true while the write fails.
    QVERIFY(ReportByKeys(dir.path(), QStringLiteral("missing/carga.pdf")));
    QTRY_COMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.texts(), QStringList{quorix::QText(quorix::TextId::SaveReportFailed)
                                              .arg(dir.filePath(QStringLiteral("missing/carga.pdf")))});
    QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
    // Nothing at all was created, not even the subdirectory.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void OffDesignWindowTest::opensFromTheSectionsDialogOnItsTurbine()
{
    const auto owner = ShownSectionsDialog(quorix::Formulation::If97, quorix::WindowElectricInputs(0.98, 0.97));
    quorix::SectionsDialog& sections = *owner;
    QVERIFY(QTest::qWaitForWindowActive(&sections));
    // The design's sections from a file, as a user would open one.
    const quorix::ExpansionRun design = Design();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.json"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The JSON holds the same turbine as Design(), field for field.
        file.write(R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "formulation": "IF97",
                       "eta_mechanical": 0.98, "eta_generator": 0.97,
                       "sections": [{"p_bar": 10, "efis": 0.85, "extraction_fraction": 0.2},
                                    {"p_bar": 0.1, "efis": 0.8}]})");
    }
    QVERIFY(sections.OpenSections(path));
    // Opening only fills the sections. They are calculated when Ctrl+L asks for the part-load
    // dialog.
    QVERIFY(!sections.run());

    std::optional<double> atDesignLoad;
    QString title;
    bool done = false;
    // The button clicks a moment after its key, and its dialog is modal: looked for until it shows.
    QTimer inside;
    // Every 10 ms the tick looks for the part-load dialog as the active modal. done lets only the
    // first sighting act.
    connect(&inside, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<quorix::OffDesignDialog*>(QApplication::activeModalWidget());
        if (!dialog || done)
            return;
        done = true;
        // The guard rejects the dialog on every exit from this lambda, including a failed QTRY.
        // That closes the modal, so the key at Ctrl+L can return.
        const auto closer = qScopeGuard([&] { dialog->reject(); });
        title = dialog->windowTitle();
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // at the design's load
        if (dialog->point())
            atDesignLoad = dialog->point()->run.W;
    });
    inside.start(10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    QTRY_VERIFY(done);
    // The sections calculated on the way, their results shown.
    QVERIFY(sections.run());
    const double designPower = sections.run()->W;
    QCOMPARE(title, quorix::QText(quorix::TextId::OffDesignTitle));
    QVERIFY(atDesignLoad);
    // The tolerance is relative, 1e-9 of the power. At load 1 the part-load W matches the
    // sections' W, and that in turn matches Design()'s W.
    QVERIFY(std::abs(*atDesignLoad - designPower) <= 1e-9 * designPower);
    QVERIFY(std::abs(designPower - design.W) <= 1e-9 * design.W);
    QCOMPARE(Child<QTableWidget>(sections, "ResultadosSecoes")->rowCount(), 2);
}

void OffDesignWindowTest::aTurbineThatDoesNotCalculateIsSaidSo()
{
    // The fields give only the inlet and the flow; no sections are opened.
    const auto owner = ShownSectionsDialog(quorix::Formulation::Kkh1969, quorix::WindowElectricInputs(1.0, 1.0));
    quorix::SectionsDialog& sections = *owner;
    QVERIFY(QTest::qWaitForWindowActive(&sections));
    // No sections at all.
    QString why;
    try {
        // The dialog's own inputs are run through the core, to obtain the refusal it will report.
        quorix::RunExpansion(sections.inputs());
    } catch (const std::exception& failure) {
        why = FailureText(failure, {});
    }
    QVERIFY(!why.isEmpty());
    BoxCatcher catcher;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(catcher.boxes.size(), 1);  // the button clicks a moment after its key
    // The box wraps the core's reason in the no-design text. No part-load dialog child is created,
    // and the sections stay uncalculated.
    QCOMPARE(catcher.texts(), QStringList{quorix::QText(quorix::TextId::OffDesignNoDesign).arg(why)});
    QVERIFY(!sections.findChild<quorix::OffDesignDialog*>());
    QVERIFY(!sections.run());
}

void OffDesignWindowTest::inEnglish()
{
    quorix::SetLanguage(quorix::Language::English);
    // The us units make the flow selector read in lb/h and the refusal give its pressures in psia.
    const auto dialog = NewDialog(Units(QStringLiteral("us")));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Part Load"));
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->button(QDialogButtonBox::Close)->text(), QStringLiteral("Close"));
    QCOMPARE(Child<QPushButton>(*dialog, "Calcular")->text(), QStringLiteral("Calculate"));
    QCOMPARE(Child<QComboBox>(*dialog, "Regulacao")->itemText(1), QStringLiteral("sliding pressure"));
    QCOMPARE(Child<QComboBox>(*dialog, "DadoCarga")->itemText(1), QStringLiteral("Steam (lb/h)"));
    TypeInto(QStringLiteral("ValorCarga"), QStringLiteral("1.05"));
    BoxCatcher catcher;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(catcher.boxes.size(), 1);
    // The 1.05 load is refused in English, and the message's pressures are in the us units.
    QVERIFY2(catcher.boxes.front().text.contains(QStringLiteral("after the valve")), qPrintable(catcher.boxes.front().text));
    QVERIFY2(catcher.boxes.front().text.contains(QStringLiteral("psia")), qPrintable(catcher.boxes.front().text));
}

// QTEST_MAIN makes the application object and runs each private slot in turn, with cleanup after
// each.
QTEST_MAIN(OffDesignWindowTest)
#include "offdesign_window_test.moc"
