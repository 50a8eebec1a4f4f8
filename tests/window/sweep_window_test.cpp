// The sweep's dialog beyond its range: the flow or the power held and its
// value (by default what the last press was given), logarithmic spacing,
// and the chart of several sweeps and of a second result.
//
// Texts are written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>

#include "app/core/cases/turbinecase.h"
#include "windowtesting.h"

using quorix::Field;
using quorix::SweepSpacing;

class SweepWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void heldInTheRows_data();
    void heldInTheRows();
    void heldByDefault_data();
    void heldByDefault();
    void sweepAfterAPressHoldsItsFlow();
    void logarithmicByKeys();
    void logarithmicRefused_data();
    void logarithmicRefused();
    void chartOfSweepsAndResults();
    void flowChartedWithThePowerHeld();
    void logarithmicAxisForLogarithmicSweeps();
    void spacingAndSecondResultRemembered();

private:
    // Ctrl+R's dialog, filled by `fill` when it opens, then closed by the button.
    void AskSweep(const std::function<void(QDialog&)>& fill,
                  QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok);
    static void Fill(QDialog& dialog, const char* name, const QString& text)
    {
        dialog.findChild<QLineEdit*>(QLatin1String(name))->setText(local(text));
    }
    static QComboBox* Choice(QDialog& dialog, const char* name)
    {
        return dialog.findChild<QComboBox*>(QLatin1String(name));
    }
    const quorix::StudyCase& Row(int row) const { return CaseModel(*window_)->Case(row); }
};

void SweepWindowTest::init()
{
    QSettings().clear();
    NewWindow();
}

void SweepWindowTest::cleanup()
{
    window_.reset();
}

void SweepWindowTest::AskSweep(const std::function<void(QDialog&)>& fill, QDialogButtonBox::StandardButton button)
{
    bool filled = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closer = qScopeGuard([&] {
            if (!filled)
                dialog->reject();  // a failed check must not leave the test waiting
        });
        fill(*dialog);
        if (QTest::currentTestFailed())
            return;
        filled = true;
        dialog->findChild<QDialogButtonBox*>()->button(button)->click();
    });
    Child<QAction>(*window_, "VariarParametro")->trigger();
    QVERIFY(filled);
}

// p2 from 0.1 to 1 bar in three cases, the flow or the power held: each row
// given it, and its case the one that RunTurbine gives for its inputs.
void SweepWindowTest::heldInTheRows_data()
{
    QTest::addColumn<int>("heldIndex");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("powerGiven");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("heldColumn");
    QTest::newRow("the flow held") << 0 << "12.5" << false << "Vapor" << "1.2500E+001";
    QTest::newRow("the power held") << 1 << "900" << true << "Potência" << "9.0000E+002";
}

void SweepWindowTest::heldInTheRows()
{
    QFETCH(int, heldIndex);
    QFETCH(QString, value);
    QFETCH(bool, powerGiven);
    QFETCH(QString, given);
    QFETCH(QString, heldColumn);
    AskSweep([&](QDialog& dialog) {
        Choice(dialog, "Parametro")->setCurrentIndex(2);
        Fill(dialog, "De", "0.1");
        Fill(dialog, "Ate", "1");
        dialog.findChild<QSpinBox*>()->setValue(3);
        Choice(dialog, "Mantido")->setCurrentIndex(heldIndex);
        Fill(dialog, "ValorMantido", value);
    });
    QCOMPARE(CaseModel(*window_)->rowCount(), 3);
    const auto held = static_cast<std::size_t>(powerGiven ? Field::EW : Field::Emvap);
    for (int row = 0; row < 3; ++row) {
        QVERIFY(Row(row).outcome);
        QCOMPARE(Row(row).outcome->inputs.powerGiven, powerGiven);
        const auto texts = quorix::StudyTexts(Row(row), Separator().toLatin1(), CaseModel(*window_)->Units());
        QCOMPARE(QString::fromStdString(texts[held]).trimmed(), local(heldColumn));
        QCOMPARE(CaseModel(*window_)->CopyText({row}).contains(u'\t' + given + u'\t'), true);
    }
    // The middle case, 0.55 bar, against the calculation itself.
    quorix::TurbineInputs inputs;
    inputs.p1 = 80, inputs.T1 = 480, inputs.p2 = 0.55, inputs.efis = 1;
    inputs.powerGiven = powerGiven;
    (powerGiven ? inputs.W : inputs.mvap) = value.toDouble();
    const quorix::TurbineRun direct = quorix::RunTurbine(inputs);
    const quorix::TTurbineResult& swept = Row(1).outcome->result;
    QCOMPARE(swept.mvap, direct.result.mvap);
    QCOMPARE(swept.W, direct.result.W);
    QCOMPARE(swept.Wesp, direct.result.Wesp);
}

