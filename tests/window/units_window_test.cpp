// The units selector below the panels: a press in si or us units is the
// same case as in bar, the inlet limits and the pressure range in the chosen
// units, the choice kept between runs, switching with a case shown, the
// diagram drawn in the units, studies saved in one window's units and opened
// in another's, and its key.
//
// Every text below is written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

#include "app/core/text/numbertext.h"
#include "app/core/units/unitsystem.h"
#include "app/core/cases/windowmodel.h"
#include "app/window/Uquorix.h"
#include "app/window/casetable.h"
#include "app/window/diagramwidget.h"
#include "app/core/text/shortestnumber.h"
#include "windowtesting.h"

using quorix::Field;

namespace {

// The selector's entries.
enum Preset { kBar, kSi, kUs };

// "EP1=80" pairs: field name to a figure in the window's own units.
using Inputs = QMap<QString, double>;

const Inputs kReference = {{"EP1", 80}, {"ET1", 480}, {"EP2", 0.07}, {"Eefis", 0.85}, {"Emvap", 1}, {"EW", 0}};

double Read(const QString& text)
{
    return quorix::ReadNumber(text.toStdString(), Separator().toLatin1());
}

const quorix::WindowField& Model(const QString& name)
{
    for (const quorix::WindowField& field : quorix::kWindowFields)
        if (QString::fromLatin1(field.name) == name)
            return field;
    return quorix::kWindowFields.front();
}

}  // namespace

class UnitsWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pressInOtherUnitsIsTheSameCase_data();
    void pressInOtherUnitsIsTheSameCase();
    void limitsAndRangeInTheUnits_data();
    void limitsAndRangeInTheUnits();
    void boundsAsTheMessageWritesThem_data();
    void boundsAsTheMessageWritesThem();
    void rememberedChoice_data();
    void rememberedChoice();
    void switchingKeepsTheShownCase();
    void studySavedInUsUnitsReadBack();
    void sweepInTheUnits();
    void diagramFollowsTheUnits();
    void failedRowFollowsTheUnits();
    void flowPastTheLargestDoubleFails();
    void keyboardReachesTheSelector();
    void otherUnitsFromTheDialog();
    void gaugeFromTheDialog_data();
    void gaugeFromTheDialog();
    void atmosphereRefusedInTheDialog();
    void rememberedAtmosphere_data();
    void rememberedAtmosphere();
    void studyInGaugeUnitsSavedAbsolute();
    void inTheFormulationPanelsFreeRoom();

private:
    // Types the figures, each in the selected units, and presses; the message of a failure.
    QString PressInUnits(const Inputs& inputs);
    void Select(Preset preset);
    // Opens the units dialog and lets `answer` choose in it.
    void AskUnits(const std::function<void(QDialog&)>& answer);
    // Chooses the pressure unit and types the atmosphere (none: as shown), then OK.
    void ChooseGauge(const QString& unit, const QString& atmosphere);

    QTemporaryDir dir_;
};

void UnitsWindowTest::init()
{
    QSettings().clear();
    NewWindow();
}

void UnitsWindowTest::cleanup()
{
    window_.reset();
}

void UnitsWindowTest::Select(Preset preset)
{
    Child<QComboBox>(*window_, "Unidades")->setCurrentIndex(preset);
    QCOMPARE(Settings(*window_)->units(), quorix::kUnitPresets[preset].system);
}

QString UnitsWindowTest::PressInUnits(const Inputs& inputs)
{
    Texts typed;
    for (auto it = inputs.begin(); it != inputs.end(); ++it) {
        const quorix::Quantity quantity = Model(it.key()).quantity;
        const double shown = Settings(*window_)->units().FromBase(quantity, it.value());
        // The power's "0" asks for the power.
        typed.insert(it.key(), shown == 0 ? QStringLiteral("0") : QString::fromStdString(quorix::ShortestNumber(shown)));
    }
    const QList<Box> boxes = Press(*window_, typed);
    return boxes.isEmpty() ? QString() : boxes.back().text;
}

