// Studies on disk: the table saved as the batch command's CSV (the same
// bytes that quorix-cli batch writes for the saved inputs), opened again
// with every case calculated anew, failed saves that leave the old file
// whole, and the question before closing with unsaved cases.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <utility>

#include "app/window/Uquorix.h"
#include "app/core/cases/target.h"
#include "app/window/casetable.h"
#include "windowtesting.h"

using quorix::Formulation;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The fields' texts of a case as the window shows it.
std::array<std::string, quorix::kFieldCount> FieldTextsOf(const quorix::StudyCase& study)
{
    return quorix::StudyTexts(study, Separator().toLatin1(), {});
}

}  // namespace

class StudyWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedStudyIsTheBatchOutput_data();
    void savedStudyIsTheBatchOutput();
    void openCalculatesEveryCaseAgain();
    void aSavedStudySavesTheSameBytes();
    void openRefusesAFileWithoutTheInputs();
    void openReadsCsvAsTheBatchDoes_data();
    void openReadsCsvAsTheBatchDoes();
    void mixedFormulationsSaveAndReopen();
    void aTargetsInletSavesAndReopensAsGiven_data();
    void aTargetsInletSavesAndReopensAsGiven();
    void openFailsARowOfAnUnknownFormulation();
    void aFailedRowKeepsItsFormulationCell_data();
    void aFailedRowKeepsItsFormulationCell();
    void failedSaveKeepsTheOldFile();
    void closingAsksWhileCasesAreUnsaved();

private:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

void StudyWindowTest::init()
{
    QSettings().clear();
    NewWindow();
}

void StudyWindowTest::cleanup()
{
    if (window_)
        CaseModel(*window_)->Clear();  // nothing to ask about
    window_.reset();
}

void StudyWindowTest::savedStudyIsTheBatchOutput_data()
{
    QTest::addColumn<int>("formulation");
    QTest::newRow("1969") << static_cast<int>(Formulation::Kkh1969);
    QTest::newRow("IF97") << static_cast<int>(Formulation::If97);
}

void StudyWindowTest::savedStudyIsTheBatchOutput()
{
    QFETCH(int, formulation);
    Child<QComboBox>(*window_, "Formulacao")->setCurrentIndex(formulation);
    const QByteArray name = formulation == static_cast<int>(Formulation::If97) ? "IF97" : "1969";
    // Failing cases first, each message in the batch's words in the file:
    // flow and power both given, p2 above p1, p2 out of range, a malformed number.
    const QString failing = Path("failing.csv");
    Write(failing, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,formulation\n"
                   "80,480,0.07,0.85,1,1000," + name + "\n"
                   "80,480,90,0.85,1,," + name + "\n"
                   "80,480,0.001,0.85,1,," + name + "\n"
                   "x,480,0.07,0.85,1,," + name + "\n");
    QVERIFY(Study(*window_)->OpenStudy(failing));
    QCOMPARE(CaseModel(*window_)->rowCount(), 4);
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QCOMPARE(Press(*window_, {{"Eefis", "0.7"}, {"EW", "1234.5"}}).size(), 0);
    // Above the inlet limits: the study holds what was calculated.
    QCOMPARE(Press(*window_, {{"EP1", "250"}, {"ET1", "1400"}, {"EW", "0"}, {"Emvap", "3.25"}}).size(), 0);
    QVERIFY(Study(*window_)->unsavedCases());
    const QString path = Path("study.csv");
    QVERIFY(Study(*window_)->SaveStudy(path));
    QVERIFY(!Study(*window_)->unsavedCases());
    const QByteArray saved = ReadAll(path);

    // The saved inputs alone, through the batch: the same bytes.
    QByteArray inputs;
    for (const QByteArray& line : saved.split('\n'))
        if (!line.isEmpty())
            inputs += line.split(',').mid(0, 6).join(',') + '\n';
    QVERIFY2(inputs.startsWith("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n80,480,0.07,0.85,1,1000\n"), inputs.constData());
    QVERIFY2(inputs.contains("\n80,480,0.07,0.85,1,\n"), inputs.constData());
    // The 1969 formulation's inlet limits; IF97 calculates its own range as typed.
    const bool if97 = formulation == static_cast<int>(Formulation::If97);
    QVERIFY2(inputs.contains(if97 ? "\n250,1400,0.07,0.7,3.25,\n" : "\n190,1300,0.07,0.7,3.25,\n"), inputs.constData());
    const QStringList batch = {"batch", "--formulation", if97 ? "if97" : "1969"};
    QProcess cli;
    cli.start(QStringLiteral(QUORIX_CLI_PATH), batch);
    QVERIFY(cli.waitForStarted());
    cli.write(inputs);
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 1);  // the failing cases
    QCOMPARE(cli.readAllStandardOutput(), saved);

    // And the study itself, its results among the columns.
    QProcess again;
    again.start(QStringLiteral(QUORIX_CLI_PATH), batch + QStringList{path});
    QVERIFY(again.waitForFinished());
    QCOMPARE(again.exitCode(), 1);
    QCOMPARE(again.readAllStandardOutput(), saved);
}

