// The sections file: a turbine of several sections in JSON, read and
// written by the command line, Python and the window alike, e.g.
//   {"formulation": "IF97", "inlet": {"p_bar": 150, "t_C": 600}, "flow_kg_s": 1,
//    "sections": [{"p_bar": 40, "efis": 0.9, "reheat": {"t_C": 600, "pressure_drop_pct": 0}},
//                 {"p_bar": 10, "efis": 0.88, "extraction_fraction": 0.2},
//                 {"p_bar": 0.1, "efis": 0.85, "baumann_alpha": 1}]}
// Each figure's key names its unit as the batch's columns do ("p_psia",
// "t_F", "flow_lb_h").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/expansion/expansion.h"
#include "app/core/text/texts.h"
#include "app/core/text/wordedrefusal.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// The keys of the file, each a figure's with its unit after the stem
// ("p" + "_bar") or a name of its own.
// At the top:
//   "formulation" (optional, "1969" or "IF97"), "inlet" (an object),
//   one of "flow_*", "power_*" (the shaft's) and "electric_power_*",
//   "eta_mechanical", "eta_generator" (optional, 1 by default),
//   "feedwater" (optional: an object with "p_*" and "t_*", or "h_*"),
//   "sections" (a list of objects).
// In "inlet": "p_*" and one of "t_*", "h_*" and "x".
// In each section: "p_*" (the outlet's), "efis", at most one of
//   "extraction_*" (a flow) and "extraction_fraction", "reheat" (an object:
//   "t_*" and at most one of "pressure_drop_pct" and "pressure_drop_*" (in
//   a pressure unit), none for no drop), "baumann_alpha".

// What a sections file holds: the expansion, and whether it named a formulation.
struct SectionsFile {
    ExpansionInputs inputs;
    bool formulationNamed = false;
};

// Reads the file's text, gauge pressures ("p_barg") over the atmosphere
// (bar). Throws SectionsFileError for a text that is no
// JSON, a key unknown, missing, of the wrong type or given in two units, or
// two keys of which one is taken; the message names the key and, inside
// "sections", the section (from 1).
SectionsFile ReadSectionsFile(std::string_view text, double atmosphere = kStandardAtmosphereBar);

// The file of these inputs, its figures' keys in the units (a gauge
// pressure unit's absolute counterpart: the file holds no atmosphere), two
// spaces of indent; ReadSectionsFile reads back the same inputs.
std::string SectionsFileText(const ExpansionInputs& inputs, const UnitSystem& units = {});

// Writes SectionsFileText to path whole or not at all (WriteWholeFile).
void SaveSectionsFile(const std::string& path, const ExpansionInputs& inputs, const UnitSystem& units = {});

class SectionsFileError : public WordedRefusal {
public:
    // section from 1; 0 outside "sections".
    SectionsFileError(std::size_t section, TextId message, std::vector<std::string> arguments);
    std::string Message(const UnitSystem& units, char decimalSeparator) const override;

private:
    std::size_t section_;
    TextId text_;
    std::vector<std::string> arguments_;
};

}  // namespace quorix