void UnitsWindowTest::pressInOtherUnitsIsTheSameCase_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<Inputs>("changed");  // from the reference case
    QTest::addColumn<QString>("p1Caption");
    QTest::addColumn<QString>("entropyCaption");

    const Inputs none;
    const Inputs power = {{"EW", 1000}};
    const Inputs limited = {{"EP1", 200}, {"ET1", 1400}};
    QTest::newRow("si, power from the flow") << int(kSi) << none << "p1 (kPa)" << "Entropia (kJ/ kg K)";
    QTest::newRow("us, power from the flow") << int(kUs) << none << "p1 (psia)" << "Entropia (Btu/lb °R)";
    QTest::newRow("us, flow from the power") << int(kUs) << power << "p1 (psia)" << "Entropia (Btu/lb °R)";
    QTest::newRow("us, inlet above its limits") << int(kUs) << limited << "p1 (psia)" << "Entropia (Btu/lb °R)";
}

void UnitsWindowTest::pressInOtherUnitsIsTheSameCase()
{
    QFETCH(int, preset);
    QFETCH(Inputs, changed);
    QFETCH(QString, p1Caption);
    QFETCH(QString, entropyCaption);
    Inputs inputs = kReference;
    for (auto it = changed.begin(); it != changed.end(); ++it)
        inputs[it.key()] = it.value();

    QCOMPARE(PressInUnits(inputs), QString());
    const Texts inBar = NamedFieldTexts(*window_);
    Select(static_cast<Preset>(preset));
    QCOMPARE(window_->Label1->text(), p1Caption);
    QCOMPARE(window_->Label15->text(), entropyCaption);
    QCOMPARE(PressInUnits(inputs), QString());
    const Texts inUnits = NamedFieldTexts(*window_);

    // Each figure, read back in bar and °C, as the bar window showed it
    // (both written to five significant digits).
    const quorix::UnitSystem& units = Settings(*window_)->units();
    for (auto it = inBar.begin(); it != inBar.end(); ++it) {
        const quorix::Quantity quantity = Model(it.key()).quantity;
        const double expected = Read(it.value());
        const double shown = Read(inUnits[it.key()]);
        const double back = units.ToBase(quantity, shown);
        // The last digit of either text, the other units' scaled to bar and °C (without the offset).
        const double scale = units.ToBase(quantity, 1) - units.ToBase(quantity, 0);
        const double resolution = 1e-4 * (std::abs(expected) + std::abs(shown * scale));
        QVERIFY2(std::abs(back - expected) <= resolution,
                 qPrintable(it.key() + ": " + inUnits[it.key()] + " against " + it.value()));
    }
}

void UnitsWindowTest::limitsAndRangeInTheUnits_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("typed");    // in the preset's units
    QTest::addColumn<QString>("limited");      // the field that its limit replaced
    QTest::addColumn<QString>("limitText");
    QTest::addColumn<QString>("message");      // without its full stop

    QTest::newRow("bar, as before")
        << int(kBar) << QStringList{"EP1=200", "EP2=0.0001"} << "EP1" << "190.0"
        << "Pressão fora da faixa válida: 0.006109 a 190 bar";
    QTest::newRow("us, inlet pressure")
        << int(kUs) << QStringList{"EP1=3000", "EP2=2900"} << "EP1" << "2755.7"
        << "Pressão fora da faixa válida: 0.088604 a 2755.7 psia";
    QTest::newRow("us, inlet temperature")
        << int(kUs) << QStringList{"ET1=2500", "EP2=0.001"} << "ET1" << "2372.0"
        << "Pressão fora da faixa válida: 0.088604 a 2755.7 psia";
    QTest::newRow("si, inlet temperature")
        << int(kSi) << QStringList{"ET1=1600", "EP2=0.1"} << "ET1" << "1573.2"
        << "Pressão fora da faixa válida: 0.6109 a 19000 kPa";
}

void UnitsWindowTest::limitsAndRangeInTheUnits()
{
    QFETCH(int, preset);
    QFETCH(QStringList, typed);
    QFETCH(QString, limited);
    QFETCH(QString, limitText);
    QFETCH(QString, message);
    Select(static_cast<Preset>(preset));
    for (const QString& pair : typed)
        FieldNamed(pair.section(u'=', 0, 0))->setText(local(pair.section(u'=', 1)));

    BoxCatcher closer;
    QTest::mouseClick(window_->Bcalcula, Qt::LeftButton);
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes.back().text, local(message) + u'.');
    // A failed press leaves the limit's text, in the field's units.
    QCOMPARE(FieldNamed(limited)->text(), local(limitText));
}