void StudyWindowTest::openCalculatesEveryCaseAgain()
{
    // Columns in another order, one unknown, results that are not trusted,
    // a failing case and a malformed one.
    const QString path = Path("opened.csv");
    Write(path,
          "note,power_kW,efis,p2_bar,t1_C,p1_bar,flow_kg_s,turbine_power_kW,formulation,error\n"
          "a,,0.85,0.07,480,80,1,999999,1969,\n"
          "b,1000,0.7,0.07,480,80,,1,IF97,\"old, message\"\n"
          "c,,0.85,90,480,80,1,,1969,\n"
          "d,1000,0.85,0.07,480,80,1,,1969,\n");
    QCOMPARE(Press(*window_, {{"Eefis", "0.5"}}).size(), 0);
    BoxCatcher answerer;
    QVERIFY(Study(*window_)->OpenStudy(path));
    QCOMPARE(answerer.texts(), QStringList());
    QVERIFY(!Study(*window_)->unsavedCases());
    QCOMPARE(CaseModel(*window_)->rowCount(), 4);

    const quorix::CaseTableModel* model = CaseModel(*window_);
    QVERIFY(model->Case(0).outcome && model->Case(1).outcome);
    QCOMPARE(model->Case(1).formulation, Formulation::If97);
    QCOMPARE(QString::fromStdString(model->Case(2).error),
             QStringLiteral("A pressão de saída deve ser menor que a de entrada."));
    QCOMPARE(QString::fromStdString(model->Case(3).error),
             QStringLiteral("Preencha exatamente um de flow_kg_s e power_kW."));
    // A failed row shows its inputs and its message.
    const QString copied = model->CopyText({2});
    QVERIFY2(copied.contains(local("\t90\t")), qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("A pressão de saída deve ser menor")));

    // The last case that worked is in the fields, as its own press shows it.
    QCOMPARE(Settings(*window_)->formulation(), Formulation::If97);
    const auto opened = AllTexts();
    QCOMPARE(Press(*window_, {{"EP1", "80"}, {"ET1", "480"}, {"EP2", "0.07"}, {"Eefis", "0.7"}, {"EW", "1000"}}).size(), 0);
    QCOMPARE(opened, AllTexts());
    // And the first row as a press of its inputs with 1969.
    CaseView(*window_)->selectRow(0);
    QCOMPARE(Settings(*window_)->formulation(), Formulation::Kkh1969);
    QCOMPARE(FieldNamed("EW")->text(), local("    1.0887E+003"));
}

// A study saved by an earlier version (both formulations, flow and power
// given, the inlet limits, inputs written in other ways, failures of each
// kind), opened and saved again: the same bytes.
void StudyWindowTest::aSavedStudySavesTheSameBytes()
{
    const QString fixture = QStringLiteral(QUORIX_SAVED_STUDY);
    QVERIFY(Study(*window_)->OpenStudy(fixture));
    QCOMPARE(CaseModel(*window_)->rowCount(), 27);
    const QString path = Path("again.csv");
    QVERIFY(Study(*window_)->SaveStudy(path));
    QCOMPARE(ReadAll(path), ReadAll(fixture));
}

