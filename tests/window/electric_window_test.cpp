// The electric side of the window: the efficiencies to the generator's
// terminals typed beside the formulation's panel (remembered, refused
// outside (0, 1]) and the shown case's electric figures against the core's;
// the performance test's dialog driven by its keys in each unit system, its
// case shown as a press's with the core's efficiency, and its refusals.
//
// Every text below is written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <charconv>
#include <exception>
#include <optional>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/electricline.h"
#include "app/core/cases/performancetest.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/units/unitsystem.h"
#include "app/window/qtext.h"
#include "app/window/windowsettings.h"
#include "windowtesting.h"

namespace {

char SeparatorChar() { return Separator().toLatin1(); }

// As the line and the dialog round their figures.
QString Figure(double value)
{
    return QString::fromStdString(quorix::NumberText(value, std::chars_format::general, 5, SeparatorChar()));
}

quorix::UnitSystem Units(const QString& preset) { return *quorix::UnitPresetNamed(preset.toStdString()); }

// A box of the dialog or the bar: Tab until it has the focus, then its text
// replaced by the typed one.
void TypeInto(const QString& name, const QString& text)
{
    for (int tabs = 0; tabs < 40 && QApplication::focusWidget()->objectName() != name; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), local(text));
}

}  // namespace

class ElectricWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lineShowsTheCoresFigures_data();
    void lineShowsTheCoresFigures();
    void lineWithoutPowerHasNoRates();
    void efficiencyOutsideItsRangeIsRefused_data();
    void efficiencyOutsideItsRangeIsRefused();
    void performanceTestByKeys_data();
    void performanceTestByKeys();
    void refusedTestsShowTheirMessage_data();
    void refusedTestsShowTheirMessage();

private:
    // The efficiencies typed by their mnemonics, each confirmed with Enter.
    // A new window on the settings as they are, its shown cases recorded.
    void Open();
    void TypeEfficiencies(const QString& mechanical, const QString& generator);
    // Ctrl+E; the outlet reading and the inlet's chosen with the arrows, the
    // boxes typed, Enter to calculate, then Esc. The message boxes that opened.
    QList<Box> RunTestDialog(int outletChoice, const Texts& typed, bool atTerminals = false, int inletChoice = 0);
    QString Line() const { return Child<QLabel>(*window_, "FigurasEletricas")->text(); }

    std::optional<quorix::TurbineRun> shown_;
    QString result_;  // the dialog's result, as it showed before Esc
    QString closeCaption_;
    bool typedAll_ = false;
};

void ElectricWindowTest::init()
{
    QSettings().clear();
    Open();
}

