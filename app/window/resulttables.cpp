/*
 * Builds the read-only QTableWidgets that result dialogs fill. One kind is a captioned table whose
 * rows are set one at a time; the other is a headerless two-column table of labelled totals. Both
 * come from one factory that blocks editing, lets Tab leave the table and sizes each column to its
 * contents. Figures are placed as right-aligned items.
 */
#include "resulttables.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

#include <algorithm>

namespace quorix {

namespace {

QTableWidget* ReadOnlyTable(const char* name, QWidget* parent)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    // Columns follow the widest text each time the cells change.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

QTableWidgetItem* Figure(const std::string& text)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // Right-aligned, so figures of different lengths end at the same edge.
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

QTableWidget* NewResultTable(const char* name, const std::vector<std::string>& header, QWidget* parent)
{
    QTableWidget* table = ReadOnlyTable(name, parent);
    table->setColumnCount(static_cast<int>(header.size()));
    QStringList captions;
    for (const std::string& caption : header)
        captions << QString::fromStdString(caption);
    table->setHorizontalHeaderLabels(captions);
    return table;
}

void ShowResultRow(QTableWidget* table, int row, const std::vector<std::string>& cells)
{
    // The row count only grows. Showing row 2 in an empty table makes three rows, and showing a
    // lower row never removes any. Cells past those given keep their earlier items.
    table->setRowCount(std::max(table->rowCount(), row + 1));
    for (std::size_t i = 0; i < cells.size(); ++i)
        table->setItem(row, static_cast<int>(i), Figure(cells[i]));
}

QTableWidget* NewTotalsTable(const char* name, QWidget* parent)
{
    QTableWidget* table = ReadOnlyTable(name, parent);
    table->setColumnCount(2);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    return table;
}

void ShowTotals(QTableWidget* table, const std::vector<ExpansionTotal>& totals)
{
    // Setting the count to the totals' size removes the rows left over from a longer earlier list.
    table->setRowCount(static_cast<int>(totals.size()));
    for (std::size_t i = 0; i < totals.size(); ++i) {
        table->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::fromStdString(totals[i].label)));
        table->setItem(static_cast<int>(i), 1, Figure(totals[i].value));
    }
}

}  // namespace quorix