void StudyWindowTest::openRefusesAFileWithoutTheInputs()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    const QString path = Path("other.csv");
    Write(path, "p1_bar,t1_C,p2_bar,efis,flow_kg_s\n80,480,0.07,1,1\n");
    BoxCatcher answerer;
    QVERIFY(!Study(*window_)->OpenStudy(path));
    QCOMPARE(answerer.texts().size(), 1);
    QVERIFY2(answerer.texts()[0].endsWith(QStringLiteral("falta a coluna power_kW")), qPrintable(answerer.texts()[0]));
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);  // the table as it was

    QVERIFY(!Study(*window_)->OpenStudy(Path("missing.csv")));
    QCOMPARE(answerer.texts().size(), 2);
}

// The batch's reader: a quoted field is its text; a column named twice, or
// a malformed quote, refuses the file with a message naming it.
void StudyWindowTest::openReadsCsvAsTheBatchDoes_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("refusal");  // empty when it opens as the plain study
    const QByteArray header = "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW";
    const QByteArray row = "\n80,480,0.07,0.85,1,\n";
    QTest::newRow("a quoted number") << header + "\n\"80\",480,0.07,0.85,1,\n" << QString();
    QTest::newRow("all quoted, CRLF, a byte-order mark")
        << QByteArray("\xEF\xBB\xBF\"p1_bar\",\"t1_C\",\"p2_bar\",\"efis\",\"flow_kg_s\",\"power_kW\"\r\n"
                      "\"80\",\"480\",\"0.07\",\"0.85\",\"1\",\"\"\r\n")
        << QString();
    QTest::newRow("an input named twice") << header + ",p1_bar" + row
                                          << QStringLiteral("a coluna p1_bar aparece duas vezes");
    QTest::newRow("an input in two units") << header + ",p1_psia" + row
                                           << QStringLiteral("as colunas p1_bar e p1_psia são o mesmo dado de entrada");
    QTest::newRow("another column named twice") << "note," + header + ",note" + row
                                                << QStringLiteral("a coluna note aparece duas vezes");
    QTest::newRow("an unclosed quote") << header + row + "80,\"480,0.07,0.85,1,\n"
                                       << QStringLiteral("as aspas abertas na linha 3 não se fecham");
}

void StudyWindowTest::openReadsCsvAsTheBatchDoes()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, refusal);
    const QString plain = Path("plain.csv");
    Write(plain, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n80,480,0.07,0.85,1,\n");
    QVERIFY(Study(*window_)->OpenStudy(plain));
    const quorix::StudyCase expected = CaseModel(*window_)->Case(0);
    QVERIFY(expected.outcome);

    const QString path = Path("read.csv");
    Write(path, csv);
    BoxCatcher answerer;
    QCOMPARE(Study(*window_)->OpenStudy(path), refusal.isEmpty());
    QCOMPARE(answerer.texts(), refusal.isEmpty() ? QStringList()
                                               : QStringList{QStringLiteral("Não foi possível abrir o estudo ") +
                                                             path + QStringLiteral(": ") + refusal});
    // Opened, the same case; refused, the table as it was.
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    QCOMPARE(FieldTextsOf(CaseModel(*window_)->Case(0)), FieldTextsOf(expected));
}

void StudyWindowTest::mixedFormulationsSaveAndReopen()
{
    // Each formulation: a case that works and one that fails (p2 above p1).
    for (const int formulation : {0, 1}) {
        Child<QComboBox>(*window_, "Formulacao")->setCurrentIndex(formulation);
        BoxCatcher answerer;
        QVERIFY(Study(*window_)->SweepCases(quorix::Field::EP2, 0.07, 150, 2));
    }
    const std::vector<quorix::StudyCase> saved = CaseModel(*window_)->Cases();
    QCOMPARE(saved.size(), std::size_t{4});
    const QString path = Path("mixed.csv");
    QVERIFY(Study(*window_)->SaveStudy(path));

    // IF97's columns; every row names its formulation and has the header's fields.
    const QList<QByteArray> lines = ReadAll(path).trimmed().split('\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines[0].endsWith(",turbine_second_law_efficiency,formulation,error"), lines[0].constData());
    const qsizetype columns = lines[0].count(',');
    const QByteArray formulations[] = {"1969", "1969", "IF97", "IF97"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(lines[row + 1].count(','), columns);
        QCOMPARE(lines[row + 1].split(',')[columns - 1], formulations[row]);
    }

    // The batch reads it (with its own formulation), and the window opens
    // the same cases and saves the same bytes.
    QProcess cli;
    cli.start(QStringLiteral(QUORIX_CLI_PATH), {"batch", path});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 1);  // two cases failed
    QCOMPARE(cli.readAllStandardOutput().count('\n'), 5);
    QVERIFY(Study(*window_)->OpenStudy(path));
    QCOMPARE(CaseModel(*window_)->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const quorix::StudyCase& opened = CaseModel(*window_)->Case(row);
        QCOMPARE(opened.formulation, saved[row].formulation);
        QCOMPARE(FieldTextsOf(opened), FieldTextsOf(saved[row]));
        QCOMPARE(opened.error, saved[row].error);
    }
    const QString again = Path("again.csv");
    QVERIFY(Study(*window_)->SaveStudy(again));
    QCOMPARE(ReadAll(again), ReadAll(path));
}

