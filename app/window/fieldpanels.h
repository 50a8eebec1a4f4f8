// The turbine's panels: Panel1 to Panel3 with the twenty fields, their
// labels and Bcalcula, and the footer Panel4, built into the window's own
// components from the layout tables. The fields' texts are read and written
// here; the button asks for a press (pressRequested).
#pragma once

#include <QObject>

#include <array>
#include <string>
#include <vector>

#include "app/core/cases/press.h"
#include "app/core/cases/studytable.h"
#include "app/core/units/unitsystem.h"
#include "app/window/windowstyle.h"

class QLineEdit;
class TFQuorix;

namespace quorix {

// The fields' texts, by Field.
using FieldTexts = std::array<std::string, kFieldCount>;

class FieldPanels : public QObject {
    Q_OBJECT

public:
    // The inputs' first texts in the units, the separator the locale's.
    FieldPanels(TFQuorix& window, LayoutScale scaled, const UnitSystem& units, char decimalSeparator);

    std::string Text(Field field) const;
    FieldTexts Texts() const;
    // Each field's text, from its start.
    void SetTexts(const FieldTexts& texts);
    // The fields for a press to read and write.
    FieldAccess Access();
    // Each figure in the fields (or the inputs only), in `from`, converted into `to`.
    void ConvertTexts(const UnitSystem& from, const UnitSystem& to, char decimalSeparator, bool inputsOnly);

    // Every text that the language decides, the fields' captions in the units.
    void ShowTexts(const UnitSystem& units);
    // The fields' captions in the units, each ending where the layout ends it.
    void ShowUnitCaptions(const UnitSystem& units);
    // The footer along the window's bottom edge.
    void PlaceFooter();
    // The fields and the button in the tab order of the layout, then `next`.
    void SetTabOrder(QWidget* next);

signals:
    void pressRequested();

private:
    void CreatePanels();
    void CreateFields(char decimalSeparator);
    void CreateLabels();
    void CreateButton();
    QLineEdit* FieldOf(Field field) const;

    TFQuorix& window_;
    LayoutScale scaled_;
    // Where each of the labels' captions ends in the window's own units: in
    // others a caption keeps that end, so that it never runs into its field.
    std::vector<int> captionEnds_;
};

}  // namespace quorix
