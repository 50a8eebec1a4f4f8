// The dialog of a turbine of several sections, driven by its keys: the
// issue's two turbines (an extraction; a reheat) and one given by its
// electric power, their inlet from the window's fields, in each unit system,
// against RunExpansion; rows added, removed and moved; the sections file
// saved and opened back, a file that cannot be written or read; unsaved
// changes asked about; refusals with the core's message naming the section;
// the report.
//
// Every text below is written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/electricline.h"
#include "app/core/expansion/expansiontables.h"
#include "app/core/output/sectionsfile.h"
#include "app/window/qtext.h"
#include "app/window/reportdialog.h"
#include "app/window/sectionsdialog.h"
#include "app/window/sectiontable.h"
#include "app/window/windowsettings.h"
#include "windowtesting.h"

using quorix::Quantity;
using quorix::SectionColumn;

namespace {

char SeparatorChar() { return Separator().toLatin1(); }

quorix::UnitSystem Units(const QString& preset) { return *quorix::UnitPresetNamed(preset.toStdString()); }

// Answers each message box that opens while it lives: Yes where it asks,
// Ok otherwise; records them.
class Answers : public QObject {
public:
    explicit Answers(QMessageBox::StandardButton yesOrNo = QMessageBox::Yes)
    {
        connect(&timer_, &QTimer::timeout, this, [this, yesOrNo] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes.append({box->windowTitle(), box->text(), box->icon()});
            (box->button(yesOrNo) ? box->button(yesOrNo) : box->button(QMessageBox::Ok))->click();
        });
        timer_.start(5);
    }
    QList<Box> boxes;

private:
    QTimer timer_;
};

// The box with the focus: Tab until it has it, its text replaced by the typed one.
void TypeInto(const QString& name, const QString& text)
{
    for (int tabs = 0; tabs < 40 && QApplication::focusWidget()->objectName() != name; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), local(text));
}

// A selector's entry by the arrows, from its first.
void Choose(const QString& name, int entry)
{
    TypeInto(name, {});
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(box);
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), entry);
}

QTableView* SectionsTable(const QWidget& dialog) { return Child<QTableView>(dialog, "TabelaSecoes"); }

// Tab to the sections' table.
void FocusTable(const QWidget& dialog)
{
    for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != SectionsTable(dialog); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), SectionsTable(dialog));
}

// A cell of the table (which has the focus) reached by the arrows from the
// top left, F2, its text replaced by the typed one (a blank by Delete), Enter.
void TypeCell(QTableView* table, int row, SectionColumn column, const QString& text)
{
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(table, Qt::Key_Down);
    for (int i = 0; i < static_cast<int>(column); ++i)
        QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != table);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, local(text));
    QTest::keyClick(editor, Qt::Key_Return);  // committed after the event
    QTRY_COMPARE(QApplication::focusWidget(), table);
}

// "10;0.85;;0.2;;;;": a section's cells in SectionColumn's order, blank ones empty.
QStringList Cells(const QString& row) { return row.split(u';'); }

// Each section a row added by Insert at the end and its cells typed.
void TypeSections(const QWidget& dialog, const QStringList& rows)
{
    FocusTable(dialog);
    QTableView* table = SectionsTable(dialog);
    for (int row = 0; row < rows.size(); ++row) {
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Insert);
        const QStringList cells = Cells(rows[row]);
        for (int column = 0; column < cells.size(); ++column)
            if (!cells[column].isEmpty())  // a new row's optional inputs are blank
                TypeCell(table, row, static_cast<SectionColumn>(column), cells[column]);
    }
}

