// One input taking a range of values: the sweep's parameter, its first and
// last value and the number of cases, asked in a dialog of its own.
#pragma once

#include <QDialog>

#include <functional>

#include "app/core/cases/windowmodel.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace quorix {

class SweepDialog : public QDialog {
    Q_OBJECT

public:
    // The inputs named in the units; the range starts at the chosen input's
    // text in the window's fields, which fieldText gives.
    SweepDialog(const UnitSystem& units, std::function<QString(Field)> fieldText, QWidget* parent = nullptr);

    Field field() const;
    QString fromText() const;
    QString toText() const;
    int count() const;

private:
    QComboBox* parameter_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QSpinBox* count_ = nullptr;
};

}  // namespace quorix