void ElectricWindowTest::Open()
{
    NewWindow();
    shown_.reset();
    connect(Study(*window_), &quorix::StudyController::pressShown, this,
            [this](const quorix::TurbineRun& run) { shown_ = run; });
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void ElectricWindowTest::cleanup()
{
    if (window_)
        CaseModel(*window_)->Clear();  // nothing to ask about
    window_.reset();
}

void ElectricWindowTest::TypeEfficiencies(const QString& mechanical, const QString& generator)
{
    for (const auto& [key, text] : {std::pair{Qt::Key_M, mechanical}, std::pair{Qt::Key_G, generator}}) {
        QTest::keyClick(window_.get(), key, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), local(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

void ElectricWindowTest::lineShowsTheCoresFigures_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<QString>("mechanical");
    QTest::addColumn<QString>("generator");
    QTest::newRow("bar, both 1") << "bar" << "1" << "1";
    QTest::newRow("bar") << "bar" << "0.98" << "0.97";
    QTest::newRow("si") << "si" << "0.98" << "0.97";
    QTest::newRow("us") << "us" << "0.99" << "0.95";
}

void ElectricWindowTest::lineShowsTheCoresFigures()
{
    QFETCH(QString, units);
    QFETCH(QString, mechanical);
    QFETCH(QString, generator);
    quorix::WindowSettings().Remember(Units(units));
    Open();
    QVERIFY(Line().isEmpty());  // no case yet
    // The power asked for each time, and the inputs as the fields write them
    // (a first press), so that both presses are the same case.
    const Texts typed = Pairs({"Eefis=0.85", "EW=0"});
    QCOMPARE(Press(*window_, typed).size(), 0);
    QCOMPARE(Press(*window_, typed).size(), 0);
    const Texts atOne = AllTexts();

    TypeEfficiencies(mechanical, generator);
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);  // Enter in an efficiency is no press
    QCOMPARE(Press(*window_, typed).size(), 0);
    // The specified fields as before, whatever the efficiencies.
    QCOMPARE(AllTexts(), atOne);

    // The core's figures of the same case with these efficiencies.
    QVERIFY(shown_);
    quorix::TurbineInputs inputs = shown_->inputs;
    const double etaM = mechanical.toDouble();
    const double etaG = generator.toDouble();
    inputs.electric = quorix::WindowElectricInputs(etaM, etaG);
    const quorix::UnitSystem system = Units(units);
    const quorix::ElectricFigures core = *quorix::RunTurbine(inputs, system).electric;
    QCOMPARE(core.electricPower, shown_->result.W * etaM * etaG);
    const QString line = Line();
    for (const QString& figure : QStringList{Figure(system.FromBase(quorix::Quantity::Power, core.electricPower)) + " " +
                                      quorix::QText(quorix::UnitSymbol(system[quorix::Quantity::Power])),
                                  Figure(core.steamRate) + " kg/kWh", Figure(core.heatRate) + " kJ/kWh"})
        QVERIFY2(line.contains(figure), qPrintable(line + " lacks " + figure));

    // Remembered: a new window starts at them.
    Open();
    QCOMPARE(Child<QLineEdit>(*window_, "EtaMecanica")->text(), local(mechanical));
    QCOMPARE(Child<QLineEdit>(*window_, "EtaGerador")->text(), local(generator));
}

// A throttle (an efficiency of 0) gives no power: the line shows it alone,
// without rates per kWh.
void ElectricWindowTest::lineWithoutPowerHasNoRates()
{
    TypeEfficiencies("0.98", "0.97");
    QCOMPARE(Press(*window_, {{"Eefis", "0"}, {"EW", "0"}}).size(), 0);
    QCOMPARE(Line(), quorix::QText(quorix::TextId::ElectricLine).arg(local("0"), "kW"));
}

void ElectricWindowTest::efficiencyOutsideItsRangeIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The window's messages end with a full stop.
    QTest::newRow("above 1") << "1.2" << quorix::QText(quorix::TextId::MechanicalEfficiencyRange) + ".";
    QTest::newRow("0") << "0" << quorix::QText(quorix::TextId::MechanicalEfficiencyRange) + ".";
    QTest::newRow("no number") << "x" << "'x' is not a valid floating point value.";
}

void ElectricWindowTest::efficiencyOutsideItsRangeIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    TypeEfficiencies("0.98", "1");
    const QString line = Line();
    QList<Box> boxes;
    {
        BoxCatcher catcher;
        QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), local(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!catcher.boxes.isEmpty());
        boxes = catcher.boxes;
    }
    QCOMPARE(boxes.front().text, message);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    // The one in force stays, in the box, the line and the settings.
    QCOMPARE(Child<QLineEdit>(*window_, "EtaMecanica")->text(), local("0.98"));
    QCOMPARE(Line(), line);
    QCOMPARE(quorix::WindowSettings().etaMechanical(), 0.98);
}

