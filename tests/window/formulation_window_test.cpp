// The formulation selector below the panels: its default, the choice kept
// between runs, presses with either formulation, the line with the other
// one, and that the panels and the button stay where they were.
//
// Every text below is written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <memory>

#include "app/window/Uquorix.h"
#include "app/window/diagramwidget.h"
#include "windowtesting.h"

using quorix::Formulation;

namespace {

// "EP1=80" pairs, localised.
Texts Parse(const QStringList& pairs)
{
    Texts texts = Pairs(pairs);
    for (QString& text : texts)
        text = local(text);
    return texts;
}

// The reference case, 80 bar and 480 °C to 0.07 bar with an efficiency of
// 0.85, as the 1969 window wrote it before the formulation could be chosen.
const QStringList kReference1969 = {
    "EP1=    8.0000E+001", "ET1=    4.8000E+002", "Etit1=    1.4096E+000", "EP2=    7.0000E-002",
    "ET2=    3.9004E+001", "Etit2=    8.7016E-001", "Eefis=    8.5000E-001", "EWesp=    1.0887E+003",
    "Emvap=    1.0000E+000", "EW=    1.0887E+003", "EIrr=    1.8347E+002", "Eef2L=    8.5577E-001",
    "Eh1=    3.3483E+003", "Es1=    6.6585E+000", "Ev1=    4.0338E-002", "Eex1=    1.3677E+003",
    "Eh2=    2.2597E+003", "Es2=    7.2739E+000", "Ev2=    1.7864E+001", "Eex2=    9.5541E+001",
};

// IAPWS-IF97 (python3-iapws): h1 = 3349.53 kJ/kg, s1 = 6.6611 kJ/(kg K),
// isentropic work 1281.43 kJ/kg, so 1089.2 kJ/kg at an efficiency of 0.85.
const QStringList kReferenceIf97 = {"EWesp=    1.0892E+003", "EW=    1.0892E+003", "Eh1=    3.3495E+003",
                                    "Es1=    6.6611E+000"};

constexpr double kIf97CriticalTemperature = 373.946;  // °C

}  // namespace

class FormulationWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultPressAsBefore();
    void rememberedChoice_data();
    void rememberedChoice();
    void pressWithTheSelectedFormulation_data();
    void pressWithTheSelectedFormulation();
    void switchingShowsTheLastCaseAgain();
    void switchingAfterAnEditWaitsForThePress();
    void otherFormulationFailingKeepsThePress();
    void inTheFreeRoomOnly();

private:
    void Select(Formulation formulation);
};

void FormulationWindowTest::init()
{
    QSettings().clear();
    NewWindow();
}

void FormulationWindowTest::cleanup()
{
    window_.reset();
}

void FormulationWindowTest::Select(Formulation formulation)
{
    Child<QComboBox>(*window_, "Formulacao")->setCurrentIndex(formulation == Formulation::If97 ? 1 : 0);
    QCOMPARE(Settings(*window_)->formulation(), formulation);
}

void FormulationWindowTest::defaultPressAsBefore()
{
    QCOMPARE(Child<QComboBox>(*window_, "Formulacao")->currentText(), QStringLiteral("1969"));
    QCOMPARE(Settings(*window_)->formulation(), Formulation::Kkh1969);
    QVERIFY(Child<QLabel>(*window_, "Comparacao")->text().isEmpty());

    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QCOMPARE(AllTexts(), Parse(kReference1969));
}

void FormulationWindowTest::rememberedChoice_data()
{
    QTest::addColumn<QString>("stored");  // empty: nothing stored
    QTest::addColumn<int>("shown");       // the selector's entry
    QTest::newRow("nothing stored") << QString() << 0;
    QTest::newRow("IF97") << QStringLiteral("IF97") << 1;
    QTest::newRow("any case") << QStringLiteral("if97") << 1;
    QTest::newRow("1969") << QStringLiteral("1969") << 0;
    QTest::newRow("an unknown name") << QStringLiteral("IF67") << 0;
}