// What the dialog holds when it opens: what the last press was given, while
// the flow and the power fields still show that press.
void SweepWindowTest::heldByDefault_data()
{
    QTest::addColumn<int>("units");        // kUnitPresets' index: bar, si, us
    QTest::addColumn<QString>("pressed");  // "EW=1000" pairs, or nothing before the dialog
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<int>("heldIndex");
    QTest::addColumn<QString>("value");  // "Emvap": the flow field's text
    const QString usInlet = "EP1=1000 ET1=900 EP2=1 ";
    QTest::newRow("no press: as the fields read") << 0 << "" << "" << 0 << "1";
    QTest::newRow("a press given the flow") << 0 << "Eefis=0.85" << "" << 0 << "1";
    QTest::newRow("a press given the power") << 0 << "EW=1000" << "" << 1 << "1000";
    QTest::newRow("a press given a fraction of a kW") << 0 << "EW=0.1234567" << "" << 1 << "0.1234567";
    QTest::newRow("another field typed after a press given the flow") << 0 << "Eefis=0.85" << "ET1=450" << 0 << "1";
    QTest::newRow("the power typed 0 after a press given the power") << 0 << "EW=1000" << "EW=0" << 0 << "Emvap";
    QTest::newRow("a power typed after a press given the flow") << 0 << "Eefis=0.85" << "EW=700" << 1 << "700";
    // Back from the window's kW and kg/s as typed.
    QTest::newRow("us: a press given the power in hp") << 2 << usInlet + "EW=0.1234567" << "" << 1 << "0.1234567";
    // The flow field's 1 kg/s shown as 7936.6 lb/h when the units changed.
    QTest::newRow("us: a press given the flow in lb/h") << 2 << usInlet + "Eefis=0.85" << "" << 0 << "7936.6";
}

void SweepWindowTest::heldByDefault()
{
    QFETCH(int, units);
    QFETCH(QString, pressed);
    QFETCH(QString, typedAfter);
    QFETCH(int, heldIndex);
    QFETCH(QString, value);
    Child<QComboBox>(*window_, "Unidades")->setCurrentIndex(units);
    QCOMPARE(Settings(*window_)->units(), quorix::kUnitPresets[static_cast<std::size_t>(units)].system);
    if (!pressed.isEmpty())
        QCOMPARE(Press(*window_, Pairs(pressed.split(u' '))).size(), 0);
    const Texts typed = Pairs(typedAfter.isEmpty() ? QStringList() : typedAfter.split(u' '));
    for (auto it = typed.begin(); it != typed.end(); ++it)
        FieldNamed(it.key())->setText(local(it.value()));
    const QString expected = value == "Emvap" ? FieldNamed("Emvap")->text().trimmed() : local(value);
    int shownIndex = -1;
    QString shownValue;
    AskSweep([&](QDialog& dialog) {
        shownIndex = Choice(dialog, "Mantido")->currentIndex();
        shownValue = dialog.findChild<QLineEdit*>("ValorMantido")->text();
        // The other quantity starts at its field's text.
        Choice(dialog, "Mantido")->setCurrentIndex(1 - shownIndex);
        QCOMPARE(dialog.findChild<QLineEdit*>("ValorMantido")->text(),
                 FieldNamed(shownIndex == 0 ? "EW" : "Emvap")->text().trimmed());
        Choice(dialog, "Mantido")->setCurrentIndex(shownIndex);
        QCOMPARE(dialog.findChild<QLineEdit*>("ValorMantido")->text(), shownValue);
        // Sweeping the flow or the power gives it: nothing held to ask.
        Choice(dialog, "Parametro")->setCurrentIndex(4);
        QVERIFY(!Choice(dialog, "Mantido")->isEnabled());
        Choice(dialog, "Parametro")->setCurrentIndex(3);
        QVERIFY(Choice(dialog, "Mantido")->isEnabled());
    }, QDialogButtonBox::Cancel);
    QCOMPARE(CaseModel(*window_)->rowCount(), pressed.isEmpty() ? 0 : 1);
    QCOMPARE(shownIndex, heldIndex);
    QCOMPARE(shownValue, expected);
}

