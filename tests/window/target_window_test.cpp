// The target's dialog driven by its keys (Ctrl+T, arrows, Tab, Enter, Esc)
// in each unit system and both languages: its solution shown as a press's
// case (the fields, the diagram, a row of the table) with the core's
// SolveTarget solution, which a forward calculation confirms; a target out
// of reach, or a range outside the admitted one, shows the core's message
// and nothing else.
//
// Every text below is written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <exception>
#include <optional>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/electricline.h"
#include "app/core/cases/press.h"
#include "app/core/cases/target.h"
#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
#include "app/window/windowsettings.h"
#include "windowtesting.h"

namespace {

char SeparatorChar() { return Separator().toLatin1(); }

quorix::UnitSystem Units(const QString& preset) { return *quorix::UnitPresetNamed(preset.toStdString()); }

// The six input fields' texts as the test gives them, read as a press reads
// them but for the variable's field: the core's inputs.
quorix::TurbineInputs CoreInputs(const Texts& fields, const quorix::UnitSystem& units, double etaGenerator)
{
    const auto read = [&](const char* name, quorix::Quantity quantity) {
        return units.ToBase(quantity, fields.value(name, "0").toDouble());
    };
    quorix::TurbineInputs inputs;
    inputs.p1 = read("EP1", quorix::Quantity::Pressure);
    inputs.T1 = read("ET1", quorix::Quantity::Temperature);
    inputs.p2 = read("EP2", quorix::Quantity::Pressure);
    inputs.efis = fields.value("Eefis").toDouble();
    inputs.mvap = read("Emvap", quorix::Quantity::MassFlow);
    inputs.W = read("EW", quorix::Quantity::Power);
    inputs.powerGiven = fields.value("EW") != "0";
    inputs.electric = quorix::WindowElectricInputs(1.0, etaGenerator);
    return inputs;
}

// What the dialog is asked, by its keys.
struct Asked {
    int variable = 0;  // Down presses from the first variable
    int target = 0;    // and from the first target
    QString value;
    QString from, to;  // the range, blank for the admitted one
    int inlet = 0;     // Down presses from the T1 field's inlet: h1, x1
    QString inletValue;
};

// The inlet given as the dialog's choice (Down presses) and value say, in the units.
void GiveInlet(quorix::TurbineInputs& inputs, int choice, const QString& value, const quorix::UnitSystem& units)
{
    inputs.inlet = static_cast<quorix::InletGiven>(choice);
    if (choice > 0)
        quorix::InletInput(inputs) =
            units.ToBase(quorix::kCaseColumnQuantities[quorix::InletColumn(inputs.inlet)], value.toDouble());
}

}  // namespace

class TargetWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void targetByKeys_data();
    void targetByKeys();
    void refusedTargetShowsTheCoresMessage_data();
    void refusedTargetShowsTheCoresMessage();
    void wetInletStaysWithItsCase();

private:
    void Open();
    // Ctrl+T; the variable and the target chosen by arrows, the value and the
    // range typed, Enter to calculate, then Esc. The message boxes that opened.
    QList<Box> RunTargetDialog(const Asked& asked);

    std::optional<quorix::TurbineRun> shown_;
    // What the dialog showed: the solution, the chosen captions, its buttons' and range's.
    QString result_, variableCaption_, targetCaption_, closeCaption_, bracketCaption_;
    bool typedAll_ = false;
};

void TargetWindowTest::init()
{
    QSettings().clear();
    quorix::SetLanguage(quorix::Language::Portuguese);
    Open();
}

