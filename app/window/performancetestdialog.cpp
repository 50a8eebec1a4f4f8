/*
 * Builds a dialog that collects a performance test's readings and standard uncertainties and shows
 * its result. The readings start at the window's field texts through fieldText_ and are refilled
 * when the outlet or inlet selector changes, while ShowOutletRows keeps captions, units and
 * enabled rows in step with both selectors and the terminal-power box. Calculate only clears the
 * result and emits testRequested; readings() and uncertainties() convert the boxes into base units
 * for whoever handles the signal, and ShowResult writes a TestRecord's efficiency and its
 * uncertainty budget.
 */
#include "performancetestdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>
#include <utility>

#include "app/core/cases/electricline.h"
#include "app/core/cases/press.h"
#include "app/core/text/numbertext.h"
#include "app/window/dialogbuttons.h"
#include "app/window/qtext.h"

namespace quorix {

namespace {

// The fields whose texts the readings start at, by TestReading, and the
// outlet's by its reading (none for the flow and the power).
constexpr Field kReadingFields[] = {Field::EP1, Field::ET1, Field::EP2, Field::ET2, Field::Emvap, Field::EW};
// Indexed by the outlet selector's current index; it holds only the three measured outlet
// readings, so it is read only when FlowAndPower is not chosen.
constexpr Field kOutletFields[] = {Field::ET2, Field::Eh2, Field::Etit2};
// The boxes' names after "Leitura" and "Incerteza", by TestReading.
constexpr const char* kReadingNames[] = {"P1", "T1", "P2", "Saida", "Vazao", "Potencia"};

// The result's figures as the line of the other formulation rounds them.
constexpr int kResultDigits = 5;

// The grid's columns: captions, readings, standard uncertainties.
enum Column { kCaptionColumn, kReadingColumn, kUncertaintyColumn };

// The outlet readings in the selector's order, which is OutletReading's.
constexpr OutletReading kOutletChoices[] = {OutletReading::Temperature, OutletReading::Enthalpy,
                                            OutletReading::Quality, OutletReading::FlowAndPower};

}  // namespace

PerformanceTestDialog::PerformanceTestDialog(const UnitSystem& units, char decimalSeparator,
                                             std::function<QString(Field)> fieldText, const ElectricInputs& electric,
                                             QWidget* parent)
    : QDialog(parent), units_(units), decimalSeparator_(decimalSeparator), fieldText_(std::move(fieldText))
{
    // The action's caption, without its trailing ellipsis, titles the dialog.
    setWindowTitle(QText(TextId::PerformanceTestAction).remove(QStringLiteral("...")));
    auto* grid = new QGridLayout(this);
    int row = 0;
    LeituraSaida = new QComboBox(this);
    LeituraSaida->setObjectName(QStringLiteral("LeituraSaida"));
    // Only its reading changes in the loop; the rest stays default for ReadingLabel.
    TestReadings named;
    for (const OutletReading choice : kOutletChoices) {
        named.reading = choice;
        // FlowAndPower gets a caption of its own, having no single outlet quantity to show a unit
        // for.
        LeituraSaida->addItem(choice == OutletReading::FlowAndPower
                                  ? QText(TextId::TestFlowAndPower)
                                  : QText(WithUnit(ReadingLabel(kReadOutlet, named), units[ReadingQuantity(kReadOutlet, choice)])));
    }
    grid->addWidget(new QLabel(QText(TextId::TestOutletReading), this), row, kCaptionColumn);
    // Each selector spans the reading and uncertainty columns; row++ moves on once the widget is
    // placed.
    grid->addWidget(LeituraSaida, row++, kReadingColumn, 1, 2);
    LeituraEntrada = new QComboBox(this);
    LeituraEntrada->setObjectName(QStringLiteral("LeituraEntrada"));
    for (const InletGiven choice : kInletsGiven)  // the selector's order
        LeituraEntrada->addItem(QText(InletCaption(choice, units)));
    grid->addWidget(new QLabel(QText(TextId::TestInletReading), this), row, kCaptionColumn);
    grid->addWidget(LeituraEntrada, row++, kReadingColumn, 1, 2);
    grid->addWidget(new QLabel(QText(TextId::TestReadingColumn), this), row, kReadingColumn);
    grid->addWidget(new QLabel(QText(TextId::StandardUncertainty), this), row++, kUncertaintyColumn);

    // One row per TestReading: a caption, a reading box starting at its field's trimmed text, and
    // a blank uncertainty box, named after "Leitura" and "Incerteza" from kReadingNames.
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        const QString name = QString::fromLatin1(kReadingNames[i]);
        captions_[i] = new QLabel(this);
        readings_[i] = new QLineEdit(fieldText_(kReadingFields[i]).trimmed(), this);
        readings_[i]->setObjectName(QStringLiteral("Leitura") + name);
        uncertainties_[i] = new QLineEdit(this);
        uncertainties_[i]->setObjectName(QStringLiteral("Incerteza") + name);
        // The buddy lets the caption's mnemonic move focus to the reading box.
        captions_[i]->setBuddy(readings_[i]);
        grid->addWidget(captions_[i], row, kCaptionColumn);
        grid->addWidget(readings_[i], row, kReadingColumn);
        grid->addWidget(uncertainties_[i], row++, kUncertaintyColumn);
    }
    PotenciaEletrica = new QCheckBox(QText(TextId::TestPowerAtTerminals), this);
    PotenciaEletrica->setObjectName(QStringLiteral("PotenciaEletrica"));
    // The terminal-power box starts as the window's electric inputs have it.
    PotenciaEletrica->setChecked(electric.electricPowerGiven);
    grid->addWidget(PotenciaEletrica, row++, kReadingColumn, 1, 2);