void UnitsWindowTest::boundsAsTheMessageWritesThem_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<QString>("message");  // empty: calculated

    const QString bar = "Pressão fora da faixa válida: 0.006109 a 190 bar";
    const QString si = "Pressão fora da faixa válida: 0.6109 a 19000 kPa";
    const QString us = "Pressão fora da faixa válida: 0.088604 a 2755.7 psia";
    QTest::newRow("bar, lowest") << int(kBar) << "10" << "0.006109" << QString();
    QTest::newRow("bar, below it") << int(kBar) << "10" << "0.0061089" << bar;
    QTest::newRow("bar, highest") << int(kBar) << "190" << "10" << QString();
    QTest::newRow("si, lowest") << int(kSi) << "1000" << "0.6109" << QString();
    QTest::newRow("si, below it") << int(kSi) << "1000" << "0.61089" << si;
    QTest::newRow("si, highest") << int(kSi) << "19000" << "1000" << QString();
    QTest::newRow("us, lowest") << int(kUs) << "150" << "0.088604" << QString();
    QTest::newRow("us, below it") << int(kUs) << "150" << "0.088603" << us;
    QTest::newRow("us, highest") << int(kUs) << "2755.7" << "150" << QString();
}

// A bound typed as the range message writes it is calculated, in every unit.
void UnitsWindowTest::boundsAsTheMessageWritesThem()
{
    QFETCH(int, preset);
    QFETCH(QString, p1);
    QFETCH(QString, p2);
    QFETCH(QString, message);
    Select(static_cast<Preset>(preset));
    const QList<Box> boxes =
        Press(*window_, Pairs({"EP1=" + p1, "ET1=800", "EP2=" + p2, "Eefis=0.85", "Emvap=1", "EW=0"}));
    QCOMPARE(boxes.isEmpty() ? QString() : boxes.back().text, message.isEmpty() ? message : local(message) + u'.');
}

void UnitsWindowTest::rememberedChoice_data()
{
    QTest::addColumn<QString>("stored");  // empty: nothing stored
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("p1Caption");
    QTest::newRow("nothing stored") << QString() << int(kBar) << "p1 (bar)";
    QTest::newRow("us") << "us" << int(kUs) << "p1 (psia)";
    QTest::newRow("si") << "si" << int(kSi) << "p1 (kPa)";
    QTest::newRow("an unknown name") << "imperial" << int(kBar) << "p1 (bar)";
    QTest::newRow("other units") << "MPa,C,m3_kg,kJ_kg,kJ_kgK,t_h,MW" << int(kUs) + 1 << "p1 (MPa)";
    QTest::newRow("a preset's units one by one") << "kPa,K,m3_kg,kJ_kg,kJ_kgK,kg_s,kW" << int(kSi) << "p1 (kPa)";
    QTest::newRow("a unit of the wrong kind") << "MPa,C,m3_kg,kJ_kg,kJ_kgK,t_h,psia" << int(kBar) << "p1 (bar)";
}

void UnitsWindowTest::rememberedChoice()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QFETCH(QString, p1Caption);
    if (!stored.isEmpty())
        QSettings().setValue("units", stored);
    NewWindow();
    QCOMPARE(Child<QComboBox>(*window_, "Unidades")->currentIndex(), shown);
    QCOMPARE(window_->Label1->text(), p1Caption);
    QCOMPARE(CaseModel(*window_)->headerData(0, Qt::Horizontal).toString(), p1Caption);

    // A choice made in the window is there at the next start.
    const Preset other = shown == kUs ? kSi : kUs;
    Select(other);
    NewWindow();
    QCOMPARE(Child<QComboBox>(*window_, "Unidades")->currentIndex(), int(other));
}

