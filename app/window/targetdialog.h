// A target asked in a dialog of its own: the input to solve for, the result
// to fix and its value, optionally the range to look in, and the inlet by
// the T1 field or by an enthalpy or quality typed; every other input is the
// window's fields'. "Calcular" asks for the solve (targetRequested); the
// solved value shows below.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "app/core/cases/press.h"
#include "app/core/cases/target.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorix {

class TargetDialog : public QDialog {
    Q_OBJECT

public:
    // The variables and targets named in the units, read with the separator;
    // an inlet's enthalpy or quality starts at its field's text (fieldText).
    TargetDialog(const UnitSystem& units, char decimalSeparator, std::function<QString(Field)> fieldText,
                 QWidget* parent = nullptr);

    // The target in the window's units, the range none when both its boxes
    // are blank. Throws as ReadNumber does for a text that is no number.
    Target target() const;
    // The inlet's enthalpy or quality typed, in the window's units; none
    // when the inlet is the T1 field's (or T1 is the variable).
    std::optional<InletValue> inlet() const;
    // The solved variable's value and the calculations it took.
    void ShowSolution(const SolvedRun& solved);

signals:
    void targetRequested();

private:
    SolveVariable variable() const;
    InletGiven inletGiven() const;
    // The range's caption in the variable's unit; the inlet's choice only
    // while T1 is not the variable, its value's box only for h1 or x1.
    void ShowVariable();
    double Number(const QLineEdit* edit) const;

    UnitSystem units_;
    char decimalSeparator_;
    std::function<QString(Field)> fieldText_;
    QComboBox* Variavel = nullptr;
    QComboBox* Meta = nullptr;
    QLineEdit* Valor = nullptr;
    QLabel* RotuloFaixa = nullptr;
    QLineEdit* FaixaDe = nullptr;
    QLineEdit* FaixaAte = nullptr;
    QComboBox* Entrada = nullptr;
    QLineEdit* ValorEntrada = nullptr;
    QLabel* Resultado = nullptr;
};

}  // namespace quorix
