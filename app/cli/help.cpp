/*
 * Builds the quorix-cli help as one string from fixed English texts and the program's own limits,
 * labels and unit names. The texts are raw string constants in an anonymous namespace. Those with
 * %N markers go through FillText with arguments computed each time HelpText runs; the other three
 * are appended as written. FormulationsText supplies the part on the two formulations, converting
 * IF97's constants for display through Rounded, while Shortest and PressureText write the other
 * limits. HelpText joins the parts in one fixed order: commands, batch, expansion, offdesign,
 * formulations, units and languages, then formats, values and exit status.
 */
#include "help.h"

#include "app/core/calc/inputlimits.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/texts.h"
#include "app/core/units/unitsystem.h"
#include "app/core/cases/windowmodel.h"
#include "if97/constants.h"
#include "app/core/cases/statefigures.h"
#include "steam/dTH2O_1.h"
#include "steam/dtvpglob.h"
#include "app/core/text/numbertext.h"

namespace quorix::cli {

namespace {

// Patterns, each with at most nine arguments.
// %1 and %2: the inlet limits; %3 to %6: the regions' names; %7: the
// critical temperature; %8 and %9: the admitted temperatures.
constexpr std::string_view kCommandsPattern = R"(quorix-cli: steady-state performance of an adiabatic steam turbine, and
states of water, from the command line.

Usage:
  quorix-cli turbine --p1 BAR (--t1 C | --h1 KJ_KG | --x1 Q) --p2 BAR --efis F
                     (--flow KG_S | --power KW)
                     [--format text|json|csv|fields|report] [--plot FILE]
                     [--plot-range expansion|whole]
                     [--report FILE.pdf [--title T] [--notes N] [--paper a4|letter]]
                     [--formulation 1969|if97|1969,if97] [UNITS] [ELECTRIC]
  quorix-cli turbine --p1 BAR --t1 C --p2 BAR (--t2 C | --h2 KJ_KG | --x2 Q)
                     [--flow KG_S | --power KW] [UNCERTAINTIES] [ELECTRIC] ...
  quorix-cli turbine --p1 BAR --t1 C --p2 BAR --flow KG_S (--power KW |
                     --electric-power KW) [UNCERTAINTIES] [ELECTRIC] ...
  quorix-cli turbine --solve VAR --target QTY=VALUE [--bracket LO,HI]
                     and the inputs but VAR (--p1 ... --flow, [ELECTRIC]) ...
  quorix-cli state --p BAR (--t C | --h KJ_KG | --s KJ_KGK | --x Q)
                   [--format text|json|csv|fields] [--formulation 1969|if97]
                   [UNITS]
  quorix-cli batch [FILE|-] [--threads N] [--formulation 1969|if97] [UNITS]
  quorix-cli expansion FILE|- [--format text|json|csv|report] [--plot FILE]
                       [--plot-range expansion|whole]
                       [--report FILE.pdf [--title T] [--notes N] [--paper a4|letter]]
                       [--formulation 1969|if97] [UNITS]
  quorix-cli offdesign FILE|- (--flow V | --power V | --electric-power V |
                       --load F | --range FROM,TO,STEP)
                       [--governing throttle|sliding] [--p2 P]
                       [--characteristic [N=]R:E,R:E,...]... [--extraction N=V]...
                       [--format text|json|csv|report] [--plot FILE]
                       [--plot-range expansion|whole]
                       [--report FILE.pdf [--title T] [--notes N] [--paper a4|letter]]
                       [--formulation 1969|if97] [UNITS]
  UNITS: [--units bar|si|us] [--unit QUANTITY=UNIT]... [--p-atm P] (see Units)
  Any command also takes --lang pt|en (see Languages below).
  quorix-cli --help
  quorix-cli --version

Commands:
  turbine  The inlet state, the isentropic outlet state and the actual outlet
           state, the specific work, the flow or the power, the
           irreversibility and the second-law efficiency.
             --p1     inlet pressure, bar
             --t1     inlet temperature, °C, or
             --h1     inlet specific enthalpy, kJ/kg (another turbine's
                      outlet h gives its state exactly), or
             --x1     inlet quality, 0 to 1 (a wet inlet)
             --p2     outlet pressure, bar
             --efis   isentropic efficiency, a fraction (1 = ideal expansion)
             --flow   steam mass flow, kg/s: the power is computed, or
             --power  shaft power, kW: the flow is computed
             --plot   also draw the expansion on an h–s chart (saturation
                      dome, isobars of p1 and p2, states 1, 2s and 2, lines
                      of constant quality and temperature) into FILE,
                      1200 x 800 pixels: PNG if it ends in .png, SVG if it
                      ends in .svg; no display is needed
             --plot-range  expansion (default): the chart zoomed to the
                      expansion's states; whole: the whole chart (for
                      --plot and --report)
             --report also write a PDF report of the case: a title block,
                      the three states side by side, the inputs and the
                      turbine's figures, the h–s chart, and what else the
                      case holds (electric figures, a performance test's
                      readings and uncertainty budget, a target's solution),
                      the numbers as people read them (80.00 bar, 85.00 %)
             --title, --notes  the report's title and notes under it (for
                      --report and --format report)
             --paper  a4 or letter; by default letter when the first of
                      LC_ALL, LC_PAPER and LANG set names the United States
           ELECTRIC, any of them adds the electric power, the steam rate
           (kg/kWh) and the heat rate (kJ/kWh), per electric power when an
           efficiency or the electric power is given, else per shaft power:
             --eta-mechanical, --eta-generator  above 0, at most 1 (default 1)
             --electric-power  the power at the generator's terminals, kW,
                      instead of --power: the flow is computed
             --feedwater-p BAR --feedwater-t C, or --feedwater-h KJ_KG
                      the feedwater for the heat rate (default: the saturated
                      liquid at p2, a condensing turbine's condensate)
           A performance test: instead of --efis, the measured outlet by
           --t2 (superheated only), --h2 or --x2, or --flow with --power or
           --electric-power, gives the isentropic efficiency
           (h1 - h2)/(h1 - h2s) and the case forward with it ("efis" and
           "efis_solved" in json); without flow or power it is per kg/s.
           An efficiency outside (0, 1] fails: the readings are inconsistent.
           UNCERTAINTIES, standard uncertainties of the readings in their
           units: --u-p1, --u-t1|--u-h1|--u-x1 (as the inlet is given),
           --u-p2, --u-t2|--u-h2|--u-x2, --u-flow, --u-power; the
           efficiency's standard and expanded (k = 2) uncertainty and each
           reading's contribution are added.
           An isentropic efficiency outside 0 to 1 is refused (0: a throttle).
           As in the window, with the 1969 formulation an inlet pressure
           above %1 bar is calculated at %1 bar and an inlet temperature
           above %2 °C at %2 °C (IF97 takes its own range, below). An outlet
           pressure at or above the inlet's (so calculated) is refused.
             --solve VAR  the input found so that a result takes a value,
                      leaving that input out: p1, t1, p2, efis, flow or
                      power (then neither --flow nor --power is given)
             --target QTY=VALUE  the result and its value: x2, t2, h2,
                      specific_work, power, electric_power (at the
                      terminals, with the efficiencies of ELECTRIC) or
                      second_law_efficiency
             --bracket LO,HI  the range searched; by default VAR's admitted
                      range: t1 from the triple point and p1 from above p2
                      up to the formulation's inlet range, p2 from the lowest
                      admitted pressure to below p1, efis 0 to 1, flow up to
                      10,000 kg/s, power up to 10,000,000 kW
           The target and the range are in the units of the command. Each
           trial is the case's own calculation; the root is found by
           Boost.Math's TOMS 748 to 1e-10 of VAR within 40 of them. A range
           end where the case fails is moved in; ends on the same side of
           the value are looked between at 7 points, and the first crossing
           from LO is solved. No crossing fails, giving the range and the
           result at its ends. The output says which input was solved, for
           which target and in how many calculations (json: "solved").

  state    One state of water from its pressure and one more property:
             --p      pressure, bar
             --t      temperature, °C
             --h      specific enthalpy, kJ/kg
             --s      specific entropy, kJ/(kg K)
             --x      quality, 0 to 1
           with its region: 1 %3, 2 %4,
           3 %5, 4 %6 (%7 °C).
           A temperature outside %8 to %9 °C (the triple point to the
           window's inlet limit) is refused, given by --t or found from --h
           or --s; a wet mixture lies at the saturation temperature of its
           pressure and is never refused.

)";

// This text is appended by HelpText as it stands, with no FillText pass. Any %N written here would
// reach the reader unchanged, and figures such as the 1 to 256 threads are literal text that no
// constant keeps in step. Like every pattern here it is a raw string literal, so quotes,
// backslashes and line breaks need no escaping. The literal ends at the first closing parenthesis
// followed by a double quote, so an edit must never put those two characters together. Its
// indentation matches the command entries of kCommandsPattern, and its final empty line leaves a
// blank line before the expansion entry.
constexpr std::string_view kBatchText = R"(  batch    Turbine cases read as CSV from FILE, or from the standard input when
           FILE is - or absent. The first line is the header
             p1_bar,t1_C,p2_bar,efis,flow_kg_s,power_kW
           and each further line is one case, with exactly one of flow_kg_s
           and power_kW filled in; empty lines are skipped. Writes CSV to the
           standard output, one row per case in input order, with the columns
             p1_bar ... power_kW   the six inputs as given
             inlet_*, outlet_isentropic_*, outlet_*
                                   each state: p_bar, t_C, v_m3_kg, u_kJ_kg,
                                   h_kJ_kg, s_kJ_kgK, ex_kJ_kg, x, region
             turbine_specific_work_kJ_kg, turbine_flow_kg_s, turbine_power_kW,
             turbine_irreversibility_kW, turbine_second_law_efficiency
             error                 empty, or the message of a failed case,
                                   whose results are then empty
           The header may name other units for p1, t1, p2, flow and power
           (p1_psia,t1_F,p2_psia,efis,flow_lb_h,power_hp; see Units), each
           column its own; its rows are read in them.
           The input is CSV as RFC 4180 has it: a field in quotes may hold
           commas, quotes (doubled) and line breaks; a byte-order mark and
           CRLF line ends are read. A header naming a column twice is refused.
           A failed case (a malformed row, quote or number, a failed
           calculation) never stops the batch. The input is read in chunks, so memory does
           not grow with the number of cases.
             --threads N  calculations in parallel, 1 to 256 (default: one per
                          processor); the output is the same for any N
             --formulation 1969|if97
                          as for turbine (below)
           A header with a formulation column (a saved study) has each row
           calculated with the formulation its cell names (in any case,
           spaces around it ignored), --formulation's for an empty cell; any
           other value fails the row. The output then has IF97's columns,
           each row naming its formulation.

)";

// This entry is also appended unfilled, so the JSON example's braces, quotes and brackets are
// printed exactly as typed. The key names it lists ("p_bar", "efis", "extraction_fraction",
// "reheat", "baumann_alpha" and the unit-suffixed forms) are plain text here. Nothing in this file
// ties them to the keys the sections reader accepts, so a renamed key must be changed here by
// hand. The entry ends with an empty line, which separates it from the offdesign entry that
// HelpText appends next.
constexpr std::string_view kExpansionText = R"(  expansion
           A turbine of several sections, read as JSON from FILE, or from the
           standard input when FILE is -, e.g.
             {"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500},
              "flow_kg_s": 10, "sections": [
               {"p_bar": 20, "efis": 0.88,
                "reheat": {"t_C": 500, "pressure_drop_pct": 0}},
               {"p_bar": 10, "efis": 0.88, "extraction_fraction": 0.2},
               {"p_bar": 0.1, "efis": 0.85, "baumann_alpha": 1}]}
           At the top: "inlet" ("p_bar" and one of "t_C", "h_kJ_kg" and "x"),
           one of "flow_kg_s", "power_kW" (the shaft's) and
           "electric_power_kW", optionally "formulation", "eta_mechanical",
           "eta_generator" and "feedwater" ({"p_bar", "t_C"} or {"h_kJ_kg"}),
           and "sections", in order. Each section: its outlet pressure
           "p_bar" and isentropic efficiency "efis", and optionally
             "extraction_kg_s" or "extraction_fraction"
                       steam taken out at its outlet, a flow or a fraction
                       of the section's inlet flow; the next takes the rest
             "reheat"  {"t_C": the temperature after the reheater, and
                       "pressure_drop_pct" or "pressure_drop_bar"} (no drop
                       without either); the next section starts there
             "baumann_alpha"
                       Baumann's rule: efis is the dry efficiency, the one
                       used efis (1 - alpha (y1 + y2) / 2), y the moisture
                       at the section's inlet and outlet (iterated)
           A figure's key may name another unit as the batch's columns do
           ("p_psia", "t_F", "flow_lb_h", "pressure_drop_psia"). A key
           unknown, missing, of the wrong type, repeated or given in two
           units is refused, naming the key and the section. Each section is the turbine
           command's calculation (one section gives its figures exactly), the
           next section's inlet the previous outlet's pressure and enthalpy.
           With a power given the inlet flow follows.
           Writes each section's states, efficiency used, specific work, flow,
           power, extraction, reheat duty, irreversibility and second-law
           efficiency, then the whole turbine's: inlet flow, shaft and
           electric power, steam and heat rates (the heat the boiler's and the
           reheaters'), reheat duty, irreversibility, exergy efficiency (the
           work over the exergy the steam gave up), overall isentropic
           efficiency (the work over that of the isentropic expansion through
           the same pressures with the same flows; none with a reheat), the
           exhaust's flow and moisture.
             --format  text, json (keys: sections, each with inlet,
                       outlet_isentropic, outlet, efis, efis_used,
                       specific_work_kJ_kg, flow_kg_s, power_kW,
                       irreversibility_kW, second_law_efficiency,
                       extraction_kg_s, reheat_kW; then flow_kg_s, power_kW,
                       the electric figures as turbine's, reheat_kW, exhaust,
                       exhaust_moisture, irreversibility_kW,
                       exergy_efficiency, overall_efficiency, formulation) or
                       csv (a row per section and a "total" row), or report
                       (--report's tables as text)
             --plot    the expansion from the inlet to the exhaust on the h–s
                       chart, as turbine draws one (.png or .svg; --plot-range
                       as turbine's)
             --report  a PDF report, as turbine's: a states table for each
                       section, the sections side by side, the whole
                       turbine's figures and the chart (--title, --notes and
                       --paper as turbine's)
             --formulation 1969|if97
                       instead of the file's (1969 when neither names one)

)";

// The last unfilled entry, appended between kExpansionText and the formulations part. Because it
// never goes through FillText, its "60 %" and the Stodola formula's operators are printed as
// written. The indentation of its option descriptions follows the other command entries, so the
// whole Commands section reads as one column layout. Its closing empty line is the blank line
// before the "Formulations" heading that FormulationsText produces.
constexpr std::string_view kOffDesignText = R"(  offdesign
           A designed turbine at part load. FILE (or the standard input for -)
           is a sections file as expansion reads it: its calculation is the
           design. Each section passes its flow by Stodola's cone law,
           flow = K sqrt((p_in^2 - p_out^2) / (p_in v_in)), K fixed at the
           design; the last pressure stays (or --p2), the others follow from
           the flows, from the last section back (iterated: v_in depends on
           the expansion before). Extractions keep their design fraction of
           the section's flow, reheaters their temperature and their share
           of pressure lost.
             --flow, --power, --electric-power, --load, --range (one of them)
                       the inlet flow, the shaft or terminals' power (the
                       flow found for it), the load (the inlet flow over the
                       design's: 0.6 is 60 %), or loads FROM,TO,STEP (a table)
             --governing throttle (the default): the inlet valve throttles at
                       constant enthalpy from the design inlet pressure to
                       what the cone law asks (more than the design flow is
                       refused: the valve is open at the design); sliding:
                       the inlet pressure follows, at the design temperature
                       (a wet design inlet at its quality)
             --p2      the last section's outlet pressure instead of the design's
             --characteristic [N=]R:E,R:E,...
                       part-load efficiency: efis over the design's (E)
                       against the section's flow over its design flow (R),
                       interpolated linearly, refused outside the points; for
                       every section, or for section N (repeatable); without,
                       the efficiencies stay
             --extraction N=V
                       section N's extraction in kg/s (or --unit flow=)
                       instead of its design fraction (repeatable)
           Writes the load, the governing, the pressures before and after the
           valve, the throttle loss (the exergy the valve destroys) and the
           expansion as expansion writes it, the first section's inlet after
           the valve (json: expansion's keys and "load", "governing",
           "valve": {"p_in_bar", "p_out_bar"}, "throttle_loss_kW",
           "expansions", the whole expansions calculated; csv: these as
           columns of the "total" row). With --range: a row for each load
           (load, flow, shaft and electric power, steam and heat rates, the
           pressure after the valve, the exhaust moisture, the throttle loss;
           a load that fails, its message under "error") and the Willans line
           fitted to the power against the flow (its slope and the no-load
           flow).
             --plot    the operating point's expansion from the inlet (after the
                       valve) to the exhaust on the h–s chart, the design's
                       condition line dashed beside it (--plot-range as
                       turbine's); with --range the shaft power and (dashed)
                       the heat rate against the load
             --report  a PDF report, as expansion's, with the governing, the
                       load, the pressures before and after the valve and the
                       throttle loss; with --range the governing, the Willans
                       line, the design's figures and its chart, the loads that
                       failed, then the table of loads and their chart
                       (--title, --notes, --paper and --format report as
                       turbine's)

)";

// %1: the dead state; %2: the 1969 critical temperature; %3: IF97's.
constexpr std::string_view kFormulationsPattern = R"(Formulations (--formulation NAME, in any case; turbine, state and batch):
  1969       the property library's 1969 equation of state (the default)
  if97       IAPWS-IF97, the industrial formulation of 1997
  1969,if97  turbine only, in text or json: both, side by side (below)
  Both take the same definitions: the dead state
  (%1), the flow exergy (h - h0) - T0 (s - s0),
  the (meta-)quality x = (h - h')/(h'' - h') at the state's pressure, and
  the region codes, 4 at or above each formulation's own critical
  temperature (%2 °C for 1969, %3 °C for IF97). The turbine's checks and
  lowest pressure are the same for both. With IF97:
)";

// %1: the label of a state's IF97 region; %2 to %6: IF97's range (the
// lowest and the highest pressure to the top of region 2, the highest
// pressure and the highest temperature of region 5); %7: its critical
// pressure; %8: the label of the column of differences.
constexpr std::string_view kIf97Pattern = R"(    - each state also has its IF97 region, 1 to 5: a row "%1" in
      text, "if97_region" in json and in state's csv and fields, and in the
      turbine's csv the columns inlet_if97_region,
      outlet_isentropic_if97_region and outlet_if97_region after each
      state's region, then a column formulation holding IF97, in every row,
      before error. The 1969 formulation's csv has none of these columns,
      so a reader that finds no formulation column reads 1969; json always
      names the formulation ("formulation": "1969" or "IF97").
    - state takes IF97's whole range: from 0 °C, %2 to %3 bar up to
      %4 °C and up to %5 bar above, to %6 °C. Above the critical pressure
      (%7 bar) there is no (meta-)quality: NAN in text and fields, null
      in json, nan in csv.
    - the turbine takes the same range for its inlet: nothing is replaced
      by the 1969 formulation's inlet limits, so supercritical turbines
      (250 to 350 bar, say) are calculated as given, and an inlet outside
      IF97's range fails with IF97's message.
    - a state that IF97 does not give (an admitted outlet pressure below
      %2 bar, say) fails with IF97's message.
  Side by side, text is one table with a column for each formulation and a
  column "%8", IF97 less 1969, for the specific work, the flow, the
  power, the irreversibility, the second-law efficiency and the outlet's
  temperature and quality; json is {"1969": {...}, "IF97": {...},
  "difference": {"outlet": {"t_C": ..., "x": ...}, "specific_work_kJ_kg":
  ..., "flow_kg_s": ..., ...}}. A failure of either fails the command.

)";

// %1 to %7: the units of pressure, temperature, energy, entropy, volume,
// flow and power.
constexpr std::string_view kUnitsPattern = R"(Units (turbine, state and batch):
  Options, values, labels, json keys and csv columns are in bar, °C, kJ/kg,
  kJ/(kg K), m3/kg, kg/s and kW unless these say otherwise:
    --units bar   bar, °C, kJ/kg, kJ/(kg K), m3/kg, kg/s, kW (the default)
    --units si    kPa, K, kJ/kg, kJ/(kg K), m3/kg, kg/s, kW
    --units us    psia, °F, Btu/lb, Btu/(lb °R), ft3/lb, lb/h, hp
    --unit QUANTITY=UNIT   one quantity's unit, after --units; repeatable:
      p      pressure: %1
      t      temperature: %2
      h      specific energy (h, u, ex, specific work): %3
      s      specific entropy: %4
      v      specific volume: %5
      flow   mass flow: %6
      power  power and irreversibility: %7
    --p-atm P   the atmospheric pressure that gauge pressures (barg, kPag,
                psig) are over, absolute, in the pressure unit of --units and
                --unit or its absolute counterpart (bar for barg, kPa for
                kPag, psia for psig), in bar when neither is given (a batch's
                p1_psig header too); above 0; 1.01325 bar unless given.
  A unit is written as its key suffix, in any case, "/" for "_" (psia,
  kJ/kg, Btu_lbR). Keys and columns carry it: p_psia, t_F, h_Btu_lb,
  s_Btu_lbR, v_ft3_lb, specific_work_Btu_lb, flow_lb_h, power_hp,
  irreversibility_hp, and the inputs p1_psia, t1_F, p2_psia, flow_lb_h,
  power_hp. The fields format keeps the window's names, its figures in the
  units. A gauge pressure is the absolute one less the atmosphere (a
  condenser at 0.1 bar is -0.91325 barg); its range refusal names the
  absolute range and the atmosphere. The calculation is the same: inputs are
  converted to bar and °C first, and the inlet limits apply after it. A
  batch's rows are read in its header's units; its results are written in
  the units of --units and --unit when given, else in the header's units for
  pressure, temperature, flow and power, and for the others those of the
  first preset (bar, si, us) that holds every header unit, else bar's. The
  --plot chart and the --report PDF are in the units too.

Languages (--lang pt|en, anywhere on the line):
  The text format's labels and region names, the calculation's messages (a
  batch's error cells too) and the property library's diagnostics are in
  Portuguese (pt) or English (en). By default they follow the messages
  locale as gettext picks it: the first of LC_ALL, LC_MESSAGES and LANG
  that is set and not empty; when that is C or POSIX (C.UTF-8 too) or none
  is set, Portuguese, and LANGUAGE is not read; otherwise LANGUAGE's first
  entry, when LANGUAGE is set, decides before that locale. English when
  the one deciding starts with "en", Portuguese otherwise. Json keys, csv
  columns, this help (but for the labels that it quotes) and the usage
  messages are the same in both; numbers keep a point.
  --lang takes the code in any case, or a locale's name (en_US.UTF-8).

)";

// %1 and %2: the admitted pressures; %3 and %4: the admitted temperatures.
constexpr std::string_view kReferencePattern = R"(Formats (turbine and state):
  text    a table with units and the window's labels (the default)
  json    one object; turbine: inlet, outlet_isentropic, outlet (each with
          p_bar, t_C, v_m3_kg, u_kJ_kg, h_kJ_kg, s_kJ_kgK, ex_kJ_kg, x, region,
          region_name), specific_work_kJ_kg, flow_kg_s, power_kW,
          irreversibility_kW, second_law_efficiency, formulation
  csv     a header line and one row; turbine: the columns of batch
  fields  NAME=TEXT lines, each number written as the window writes it
          ("%%15.5e"); turbine: the window's twenty fields, EP1 to EIrr
  report  turbine, expansion and offdesign: the --report PDF's title block
          and tables as text
  Numbers in json and csv are in the shortest form that reads back to the
  same double.

Values:
  An option's value is the next argument or follows "=" (--p1=80); it may be
  negative (--efis -0.5). A value that begins with "--" must follow "="
  (--plot=--a.svg): as the next argument it is taken for the next option.
  Numbers are read as the window reads them, with a point as decimal
  separator whatever the locale: blanks, a sign, digits, a point and digits,
  an exponent (80, 8e1, +80., 8.0E+001).

Exit status:
  0  success
  1  the calculation failed: a malformed number, a floating-point fault, a
     pressure outside %1 to %2 bar, an outlet pressure not below the
     inlet's, a temperature outside %3 to %4 °C, a quality outside 0 to 1,
     a state outside IAPWS-IF97's range;
     for batch, at least one case failed (all rows are still written); or an
     output could not be written: the --plot or --report file (the results
     are still written) or the standard output (a batch stops at the first failed
     write)
  2  usage error: an unknown command or option, a missing or repeated option,
     an unreadable input file, a batch input without its header line or
     with a column named twice, a sections file that is no JSON or has a
     key unknown, missing, repeated or of the wrong type (the figures it
     holds refused by the calculation: 1)
Messages go to the standard error, one line each, as do the property
library's diagnostics. A message quotes at most 40 characters of a value,
then "…", with control characters escaped (\t, \n, \x00).
)";