void UnitsWindowTest::switchingKeepsTheShownCase()
{
    QList<QRect> places;
    for (const QLabel* label : window_->findChildren<QLabel*>())
        places << label->geometry();
    QCOMPARE(PressInUnits(kReference), QString());
    const Texts inBar = NamedFieldTexts(*window_);
    const QString comparisonInBar = Child<QLabel>(*window_, "Comparacao")->text();

    Select(kUs);
    // The case written again in us units, the table and the comparison line too.
    QCOMPARE(FieldNamed("EP1")->text(), local("    1.1603E+003"));
    QCOMPARE(FieldNamed("ET1")->text(), local("    8.9600E+002"));
    QCOMPARE(FieldNamed("Emvap")->text(), local("    7.9366E+003"));
    QCOMPARE(CaseModel(*window_)->headerData(0, Qt::Horizontal).toString(), QStringLiteral("p1 (psia)"));
    QCOMPARE(CaseModel(*window_)->data(CaseModel(*window_)->index(0, 0), quorix::CaseTableModel::kFieldTextRole).toString(), local("1.1603E+003"));
    QVERIFY2(Child<QLabel>(*window_, "Comparacao")->text().contains("Btu/lb") && Child<QLabel>(*window_, "Comparacao")->text().contains(" hp "),
             qPrintable(Child<QLabel>(*window_, "Comparacao")->text()));
    // Every caption keeps to its room: none reaches its field.
    const std::pair<QLabel*, QString> kCaptions[] = {{window_->Label1, "EP1"},  {window_->Label10, "Emvap"},
                                                     {window_->Label9, "EWesp"}, {window_->Label15, "Es1"},
                                                     {window_->Label16, "Ev1"},  {window_->Label22, "Eex2"}};
    for (const auto& [label, field] : kCaptions)
        QVERIFY2(label->geometry().right() < FieldNamed(field)->x(), qPrintable(label->text()));

    // Back in bar, every text and every caption's place as before.
    Select(kBar);
    QCOMPARE(NamedFieldTexts(*window_), inBar);
    QCOMPARE(Child<QLabel>(*window_, "Comparacao")->text(), comparisonInBar);
    QList<QRect> placesAgain;
    for (const QLabel* label : window_->findChildren<QLabel*>())
        placesAgain << label->geometry();
    QCOMPARE(placesAgain, places);
}

void UnitsWindowTest::studySavedInUsUnitsReadBack()
{
    Select(kUs);
    QCOMPARE(PressInUnits(kReference), QString());
    Inputs power = kReference;
    power["EW"] = 1000;
    QCOMPARE(PressInUnits(power), QString());
    const QString path = dir_.filePath("us.csv");
    QVERIFY(Study(*window_)->SaveStudy(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.readLine();
    QVERIFY2(header.startsWith("p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp,inlet_p_psia,inlet_t_F,"),
             header.constData());
    QVERIFY(header.contains(",turbine_specific_work_Btu_lb,turbine_flow_lb_h,turbine_power_hp,"));
    const QString flowRow = QString::fromLatin1(file.readLine());
    QVERIFY2(flowRow.startsWith("1160.30"), qPrintable(flowRow));

    // The same rows in the same units, and in bar in a bar window.
    const auto cell = [this](int row, int column) {
        return CaseModel(*window_)->data(CaseModel(*window_)->index(row, column), quorix::CaseTableModel::kFieldTextRole).toString();
    };
    QStringList inUs;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < CaseModel(*window_)->columnCount(); ++column)
            inUs << cell(row, column);
    QVERIFY(Study(*window_)->OpenStudy(path));
    QStringList again;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < CaseModel(*window_)->columnCount(); ++column)
            again << cell(row, column);
    QCOMPARE(again, inUs);

    QSettings().setValue("units", "bar");
    NewWindow();
    QVERIFY(Study(*window_)->OpenStudy(path));
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    QCOMPARE(cell(0, 0), local("8.0000E+001"));
    QCOMPARE(cell(0, 1), local("4.8000E+002"));
    QCOMPARE(cell(0, 7), local("1.0887E+003"));  // the specific work, kJ/kg
    QCOMPARE(cell(1, 9), local("1.0000E+003"));  // the power given, kW
}

void UnitsWindowTest::sweepInTheUnits()
{
    // The range is typed in psia, as the fields are.
    Select(kUs);
    QCOMPARE(PressInUnits(kReference), QString());
    const int columns = CaseModel(*window_)->columnCount();
    QVERIFY(Study(*window_)->SweepCases(Field::EP1, 1000, 1200, 3));
    QCOMPARE(CaseModel(*window_)->rowCount(), 4);
    QCOMPARE(CaseModel(*window_)->columnCount(), columns);  // no error column: every case worked
    const QStringList expected = {"1.0000E+003", "1.1000E+003", "1.2000E+003"};
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(CaseModel(*window_)->data(CaseModel(*window_)->index(row, 0), quorix::CaseTableModel::kFieldTextRole).toString(), local(expected[row - 1]));
}

