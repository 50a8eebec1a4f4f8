// The window's choices remembered between runs: the formulation, the units
// and the language, each under a key of its own in the user's settings.
#pragma once

#include "app/core/calc/formulation.h"
#include "app/core/text/language.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

class WindowSettings {
public:
    // The 1969 formulation when none, or an unknown one, is remembered.
    Formulation formulation() const;
    // Bar's when none, or unknown ones, are.
    UnitSystem units() const;
    // The one chosen in the window, else the user's locale's.
    Language language() const;

    void Remember(Formulation formulation);
    void Remember(const UnitSystem& units);
    void Remember(Language language);
};

}  // namespace quorix