// The sections as the rows give them, each figure read here in the units.
std::vector<quorix::SectionInputs> SectionsOf(const QStringList& rows, const quorix::UnitSystem& units)
{
    std::vector<quorix::SectionInputs> sections;
    for (const QString& row : rows) {
        const QStringList cells = Cells(row);
        const auto given = [&](SectionColumn column) { return !cells.value(static_cast<int>(column)).isEmpty(); };
        const auto value = [&](SectionColumn column, Quantity quantity) {
            return units.ToBase(quantity, cells.value(static_cast<int>(column)).toDouble());
        };
        quorix::SectionInputs s;
        s.p2 = value(SectionColumn::OutletPressure, Quantity::Pressure);
        s.efis = value(SectionColumn::Efficiency, Quantity::Ratio);
        if (given(SectionColumn::ExtractionFlow))
            s.extraction = {quorix::ExtractionGiven::Flow, value(SectionColumn::ExtractionFlow, Quantity::MassFlow)};
        if (given(SectionColumn::ExtractionFraction))
            s.extraction = {quorix::ExtractionGiven::Fraction, value(SectionColumn::ExtractionFraction, Quantity::Ratio)};
        if (given(SectionColumn::ReheatTemperature)) {
            s.reheat = quorix::Reheat{value(SectionColumn::ReheatTemperature, Quantity::Temperature)};
            if (given(SectionColumn::ReheatDropPercent))
                s.reheat->drop = value(SectionColumn::ReheatDropPercent, Quantity::Ratio);
            if (given(SectionColumn::ReheatDropPressure))
                s.reheat = quorix::Reheat{s.reheat->T, quorix::PressureDropGiven::Pressure,
                                          value(SectionColumn::ReheatDropPressure, Quantity::Pressure)};
        }
        if (given(SectionColumn::BaumannAlpha))
            s.baumannAlpha = value(SectionColumn::BaumannAlpha, Quantity::Ratio);
        sections.push_back(s);
    }
    return sections;
}

void CompareInputs(const quorix::ExpansionInputs& shown, const quorix::ExpansionInputs& expected)
{
    QCOMPARE(shown.p1, expected.p1);
    QCOMPARE(shown.inlet, expected.inlet);
    QCOMPARE(shown.T1, expected.T1);
    QCOMPARE(shown.h1, expected.h1);
    QCOMPARE(shown.x1, expected.x1);
    QCOMPARE(shown.powerGiven, expected.powerGiven);
    QCOMPARE(shown.powerGiven ? shown.W : shown.mvap, expected.powerGiven ? expected.W : expected.mvap);
    QCOMPARE(shown.formulation, expected.formulation);
    QCOMPARE(shown.electric.electricPowerGiven, expected.electric.electricPowerGiven);
    QCOMPARE(shown.electric.perElectricPower, expected.electric.perElectricPower);
    QCOMPARE(shown.sections.size(), expected.sections.size());
    for (std::size_t k = 0; k < shown.sections.size(); ++k) {
        const quorix::SectionInputs& a = shown.sections[k];
        const quorix::SectionInputs& b = expected.sections[k];
        QCOMPARE(a.p2, b.p2);
        QCOMPARE(a.efis, b.efis);
        QCOMPARE(a.extraction.given, b.extraction.given);
        QCOMPARE(a.extraction.value, b.extraction.value);
        QCOMPARE(a.reheat.has_value(), b.reheat.has_value());
        if (a.reheat) {
            QCOMPARE(a.reheat->T, b.reheat->T);
            QCOMPARE(a.reheat->dropGiven, b.reheat->dropGiven);
            QCOMPARE(a.reheat->drop, b.reheat->drop);
        }
        QCOMPARE(a.baumannAlpha, b.baumannAlpha);
    }
}




}  // namespace

class SectionsWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void turbinesByKeysAreTheCores_data();
    void turbinesByKeysAreTheCores();
    void rowsAddedRemovedAndMoved();
    void savedAndOpenedBack();
    void filesThatFailAreSaidSo();
    void unsavedChangesAreAskedAbout();
    void refusalsNameTheSection();
    void reportOfTheCalculation();
    void reportTakesTheTitleAndNotesAsked();

private:
    // A dialog of its own on the window's 1969 formulation and bar, the
    // fields' inlet 100 bar, 500 °C, 10 kg/s; shown and active.
    std::unique_ptr<quorix::SectionsDialog> NewDialog();
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

void SectionsWindowTest::init()
{
    QSettings().clear();
}

void SectionsWindowTest::cleanup()
{
    if (window_)
        CaseModel(*window_)->Clear();
    window_.reset();
}

