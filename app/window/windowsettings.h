// The window's choices remembered between runs: the formulation, the units
// and the atmosphere that gauge pressures are over, the language and the
// efficiencies to the generator's terminals, each under a key of its own in
// the user's settings.
#pragma once

#include "app/core/calc/formulation.h"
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

    void Remember(Formulation formulation);
    void Remember(const UnitSystem& units);
    void Remember(Language language);
    void RememberEfficiencies(double etaMechanical, double etaGenerator);
};

}  // namespace quorix