// The case: after a press given the flow, a sweep of p2 left as the
// dialog opens holds the flow, and the power follows p2 (it was held flat).
void SweepWindowTest::sweepAfterAPressHoldsItsFlow()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    AskSweep([&](QDialog& dialog) {
        Choice(dialog, "Parametro")->setCurrentIndex(2);
        Fill(dialog, "Ate", "1");
        dialog.findChild<QSpinBox*>()->setValue(3);
    });
    QCOMPARE(CaseModel(*window_)->rowCount(), 4);
    std::set<double> powers;
    for (int row = 1; row < 4; ++row) {
        QVERIFY(Row(row).outcome);
        QVERIFY(!Row(row).outcome->inputs.powerGiven);
        QCOMPARE(Row(row).outcome->inputs.mvap, 1.0);
        powers.insert(Row(row).outcome->result.W);
    }
    QCOMPARE(powers.size(), std::size_t{3});
}

// Ctrl+R, p2 with the arrows, 0.05 to 5 bar in 34 cases, Tab to the
// spacing and an arrow to logarithmic, Enter: the values evenly spaced in
// their logarithm, both ends exact, ten at or below 0.2 bar.
void SweepWindowTest::logarithmicByKeys()
{
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    bool typed = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closer = qScopeGuard([&] {
            if (!typed)
                dialog->reject();
        });
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };
        const auto type = [&](const QString& text) {
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), text);
        };
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Tab);
        type(local("0.05"));
        key(Qt::Key_Tab);
        type(local("5"));
        key(Qt::Key_Tab);
        type("34");
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Choice(*dialog, "Espacamento"));
        key(Qt::Key_Down);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Choice(*dialog, "Mantido"));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog->findChild<QLineEdit*>("ValorMantido"));
        typed = true;
        key(Qt::Key_Return);
    });
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(typed);
    QCOMPARE(CaseModel(*window_)->rowCount(), 34);
    const std::vector<double> expected = quorix::SweepValues(0.05, 5, 34, SweepSpacing::Logarithmic);
    int toFifthOfABar = 0;
    for (int row = 0; row < 34; ++row) {
        QVERIFY(Row(row).outcome);
        QCOMPARE(Row(row).outcome->inputs.p2, expected[static_cast<std::size_t>(row)]);
        toFifthOfABar += Row(row).outcome->inputs.p2 <= 0.2;
    }
    QCOMPARE(Row(0).outcome->inputs.p2, 0.05);
    QCOMPARE(Row(33).outcome->inputs.p2, 5.0);
    QCOMPARE(toFifthOfABar, 10);
}

void SweepWindowTest::logarithmicRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("from zero") << "0" << "5";
    QTest::newRow("to below zero") << "0.05" << "-5";
}

// A message saying why, and no rows.
void SweepWindowTest::logarithmicRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    BoxCatcher catcher;
    AskSweep([&](QDialog& dialog) {
        Choice(dialog, "Parametro")->setCurrentIndex(2);
        Fill(dialog, "De", from);
        Fill(dialog, "Ate", to);
        Choice(dialog, "Espacamento")->setCurrentIndex(1);
    });
    QTRY_COMPARE(catcher.boxes.size(), 1);
    QCOMPARE(catcher.boxes[0].text,
             QStringLiteral("O espaçamento logarítmico pede os dois extremos maiores que zero."));
    QCOMPARE(CaseModel(*window_)->rowCount(), 0);
}

