// A turbine of several sections as tables, without the toolkit: the
// sections' inputs as cells that a front end shows and edits (each with its
// caption in the units), a row of results per section, and the whole
// turbine's figures as labelled lines; at part load, the operating point's
// figures, a range of loads as rows, and a part-load characteristic as cells.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/expansion/expansion.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// The columns of a section's inputs. An optional input is a blank cell when
// not given: the extraction in one of its two columns or none, the reheat
// with its temperature (its drop in one of its two columns, none for no drop),
// Baumann's coefficient.
enum class SectionColumn {
    OutletPressure,
    Efficiency,
    ExtractionFlow,
    ExtractionFraction,
    ReheatTemperature,
    ReheatDropPercent,
    ReheatDropPressure,
    BaumannAlpha,
};
inline constexpr std::size_t kSectionColumns = static_cast<std::size_t>(SectionColumn::BaumannAlpha) + 1;

// "p2 (bar)": the column's caption in the units (a drop in a gauge
// pressure's absolute counterpart: a difference has no atmosphere).
std::string SectionColumnCaption(SectionColumn column, const UnitSystem& units);

// The cell's figure in the units, as short as reads back the same; blank when not given.
std::string SectionCellText(const SectionInputs& section, SectionColumn column, const UnitSystem& units,
                            char decimalSeparator);

// The reheat's drop is typed only with a reheat.
bool SectionCellEditable(const SectionInputs& section, SectionColumn column);

// The text typed into the cell, in the units: a blank clears an optional
// input (a blank outlet pressure or efficiency is refused as no number);
// a figure in one of two columns of the same input replaces the other's.
// Throws as ReadNumber does, leaving the section as it was.
void SetSectionCell(SectionInputs& section, SectionColumn column, std::string_view text, const UnitSystem& units,
                    char decimalSeparator);

// A section to append after these: its outlet a tenth of the last one's
// (1 bar after none), its efficiency the last one's (0.85 after none).
SectionInputs NextSection(const std::vector<SectionInputs>& sections);

// How the results' tables write their figures: as the window's dialog does
// (five significant digits, ratios as fractions) or for people, as the
// report does (ReadableFigure: the digits each kind deserves in its unit,
// efficiencies in per cent); the captions name the unit written.
enum class TableFigures { Significant, Readable };

// The columns of a section's results: its inlet's and outlet's p, T and
// quality, the efficiency used, its flow, power, extraction, reheat after
// it, and irreversibility.
std::vector<std::string> SectionResultHeader(const UnitSystem& units,
                                             TableFigures figures = TableFigures::Significant);

// Section k's row in the units; a quality blank outside the wet region.
std::vector<std::string> SectionResultRow(const ExpansionRun& run, std::size_t k, const UnitSystem& units,
                                          char decimalSeparator, TableFigures figures = TableFigures::Significant);

struct ExpansionTotal {
    std::string label;  // with its unit
    std::string value;
};

// The whole turbine: its inlet flow, shaft and electric power, steam and
// heat rates, reheat duty, exhaust moisture, overall efficiency (none with
// a reheat), irreversibility and exergy efficiency.
std::vector<ExpansionTotal> ExpansionTotals(const ExpansionRun& run, const UnitSystem& units, char decimalSeparator,
                                            TableFigures figures = TableFigures::Significant);

// An operating point: its load, the valve's inlet and outlet pressures and
// the throttle loss, then the whole turbine's figures (ExpansionTotals).
std::vector<ExpansionTotal> OffDesignTotals(const OffDesignRun& point, const UnitSystem& units,
                                            char decimalSeparator, TableFigures figures = TableFigures::Significant);

// A range of loads: kLoadColumns' captions in the units (the rates in their
// own), and a point's row in them.
std::vector<std::string> LoadTableHeader(const UnitSystem& units, TableFigures figures = TableFigures::Significant);
std::vector<std::string> LoadTableRow(const OffDesignRun& point, const UnitSystem& units, char decimalSeparator,
                                      TableFigures figures = TableFigures::Significant);

// The Willans line's slope and no-load flow.
std::vector<ExpansionTotal> WillansTotals(const WillansLine& line, const UnitSystem& units, char decimalSeparator,
                                          TableFigures figures = TableFigures::Significant);

// A part-load characteristic's cells: a row per point, the flow ratio in
// the first column and the efficiency ratio in the second.
inline constexpr std::size_t kCharacteristicColumns = 2;
std::string CharacteristicColumnCaption(std::size_t column);
std::string CharacteristicCellText(const CharacteristicPoint& point, std::size_t column, char decimalSeparator);
// Throws as ReadNumber does, leaving the point as it was.
void SetCharacteristicCell(CharacteristicPoint& point, std::size_t column, std::string_view text,
                           char decimalSeparator);
// A point to append after these: a tenth more flow than the last one's at
// its efficiency ratio (the design's after none).
CharacteristicPoint NextCharacteristicPoint(const Characteristic& points);
// Where a characteristic starts before it is edited: the design's
// efficiency from a fifth of the design flow to a fifth above it.
Characteristic FlatCharacteristic();

}  // namespace quorix