void FormulationWindowTest::rememberedChoice()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    if (!stored.isEmpty())
        QSettings().setValue("formulation", stored);
    NewWindow();
    QCOMPARE(Child<QComboBox>(*window_, "Formulacao")->currentIndex(), shown);
    // Before any press the dome is the chosen formulation's.
    const double critical = Diagram(*window_)->data().dome.critical.t;
    QCOMPARE(qAbs(critical - kIf97CriticalTemperature) < 1e-9, shown == 1);

    // A choice made in the window is there at the next start.
    Select(shown == 1 ? Formulation::Kkh1969 : Formulation::If97);
    NewWindow();
    QCOMPARE(Child<QComboBox>(*window_, "Formulacao")->currentIndex(), 1 - shown);
}

void FormulationWindowTest::pressWithTheSelectedFormulation_data()
{
    QTest::addColumn<int>("formulation");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("comparison");

    const auto if97 = static_cast<int>(Formulation::If97), kkh = static_cast<int>(Formulation::Kkh1969);
    QTest::newRow("1969, power from the flow")
        << kkh << QStringList{"Eefis=0.85"} << QStringList{"EWesp=    1.0887E+003"}
        << "Com IAPWS-IF97: Trabalho Específico 1089.2 kJ/kg (+0.05 %), Potência 1089.2 kW (+0.05 %)";
    QTest::newRow("IF97, power from the flow")
        << if97 << QStringList{"Eefis=0.85"} << kReferenceIf97
        << "Com 1969: Trabalho Específico 1088.7 kJ/kg (-0.05 %), Potência 1088.7 kW (-0.05 %)";
    QTest::newRow("IF97, flow from the power")
        << if97 << QStringList{"Eefis=0.85", "EW=1000"} << QStringList{"EW=    1.0000E+003", "Emvap=    9.1809E-001"}
        << "Com 1969: Trabalho Específico 1088.7 kJ/kg (-0.05 %), Vapor 0.91857 kg/s (+0.05 %)";
    QTest::newRow("no work, no difference")
        << kkh << QStringList{"Eefis=0"} << QStringList{"EWesp=    0.0000E+000"}
        << "Com IAPWS-IF97: Trabalho Específico 0 kJ/kg, Potência 0 kW";
}

void FormulationWindowTest::pressWithTheSelectedFormulation()
{
    QFETCH(int, formulation);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, comparison);
    Select(static_cast<Formulation>(formulation));

    QCOMPARE(Press(*window_, Pairs(typed)).size(), 0);

    const Texts expected = Parse(shown);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(FieldNamed(it.key())->text(), it.value());
    QCOMPARE(Child<QLabel>(*window_, "Comparacao")->text(), local(comparison));
    // The diagram shows the selected formulation's states on its own dome.
    const quorix::DiagramData& data = Diagram(*window_)->data();
    const bool if97 = formulation == static_cast<int>(Formulation::If97);
    QVERIFY(data.expansion);
    QCOMPARE(qRound(data.expansion->sections.front().inlet.h), if97 ? 3350 : 3348);  // kJ/kg
    QCOMPARE(qAbs(data.dome.critical.t - kIf97CriticalTemperature) < 1e-9, if97);
}

void FormulationWindowTest::switchingShowsTheLastCaseAgain()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);

    BoxCatcher closer;
    Select(Formulation::If97);
    const Texts if97 = Parse(kReferenceIf97);
    for (auto it = if97.begin(); it != if97.end(); ++it)
        QCOMPARE(FieldNamed(it.key())->text(), it.value());
    QVERIFY(Child<QLabel>(*window_, "Comparacao")->text().startsWith("Com 1969: "));
    QCOMPARE(qRound(Diagram(*window_)->data().expansion->sections.front().inlet.h * 100), 334953);

    // Back again: the same case, not the fields read again (the power now
    // stands in its field and would be taken as given).
    Select(Formulation::Kkh1969);
    QCOMPARE(AllTexts(), Parse(kReference1969));
    QVERIFY(Child<QLabel>(*window_, "Comparacao")->text().startsWith("Com IAPWS-IF97: "));
    QCOMPARE(closer.boxes.size(), 0);
}

