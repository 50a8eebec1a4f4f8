/*
 * Builds the sweep dialog's form and reads it back as a SweepTexts. Its widgets are a selector
 * over kInputFields for the swept input, boxes for the range's ends, a spin box for the count, a
 * spacing selector and a row for the held input and its value. Choosing a parameter refills the
 * range's start from fieldText and enables the held row only when HoldsFlowOrPower says so.
 * asked() maps each selector's index back through the same array that filled it, so each array's
 * order and its selector's items must stay matched.
 */
#include "sweepdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/window/dialogbuttons.h"
#include "app/window/qtext.h"

namespace quorix {

namespace {
// The spin box's starting count; it must lie within the spin box's range of 2 to kMaxSweepCases,
// or setValue clamps it.
constexpr int kInitialCount = 10;
// The choices of the held input, in the order of its selector.
constexpr Field kHeldInputs[] = {Field::Emvap, Field::EW};
// Indexed by the spacing selector's current index: its items are added linear first, then
// logarithmic, the order of this array.
constexpr SweepSpacing kSpacings[] = {SweepSpacing::Linear, SweepSpacing::Logarithmic};

// The field's caption as the window labels it in the given units, with leading and trailing spaces
// trimmed off the selector's item.
QString CaptionOf(Field field, const UnitSystem& units)
{
    return QString::fromStdString(FieldCaption(WindowFieldOf(field), units)).trimmed();
}
}  // namespace

SweepDialog::SweepDialog(const UnitSystem& units, std::function<QString(Field)> fieldText, HeldText held,
                         SweepSpacing spacing, QWidget* parent)
    : QDialog(parent)
{
    // The action's text serves as the title, with every "..." removed from it.
    setWindowTitle(QText(TextId::SweepParameter).remove(QStringLiteral("...")));
    auto* form = new QFormLayout(this);
    parameter_ = new QComboBox(this);
    // Items follow kInputFields one to one, so field() maps the current index straight back into
    // that array.
    for (const Field field : kInputFields)
        parameter_->addItem(CaptionOf(field, units));
    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    count_ = new QSpinBox(this);
    count_->setRange(2, kMaxSweepCases);
    count_->setValue(kInitialCount);
    spacing_ = new QComboBox(this);
    spacing_->addItems({QText(TextId::SweepLinear), QText(TextId::SweepLogarithmic)});
    // The spacing passed in is found in kSpacings, and its position is the item's index; for
    // example, Logarithmic is at 1, the second item.
    spacing_->setCurrentIndex(static_cast<int>(std::ranges::find(kSpacings, spacing) - std::begin(kSpacings)));
    // The held input and its value side by side, after the range in the keys' order.
    heldInput_ = new QComboBox(this);
    for (const Field field : kHeldInputs)
        heldInput_->addItem(CaptionOf(field, units));
    heldValue_ = new QLineEdit(this);
    heldInput_->setToolTip(QText(TextId::SweepHeldHint));
    heldValue_->setToolTip(QText(TextId::SweepHeldHint));
    // Named, so that tests and accessibility tools can find them.
    const std::pair<QWidget*, const char*> names[] = {
        {parameter_, "Parametro"}, {from_, "De"},         {to_, "Ate"},
        {count_, "Casos"},         {spacing_, "Espacamento"}, {heldInput_, "Mantido"}, {heldValue_, "ValorMantido"},
    };
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    auto* heldRow = new QHBoxLayout;
    heldRow->addWidget(heldInput_);
    // The stretch of 1 gives the value box the row's spare width, while the selector keeps its
    // natural size.
    heldRow->addWidget(heldValue_, 1);
    form->addRow(QText(TextId::SweepChoice), parameter_);
    form->addRow(QText(TextId::SweepFrom), from_);
    form->addRow(QText(TextId::SweepTo), to_);
    form->addRow(QText(TextId::SweepCount), count_);
    form->addRow(QText(TextId::SweepSpacing), spacing_);
    form->addRow(QText(TextId::SweepHeld), heldRow);

    // The range starts at the field's value; sweeping the flow or the power
    // gives it, so nothing is held then.
    const auto startAtField = [this, fieldText] {
        // Whatever was typed in From is replaced each time the parameter changes, not only at the
        // start.
        from_->setText(fieldText(field()).trimmed());
        // asked() still returns the held pair whether these widgets are enabled or not.
        heldInput_->setEnabled(HoldsFlowOrPower(field()));
        heldValue_->setEnabled(HoldsFlowOrPower(field()));
    };
    connect(parameter_, &QComboBox::currentIndexChanged, this, startAtField);
    // Called once by hand, so the first parameter's start value and held state show before any
    // index change fires the handler.
    startAtField();
    // This runs before the handler below is connected, so the change doesn't replace held.value;
    // that value is set directly on the next line.
    heldInput_->setCurrentIndex(static_cast<int>(std::ranges::find(kHeldInputs, held.field) - std::begin(kHeldInputs)));
    heldValue_->setText(held.value);
    // held is moved into the handler, which keeps it for as long as the connection lasts. Choosing
    // the held input passed in again restores its value as passed, not as last typed. The other
    // input gets its field's current text.
    connect(heldInput_, &QComboBox::currentIndexChanged, this, [this, fieldText, held = std::move(held)] {
        const Field chosen = kHeldInputs[heldInput_->currentIndex()];
        heldValue_->setText(chosen == held.field ? held.value : fieldText(chosen).trimmed());
    });

    auto* buttons = DialogButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The keys start at the choice: arrows, Tab to each box, Enter, Esc.
    parameter_->setFocus();
}

Field SweepDialog::field() const { return kInputFields[parameter_->currentIndex()]; }

// Every widget is read as it stands, including a disabled held pair. The numbers stay as typed;
// nothing is parsed or checked here.
SweepTexts SweepDialog::asked() const
{
    return {field(),
            from_->text(),
            to_->text(),
            count_->value(),
            kSpacings[spacing_->currentIndex()],
            {kHeldInputs[heldInput_->currentIndex()], heldValue_->text()}};
}

}  // namespace quorix
