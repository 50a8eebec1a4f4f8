// The window's choices remembered between runs: the formulation, the units
// and the atmosphere that gauge pressures are over, the language, the
// efficiencies to the generator's terminals and the report's title, notes
// and paper, each under a key of its own in the user's settings.
#pragma once

#include <QString>

#include "app/core/calc/formulation.h"
#include "app/core/report/report.h"
#include "app/core/text/language.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

class WindowSettings {
public:
    // The 1969 formulation when none, or an unknown one, is remembered.
    Formulation formulation() const;
    // Bar's when none, or unknown ones, are; over the standard atmosphere
    // when none, or one that is no atmosphere, is remembered.
    UnitSystem units() const;
    // The one chosen in the window, else the user's locale's.
    Language language() const;

    // The mechanical and the generator efficiency: 1 when none, or one
    // outside (0, 1], is remembered.
    double etaMechanical() const;
    double etaGenerator() const;

    // The report's title and notes as last asked (empty when never), and its
    // paper: the one last chosen, else the locale's.
    QString reportTitle() const;
    QString reportNotes() const;
    PaperSize paper() const;

    void Remember(Formulation formulation);
    void Remember(const UnitSystem& units);
    void Remember(Language language);
    void RememberEfficiencies(double etaMechanical, double etaGenerator);
    void RememberReport(const QString& title, const QString& notes, PaperSize paper);
};

}  // namespace quorix