void UnitsWindowTest::diagramFollowsTheUnits()
{
    const auto labels = [this] {
        QStringList texts;
        for (const quorix::Label& label : Diagram(*window_)->CurrentScene().labels)
            texts << QString::fromStdString(label.text);
        return texts;
    };
    QCOMPARE(PressInUnits(kReference), QString());
    const QStringList inBar = labels();
    Select(kUs);
    for (const QString& text : {QStringLiteral("Entalpia (Btu/lb)"), QStringLiteral("Entropia (Btu/lb °R)"),
                                local("p1 = 1160.3 psia")})
        QVERIFY2(labels().contains(text), qPrintable(text));
    Select(kBar);
    QCOMPARE(labels(), inBar);

    // The remembered units draw the dome of the next window.
    Select(kSi);
    NewWindow();
    QCOMPARE(Diagram(*window_)->units(), quorix::kUnitPresets[kSi].system);
    Diagram(*window_)->DiagramaTipo->setCurrentIndex(1);
    QVERIFY2(labels().contains(QStringLiteral("Temperatura (K)")), qPrintable(labels().join(u'|')));
}

void UnitsWindowTest::failedRowFollowsTheUnits()
{
    // A study in bar with a failed case (no expansion), opened in us units:
    // its inputs show, and save, in psia.
    const QString path = dir_.filePath("bar.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n80,480,0.07,0.85,1,\n80,480,90,0.85,1,\n");
    file.close();
    Select(kUs);
    QVERIFY(Study(*window_)->OpenStudy(path));
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    const auto cellValue = [this](int row, int column) {
        return Read(CaseModel(*window_)->data(CaseModel(*window_)->index(row, column), quorix::CaseTableModel::kFieldTextRole).toString());
    };
    const double psiaPerBar = 1e5 / quorix::kPascalPerPsi;
    QCOMPARE(cellValue(1, 0), 80 * psiaPerBar);
    QCOMPARE(cellValue(1, 2), 90 * psiaPerBar);

    const QString saved = dir_.filePath("us.csv");
    QVERIFY(Study(*window_)->SaveStudy(saved));
    QFile back(saved);
    QVERIFY(back.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = back.readAll().split('\n');
    QVERIFY(lines[0].startsWith("p1_psia,t1_F,p2_psia,"));
    QVERIFY2(lines[2].startsWith("1160.30") && lines[2].contains(",896,1305.3"), lines[2].constData());

    // Back in bar, the failed case's inputs are bar's again.
    Select(kBar);
    QCOMPARE(cellValue(1, 0), 80.0);
    QCOMPARE(cellValue(1, 2), 90.0);
}

// The flow of 1e308 hp, 5.5e308 lb/h, passes the largest double once
// converted: the press shows the overflow's box and adds no case, and a
// sweep's row holds the message where 1e307 hp stays a case.
void UnitsWindowTest::flowPastTheLargestDoubleFails()
{
    Select(kUs);
    const int rows = CaseModel(*window_)->rowCount();
    const QList<Box> boxes = Press(*window_, Pairs({"EP1=1450", "ET1=932", "EP2=14.5", "Eefis=0.85", "EW=1e308"}));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.back().text, QStringLiteral("Floating point overflow."));
    QCOMPARE(CaseModel(*window_)->rowCount(), rows);

    QVERIFY(Study(*window_)->SweepCases(Field::EW, 1e307, 1e308, 2));
    QCOMPARE(CaseModel(*window_)->rowCount(), rows + 2);
    const auto cell = [this](int row, int column) {
        return CaseModel(*window_)->data(CaseModel(*window_)->index(row, column), quorix::CaseTableModel::kFieldTextRole).toString();
    };
    const int error = CaseModel(*window_)->columnCount() - 1;
    QCOMPARE(cell(rows, error), QString());
    QCOMPARE(cell(rows + 1, error), QStringLiteral("Floating point overflow."));
}

void UnitsWindowTest::keyboardReachesTheSelector()
{
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Child<QComboBox>(*window_, "Unidades")));
    QTest::keyClick(Child<QComboBox>(*window_, "Unidades"), Qt::Key_Down);
    QCOMPARE(Child<QComboBox>(*window_, "Unidades")->currentIndex(), int(kSi));
    QCOMPARE(window_->Label1->text(), QStringLiteral("p1 (kPa)"));
    // Enter still presses, here too.
    BoxCatcher closer;
    QTest::keyClick(Child<QComboBox>(*window_, "Unidades"), Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), 0);
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
}

