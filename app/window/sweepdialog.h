// One input taking a range of values: the sweep's parameter, its first and
// last value, the number of cases and how they lie, and the flow or the
// power held in each case, asked in a dialog of its own.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "app/core/cases/studytable.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace quorix {

// The flow or the power held in a sweep's cases (Field::Emvap or
// Field::EW), and its value as typed.
struct HeldText {
    Field field = Field::Emvap;
    QString value;
};

// A sweep as its dialog asks it, the numbers as typed.
struct SweepTexts {
    Field field = Field::EP1;
    QString from;
    QString to;
    int count = 2;
    SweepSpacing spacing = SweepSpacing::Linear;
    HeldText held;  // not asked when the flow or the power is swept
};

class SweepDialog : public QDialog {
    Q_OBJECT

public:
    // The inputs named in the units; the range starts at the chosen input's
    // text in the window's fields, which fieldText gives. The held input
    // starts as `held`; the other one, when chosen, at its field's text.
    // The spacing starts as given (the last one asked, in the window).
    SweepDialog(const UnitSystem& units, std::function<QString(Field)> fieldText, HeldText held,
                SweepSpacing spacing, QWidget* parent = nullptr);

    SweepTexts asked() const;

private:
    Field field() const;

    QComboBox* parameter_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QSpinBox* count_ = nullptr;
    QComboBox* spacing_ = nullptr;
    QComboBox* heldInput_ = nullptr;
    QLineEdit* heldValue_ = nullptr;
};

}  // namespace quorix