QList<Box> ElectricWindowTest::RunTestDialog(int outletChoice, const Texts& typed, bool atTerminals, int inletChoice)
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
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("LeituraSaida"));
        for (int i = 0; i < outletChoice; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("LeituraEntrada"));
        for (int i = 0; i < inletChoice; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        for (auto it = typed.begin(); it != typed.end(); ++it)
            TypeInto(it.key(), it.value());
        if (atTerminals) {
            for (int tabs = 0; tabs < 40 && !qobject_cast<QCheckBox*>(QApplication::focusWidget()); ++tabs)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
        typedAll_ = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Calcular
        // A refusal's box, answered by the catcher, leaves the dialog open.
        QTRY_VERIFY(!catcher.boxes.isEmpty() || !dialog->findChild<QLabel*>("Resultado")->text().isEmpty());
        result_ = dialog->findChild<QLabel*>("Resultado")->text();
        closeCaption_ = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->text();
        QTRY_COMPARE(QApplication::activeModalWidget(), dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier);
    return catcher.boxes;
}

void ElectricWindowTest::performanceTestByKeys_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<int>("outlet");  // the selector's entry, in OutletReading's order
    QTest::addColumn<Texts>("typed");
    QTest::addColumn<bool>("atTerminals");
    QTest::addColumn<int>("inlet");  // the inlet's selector, in InletGiven's order: T1, h1, x1
    // 40 bar, 400 °C to 4 bar, 210 °C at the exhaust.
    QTest::newRow("T2, bar") << "bar" << 0
                             << Pairs({"LeituraP1=40", "LeituraT1=400", "LeituraP2=4", "LeituraSaida=210",
                                       "LeituraVazao=1"})
                             << false << 0;
    QTest::newRow("T2 with uncertainties, us")
        << "us" << 0
        << Pairs({"LeituraP1=580", "IncertezaP1=3", "LeituraT1=752", "IncertezaT1=2", "LeituraP2=58",
                  "IncertezaP2=0.5", "LeituraSaida=410", "IncertezaSaida=2", "LeituraVazao=7936.6"})
        << false << 0;
    QTest::newRow("h2, si") << "si" << 1
                            << Pairs({"LeituraP1=4000", "LeituraT1=673.15", "LeituraP2=400", "LeituraSaida=2900",
                                      "IncertezaSaida=5", "LeituraVazao=1"})
                            << false << 0;
    QTest::newRow("x2, bar") << "bar" << 2
                             << Pairs({"LeituraP1=80", "LeituraT1=480", "LeituraP2=0.07", "LeituraSaida=0.9",
                                       "LeituraVazao=1"})
                             << false << 0;
    // 12 kg/s at 60 bar, 480 °C to 0.1 bar: 9.5 MW at the terminals, generator 97 %.
    QTest::newRow("flow and electric power, bar")
        << "bar" << 3
        << Pairs({"LeituraP1=60", "LeituraT1=480", "LeituraP2=0.1", "LeituraVazao=12", "IncertezaVazao=0.1",
                  "LeituraPotencia=9500", "IncertezaPotencia=20", "EtaGerador=0.97"})
        << true << 0;
    // The same 40 bar, 400 °C inlet by its enthalpy: 210 °C at the exhaust.
    QTest::newRow("T2, inlet by h1, bar") << "bar" << 0
                                          << Pairs({"LeituraP1=40", "LeituraT1=3213.5", "LeituraP2=4",
                                                    "IncertezaT1=3", "LeituraSaida=210", "LeituraVazao=1"})
                                          << false << 1;
    // A wet inlet, 4 MPa at a quality of 0.98, to 10 kPa at 0.85, with uncertainties.
    QTest::newRow("x2 with uncertainties, inlet by x1, si")
        << "si" << 2
        << Pairs({"LeituraP1=4000", "LeituraT1=0.98", "IncertezaT1=0.005", "LeituraP2=10", "LeituraSaida=0.85",
                  "IncertezaSaida=0.01", "LeituraVazao=1"})
        << false << 2;
}