void UnitsWindowTest::otherUnitsFromTheDialog()
{
    // Picks MPa and t/h in the dialog, or cancels it.
    const auto answer = [](bool accept) {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const QList<QComboBox*> choices = dialog->findChildren<QComboBox*>();
        QCOMPARE(choices.size(), 7);
        choices[0]->setCurrentIndex(choices[0]->findText("MPa"));
        choices[5]->setCurrentIndex(choices[5]->findText("t/h"));
        dialog->findChild<QDialogButtonBox*>()
            ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
            ->click();
    };
    const int other = int(kUs) + 1;
    QTimer::singleShot(0, this, [&] { answer(true); });
    Child<QComboBox>(*window_, "Unidades")->setCurrentIndex(other);
    emit Child<QComboBox>(*window_, "Unidades")->activated(other);
    QCOMPARE(Child<QComboBox>(*window_, "Unidades")->currentIndex(), other);
    QCOMPARE(window_->Label1->text(), QStringLiteral("p1 (MPa)"));
    QCOMPARE(window_->Label2->text(), QStringLiteral("T1 (°C)"));
    QCOMPARE(window_->Label10->text(), QStringLiteral("Vapor (t/h)"));
    QCOMPARE(QSettings().value("units").toString(), QStringLiteral("MPa,C,m3_kg,kJ_kg,kJ_kgK,t_h,kW"));

    // The reference case in MPa and t/h: the same work and power in kJ/kg and kW.
    QCOMPARE(PressInUnits(kReference), QString());
    QCOMPARE(FieldNamed("EP1")->text(), local("    8.0000E+000"));
    QCOMPARE(FieldNamed("Emvap")->text(), local("    3.6000E+000"));
    QCOMPARE(FieldNamed("EWesp")->text(), local("    1.0887E+003"));
    QCOMPARE(FieldNamed("EW")->text(), local("    1.0887E+003"));

    // A cancel keeps them; back to a preset's units, its entry.
    QTimer::singleShot(0, this, [&] { answer(false); });
    emit Child<QComboBox>(*window_, "Unidades")->activated(other);
    QCOMPARE(window_->Label1->text(), QStringLiteral("p1 (MPa)"));
    QCOMPARE(Child<QComboBox>(*window_, "Unidades")->currentIndex(), other);
    Select(kBar);
    QCOMPARE(FieldNamed("EP1")->text(), local("    8.0000E+001"));
}

void UnitsWindowTest::AskUnits(const std::function<void(QDialog&)>& answer)
{
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(*dialog);
    });
    const int other = int(kUs) + 1;
    Child<QComboBox>(*window_, "Unidades")->setCurrentIndex(other);
    emit Child<QComboBox>(*window_, "Unidades")->activated(other);
}

