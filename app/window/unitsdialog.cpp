/*
 * Builds one unit selector for each row of kChosenUnits plus an atmosphere box, and assembles the
 * chosen UnitSystem from them. The pressure selector, which comes first, drives ShowAtmosphere: it
 * rewrites the atmosphere in that unit's absolute counterpart and enables the box only for a gauge
 * unit. Typing goes through ReadAtmosphere, which keeps the last value that read and disables OK
 * while the text doesn't read. units() pairs choices_ with kChosenUnits by position.
 */
#include "unitsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <optional>

#include "app/core/cases/press.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/shortestnumber.h"
#include "app/window/dialogbuttons.h"
#include "app/window/qtext.h"

namespace quorix {

UnitsDialog::UnitsDialog(const UnitSystem& units, char decimalSeparator, QWidget* parent)
    : QDialog(parent), decimalSeparator_(decimalSeparator), atmosphere_(units.atmosphere)
{
    // The mnemonic's ampersand is removed from the menu text, which then serves as the title.
    setWindowTitle(QText(TextId::UnitsChoice).remove(u'&'));
    auto* form = new QFormLayout(this);
    for (const auto& [quantity, label] : kChosenUnits) {
        auto* choice = new QComboBox(this);
        // Only units of this row's quantity are listed, each with its Unit as item data; the unit
        // in force is selected as it is added.
        for (const UnitFactors& unit : kUnits) {
            if (unit.quantity != quantity)
                continue;
            choice->addItem(QText(UnitSymbol(unit.unit)), static_cast<int>(unit.unit));
            if (unit.unit == units[quantity])
                choice->setCurrentIndex(choice->count() - 1);
        }
        form->addRow(QText(label), choice);
        choices_.push_back(choice);
    }
    atmosphereLabel_ = new QLabel(this);
    atmosphereField_ = new QLineEdit(this);
    atmosphereField_->setObjectName(QStringLiteral("PressaoAtmosferica"));
    atmosphereLabel_->setBuddy(atmosphereField_);
    form->addRow(atmosphereLabel_, atmosphereField_);
    auto* buttons = DialogButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    form->addRow(buttons);
    ShowAtmosphere();
    // Connected after the first ShowAtmosphere call, so that call fills the box before any change
    // can.
    connect(choices_.front(), &QComboBox::currentIndexChanged, this, &UnitsDialog::ShowAtmosphere);
    // textEdited, unlike textChanged, does not fire for ShowAtmosphere's setText, so only what the
    // user types reaches ReadAtmosphere.
    connect(atmosphereField_, &QLineEdit::textEdited, this, &UnitsDialog::ReadAtmosphere);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

Unit UnitsDialog::ChosenPressure() const
{
    // The check ensures that choices_.front() is the pressure selector that this method and the
    // constructor rely on.
    static_assert(kChosenUnits[0].first == Quantity::Pressure);
    return static_cast<Unit>(choices_.front()->currentData().toInt());
}

void UnitsDialog::ShowAtmosphere()
{
    const Unit pressure = ChosenPressure();
    const Unit absolute = AbsoluteUnit(pressure);
    atmosphereLabel_->setText(QText(WithUnit(TextId::AtmosphericPressure, absolute)));
    atmosphereField_->setText(QString::fromStdString(
        LocalText(ShortestNumber(FromBaseUnit(absolute, atmosphere_, atmosphere_)), decimalSeparator_)));
    atmosphereField_->setEnabled(IsGauge(pressure));
    // The box's text has just been replaced with a number that reads, so any earlier unreadable
    // entry is gone and OK can be enabled again.
    ok_->setEnabled(true);
}

void UnitsDialog::ReadAtmosphere()
{
    std::optional<double> bar;
    try {
        bar = AtmosphereGivenIn(ChosenPressure(),
                                ReadNumber(atmosphereField_->text().toStdString(), decimalSeparator_));
    } catch (const std::exception&) {
        // not a number: no atmosphere
    }
    // On a failed read, bar stays empty, atmosphere_ keeps its last good value and OK stays
    // disabled until the text reads again.
    if (bar)
        atmosphere_ = *bar;
    ok_->setEnabled(bar.has_value());
}

UnitSystem UnitsDialog::units() const
{
    // Starts from a default UnitSystem; only the kinds in kChosenUnits are set from the selectors.
    UnitSystem chosen;
    for (std::size_t i = 0; i < choices_.size(); ++i)
        chosen[kChosenUnits[i].first] = static_cast<Unit>(choices_[i]->currentData().toInt());
    chosen.atmosphere = atmosphere_;
    return chosen;
}

}  // namespace quorix
