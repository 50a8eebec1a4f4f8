#include "sweepdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <utility>

#include "app/core/cases/studytable.h"
#include "app/window/qtext.h"

namespace quorix {

namespace {
constexpr int kInitialCount = 10;
}  // namespace

SweepDialog::SweepDialog(const UnitSystem& units, std::function<QString(Field)> fieldText, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QText(TextId::SweepParameter).remove(QStringLiteral("...")));
    auto* form = new QFormLayout(this);
    parameter_ = new QComboBox(this);
    for (const Field field : kInputFields)
        parameter_->addItem(QString::fromStdString(FieldCaption(WindowFieldOf(field), units)).trimmed());
    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    count_ = new QSpinBox(this);
    count_->setRange(2, kMaxSweepCases);
    count_->setValue(kInitialCount);
    form->addRow(QText(TextId::SweepChoice), parameter_);
    form->addRow(QText(TextId::SweepFrom), from_);
    form->addRow(QText(TextId::SweepTo), to_);
    form->addRow(QText(TextId::SweepCount), count_);
    // The range starts at the field's value.
    const auto startAtField = [this, fieldText = std::move(fieldText)] { from_->setText(fieldText(field()).trimmed()); };
    connect(parameter_, &QComboBox::currentIndexChanged, this, startAtField);
    startAtField();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The keys start at the choice: arrows, Tab to each box, Enter, Esc.
    parameter_->setFocus();
}

Field SweepDialog::field() const { return kInputFields[parameter_->currentIndex()]; }
QString SweepDialog::fromText() const { return from_->text(); }
QString SweepDialog::toText() const { return to_->text(); }
int SweepDialog::count() const { return count_->value(); }

}  // namespace quorix