// Two sweeps of p2 at two flows are two series, a second result adds the
// right-hand axis, Ctrl+Delete keeps the last sweep, a sweep from the dialog
// joins the open chart, a sweep of another input starts again, and no more
// than six are kept.
void SweepWindowTest::chartOfSweepsAndResults()
{
    quorix::StudyController& study = *Study(*window_);
    const auto sweepP2 = [&](double flow) {
        return study.SweepCases({Field::EP2, 0.1, 1, 3, SweepSpacing::Linear, quorix::SweepHeld{Field::Emvap, flow}});
    };
    QVERIFY(sweepP2(1));
    QVERIFY(sweepP2(2));
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    quorix::SweepChartDialog* chart = SweepChart(*window_);
    QVERIFY(chart && chart->isVisible());
    const auto colours = [&] {
        std::set<quorix::Rgb> found;
        for (const quorix::Marker& marker : chart->CurrentScene().markers)
            found.insert(marker.colour);
        return found.size();
    };
    const auto rightTitle = [&] {
        const quorix::Scene scene = chart->CurrentScene();
        const double right = scene.mapping.rect.left + scene.mapping.rect.width;
        return std::ranges::any_of(scene.labels, [&](const quorix::Label& label) {
            return label.vertical && label.at.x > right;
        });
    };
    QCOMPARE(colours(), std::size_t{2});
    QCOMPARE(chart->CurrentScene().markers.size(), std::size_t{6});
    QVERIFY(!rightTitle());

    // None and seven results, since the flow joined them for sweeps that hold the power.
    QCOMPARE(chart->SegundoResultado->count(), 8);
    QCOMPARE(chart->SegundoResultado->currentText(), QStringLiteral("(nenhum)"));
    chart->SegundoResultado->setCurrentIndex(2);
    QCOMPARE(chart->secondOutput(), quorix::SweepOutput::SpecificWork);
    QVERIFY(rightTitle());
    QCOMPARE(chart->CurrentScene().markers.size(), std::size_t{12});

    chart->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), chart);
    QTest::keyClick(chart->Resultado, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(study.sweeps().size(), std::size_t{1});
    QCOMPARE(colours(), std::size_t{1});
    // A sweep asked while the chart is open joins it there.
    AskSweep([&](QDialog& dialog) {
        Choice(dialog, "Parametro")->setCurrentIndex(2);
        Fill(dialog, "De", "0.1");
        Fill(dialog, "Ate", "1");
        Choice(dialog, "Mantido")->setCurrentIndex(0);
        Fill(dialog, "ValorMantido", "3");
    });
    QCOMPARE(study.sweeps().size(), std::size_t{2});
    QCOMPARE(colours(), std::size_t{2});

    QVERIFY(study.SweepCases(Field::ET1, 400, 500, 3));
    QCOMPARE(study.sweeps().size(), std::size_t{1});
    QCOMPARE(study.sweptInput(), quorix::SweepInput::InletTemperature);
    for (int i = 0; i < 8; ++i)
        QVERIFY(sweepP2(1 + i));
    QCOMPARE(study.sweeps().size(), quorix::kMaxChartSweeps);
    QCOMPARE(study.sweeps().back().front().outcome->inputs.mvap, 8.0);
}

