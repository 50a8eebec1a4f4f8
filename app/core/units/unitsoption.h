// The units that a front end's options name: a preset (quorix-cli's
// --units, the Python module's units=), then single quantities' units over
// it, in the order given (--unit QUANTITY=UNIT, unit={QUANTITY: UNIT}).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/units/unitsystem.h"

namespace quorix {

// A name that the options do not take; the message says which are taken.
class UnitsOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a front end writes its unit option in messages.
struct UnitOptionStyle {
    std::string_view option;                 // "--unit"
    std::string_view form;                   // "QUANTITY=UNIT"
    std::string_view atmosphere;             // "--p-atm"
    std::string (*quote)(std::string_view);  // a text as given, as a message shows it
};

class UnitsOptionParser {
public:
    explicit UnitsOptionParser(const UnitOptionStyle& style) : style_(style) {}

    // The preset's units (bar, si or us, in any case), before any quantity's.
    void ChoosePreset(std::string_view name);

    // The quantity (p, t, h, s, v, flow or power) of one choice, each at
    // most once; `given` is the choice as written, quoted if it is refused.
    const UnitQuantityName& ChooseQuantity(std::string_view name, std::string_view given);

    // The quantity's unit, by its key suffix in any case (psia, kJ/kg).
    void ChooseUnit(const UnitQuantityName& quantity, std::string_view name);

    // The atmosphere that gauge pressures are over, an absolute pressure in
    // the chosen pressure unit's absolute counterpart (bar for barg, psia for
    // psig): after the units. Refused unless finite and above zero; `given`
    // is the value as written, quoted if it is refused.
    void ChooseAtmosphere(double pressure, std::string_view given);

    const UnitSystem& Units() const { return units_; }

private:
    UnitOptionStyle style_;
    UnitSystem units_;
    std::vector<Quantity> chosen_;
};

}  // namespace quorix