void TargetWindowTest::Open()
{
    NewWindow();
    shown_.reset();
    connect(Study(*window_), &quorix::StudyController::pressShown, this,
            [this](const quorix::TurbineRun& run) { shown_ = run; });
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TargetWindowTest::cleanup()
{
    if (window_)
        CaseModel(*window_)->Clear();  // nothing to ask about
    window_.reset();
    quorix::SetLanguage(quorix::Language::Portuguese);
}

QList<Box> TargetWindowTest::RunTargetDialog(const Asked& asked)
{
    result_.clear();
    BoxCatcher catcher;
    typedAll_ = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closer = qScopeGuard([&] {
            if (!typedAll_)
                dialog->reject();  // a failed check must not leave the test waiting
        });
        dialog->activateWindow();  // as a window manager would
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        const auto choose = [&](const char* name, int downs) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            for (int i = 0; i < downs; ++i)
                key(Qt::Key_Down);
            key(Qt::Key_Tab);
        };
        const auto type = [&](const char* name, const QString& text) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            QTest::keyClicks(QApplication::focusWidget(), local(text));
        };
        choose("Variavel", asked.variable);
        choose("Meta", asked.target);
        type("Valor", asked.value);
        key(Qt::Key_Tab);
        type("FaixaDe", asked.from);
        key(Qt::Key_Tab);
        type("FaixaAte", asked.to);
        if (asked.inlet > 0) {
            key(Qt::Key_Tab);
            choose("Entrada", asked.inlet);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            type("ValorEntrada", asked.inletValue);
        }
        typedAll_ = true;
        key(Qt::Key_Return);  // Calcular, the default button
        QTRY_VERIFY(!catcher.boxes.isEmpty() || !dialog->findChild<QLabel*>("Resultado")->text().isEmpty());
        result_ = dialog->findChild<QLabel*>("Resultado")->text();
        variableCaption_ = dialog->findChild<QComboBox*>("Variavel")->currentText();
        targetCaption_ = dialog->findChild<QComboBox*>("Meta")->currentText();
        bracketCaption_ = dialog->findChild<QLabel*>("RotuloFaixa")->text();
        closeCaption_ = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->text();
        QTRY_COMPARE(QApplication::activeModalWidget(), dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(window_.get(), Qt::Key_T, Qt::ControlModifier);
    return catcher.boxes;
}

void TargetWindowTest::targetByKeys_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("language");
    QTest::addColumn<Texts>("fields");
    QTest::addColumn<double>("etaGenerator");
    QTest::addColumn<int>("variable");  // by kSolveVariables, the dialog's order
    QTest::addColumn<int>("target");    // by kTargetQuantities, likewise
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The captions the dialog shows for them: the variable's, the target's, the range's.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("inlet");  // by InletGiven, the dialog's order: the T1 field, h1, x1
    QTest::addColumn<QString>("inletValue");
    constexpr int pt = int(quorix::Language::Portuguese), en = int(quorix::Language::English);
    // The lowest inlet temperature at 100 bar that keeps the exhaust quality
    // at 0.88 (0.08 bar, efficiency 0.85); T1's field, the unknown's, is not read.
    const Texts x2Question = Pairs({"EP1=100", "ET1=480", "EP2=0.08", "Eefis=0.85", "Emvap=1", "EW=0"});
    Texts blankT1 = x2Question;
    blankT1["ET1"] = "";
    QTest::newRow("T1 for x2, bar") << "bar" << pt << blankT1 << 1.0 << 1 << 0 << "0.88" << "" << ""
                                    << QStringList{"T1 (°C)", "(Meta) Título 2", "Faixa (°C)"} << 0 << "";
    QTest::newRow("T1 for x2, English")
        << "bar" << en << x2Question << 1.0 << 1 << 0 << "0.88" << "" << ""
        << QStringList{"T1 (°C)", "(Meta) Quality 2", "Range (°C)"} << 0 << "";
    // 40 bar, 400 °C to 4 bar: the efficiency that gives 210 °C at the exhaust.
    QTest::newRow("efis for T2, si")
        << "si" << pt << Pairs({"EP1=4000", "ET1=673.15", "EP2=400", "Eefis=0.5", "Emvap=1", "EW=0"}) << 1.0 << 3
        << 1 << "483.15" << "" << "" << QStringList{"Eficiência Isentrópica", "T2 (K)", "Faixa"} << 0 << "";
    // 10 MW electric (13,410 hp) from 100 bar, 500 °C to 0.1 bar, generator 97 %: the flow.
    QTest::newRow("flow for electric power, us")
        << "us" << pt << Pairs({"EP1=1450.38", "ET1=932", "EP2=1.45038", "Eefis=0.85", "Emvap=1", "EW=0"}) << 0.97
        << 4 << 5 << "13410.22" << "" << "" << QStringList{"Vapor (lb/h)", "Potência Elétrica (hp)", "Faixa (lb/h)"} << 0 << "";
    // The outlet pressure for a specific work of 900 kJ/kg, looked for between 0.05 and 2 bar.
    QTest::newRow("p2 for specific work in a range, bar")
        << "bar" << pt << Pairs({"EP1=60", "ET1=480", "EP2=1", "Eefis=0.85", "Emvap=12", "EW=0"}) << 1.0 << 2 << 3
        << "900" << "0.05" << "2" << QStringList{"p2 (bar)", "Trabalho Específico (kJ/kg)", "Faixa (bar)"} << 0 << "";
    // A wet inlet, 40 bar at a quality of 0.97 (T1's field unread): the efficiency for 0.8 at 0.1 bar.
    QTest::newRow("efis for x2, inlet by x1, bar")
        << "bar" << pt << Pairs({"EP1=40", "ET1=", "EP2=0.1", "Eefis=0.5", "Emvap=1", "EW=0"}) << 1.0 << 3 << 0
        << "0.8" << "" << "" << QStringList{"Eficiência Isentrópica", "(Meta) Título 2", "Faixa"} << 2 << "0.97";
    // A throttled inlet, 600 psia at 1400 Btu/lb, to 14.7 psia: the flow for 10,000 hp.
    QTest::newRow("flow for power, inlet by h1, English us")
        << "us" << en << Pairs({"EP1=600", "ET1=400", "EP2=14.7", "Eefis=0.8", "Emvap=1", "EW=0"}) << 1.0 << 4 << 4
        << "10000" << "" << "" << QStringList{"Steam (lb/h)", "Power (hp)", "Range (lb/h)"} << 1 << "1400";
    // The efficiency that gives a second-law efficiency of 0.9 (60 bar, 840 °F to 14.5 psia).
    QTest::newRow("efis for second-law efficiency, English us")
        << "us" << en << Pairs({"EP1=870", "ET1=840", "EP2=14.5", "Eefis=0.8", "Emvap=36000", "EW=0"}) << 1.0 << 3
        << 6 << "0.9" << "" << "" << QStringList{"Isentropic Efficiency", "Second-Law Efficiency", "Range"} << 0 << "";
}

