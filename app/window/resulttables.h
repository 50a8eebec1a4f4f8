// Read-only tables of results as the dialogs show them: a row of figures
// under captions, or labelled figures a line each; figures right-aligned,
// Tab leaving the table.
#pragma once

#include <string>
#include <vector>

#include "app/core/expansion/expansiontables.h"

class QTableWidget;
class QWidget;

namespace quorix {

QTableWidget* NewResultTable(const char* name, const std::vector<std::string>& header, QWidget* parent);
// The row's cells, the table grown to hold it.
void ShowResultRow(QTableWidget* table, int row, const std::vector<std::string>& cells);

QTableWidget* NewTotalsTable(const char* name, QWidget* parent);
// The table holds these lines alone.
void ShowTotals(QTableWidget* table, const std::vector<ExpansionTotal>& totals);

}  // namespace quorix