    // Each efficiency row starts at the window's figure, formatted as the results are, and takes
    // the next grid row.
    const auto efficiency = [&](const char* name, TextId caption, double eta) {
        auto* edit = new QLineEdit(Figure(eta), this);
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(QText(caption), this), row, kCaptionColumn);
        grid->addWidget(edit, row++, kReadingColumn);
        return edit;
    };
    EtaMecanica = efficiency("EtaMecanica", TextId::MechanicalEfficiency, electric.etaMechanical);
    EtaGerador = efficiency("EtaGerador", TextId::GeneratorEfficiency, electric.etaGenerator);

    Resultado = new QLabel(this);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    // The result can be selected with the mouse for copying, not edited.
    Resultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(Resultado, row++, kCaptionColumn, 1, 3);

    auto* buttons = DialogButtons(QDialogButtonBox::Close, this);
    QPushButton* calculate = buttons->addButton(QText(TextId::Calculate), QDialogButtonBox::ApplyRole);
    calculate->setObjectName(QStringLiteral("Calcular"));
    calculate->setDefault(true);
    grid->addWidget(buttons, row, kCaptionColumn, 1, 3);
    connect(calculate, &QPushButton::clicked, this, [this] {
        Resultado->clear();  // a test that fails leaves no earlier result showing
        // The dialog does not run the test itself; it only signals.
        emit testRequested();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(LeituraSaida, &QComboBox::currentIndexChanged, this, [this] {
        // The outlet's reading starts at its field's text.
        if (outlet() != OutletReading::FlowAndPower)
            readings_[kReadOutlet]->setText(fieldText_(kOutletFields[LeituraSaida->currentIndex()]).trimmed());
        // Captions follow the new outlet choice.
        ShowOutletRows();
    });
    connect(LeituraEntrada, &QComboBox::currentIndexChanged, this, [this] {
        // The inlet's reading starts at its field's text.
        readings_[kReadT1]->setText(fieldText_(FieldOf(inlet())).trimmed());
        ShowOutletRows();
    });
    // Toggling terminal power changes the rows' captions and units.
    connect(PotenciaEletrica, &QCheckBox::toggled, this, &PerformanceTestDialog::ShowOutletRows);
    // Run once so captions and enabled rows match the first selections.
    ShowOutletRows();
    // The keys start at the outlet reading: arrows, Tab to each box, Enter calculates, Esc closes.
    LeituraSaida->setFocus();
}

// Both selectors are filled from their arrays in order, so the current index maps straight back.
OutletReading PerformanceTestDialog::outlet() const { return kOutletChoices[LeituraSaida->currentIndex()]; }

InletGiven PerformanceTestDialog::inlet() const { return kInletsGiven[LeituraEntrada->currentIndex()]; }

void PerformanceTestDialog::ShowOutletRows()
{
    TestReadings named;
    named.reading = outlet();
    named.inputs.inlet = inlet();
    // A fresh ElectricInputs carries only the terminal-power choice, which the captions can depend
    // on.
    named.inputs.electric = ElectricInputs{};
    named.inputs.electric->electricPowerGiven = PotenciaEletrica->isChecked();
    // Without an outlet reading its row, not taken, keeps the temperature's caption.
    TestReadings outletNamed = named;
    // A copy for the outlet row's caption, since FlowAndPower names no outlet quantity.
    if (named.reading == OutletReading::FlowAndPower)
        outletNamed.reading = OutletReading::Temperature;
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        const auto reading = static_cast<TestReading>(i);
        // Whether the chosen outlet reading takes this row into the test.
        const bool counts = ReadingCounts(reading, named.reading);
        // The flow is the case's with an outlet reading, a reading with the power.
        readings_[i]->setEnabled(counts || reading == kReadFlow);
        // An uncertainty is asked only where the reading counts; uncertainties() skips a disabled
        // box.
        uncertainties_[i]->setEnabled(counts);
        const TestReadings& captioned = reading == kReadOutlet ? outletNamed : named;
        captions_[i]->setText(QText(WithUnit(ReadingLabel(reading, captioned),
                                             units_[ReadingQuantity(reading, captioned.reading, named.inputs.inlet)])));
    }
    // Terminal power applies only when flow and power are the readings.
    PotenciaEletrica->setEnabled(named.reading == OutletReading::FlowAndPower);
}

