// A target asked in a dialog of its own: the input to solve for, the result
// to fix and its value, and optionally the range to look in; every other
// input is the window's fields'. "Calcular" asks for the solve
// (targetRequested); the solved value shows below.
#pragma once

#include <QDialog>

#include "app/core/cases/target.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorix {

class TargetDialog : public QDialog {
    Q_OBJECT

public:
    // The variables and targets named in the units, read with the separator.
    TargetDialog(const UnitSystem& units, char decimalSeparator, QWidget* parent = nullptr);

    // The target in the window's units, the range none when both its boxes
    // are blank. Throws as ReadNumber does for a text that is no number.
    Target target() const;
    // The solved variable's value and the calculations it took.
    void ShowSolution(const SolvedRun& solved);

signals:
    void targetRequested();

private:
    SolveVariable variable() const;
    // The range's caption in the variable's unit.
    void ShowBracketCaption();
    double Number(const QLineEdit* edit) const;

    UnitSystem units_;
    char decimalSeparator_;
    QComboBox* Variavel = nullptr;
    QComboBox* Meta = nullptr;
    QLineEdit* Valor = nullptr;
    QLabel* RotuloFaixa = nullptr;
    QLineEdit* FaixaDe = nullptr;
    QLineEdit* FaixaAte = nullptr;
    QLabel* Resultado = nullptr;
};

}  // namespace quorix