// Writes a value through AppendShortestNumber into a fresh string, with no fixed digit count. It
// is used for constants quoted exactly as the program holds them: the 1969 critical temperature,
// the inlet temperature limit and the admitted temperature range. Rounded, by contrast, serves the
// IF97 figures that pass through a conversion or a subtraction first. A figure given to Shortest
// therefore appears with every digit its writer produces, never cut to six significant digits.
std::string Shortest(double value)
{
    std::string text;
    // The string starts empty, so the result holds the number's text and nothing else; Shortest
    // can then be placed directly in a FillText argument list.
    AppendShortestNumber(text, value);
    return text;
}

// Six significant digits: IF97's limits as its documents write them.
std::string Rounded(double value) { return NumberText(value, std::chars_format::general, 6, kDecimalPoint); }

// Fills the formulations pattern and the IF97 pattern and joins them with no separator.
// kFormulationsPattern ends with "With IF97:" and one newline, and kIf97Pattern's indented dashes
// continue that sentence, so the two must stay adjacent and in this order. The using-directive
// lets the bare names kTc, kPMin, kPMax, kTMax, kPMaxHot, kTMaxHot and kPc be found in if97. The
// 1969 library's constants are still written with steam::, which keeps the two sets of figures
// apart in the arguments below.
std::string FormulationsText()
{
    using namespace if97;
    // Each IF97 pressure goes through ToWindowUnits for Quantity::Pressure, so the help quotes it
    // in the window's pressure unit, as the bar labels in kIf97Pattern expect, and then through
    // Rounded. The rounding hides binary tails a conversion can leave. If the converted value came
    // out as 220.64000000000001, six significant digits in general format give 220.640, and the
    // general format's dropped trailing zeros leave 220.64. Every pressure argument of
    // kIf97Pattern (%2, %3, %5 and %7) goes through this lambda, so all are written the same way.
    const auto bar = [](double mpa) { return Rounded(ToWindowUnits(Quantity::Pressure, mpa)); };
    // Turns an IF97 temperature held in kelvin into degrees Celsius by subtracting
    // steam::kKelvinAtZeroCelsius, then rounds it like the pressures. A difference of two doubles
    // can leave a value such as 373.94599999999997. Rounded writes that as 373.946, which is why
    // the result is not passed to Shortest, which would keep the tail. The lambda serves IF97's
    // critical temperature in the formulations pattern and the two range temperatures (%4 and %6)
    // in the IF97 pattern.
    const auto celsius = [](double kelvin) { return Rounded(kelvin - steam::kKelvinAtZeroCelsius); };
    // Each pattern gets its own list, and markers count from %1 in each. The first list's %1 is
    // the dead-state label, while the second list's %1 is the IF97 region label. The labels come
    // from Text, so the row and column names that the help quotes in quotes are the ones the text
    // tables print. The second list gives bar(kPMin) once, yet kIf97Pattern uses %2 twice: for the
    // range's lowest pressure and for the example of a state IF97 does not give. The 1969 critical
    // temperature goes through Shortest and IF97's through the celsius lambda, so only the latter
    // is cut to six digits.
    return FillText(kFormulationsPattern,
                    {Text(TextId::DeadState), Shortest(steam::kCriticalTemperature), celsius(kTc)}) +
           FillText(kIf97Pattern, {Text(TextId::If97Region), bar(kPMin), bar(kPMax), celsius(kTMax), bar(kPMaxHot),
                                   celsius(kTMaxHot), bar(kPc), Text(TextId::Difference)});
}

}  // namespace