void TargetWindowTest::targetByKeys()
{
    QFETCH(QString, units);
    QFETCH(int, language);
    QFETCH(Texts, fields);
    QFETCH(double, etaGenerator);
    QFETCH(int, variable);
    QFETCH(int, target);
    QFETCH(QString, value);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, captions);
    QFETCH(int, inlet);
    QFETCH(QString, inletValue);
    quorix::SetLanguage(quorix::Language(language));
    quorix::WindowSettings().Remember(Units(units));
    quorix::WindowSettings().RememberEfficiencies(1.0, etaGenerator);
    Open();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        FieldNamed(it.key())->setText(local(it.value()));

    // The core's solve of the same target from the same inputs.
    const quorix::UnitSystem system = Units(units);
    const quorix::SolveVariable solved = quorix::kSolveVariables[static_cast<std::size_t>(variable)];
    const quorix::TargetQuantityEntry& entry = quorix::kTargetQuantities[static_cast<std::size_t>(target)];
    quorix::Target asked{solved, entry.target, system.ToBase(entry.quantity, value.toDouble()), std::nullopt};
    if (!from.isEmpty())
        asked.bracket = quorix::Bracket{system.ToBase(quorix::QuantityOf(solved), from.toDouble()),
                                        system.ToBase(quorix::QuantityOf(solved), to.toDouble())};
    quorix::TurbineInputs inputs = CoreInputs(fields, system, etaGenerator);
    GiveInlet(inputs, inlet, inletValue, system);
    const quorix::SolvedRun core = quorix::SolveTarget(inputs, asked, system);

    const QList<Box> boxes = RunTargetDialog({variable, target, value, from, to, inlet, inletValue});
    QVERIFY(typedAll_);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
    QCOMPARE((QStringList{variableCaption_, targetCaption_, bracketCaption_}), captions);
    QCOMPARE(closeCaption_, language == int(quorix::Language::English) ? QStringLiteral("Close") : QStringLiteral("Fechar"));

    // Shown as a press's: the core's solution in the fields, the diagram, a row of the table.
    QVERIFY(shown_);
    const double solution = quorix::VariableValue(solved, core.run.inputs);
    QCOMPARE(quorix::VariableValue(solved, shown_->inputs), solution);
    QCOMPARE(quorix::TargetValue(entry.target, *shown_), quorix::TargetValue(entry.target, core.run));
    QCOMPARE(AllTexts(), PressedTexts(core.run, system));
    QVERIFY(Diagram(*window_)->data().expansion);
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    // The dialog says what was solved and in how many calculations.
    QVERIFY2(result_.startsWith(variableCaption_ + " = "), qPrintable(result_));
    QVERIFY2(result_.contains(QString::number(core.solution.evaluations)), qPrintable(result_));

    // A forward calculation at the solution reaches the target.
    const quorix::TurbineRun forward = quorix::RunTurbine(quorix::WithVariable(inputs, solved, solution), system);
    QVERIFY2(std::abs(quorix::TargetValue(entry.target, forward) - asked.value) <= 1e-6 * std::abs(asked.value),
             qPrintable(QString::number(quorix::TargetValue(entry.target, forward), 'g', 17)));
}

