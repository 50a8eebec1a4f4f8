// The bar below the panels: the formulation, the units and the language of
// the window, each remembered through WindowSettings and announced by a
// signal when it changes, and the line with the last case calculated with
// the other formulation.
#pragma once

#include <QFrame>

#include <optional>

#include "app/core/calc/formulation.h"
#include "app/core/cases/press.h"
#include "app/core/units/unitsystem.h"
#include "app/window/windowstyle.h"

class QComboBox;
class QLabel;

namespace quorix {

class SettingsBar : public QFrame {
    Q_OBJECT

public:
    // The choices remembered, the decimal separator the locale's.
    SettingsBar(LayoutScale scaled, QWidget* parent);

    Formulation formulation() const { return formulation_; }
    const UnitSystem& units() const { return units_; }
    char decimalSeparator() const { return decimalSeparator_; }

    // A shown case's formulation: selected and remembered, without formulationChanged.
    void ShowFormulation(Formulation formulation);
    // The line for this press, kept in the units and language chosen later.
    void ShowComparison(const TurbineRun& outcome);
    // The locale's separator read again, after a change of the locale.
    void ReadDecimalSeparator();

signals:
    void formulationChanged(Formulation formulation);
    void unitsChanged(const UnitSystem& units, const UnitSystem& from);
    void languageChanged();
    void decimalSeparatorChanged(char separator);

private:
    void SelectFormulation(int index);
    void SelectUnits(int index);
    // A unit of each kind, in a dialog; a cancel keeps the units.
    void AskUnits();
    void SetUnits(const UnitSystem& units);
    void SelectLanguage(int index);
    // Every text that the language decides, and the row that follows their widths.
    void ShowTexts();
    void ShowComparisonAgain();
    // The formulation's, units' and language's choices along their row, by their labels' widths.
    void PlaceSelectors();
    // A selector's label and choice to the right of the one before, on its row.
    void PlaceSelector(QLabel* label, QComboBox* choice, const QRect& before);

    LayoutScale scaled_;
    char decimalSeparator_;
    Formulation formulation_;
    UnitSystem units_;
    std::optional<TurbineRun> compared_;  // the press that the line speaks of

    QLabel* RotuloFormulacao = nullptr;
    QComboBox* Formulacao = nullptr;
    QLabel* Comparacao = nullptr;
    // Beside the formulation: the units that the fields, the table, studies
    // and the report use (a preset: bar, si or us); Alt+U reaches it. The
    // calculation itself only ever sees bar and °C.
    QLabel* RotuloUnidades = nullptr;
    QComboBox* Unidades = nullptr;
    // Beside the units: the window's language; Alt+I (Alt+L in English) reaches it.
    QLabel* RotuloIdioma = nullptr;
    QComboBox* Idioma = nullptr;
};

}  // namespace quorix