void FormulationWindowTest::switchingAfterAnEditWaitsForThePress()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    FieldNamed("EP1")->setText(local("100"));
    const Texts edited = AllTexts();

    Select(Formulation::If97);
    QCOMPARE(AllTexts(), edited);
    QVERIFY(Child<QLabel>(*window_, "Comparacao")->text().isEmpty());

    QCOMPARE(Press(*window_).size(), 0);
    QCOMPARE(FieldNamed("EP1")->text(), local("    1.0000E+002"));
    QVERIFY(Child<QLabel>(*window_, "Comparacao")->text().startsWith("Com 1969: "));
}

void FormulationWindowTest::otherFormulationFailingKeepsThePress()
{
    // IF97 ends at 0.00611213 bar, a little above the 1969 library's range.
    QCOMPARE(Press(*window_, {{"EP1", "30"}, {"ET1", "400"}, {"EP2", "0.00611"}, {"Eefis", "0.9"}}).size(), 0);
    QCOMPARE(FieldNamed("EWesp")->text(), local("    1.2061E+003"));
    QCOMPARE(Child<QLabel>(*window_, "Comparacao")->text(), QStringLiteral("Com IAPWS-IF97: sem resultado (fora da faixa de validade)"));

    // Selected, IF97 fails the case as a press does: one message, no field changed.
    const Texts before = AllTexts();
    {
        BoxCatcher closer;
        Select(Formulation::If97);
        QCOMPARE(closer.boxes.size(), 1);
    }
    QCOMPARE(AllTexts(), before);
    QVERIFY(Child<QLabel>(*window_, "Comparacao")->text().isEmpty());
    QCOMPARE(Press(*window_).size(), 1);
    QCOMPARE(AllTexts(), before);
}

void FormulationWindowTest::inTheFreeRoomOnly()
{
    window_->showNormal();
    window_->resize(1280, 720);
    QTRY_COMPARE(window_->width(), 1280);

    const QRect panel = Settings(*window_)->geometry();
    QVERIFY(window_->rect().contains(panel));
    for (const QWidget* other : {static_cast<QWidget*>(window_->Panel1), static_cast<QWidget*>(window_->Panel2),
                                 static_cast<QWidget*>(window_->Panel3), static_cast<QWidget*>(window_->Panel4),
                                 static_cast<QWidget*>(Diagram(*window_))})
        QVERIFY2(!panel.intersects(other->geometry()), qPrintable(other->objectName()));
    // The selector, its label and the comparison's room lie inside it.
    for (const QWidget* child : {static_cast<QWidget*>(Child<QLabel>(*window_, "RotuloFormulacao")),
                                 static_cast<QWidget*>(Child<QComboBox>(*window_, "Formulacao")),
                                 static_cast<QWidget*>(Child<QLabel>(*window_, "Comparacao"))})
        QVERIFY2(Settings(*window_)->contentsRect().contains(child->geometry()),
                 qPrintable(child->objectName()));
    QVERIFY(!Child<QLabel>(*window_, "RotuloFormulacao")->geometry().intersects(Child<QComboBox>(*window_, "Formulacao")->geometry()));
    // The longest line fits its room.
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}, {"EW", "1000"}}).size(), 0);
    const QLabel* line = Child<QLabel>(*window_, "Comparacao");
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
    QCOMPARE(Child<QComboBox>(*window_, "Formulacao")->focusPolicy(), Qt::ClickFocus);
}

QTEST_MAIN(FormulationWindowTest)
#include "formulation_window_test.moc"