void StudyWindowTest::aTargetsInletSavesAndReopensAsGiven_data()
{
    QTest::addColumn<int>("inlet");  // by InletGiven: T1 from the fields, h1, x1
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("inputs");  // the saved study's input columns and row
    QTest::newRow("T1") << 0 << 0.0 << QByteArray("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,inlet_");
    QTest::newRow("h1, wet") << 1 << 2650.0 << QByteArray("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,h1_kJ_kg,inlet_");
    QTest::newRow("x1") << 2 << 0.97 << QByteArray("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,x1,inlet_");
}

// A target's case with its inlet by h1 or x1 (the dialogs', Python's),
// saved and opened: the same inlet and results, which the batch reads too.
void StudyWindowTest::aTargetsInletSavesAndReopensAsGiven()
{
    QFETCH(int, inlet);
    QFETCH(double, value);
    QFETCH(QByteArray, inputs);
    for (const auto& [name, text] : {std::pair{"EP1", "40"}, {"ET1", "480"}, {"EP2", "0.1"}, {"Eefis", "0.85"},
                                     {"Emvap", "1"}, {"EW", "0"}})
        FieldNamed(name)->setText(local(text));
    std::optional<quorix::InletValue> given;
    if (inlet != 0)
        given = quorix::InletValue{static_cast<quorix::InletGiven>(inlet), value};
    // The flow for 5 MW.
    const quorix::Target target{quorix::SolveVariable::Flow, quorix::TargetQuantity::Power, 5000.0, std::nullopt};
    QVERIFY(Study(*window_)->ShowTarget(target, {}, given));
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    const quorix::StudyCase shown = CaseModel(*window_)->Case(0);
    QVERIFY(shown.outcome);
    QCOMPARE(shown.outcome->inputs.inlet, static_cast<quorix::InletGiven>(inlet));

    const QString path = Path("inlet.csv");
    QVERIFY(Study(*window_)->SaveStudy(path));
    const QByteArray saved = ReadAll(path);
    QVERIFY2(saved.startsWith(inputs), saved.constData());
    QVERIFY(Study(*window_)->OpenStudy(path));
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    const quorix::StudyCase opened = CaseModel(*window_)->Case(0);
    QVERIFY(opened.outcome);
    QCOMPARE(opened.outcome->inputs.inlet, shown.outcome->inputs.inlet);
    QCOMPARE(quorix::InletInput(opened.outcome->inputs), quorix::InletInput(shown.outcome->inputs));
    QCOMPARE(opened.outcome->result.Estado1.x(), shown.outcome->result.Estado1.x());
    QCOMPARE(FieldTextsOf(opened), FieldTextsOf(shown));
    const QString again = Path("again.csv");
    QVERIFY(Study(*window_)->SaveStudy(again));
    QCOMPARE(ReadAll(again), saved);

    QProcess cli;
    cli.start(QStringLiteral(QUORIX_CLI_PATH), {"batch", path});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(cli.readAllStandardOutput(), saved);
}

void StudyWindowTest::openFailsARowOfAnUnknownFormulation()
{
    const QString path = Path("odd.csv");
    Write(path,
          "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,formulation\n"
          "80,480,0.07,0.85,1,, if97 \n"
          "80,480,0.07,0.85,1,,IF-97\n");
    BoxCatcher answerer;
    QVERIFY(Study(*window_)->OpenStudy(path));
    QCOMPARE(answerer.texts(), QStringList());
    const quorix::CaseTableModel* model = CaseModel(*window_);
    QCOMPARE(model->rowCount(), 2);
    QVERIFY(model->Case(0).outcome);
    QCOMPARE(model->Case(0).formulation, Formulation::If97);
    QVERIFY(!model->Case(1).outcome);
    QCOMPARE(QString::fromStdString(model->Case(1).error),
             QStringLiteral("formulação desconhecida 'IF-97' (1969 ou IF97)"));
    QVERIFY(model->CopyText({1}).contains(QStringLiteral("formulação desconhecida 'IF-97'")));
}