std::unique_ptr<quorix::SectionsDialog> SectionsWindowTest::NewDialog()
{
    const Texts fields = Pairs({"EP1=100", "ET1=500", "Emvap=10", "EW=0"});
    auto dialog = std::make_unique<quorix::SectionsDialog>(
        quorix::UnitSystem{}, SeparatorChar(), quorix::Formulation::Kkh1969,
        quorix::WindowElectricInputs(1.0, 1.0),
        [fields](quorix::Field field) {
            return local(fields.value(QString::fromLatin1(quorix::WindowFieldOf(field).name.data())));
        },
        [](const std::exception& failure) {
            return QString::fromStdString(
                quorix::AnyFailureMessage(failure, {}, quorix::WindowWording(SeparatorChar())));
        });
    // Its keys start at the inlet's pressure.
    if (!ShowForKeys(*dialog))
        return nullptr;
    return dialog;
}

void SectionsWindowTest::turbinesByKeysAreTheCores_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<Texts>("fields");  // the window's, before Ctrl+M
    QTest::addColumn<int>("flowEntry");  // the flow, the shaft's power, the terminals'
    QTest::addColumn<int>("formulation");
    QTest::addColumn<QStringList>("sections");
    // 100 bar, 500 °C to 10 bar, a fifth taken out there, on to 0.1 bar.
    QTest::newRow("extraction, bar") << "bar" << Pairs({"EP1=100", "ET1=500", "Emvap=10", "EW=0"}) << 0 << 0
                                     << QStringList{"10;0.85;;0.2;;;;", "0.1;0.85;;;;;;"};
    // The same turbine reheated to 500 °C at 20 bar, its wet end by Baumann's rule.
    QTest::newRow("reheat, us, IF97") << "us"
                                      << Pairs({"EP1=1450.3773773020923", "ET1=932", "Emvap=79366.414387", "EW=0"})
                                      << 0 << 1 << QStringList{"290.07547546041845;0.88;;;932;;;", "1.4503773773020923;0.85;;;;;;1"};
    // 9 MW at the terminals, 2 kg/s taken out at 10 bar, a drop of 1 bar in the reheater.
    QTest::newRow("electric power, si") << "si" << Pairs({"EP1=10000", "ET1=773.15", "Emvap=10", "EW=0"}) << 2 << 0
                                        << QStringList{"2000;0.88;;;773.15;;100;", "1000;0.86;2;;;;;",
                                                       "10;0.85;;;;;;"};
}

void SectionsWindowTest::turbinesByKeysAreTheCores()
{
    QFETCH(QString, units);
    QFETCH(Texts, fields);
    QFETCH(int, flowEntry);
    QFETCH(int, formulation);
    QFETCH(QStringList, sections);
    const quorix::UnitSystem system = Units(units);
    quorix::WindowSettings().Remember(system);
    NewWindow();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        FieldNamed(it.key())->setText(local(it.value()));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    std::optional<quorix::ExpansionRun> run;
    QStringList inletTexts;
    QList<QStringList> rows;
    QStringList totals;
    bool done = false;
    Answers answers;  // a failure's box; Yes to closing unsaved
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<quorix::SectionsDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closer = qScopeGuard([&] { dialog->reject(); });
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        inletTexts << Child<QLineEdit>(*dialog, "EntradaP1")->text()
                   << Child<QLineEdit>(*dialog, "EntradaPropriedade")->text()
                   << Child<QLineEdit>(*dialog, "EntradaVazao")->text();
        if (flowEntry != 0) {
            Choose(QStringLiteral("VazaoOuPotencia"), flowEntry);
            TypeInto(QStringLiteral("EntradaVazao"), QStringLiteral("9000"));
        }
        Choose(QStringLiteral("FormulacaoSecoes"), formulation);
        TypeSections(*dialog, sections);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Calcular
        run = dialog->run();
        const auto* results = Child<QTableWidget>(*dialog, "ResultadosSecoes");
        for (int row = 0; row < results->rowCount(); ++row)
            rows << RowTexts(*results, row);
        const auto* whole = Child<QTableWidget>(*dialog, "TotaisSecoes");
        for (int row = 0; row < whole->rowCount(); ++row)
            totals << RowTexts(*whole, row).join(u'=');
        done = true;
    });
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(done);
    QVERIFY2(answers.boxes.size() == 1 && answers.boxes.front().icon == QMessageBox::Question,
             qPrintable(answers.boxes.value(0).text));  // only the question on closing

    // The inlet as the window's fields held it.
    QCOMPARE(inletTexts, (QStringList{local(fields["EP1"]), local(fields["ET1"]), local(fields["Emvap"])}));

    quorix::ExpansionInputs inputs;
    inputs.p1 = system.ToBase(Quantity::Pressure, fields["EP1"].toDouble());
    inputs.T1 = system.ToBase(Quantity::Temperature, fields["ET1"].toDouble());
    inputs.powerGiven = flowEntry != 0;
    if (inputs.powerGiven)
        inputs.W = system.ToBase(Quantity::Power, 9000.0);
    else
        inputs.mvap = system.ToBase(Quantity::MassFlow, fields["Emvap"].toDouble());
    inputs.formulation = static_cast<quorix::Formulation>(formulation);
    inputs.electric = quorix::WindowElectricInputs(1.0, 1.0);
    inputs.electric.electricPowerGiven = flowEntry == 2;
    inputs.electric.perElectricPower = inputs.electric.perElectricPower || flowEntry == 2;
    inputs.sections = SectionsOf(sections, system);
    const quorix::ExpansionRun core = quorix::RunExpansion(inputs, system);

    QVERIFY(run);
    CompareInputs(run->inputs, inputs);
    QCOMPARE(run->W, core.W);
    QCOMPARE(run->electric.heatRate, core.electric.heatRate);
    QCOMPARE(rows.size(), static_cast<qsizetype>(core.sections.size()));
    for (std::size_t k = 0; k < core.sections.size(); ++k)
        QCOMPARE(rows[static_cast<int>(k)], CellTexts(quorix::SectionResultRow(core, k, system, SeparatorChar())));
    QStringList coreTotals;
    for (const quorix::ExpansionTotal& total : quorix::ExpansionTotals(core, system, SeparatorChar()))
        coreTotals << QString::fromStdString(total.label + "=" + total.value);
    QCOMPARE(totals, coreTotals);
}