double PerformanceTestDialog::Number(const QLineEdit* edit) const
{
    // Throws as ReadNumber does when the text is no number.
    return ReadNumber(edit->text().toStdString(), decimalSeparator_);
}

QString PerformanceTestDialog::Figure(double value) const
{
    // General format at kResultDigits significant digits with the locale separator: 0.856234 shows
    // as 0.85623.
    return QString::fromStdString(NumberText(value, std::chars_format::general, kResultDigits, decimalSeparator_));
}

// P1, the inlet reading, P2 and the flow are always read; the outlet only without FlowAndPower,
// the power only with it, each into base units through its quantity for the chosen outlet and
// inlet.
TestReadings PerformanceTestDialog::readings() const
{
    TestReadings test;
    test.reading = outlet();
    TurbineInputs& inputs = test.inputs;
    inputs.inlet = inlet();
    const auto reading = [&](TestReading which) {
        return units_.ToBase(ReadingQuantity(which, test.reading, inputs.inlet), Number(readings_[which]));
    };
    inputs.p1 = reading(kReadP1);
    // InletInput gives the member of inputs that the chosen inlet property fills.
    InletInput(inputs) = reading(kReadT1);
    inputs.p2 = reading(kReadP2);
    if (test.reading != OutletReading::FlowAndPower)
        test.outlet = reading(kReadOutlet);
    inputs.mvap = reading(kReadFlow);
    if (test.reading == OutletReading::FlowAndPower)
        inputs.W = reading(kReadPower);
    // The efficiency boxes are read as typed and handed to WindowElectricInputs.
    inputs.electric = WindowElectricInputs(Number(EtaMecanica), Number(EtaGerador));
    // Terminal power counts only with FlowAndPower chosen, whatever the checkbox holds otherwise.
    inputs.electric->electricPowerGiven = test.reading == OutletReading::FlowAndPower && PotenciaEletrica->isChecked();
    return test;
}

std::optional<ReadingUncertainties> PerformanceTestDialog::uncertainties() const
{
    // Stays empty unless some enabled box holds text, so no uncertainty typed means no budget at
    // all; readings left blank keep what emplace() gave them.
    std::optional<ReadingUncertainties> given;
    for (std::size_t i = 0; i < kTestReadings; ++i) {
        if (!uncertainties_[i]->isEnabled() || uncertainties_[i]->text().trimmed().isEmpty())
            continue;
        if (!given)
            given.emplace();
        (*given)[i] = UncertaintyToBase(Number(uncertainties_[i]),
                                        ReadingQuantity(static_cast<TestReading>(i), outlet(), inlet()), units_);
    }
    return given;
}

void PerformanceTestDialog::ShowResult(const TestRecord& record)
{
    const double efis = record.test.run.inputs.efis;
    QStringList lines;
    // Without an uncertainty budget only the isentropic efficiency is listed.
    if (!record.test.uncertainty) {
        lines << QText(TextId::IsentropicEfficiency) + QStringLiteral(" ") + Figure(efis);
    } else {
        const EfficiencyUncertainty& budget = *record.test.uncertainty;
        // TestResult is filled with the efficiency and then the expanded uncertainty.
        lines << QText(FillText(Text(TextId::TestResult), {Figure(efis).toStdString(), Figure(budget.expanded).toStdString()}));
        lines << QText(TextId::StandardUncertainty) + QStringLiteral(" ") + Figure(budget.standard);
        // Only readings that entered the budget get a contribution line, captioned from the
        // record's own readings.
        for (std::size_t i = 0; i < kTestReadings; ++i)
            if (budget.counted[i])
                lines << QText(FillText(Text(TextId::UncertaintyContribution),
                                        {Text(ReadingLabel(static_cast<TestReading>(i), record.readings))})) +
                             QStringLiteral(" ") + Figure(budget.contributions[i]);
    }
    // Each line of the result on its own text line.
    Resultado->setText(lines.join(u'\n'));
}

}  // namespace quorix
