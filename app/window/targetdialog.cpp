/*
 * Builds the target dialog's form, reads the user's choices back as a Target and an optional
 * InletValue, and shows a solved run. The variable and target selectors store each item's index
 * into kSolveVariables and kTargetQuantities as item data, which variable() and target() read
 * back. ShowVariable keeps the bracket's caption and the inlet row in step with the chosen
 * variable; it runs at construction and on each variable or inlet change. Calcular clears the last
 * result and emits targetRequested. target() and inlet() convert typed numbers to base units
 * through units_, and ShowSolution converts the solved value back into the window's units.
 */
#include "targetdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <charconv>
#include <utility>

#include "app/core/cases/performancetest.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/text/numbertext.h"
#include "app/window/dialogbuttons.h"
#include "app/window/qtext.h"

namespace quorix {

namespace {

// Each target's caption, by kTargetQuantities: a figure of the window's.
constexpr TextId kTargetLabels[] = {TextId::OutletQuality, TextId::OutletTemperature, TextId::OutletEnthalpy,
                                    TextId::SpecificWork,  TextId::Power,             TextId::ElectricPower,
                                    TextId::SecondLawEfficiency};
// The constructor indexes both arrays with the same i, so captions and target entries must stay
// one to one.
static_assert(std::size(kTargetLabels) == kTargetQuantities.size());

// The solved variable a little finer than the fields show it.
constexpr int kSolutionDigits = 8;

// "T1 (°C)": the variable named as its field is.
QString VariableCaption(SolveVariable variable, const UnitSystem& units)
{
    // The variable is mapped to its field and then to the window's field, so its caption matches
    // that field's label in the units.
    return QText(FieldCaption(WindowFieldOf(FieldOf(variable)), units)).trimmed();
}

}  // namespace

TargetDialog::TargetDialog(const UnitSystem& units, char decimalSeparator, std::function<QString(Field)> fieldText,
                           QWidget* parent)
    : QDialog(parent), units_(units), decimalSeparator_(decimalSeparator), fieldText_(std::move(fieldText))
{
    // The action's text serves as the title, with every "..." removed from it.
    setWindowTitle(QText(TextId::TargetAction).remove(QStringLiteral("...")));
    auto* form = new QFormLayout(this);
    // The variables named as their fields are, each's index in kSolveVariables its data.
    Variavel = new QComboBox(this);
    Variavel->setObjectName(QStringLiteral("Variavel"));
    for (std::size_t i = 0; i < kSolveVariables.size(); ++i)
        Variavel->addItem(VariableCaption(kSolveVariables[i], units), static_cast<int>(i));
    Meta = new QComboBox(this);
    Meta->setObjectName(QStringLiteral("Meta"));
    for (std::size_t i = 0; i < kTargetQuantities.size(); ++i)
        Meta->addItem(QText(WithUnit(kTargetLabels[i], units[kTargetQuantities[i].quantity])), static_cast<int>(i));
    Valor = new QLineEdit(this);
    Valor->setObjectName(QStringLiteral("Valor"));
    FaixaDe = new QLineEdit(this);
    FaixaDe->setObjectName(QStringLiteral("FaixaDe"));
    FaixaAte = new QLineEdit(this);
    FaixaAte->setObjectName(QStringLiteral("FaixaAte"));
    for (QLineEdit* end : {FaixaDe, FaixaAte})
        end->setToolTip(QText(TextId::TargetBracketHint));
    auto* bracket = new QHBoxLayout;
    bracket->addWidget(FaixaDe);
    // The SweepTo text is reused as the word between the bracket's two boxes.
    bracket->addWidget(new QLabel(QText(TextId::SweepTo), this));
    bracket->addWidget(FaixaAte);
    // Its text is set by ShowVariable, because the caption shows the current variable's unit.
    RotuloFaixa = new QLabel(this);
    RotuloFaixa->setObjectName(QStringLiteral("RotuloFaixa"));
    Entrada = new QComboBox(this);
    Entrada->setObjectName(QStringLiteral("Entrada"));
    for (const InletGiven choice : kInletsGiven)  // the T1 field, an enthalpy or a quality typed
        Entrada->addItem(QText(InletCaption(choice, units)));
    ValorEntrada = new QLineEdit(this);
    ValorEntrada->setObjectName(QStringLiteral("ValorEntrada"));
    auto* inletRow = new QHBoxLayout;
    inletRow->addWidget(Entrada);
    inletRow->addWidget(ValorEntrada);
    form->addRow(QText(TextId::TargetVariable), Variavel);
    form->addRow(QText(TextId::TargetBlock), Meta);
    form->addRow(QText(TextId::TargetValue), Valor);
    form->addRow(RotuloFaixa, bracket);
    form->addRow(QText(TextId::TargetInlet), inletRow);
    Resultado = new QLabel(this);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    // Selectable by mouse, so the solved value can be copied out of the label.
    Resultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(Resultado);

    auto* buttons = DialogButtons(QDialogButtonBox::Close, this);
    // With ApplyRole, clicking the button emits neither accepted nor rejected, so the dialog stays
    // open. As the default button, it is the one Enter triggers.
    QPushButton* calculate = buttons->addButton(QText(TextId::Calculate), QDialogButtonBox::ApplyRole);
    calculate->setObjectName(QStringLiteral("Calcular"));
    calculate->setDefault(true);
    form->addRow(buttons);
    connect(calculate, &QPushButton::clicked, this, [this] {
        Resultado->clear();  // a solve that fails leaves no earlier solution showing
        emit targetRequested();
    });
    // Close has RejectRole, so both Close and Esc reject the dialog; nothing here accepts it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Variavel, &QComboBox::currentIndexChanged, this, &TargetDialog::ShowVariable);
    // The inlet box is refilled before ShowVariable runs, and ShowVariable then enables the box
    // only for a typed enthalpy or quality.
    connect(Entrada, &QComboBox::currentIndexChanged, this, [this] {
        // The T1 field gives the inlet; an enthalpy or a quality starts at its field's text.
        ValorEntrada->setText(inletGiven() == InletGiven::Temperature ? QString()
                                                                       : fieldText_(FieldOf(inletGiven())).trimmed());
        ShowVariable();
    });
    // Run once, so the caption and the enabled states match the first variable before any change
    // signal fires.
    ShowVariable();
    // The keys start at the variable: arrows, Tab to each box, Enter calculates, Esc closes.
    Variavel->setFocus();
}

SolveVariable TargetDialog::variable() const
{
    // The item data holds the index into kSolveVariables that the constructor stored.
    return kSolveVariables[static_cast<std::size_t>(Variavel->currentData().toInt())];
}

// Entrada's items were added in kInletsGiven order, so its current index maps straight back into
// that array.
InletGiven TargetDialog::inletGiven() const { return kInletsGiven[Entrada->currentIndex()]; }

void TargetDialog::ShowVariable()
{
    // The bracket's unit is the unit of the variable's quantity, which is also the unit target()
    // reads the bracket's ends in.
    RotuloFaixa->setText(QText(WithUnit(TextId::TargetBracket, units_[QuantityOf(variable())])));
    // With T1 as the variable, both the inlet choice and its box are disabled, so inlet() returns
    // none.
    const bool inletChosen = variable() != SolveVariable::T1;
    Entrada->setEnabled(inletChosen);
    ValorEntrada->setEnabled(inletChosen && inletGiven() != InletGiven::Temperature);
}

double TargetDialog::Number(const QLineEdit* edit) const
{
    // Any exception that ReadNumber throws passes on to whoever called target() or inlet().
    return ReadNumber(edit->text().toStdString(), decimalSeparator_);
}

Target TargetDialog::target() const
{
    Target target;
    target.variable = variable();
    // The target's entry comes from Meta's item data; it supplies both the quantity to fix and the
    // unit Valor is read in.
    const TargetQuantityEntry& entry = kTargetQuantities[static_cast<std::size_t>(Meta->currentData().toInt())];
    target.quantity = entry.target;
    target.value = units_.ToBase(entry.quantity, Number(Valor));
    // A bracket is made when either box has text, and both ends are then read, each in the
    // variable's unit.
    if (!FaixaDe->text().trimmed().isEmpty() || !FaixaAte->text().trimmed().isEmpty()) {
        const Quantity quantity = QuantityOf(target.variable);
        target.bracket = Bracket{units_.ToBase(quantity, Number(FaixaDe)), units_.ToBase(quantity, Number(FaixaAte))};
    }
    return target;
}

std::optional<InletValue> TargetDialog::inlet() const
{
    // The box's enabled state, set by ShowVariable, stands for the choice: it is disabled when T1
    // is the variable or the inlet is the T1 field's.
    if (!ValorEntrada->isEnabled())
        return std::nullopt;
    const InletGiven given = inletGiven();
    // The typed number is read in the quantity of the case column that holds the chosen inlet
    // value.
    return InletValue{given, units_.ToBase(kCaseColumnQuantities[InletColumn(given)], Number(ValorEntrada))};
}

void TargetDialog::ShowSolution(const SolvedRun& solved)
{
    // The value comes from the run's inputs for the solved variable and is converted to the
    // window's unit. It fills TargetSolved with the caption, the number in general format with
    // kSolutionDigits digits, and the evaluation count.
    const SolveVariable solvedFor = solved.solution.variable;
    const double value = units_.FromBase(QuantityOf(solvedFor), VariableValue(solvedFor, solved.run.inputs));
    Resultado->setText(QText(FillText(
        Text(TextId::TargetSolved),
        {VariableCaption(solvedFor, units_).toStdString(),
         NumberText(value, std::chars_format::general, kSolutionDigits, decimalSeparator_),
         std::to_string(solved.solution.evaluations)})));
}

}  // namespace quorix