void SectionsWindowTest::rowsAddedRemovedAndMoved()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    TypeSections(*dialog, {"40;0.9;;;;;;", "10;0.88;;;;;;", "0.1;0.85;;;;;;"});
    QTableView* table = SectionsTable(*dialog);
    const auto outlets = [&] {
        QList<double> p2;
        for (const quorix::SectionInputs& section : dialog->inputs().sections)
            p2 << section.p2;
        return p2;
    };
    QCOMPARE(outlets(), (QList<double>{40, 10, 0.1}));
    QVERIFY(dialog->unsaved());

    // The last row up twice; at the top a third time does nothing.
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(outlets(), (QList<double>{0.1, 40, 10}));
    QCOMPARE(table->currentIndex().row(), 0);
    // Down once, then removed: the current row follows each move.
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(table->currentIndex().row(), 1);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(outlets(), (QList<double>{40, 10}));
    // Inserted after the current row: a tenth of its outlet, its efficiency.
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Insert);
    QCOMPARE(outlets(), (QList<double>{40, 4, 10}));
    QCOMPARE(dialog->inputs().sections[1].efis, 0.9);
    QCOMPARE(table->currentIndex().row(), 1);
    // The buttons do the same by their mnemonics.
    QTest::keyClick(table, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(outlets(), (QList<double>{40, 10}));  // a button's mnemonic clicks it after a moment

    // The captions carry the units.
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("p2 (bar)"));
    dialog->SaveSections(Path("rows.json"));  // nothing left to ask about
}

void SectionsWindowTest::savedAndOpenedBack()
{
    const QStringList sections{"20;0.88;;;500;;0.5;", "10;0.87;;0.2;;;;", "0.1;0.85;1.5;;;;;1.2"};
    QByteArray saved;
    {
        const auto dialog = NewDialog();
        QVERIFY(dialog);
        Choose(QStringLiteral("PropriedadeEntrada"), 1);  // h1
        TypeInto(QStringLiteral("EntradaPropriedade"), QStringLiteral("3375"));
        Choose(QStringLiteral("FormulacaoSecoes"), 1);
        TypeSections(*dialog, sections);
        QVERIFY(dialog->unsaved());
        QVERIFY(dialog->SaveSections(Path("turbine.json")));
        QVERIFY(!dialog->unsaved());
        QFile file(Path("turbine.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
        // The file holds what the dialog holds.
        const quorix::SectionsFile read = quorix::ReadSectionsFile(saved.toStdString());
        CompareInputs(read.inputs, dialog->inputs());
        QCOMPARE(read.inputs.inlet, quorix::InletGiven::Enthalpy);
        QCOMPARE(read.inputs.h1, 3375.0);
    }
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->OpenSections(Path("turbine.json")));
    QVERIFY(!dialog->unsaved());
    quorix::ExpansionInputs expected = quorix::ReadSectionsFile(saved.toStdString()).inputs;
    CompareInputs(dialog->inputs(), expected);
    QCOMPARE(Child<QComboBox>(*dialog, "FormulacaoSecoes")->currentIndex(), 1);
    // Saved again, the same bytes.
    QVERIFY(dialog->SaveSections(Path("again.json")));
    QFile again(Path("again.json"));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), saved);
}