void StudyWindowTest::aFailedRowKeepsItsFormulationCell_data()
{
    QTest::addColumn<QByteArray>("cell");  // as the file holds it
    QTest::newRow("IF-97") << QByteArray("IF-97");
    QTest::newRow("iapws") << QByteArray("iapws");
    QTest::newRow("NaN") << QByteArray("NaN");
    QTest::newRow("quoted, with a comma") << QByteArray("\"IF97, 2007\"");
}

// Saved, a row that failed on its formulation cell names it as it was
// given, as the batch writes it, and fails again when opened.
void StudyWindowTest::aFailedRowKeepsItsFormulationCell()
{
    QFETCH(QByteArray, cell);
    const QString path = Path("odd.csv");
    Write(path, "p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,formulation\n"
                "80,480,0.07,0.85,1,,1969\n"
                "80,480,0.07,0.85,1,," + cell + "\n");
    QVERIFY(Study(*window_)->OpenStudy(path));
    const QString saved = Path("saved.csv");
    QVERIFY(Study(*window_)->SaveStudy(saved));
    const QByteArray bytes = ReadAll(saved);
    QVERIFY2(bytes.contains(",formulation,error\n") && bytes.contains(",1969,\n") &&
                 bytes.contains("," + cell + ","),
             bytes.constData());

    QProcess cli;
    cli.start(QStringLiteral(QUORIX_CLI_PATH), {"batch", path});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 1);
    QCOMPARE(cli.readAllStandardOutput(), bytes);

    QVERIFY(Study(*window_)->OpenStudy(saved));
    QVERIFY(!CaseModel(*window_)->Case(1).outcome);
    const QString again = Path("again.csv");
    QVERIFY(Study(*window_)->SaveStudy(again));
    QCOMPARE(ReadAll(again), bytes);
}

void StudyWindowTest::failedSaveKeepsTheOldFile()
{
    const QString path = Path("kept.csv");
    Write(path, "the old study\n");
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QVERIFY(Study(*window_)->unsavedCases());
    {
        BoxCatcher answerer;
        QVERIFY(!Study(*window_)->SaveStudy(Path("no/such/directory/study.csv")));
        QCOMPARE(answerer.texts().size(), 1);
        QVERIFY(answerer.texts()[0].startsWith(QStringLiteral("Não foi possível salvar o estudo em ")));
    }
    QVERIFY(Study(*window_)->SaveStudy(path));
    QVERIFY(ReadAll(path).startsWith("p1_bar,"));
}

void StudyWindowTest::closingAsksWhileCasesAreUnsaved()
{
    QVERIFY(window_->close());  // an empty table: nothing to ask
    window_->show();
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QCOMPARE(Press(*window_, {{"Eefis", "0.9"}}).size(), 0);
    {
        BoxCatcher answerer(QMessageBox::No);
        QVERIFY(!window_->close());
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Os casos da tabela não foram salvos. Fechar assim mesmo?")});
        QVERIFY(window_->isVisible());
    }
    QVERIFY(Study(*window_)->SaveStudy(Path("closing.csv")));
    QVERIFY(window_->close());  // saved: no question
    window_->show();
    Child<QAction>(*window_, "ExcluirCasos")->trigger();  // a change after the save, a case left
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    {
        BoxCatcher answerer(QMessageBox::Yes);
        QVERIFY(window_->close());
        QCOMPARE(answerer.texts().size(), 1);
    }
    // The keys of both actions.
    QCOMPARE(Child<QAction>(*window_, "SalvarEstudo")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(Child<QAction>(*window_, "AbrirEstudo")->shortcut(), QKeySequence(QKeySequence::Open));
    QVERIFY(CaseView(*window_)->actions().contains(Child<QAction>(*window_, "SalvarEstudo")));
}

QTEST_MAIN(StudyWindowTest)
#include "study_window_test.moc"