// Returns the whole help as one string, rebuilt on every call from the patterns above. The order
// of the pieces is the order the reader sees: usage and the turbine and state entries, batch,
// expansion, offdesign, formulations with IF97, units with languages, then formats, values and
// exit status. Each piece already ends with the newlines that separate it from the next, so plain
// concatenation is enough. The figures the patterns quote come from named constants rather than
// literal digits, so a changed limit, region name or unit list changes the help with it.
std::string HelpText()
{
    // Within each list, position alone decides which marker a value fills, and nothing here checks
    // that order. In kCommandsPattern, %3 to %6 must stay the region names in the order compressed
    // liquid, wet mixture, superheated vapour, supercritical, matching the codes 1 to 4 written
    // before them. The units list follows the pattern's p, t, h, s, v, flow, power rows.
    // kTemperatureMin and kTemperatureMax fill both the state entry (%8, %9) and the exit-status
    // entry (%3, %4), so the two cannot disagree. Every pressure goes through PressureText with
    // the same kDecimalPoint that Rounded passes to NumberText, so all figures share one
    // separator.
    return FillText(kCommandsPattern,
                    {PressureText(kInletPressureLimit, kDecimalPoint), Shortest(kInletTemperatureLimit),
                     RegionName(steam::kCompressedLiquid), RegionName(steam::kWetMixture),
                     RegionName(steam::kSuperheatedVapour), RegionName(steam::kSupercritical),
                     Shortest(steam::kCriticalTemperature), Shortest(kTemperatureMin),
                     Shortest(kTemperatureMax)}) +
           std::string(kBatchText) + std::string(kExpansionText) + std::string(kOffDesignText) + FormulationsText() +
           FillText(kUnitsPattern,
                    {UnitNames(Quantity::Pressure), UnitNames(Quantity::Temperature),
                     UnitNames(Quantity::SpecificEnergy), UnitNames(Quantity::SpecificEntropy),
                     UnitNames(Quantity::SpecificVolume), UnitNames(Quantity::MassFlow), UnitNames(Quantity::Power)}) +
           FillText(kReferencePattern,
                    {PressureText(kPressureMinBar, kDecimalPoint), PressureText(kPressureMaxBar, kDecimalPoint),
                     Shortest(kTemperatureMin), Shortest(kTemperatureMax)});
}

}  // namespace quorix::cli