void SectionsWindowTest::filesThatFailAreSaidSo()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    TypeSections(*dialog, {"0.1;0.85;;;;;;"});
    const QString unwritable = Path("no such folder/turbine.json");
    {
        Answers answers;
        QVERIFY(!dialog->SaveSections(unwritable));
        QCOMPARE(answers.boxes.size(), 1);
        // The path, then the system's reason.
        const QString lead = quorix::QText(quorix::TextId::SaveSectionsFailed).arg(unwritable, QString());
        QVERIFY2(answers.boxes.front().text.startsWith(lead), qPrintable(answers.boxes.front().text));
        QVERIFY(answers.boxes.front().text.size() > lead.size());
        QCOMPARE(answers.boxes.front().icon, QMessageBox::Critical);
    }
    QVERIFY(!QFile::exists(unwritable));
    QVERIFY(dialog->unsaved());  // still to be saved

    // A file with a bad key: its message names the key and the section; the table stays.
    QFile bad(Path("bad.json"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": [{"p_bar": 10, "efis": 0.8}, {"p_bar": 1, "eff": 0.8}]})");
    bad.close();
    std::string why;
    try {
        quorix::ReadSectionsFile(R"({"inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 1, "sections": [{"p_bar": 10, "efis": 0.8}, {"p_bar": 1, "eff": 0.8}]})");
    } catch (const std::exception& e) {
        why = quorix::AnyFailureMessage(e, {}, quorix::WindowWording(SeparatorChar()));
    }
    QVERIFY(!why.empty());
    {
        Answers answers;
        QVERIFY(!dialog->OpenSections(Path("bad.json")));
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes.front().text,
                 quorix::QText(quorix::TextId::OpenSectionsFailed).arg(Path("bad.json"), QString::fromStdString(why)));
        QVERIFY(answers.boxes.front().text.contains(QStringLiteral("eff")));
    }
    QCOMPARE(dialog->inputs().sections.size(), std::size_t{1});
    dialog->SaveSections(Path("done.json"));
}

void SectionsWindowTest::unsavedChangesAreAskedAbout()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->unsaved());
    TypeSections(*dialog, {"0.1;0.85;;;;;;"});
    {
        Answers no(QMessageBox::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(no.boxes.size(), 1);
        QCOMPARE(no.boxes.front().text, quorix::QText(quorix::TextId::UnsavedSections));
    }
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->inputs().sections.size(), std::size_t{1});
    {
        Answers yes;
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(yes.boxes.size(), 1);
    }
    // Saved, it closes without a word.
    const auto saved = NewDialog();
    QVERIFY(saved);
    TypeSections(*saved, {"0.1;0.85;;;;;;"});
    QVERIFY(saved->SaveSections(Path("saved.json")));
    Answers none;
    QTest::keyClick(saved.get(), Qt::Key_Escape);
    QTRY_VERIFY(!saved->isVisible());
    QVERIFY(none.boxes.isEmpty());
}