void UnitsWindowTest::ChooseGauge(const QString& unit, const QString& atmosphere)
{
    AskUnits([&](QDialog& dialog) {
        QComboBox* pressure = dialog.findChildren<QComboBox*>().front();
        pressure->setCurrentIndex(pressure->findText(unit));
        auto* field = dialog.findChild<QLineEdit*>("PressaoAtmosferica");
        QVERIFY(field->isEnabled());
        if (!atmosphere.isEmpty()) {
            field->selectAll();
            QTest::keyClicks(field, local(atmosphere));
        }
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

void UnitsWindowTest::gaugeFromTheDialog_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("atmosphere");  // typed in the unit's absolute counterpart; empty: as shown
    QTest::addColumn<QString>("shown");       // the atmosphere's row as the dialog opens on it again
    QTest::addColumn<double>("bar");          // the atmosphere, by hand
    QTest::addColumn<QString>("p2Field");     // 0.07 bar, a condenser, shown in the unit

    QTest::newRow("barg over the standard atmosphere")
        << "barg" << QString() << "Pressão atmosférica (bar)=1.01325" << 1.01325 << "   -9.4325E-001";
    QTest::newRow("barg at altitude") << "barg" << "0.9" << "Pressão atmosférica (bar)=0.9" << 0.9
                                      << "   -8.3000E-001";
    QTest::newRow("kPag") << "kPag" << "95" << "Pressão atmosférica (kPa)=95" << 0.95 << "   -8.8000E+001";
    QTest::newRow("psig") << "psig" << "14" << "Pressão atmosférica (psia)=14" << 14 * 6894.757293168361 / 1e5
                          << "   -1.2985E+001";
}

// Gauge pressures over the atmosphere typed in the dialog: the reference
// case typed in them is the case in bar, a condenser below the atmosphere
// shows a negative pressure, and the atmosphere is remembered.
void UnitsWindowTest::gaugeFromTheDialog()
{
    QFETCH(QString, unit);
    QFETCH(QString, atmosphere);
    QFETCH(QString, shown);
    QFETCH(double, bar);
    QFETCH(QString, p2Field);
    QCOMPARE(PressInUnits(kReference), QString());
    const Texts inBar = NamedFieldTexts(*window_);

    ChooseGauge(unit, atmosphere);
    QCOMPARE(window_->Label1->text(), "p1 (" + unit + ")");
    QCOMPARE(Settings(*window_)->units()[quorix::Quantity::Pressure], *quorix::UnitNamed(quorix::Quantity::Pressure,
                                                                                        unit.toStdString()));
    QCOMPARE(Settings(*window_)->units().atmosphere, bar);
    // The shown case written again over the atmosphere.
    QCOMPARE(FieldNamed("EP2")->text(), local(p2Field));
    QCOMPARE(PressInUnits(kReference), QString());
    QCOMPARE(FieldNamed("EP2")->text(), local(p2Field));
    const Texts inGauge = NamedFieldTexts(*window_);
    for (auto it = inBar.begin(); it != inBar.end(); ++it) {
        const quorix::Quantity quantity = Model(it.key()).quantity;
        const double back = Settings(*window_)->units().ToBase(quantity, Read(inGauge[it.key()]));
        // Five significant digits of either text, the gauge one's over the atmosphere.
        const double resolution = 1e-4 * (std::abs(Read(it.value())) + std::abs(Read(inGauge[it.key()])) * 1e3);
        QVERIFY2(std::abs(back - Read(it.value())) <= resolution,
                 qPrintable(it.key() + ": " + inGauge[it.key()] + " against " + it.value()));
    }

    // Remembered: a new window opens on them, and so does the dialog.
    NewWindow();
    QCOMPARE(Settings(*window_)->units().atmosphere, bar);
    QCOMPARE(window_->Label1->text(), "p1 (" + unit + ")");
    AskUnits([&](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>("PressaoAtmosferica");
        auto* label = qobject_cast<QLabel*>(dialog.findChild<QFormLayout*>()->labelForField(field));
        QCOMPARE(label->text() + "=" + field->text(), shown.section(u'=', 0, 0) + "=" + local(shown.section(u'=', 1)));
        dialog.reject();
    });
    // A preset keeps the atmosphere for the next gauge unit.
    Child<QComboBox>(*window_, "Unidades")->setCurrentIndex(kSi);
    QCOMPARE(Settings(*window_)->units().units, quorix::kUnitPresets[kSi].system.units);
    QCOMPARE(Settings(*window_)->units().atmosphere, bar);
}

// The atmosphere is editable for a gauge unit only, and OK takes none but
// a pressure above zero.
void UnitsWindowTest::atmosphereRefusedInTheDialog()
{
    AskUnits([&](QDialog& dialog) {
        QComboBox* pressure = dialog.findChildren<QComboBox*>().front();
        auto* field = dialog.findChild<QLineEdit*>("PressaoAtmosferica");
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(!field->isEnabled());
        pressure->setCurrentIndex(pressure->findText("psig"));
        QVERIFY(field->isEnabled());
        QCOMPARE(field->text(), local("14.69594877551345"));
        for (const QString typed : {"0", "-14.7", "abc", "", "nan", "1e999"}) {
            field->selectAll();
            QTest::keyClicks(field, typed);
            if (typed.isEmpty())
                QTest::keyClick(field, Qt::Key_Delete);
            QVERIFY2(!ok->isEnabled(), qPrintable(typed));
        }
        field->selectAll();
        QTest::keyClicks(field, local("13.5"));
        QVERIFY(ok->isEnabled());
        // Shown in kPa once kPag is chosen.
        pressure->setCurrentIndex(pressure->findText("kPag"));
        QCOMPARE(Read(field->text()), 13.5 * 6894.757293168361 / 1000);
        pressure->setCurrentIndex(pressure->findText("bar"));
        QVERIFY(!field->isEnabled());
        ok->click();
    });
    QCOMPARE(Settings(*window_)->units()[quorix::Quantity::Pressure], quorix::Unit::Bar);
    QCOMPARE(Settings(*window_)->units().atmosphere, 13.5 * 6894.757293168361 / 1e5);
}

void UnitsWindowTest::rememberedAtmosphere_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("atmosphere");  // bar
    QTest::newRow("at altitude") << "0.9" << 0.9;
    QTest::newRow("none below zero") << "-1" << 1.01325;
    QTest::newRow("none at zero") << "0" << 1.01325;
    QTest::newRow("no number") << "abc" << 1.01325;
    QTest::newRow("not a number") << "nan" << 1.01325;
    QTest::newRow("infinite") << "inf" << 1.01325;
}

// The atmosphere kept between runs; the standard one for any that is none.
void UnitsWindowTest::rememberedAtmosphere()
{
    QFETCH(QString, stored);
    QFETCH(double, atmosphere);
    QSettings().setValue("units", "barg,C,m3_kg,kJ_kg,kJ_kgK,kg_s,kW");
    QSettings().setValue("atmosphere_bar", stored);
    NewWindow();
    QCOMPARE(window_->Label1->text(), QStringLiteral("p1 (barg)"));
    QCOMPARE(Settings(*window_)->units().atmosphere, atmosphere);
}

// A study of a window in gauge pressures is saved in absolute ones, which the
// file can hold without the atmosphere: opened over another atmosphere, the
// same cases.
void UnitsWindowTest::studyInGaugeUnitsSavedAbsolute()
{
    // A case and a failed row (the outlet above the inlet) in bar, opened in barg over 0.9 bar.
    const QString inBar = dir_.filePath("bar.csv");
    {
        QFile file(inBar);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW\n80,480,0.07,0.85,1,\n80,480,80.9,0.85,1,\n");
    }
    ChooseGauge("barg", "0.9");
    QVERIFY(Study(*window_)->OpenStudy(inBar));
    const auto cell = [this](int row, int column) {
        return CaseModel(*window_)
            ->data(CaseModel(*window_)->index(row, column), quorix::CaseTableModel::kFieldTextRole)
            .toString();
    };
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    QCOMPARE(cell(0, 2), local("-8.3000E-001"));
    QCOMPARE(cell(1, 2), QStringLiteral("80"));  // the failed row's text in barg

    const QString path = dir_.filePath("gauge.csv");
    QVERIFY(Study(*window_)->SaveStudy(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.readLine();
    QVERIFY2(header.startsWith("p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW,inlet_p_bar,"), header.constData());
    // The inputs in bar again, through their texts in barg (to rounding).
    for (const QList<double>& expected : {QList<double>{80, 480, 0.07}, QList<double>{80, 480, 80.9}}) {
        const QStringList fields = QString::fromLatin1(file.readLine()).split(u',');
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(std::abs(fields[i].toDouble() - expected[i]) <= 1e-14 * expected[i], qPrintable(fields[i]));
    }

    // Opened over another atmosphere: the same cases.
    ChooseGauge("barg", "1");
    QVERIFY(Study(*window_)->OpenStudy(path));
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    QCOMPARE(cell(0, 0), local("7.9000E+001"));
    QCOMPARE(cell(0, 2), local("-9.3000E-001"));
    QCOMPARE(cell(1, 2), local("79.9"));
}

void UnitsWindowTest::inTheFormulationPanelsFreeRoom()
{
    window_->showNormal();
    window_->resize(1280, 720);
    QTRY_COMPARE(window_->width(), 1280);
    const QRect room = Settings(*window_)->contentsRect();
    for (const QWidget* widget : {static_cast<QWidget*>(Child<QLabel>(*window_, "RotuloUnidades")),
                                  static_cast<QWidget*>(Child<QComboBox>(*window_, "Unidades"))}) {
        QVERIFY2(room.contains(widget->geometry()), qPrintable(widget->objectName()));
        for (const QWidget* other : {static_cast<QWidget*>(Child<QLabel>(*window_, "RotuloFormulacao")),
                                     static_cast<QWidget*>(Child<QComboBox>(*window_, "Formulacao")),
                                     static_cast<QWidget*>(Child<QLabel>(*window_, "Comparacao"))})
            QVERIFY2(!widget->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
    }
    QVERIFY(!Child<QLabel>(*window_, "RotuloUnidades")->geometry().intersects(Child<QComboBox>(*window_, "Unidades")->geometry()));
}

QTEST_MAIN(UnitsWindowTest)
#include "units_window_test.moc"