void TargetWindowTest::refusedTargetShowsTheCoresMessage_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("target");  // by kTargetQuantities, T1 the variable
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    constexpr int pt = int(quorix::Language::Portuguese), en = int(quorix::Language::English);
    // No inlet temperature gives an exhaust at 1500 °C: the range tried and the ends' T2.
    QTest::newRow("no root, bar") << "bar" << pt << 1 << "1500" << "" << "";
    QTest::newRow("no root, English us") << "us" << en << 1 << "2732" << "" << "";
    QTest::newRow("range beyond the admitted, si") << "si" << pt << 0 << "0.9" << "300" << "3000";
}

void TargetWindowTest::refusedTargetShowsTheCoresMessage()
{
    QFETCH(QString, units);
    QFETCH(int, language);
    QFETCH(int, target);
    QFETCH(QString, value);
    QFETCH(QString, from);
    QFETCH(QString, to);
    quorix::SetLanguage(quorix::Language(language));
    const quorix::UnitSystem system = Units(units);
    quorix::WindowSettings().Remember(system);
    Open();
    // 100 bar to 0.08 bar at an efficiency of 0.85, in the units, the power asked for.
    const Texts fields = {{"EP1", QString::number(system.FromBase(quorix::Quantity::Pressure, 100))},
                          {"EP2", QString::number(system.FromBase(quorix::Quantity::Pressure, 0.08))},
                          {"Eefis", "0.85"}, {"Emvap", "1"}, {"EW", "0"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        FieldNamed(it.key())->setText(local(it.value()));
    const Texts before = AllTexts();

    const quorix::TargetQuantityEntry& entry = quorix::kTargetQuantities[static_cast<std::size_t>(target)];
    quorix::Target asked{quorix::SolveVariable::T1, entry.target, system.ToBase(entry.quantity, value.toDouble()),
                         std::nullopt};
    if (!from.isEmpty())
        asked.bracket = quorix::Bracket{system.ToBase(quorix::Quantity::Temperature, from.toDouble()),
                                        system.ToBase(quorix::Quantity::Temperature, to.toDouble())};
    QString expected;
    try {
        quorix::SolveTarget(CoreInputs(fields, system, 1.0), asked, system);
        QFAIL("the core reaches the target");
    } catch (const std::exception& e) {
        expected = QString::fromStdString(quorix::AnyFailureMessage(e, system, quorix::WindowWording(SeparatorChar())));
    }
    const QList<Box> boxes = RunTargetDialog({1, target, value, from, to, 0, {}});
    QVERIFY(typedAll_);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().text, expected);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    // Nothing shown, nothing appended.
    QVERIFY(result_.isEmpty());
    QCOMPARE(AllTexts(), before);
    QCOMPARE(CaseModel(*window_)->rowCount(), 0);
}

void TargetWindowTest::wetInletStaysWithItsCase()
{
    // 40 bar at a quality of 0.97 to 0.1 bar: the efficiency for an exhaust quality of 0.8.
    const Texts fields = Pairs({"EP1=40", "ET1=", "EP2=0.1", "Eefis=0.5", "Emvap=1", "EW=0"});
    for (auto it = fields.begin(); it != fields.end(); ++it)
        FieldNamed(it.key())->setText(local(it.value()));
    quorix::TurbineInputs inputs = CoreInputs(fields, {}, 1.0);
    GiveInlet(inputs, 2, "0.97", {});
    const quorix::SolvedRun core =
        quorix::SolveTarget(inputs, {quorix::SolveVariable::Efis, quorix::TargetQuantity::X2, 0.8, std::nullopt});
    const QList<Box> boxes = RunTargetDialog({3, 0, "0.8", "", "", 2, "0.97"});
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
    const Texts solved = PressedTexts(core.run, {});
    QCOMPARE(AllTexts(), solved);
    QVERIFY(std::abs(shown_->result.Estado1.x() - 0.97) < 1e-9);

    // Another press, then the row again: the wet inlet's case as it was shown.
    QCOMPARE(Press(*window_, {{"ET1", "480"}}).size(), 0);
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    CaseView(*window_)->selectRow(0);
    QCOMPARE(AllTexts(), solved);

    // The other formulation calculates the same inlet, by its quality, not by T1's text.
    Child<QComboBox>(*window_, "Formulacao")->setCurrentIndex(1);
    quorix::TurbineInputs if97 = core.run.inputs;
    if97.formulation = quorix::Formulation::If97;
    QCOMPARE(AllTexts(), PressedTexts(quorix::RunTurbine(if97), {}));
    QVERIFY(std::abs(shown_->result.Estado1.x() - 0.97) < 1e-9);
}

QTEST_MAIN(TargetWindowTest)
#include "target_window_test.moc"