void SectionsWindowTest::refusalsNameTheSection()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    TypeSections(*dialog, {"10;0.85;;1.2;;;;", "0.1;0.85;;;;;;"});
    std::string expected;
    try {
        quorix::RunExpansion(dialog->inputs());
    } catch (const std::exception& e) {
        expected = quorix::AnyFailureMessage(e, {}, quorix::WindowWording(SeparatorChar()));
    }
    QVERIFY(QString::fromStdString(expected).startsWith(
        quorix::QText(quorix::FillText(quorix::Text(quorix::TextId::InSection), {"1", ""}))));
    {
        Answers answers;
        QTest::keyClick(dialog.get(), Qt::Key_Return);  // Calcular
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes.front().text, QString::fromStdString(expected));
        QCOMPARE(answers.boxes.front().icon, QMessageBox::Critical);
    }
    QVERIFY(!dialog->run());
    QCOMPARE(Child<QTableWidget>(*dialog, "ResultadosSecoes")->rowCount(), 0);

    // A text that is no number, in the second section: named, the cell as it was.
    dialog->activateWindow();  // back from the box, as a window manager would
    QTRY_COMPARE(QApplication::focusWidget(), SectionsTable(*dialog));
    {
        Answers answers;
        QTableView* table = SectionsTable(*dialog);
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(answers.boxes.size(), 1);
        QVERIFY(answers.boxes.front().text.startsWith(
            quorix::QText(quorix::FillText(quorix::Text(quorix::TextId::InSection), {"2", "'abc'"}))));
    }
    QCOMPARE(dialog->inputs().sections[1].p2, 0.1);
    dialog->SaveSections(Path("refused.json"));
}

void SectionsWindowTest::reportOfTheCalculation()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    TypeSections(*dialog, {"10;0.85;;0.2;;;;", "0.1;0.85;;;;;;"});
    {
        Answers answers;  // none calculated yet
        QVERIFY(!dialog->SaveReport(Path("none.pdf")));
        QCOMPARE(answers.boxes.size(), 1);
    }
    QVERIFY(!QFile::exists(Path("none.pdf")));
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QVERIFY(dialog->run());
    QVERIFY(dialog->SaveReport(Path("turbine.pdf")));
    const QString text = PdfLayoutText(Path("turbine.pdf"));
    QVERIFY2(text.contains(quorix::QText(quorix::TextId::ExpansionTitle)), qPrintable(text));
    QVERIFY(text.contains(quorix::QText(quorix::FillText(quorix::Text(quorix::TextId::SectionTitle), {"2"}))));
    QVERIFY(text.contains(quorix::QText(quorix::TextId::ExpansionTotals)));
    dialog->SaveSections(Path("report.json"));
}

// The title, notes and paper asked as the window's report asks them, and
// remembered for the next report of either.
void SectionsWindowTest::reportTakesTheTitleAndNotesAsked()
{
    const auto dialog = NewDialog();
    QVERIFY(dialog);
    TypeSections(*dialog, {"10;0.85;;;;;;", "0.1;0.85;;;;;;"});
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QVERIFY(dialog->run());
    // The report's dialog answered, then the file's cancelled: no file.
    bool asked = false;
    bool filesAsked = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* report = qobject_cast<quorix::ReportDialog*>(modal); report && !asked) {
            asked = true;
            report->findChild<QLineEdit*>(QStringLiteral("ReportTitle"))->setText(QStringLiteral("Unidade 3 AP e BP"));
            report->findChild<QPlainTextEdit*>(QStringLiteral("ReportNotes"))->setPlainText(QStringLiteral("Projeto"));
            auto* paper = report->findChild<QComboBox*>(QStringLiteral("ReportPaper"));
            paper->setCurrentIndex(paper->findData(static_cast<int>(quorix::PaperSize::Letter)));
            report->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            filesAsked = true;
            files->reject();
        }
    });
    answer.start(5);
    dialog->findChild<QPushButton*>(QStringLiteral("RelatorioSecoes"))->click();
    answer.stop();
    QVERIFY(asked);
    QVERIFY(filesAsked);
    const quorix::WindowSettings remembered;
    QCOMPARE(remembered.reportTitle(), QStringLiteral("Unidade 3 AP e BP"));
    QCOMPARE(remembered.reportNotes(), QStringLiteral("Projeto"));

    const QString path = Path("titled.pdf");
    QVERIFY(dialog->SaveReport(path));
    const QString text = PdfLayoutText(path);
    QVERIFY2(text.startsWith(QStringLiteral("Unidade 3 AP e BP")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Projeto")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(30000);
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(letter)")));
    dialog->SaveSections(Path("titled.json"));
}

QTEST_MAIN(SectionsWindowTest)
#include "sections_window_test.moc"