void ElectricWindowTest::performanceTestByKeys()
{
    QFETCH(QString, units);
    QFETCH(int, outlet);
    QFETCH(Texts, typed);
    QFETCH(bool, atTerminals);
    QFETCH(int, inlet);
    quorix::WindowSettings().Remember(Units(units));
    Open();
    const QList<Box> boxes = RunTestDialog(outlet, typed, atTerminals, inlet);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
    QVERIFY(typedAll_);

    // The core's test of the same readings.
    const quorix::UnitSystem system = Units(units);
    const auto reading = [&](const char* name, quorix::Quantity quantity, double otherwise = 0.0) {
        return typed.contains(name) ? system.ToBase(quantity, typed[name].toDouble()) : otherwise;
    };
    quorix::TestReadings readings;
    readings.reading = static_cast<quorix::OutletReading>(outlet);
    readings.inputs.p1 = reading("LeituraP1", quorix::Quantity::Pressure);
    readings.inputs.inlet = static_cast<quorix::InletGiven>(inlet);
    quorix::InletInput(readings.inputs) =
        reading("LeituraT1", quorix::ReadingQuantity(quorix::kReadT1, readings.reading, readings.inputs.inlet));
    readings.inputs.p2 = reading("LeituraP2", quorix::Quantity::Pressure);
    readings.outlet = reading("LeituraSaida", quorix::ReadingQuantity(quorix::kReadOutlet, readings.reading));
    readings.inputs.mvap = reading("LeituraVazao", quorix::Quantity::MassFlow);
    readings.inputs.W = reading("LeituraPotencia", quorix::Quantity::Power);
    readings.inputs.electric = quorix::WindowElectricInputs(1.0, typed.value("EtaGerador", "1").toDouble());
    readings.inputs.electric->electricPowerGiven = atTerminals;
    std::optional<quorix::ReadingUncertainties> u;
    constexpr const char* kUncertainties[] = {"IncertezaP1",   "IncertezaT1",    "IncertezaP2",
                                              "IncertezaSaida", "IncertezaVazao", "IncertezaPotencia"};
    for (std::size_t i = 0; i < quorix::kTestReadings; ++i)
        if (typed.contains(kUncertainties[i])) {
            if (!u)
                u.emplace();
            (*u)[i] = quorix::UncertaintyToBase(typed[kUncertainties[i]].toDouble(),
                                                quorix::ReadingQuantity(static_cast<quorix::TestReading>(i),
                                                                        readings.reading, readings.inputs.inlet),
                                                system);
        }
    const quorix::PerformanceTestRun core = quorix::RunPerformanceTest(readings, u, system);

    // Shown as a press's: the fields, the diagram, a row of the table.
    QVERIFY(shown_);
    QCOMPARE(shown_->inputs.efis, core.run.inputs.efis);
    QCOMPARE(FieldNamed("Eefis")->text().trimmed(),
             QString::fromStdString(quorix::FormatNumber(core.run.inputs.efis, SeparatorChar())).trimmed());
    QCOMPARE(FieldNamed("EW")->text().trimmed(),
             QString::fromStdString(quorix::FormatNumber(system.FromBase(quorix::Quantity::Power, core.run.result.W),
                                                         SeparatorChar()))
                 .trimmed());
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    QVERIFY(Diagram(*window_)->data().expansion);
    QVERIFY(Study(*window_)->shownTest());
    QCOMPARE(AllTexts(), PressedTexts(core.run, system));
    QCOMPARE(closeCaption_, QStringLiteral("Fechar"));

    // The dialog's result: the efficiency, and with uncertainties its expanded one and budget.
    QVERIFY2(result_.contains(Figure(core.run.inputs.efis)), qPrintable(result_));
    if (u) {
        QVERIFY2(result_.contains(Figure(core.uncertainty->expanded)), qPrintable(result_));
        for (std::size_t i = 0; i < quorix::kTestReadings; ++i)
            if (core.uncertainty->counted[i])
                QVERIFY2(result_.contains(Figure(core.uncertainty->contributions[i])), qPrintable(result_));
    }
    // A test's efficiencies become the window's.
    QCOMPARE(Child<QLineEdit>(*window_, "EtaGerador")->text(), local(typed.value("EtaGerador", "1")));
}

void ElectricWindowTest::refusedTestsShowTheirMessage_data()
{
    QTest::addColumn<int>("outlet");
    QTest::addColumn<Texts>("typed");
    QTest::newRow("T2 below saturation")
        << 0 << Pairs({"LeituraP1=40", "LeituraT1=400", "LeituraP2=4", "LeituraSaida=140", "LeituraVazao=1"});
    QTest::newRow("efficiency above 1")
        << 1 << Pairs({"LeituraP1=40", "LeituraT1=400", "LeituraP2=4", "LeituraSaida=2600", "LeituraVazao=1"});
    QTest::newRow("generator efficiency above 1")
        << 0 << Pairs({"LeituraP1=40", "LeituraT1=400", "LeituraP2=4", "LeituraSaida=210", "EtaGerador=1.1"});
}

void ElectricWindowTest::refusedTestsShowTheirMessage()
{
    QFETCH(int, outlet);
    QFETCH(Texts, typed);
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    const Texts before = AllTexts();

    quorix::TestReadings readings;
    readings.reading = static_cast<quorix::OutletReading>(outlet);
    readings.inputs.p1 = typed["LeituraP1"].toDouble();
    readings.inputs.T1 = typed["LeituraT1"].toDouble();
    readings.inputs.p2 = typed["LeituraP2"].toDouble();
    readings.outlet = typed["LeituraSaida"].toDouble();
    readings.inputs.mvap = 1.0;
    readings.inputs.electric = quorix::WindowElectricInputs(1.0, typed.value("EtaGerador", "1").toDouble());
    QString expected;
    try {
        quorix::RunPerformanceTest(readings);
        QFAIL("the core takes these readings");
    } catch (const std::exception& e) {
        expected = QString::fromStdString(quorix::AnyFailureMessage(e, {}, quorix::WindowWording(SeparatorChar())));
    }

    const QList<Box> boxes = RunTestDialog(outlet, typed);
    QVERIFY(typedAll_);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().text, expected);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    // Nothing shown, nothing appended.
    QVERIFY(result_.isEmpty());
    QCOMPARE(AllTexts(), before);
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    QVERIFY(!Study(*window_)->shownTest());
}

QTEST_MAIN(ElectricWindowTest)
#include "electric_window_test.moc"
