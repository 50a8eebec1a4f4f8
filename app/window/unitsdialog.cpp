#include "unitsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "app/window/dialogbuttons.h"
#include "app/window/qtext.h"

namespace quorix {

UnitsDialog::UnitsDialog(const UnitSystem& units, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QText(TextId::UnitsChoice).remove(u'&'));
    auto* form = new QFormLayout(this);
    for (const auto& [quantity, label] : kChosenUnits) {
        auto* choice = new QComboBox(this);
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
    auto* buttons = DialogButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

UnitSystem UnitsDialog::units() const
{
    UnitSystem chosen;
    for (std::size_t i = 0; i < choices_.size(); ++i)
        chosen[kChosenUnits[i].first] = static_cast<Unit>(choices_[i]->currentData().toInt());
    return chosen;
}

}  // namespace quorix