// A sweep holding the power charts the flow that each of its rows gives.
void SweepWindowTest::flowChartedWithThePowerHeld()
{
    quorix::StudyController& study = *Study(*window_);
    QVERIFY(study.SweepCases({Field::EP2, 0.1, 1, 3, SweepSpacing::Linear, quorix::SweepHeld{Field::EW, 900}}));
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    quorix::SweepChartDialog* chart = SweepChart(*window_);
    QVERIFY(chart && chart->isVisible());
    chart->Resultado->setCurrentIndex(chart->Resultado->count() - 1);
    QCOMPARE(chart->output(), quorix::SweepOutput::Flow);
    QCOMPARE(chart->Resultado->currentText(), QStringLiteral("Vapor (kg/s)"));
    const quorix::Scene scene = chart->CurrentScene();
    QCOMPARE(scene.markers.size(), std::size_t{3});
    std::set<double> flows;
    for (int row = 0; row < 3; ++row) {
        const double flow = Row(row).outcome->result.mvap;
        flows.insert(flow);
        const double charted = scene.mapping.VerticalAt(scene.markers[static_cast<std::size_t>(row)].centre.y);
        QVERIFY2(qAbs(charted - flow) <= 1e-9 * flow, qPrintable(QString::number(charted)));
    }
    QCOMPARE(flows.size(), std::size_t{3});  // the flow follows p2, the power held
}

// The chart's horizontal axis is logarithmic while every kept sweep was
// spaced so: a linear sweep joining makes it linear, keeping only the last
// logarithmic one makes it logarithmic again.
void SweepWindowTest::logarithmicAxisForLogarithmicSweeps()
{
    quorix::StudyController& study = *Study(*window_);
    const auto sweepP2 = [&](SweepSpacing spacing) {
        return study.SweepCases({Field::EP2, 0.05, 5, 5, spacing, quorix::SweepHeld{Field::Emvap, 1}});
    };
    QVERIFY(sweepP2(SweepSpacing::Linear));
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    quorix::SweepChartDialog* chart = SweepChart(*window_);
    QVERIFY(chart && chart->isVisible());
    const auto logarithmic = [&] { return chart->CurrentScene().mapping.s.logarithmic; };
    QVERIFY(!logarithmic());
    AskSweep([&](QDialog& dialog) {
        Choice(dialog, "Parametro")->setCurrentIndex(2);
        Fill(dialog, "De", "0.05");
        Fill(dialog, "Ate", "5");
        Choice(dialog, "Espacamento")->setCurrentIndex(1);
    });
    QCOMPARE(study.sweeps().size(), std::size_t{2});
    QVERIFY(!logarithmic());
    chart->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), chart);
    QTest::keyClick(chart->Resultado, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(study.sweeps().size(), std::size_t{1});
    QVERIFY(logarithmic());
    QVERIFY(sweepP2(SweepSpacing::Logarithmic));
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    QVERIFY(logarithmic());
    // Another input starts again, linear as it was asked.
    QVERIFY(study.SweepCases(Field::ET1, 400, 500, 3));
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    QVERIFY(!logarithmic());
}

// Within a session the dialog opens at the spacing last asked (a cancelled
// dialog's choice is not kept), and the chart keeps its second result when
// closed and shown again.
void SweepWindowTest::spacingAndSecondResultRemembered()
{
    const auto spacingShown = [&](int choose, QDialogButtonBox::StandardButton button) {
        int shown = -1;
        AskSweep([&](QDialog& dialog) {
            shown = Choice(dialog, "Espacamento")->currentIndex();
            Choice(dialog, "Parametro")->setCurrentIndex(2);
            Fill(dialog, "De", "0.1");
            Fill(dialog, "Ate", "1");
            Choice(dialog, "Espacamento")->setCurrentIndex(choose);
        }, button);
        return shown;
    };
    QCOMPARE(spacingShown(1, QDialogButtonBox::Ok), 0);
    QCOMPARE(spacingShown(0, QDialogButtonBox::Cancel), 1);
    QCOMPARE(spacingShown(0, QDialogButtonBox::Ok), 1);
    QCOMPARE(spacingShown(0, QDialogButtonBox::Ok), 0);
    QCOMPARE(CaseModel(*window_)->rowCount(), 30);

    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    quorix::SweepChartDialog* chart = SweepChart(*window_);
    QVERIFY(chart && chart->isVisible());
    chart->SegundoResultado->setCurrentIndex(2);
    chart->reject();
    QVERIFY(!chart->isVisible());
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    QVERIFY(chart->isVisible());
    QCOMPARE(chart->secondOutput(), quorix::SweepOutput::SpecificWork);
}

QTEST_MAIN(SweepWindowTest)
#include "sweep_window_test.moc"
