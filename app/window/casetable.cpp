/*
 * A flat Qt model over a list of study cases: one row per case, its columns worked out from the
 * cases by StudyColumns, each cell formatted by the study functions in the model's units and
 * decimal separator. Appends and removals signal their row ranges and then recompute the columns,
 * resetting the model only when the set of columns changes. A change of units converts the stored
 * cases themselves.
 */
#include "casetable.h"

#include <algorithm>

#include "app/window/qtext.h"

namespace quorix {

int CaseTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for a child level, and this flat model has none.
    return parent.isValid() ? 0 : static_cast<int>(cases_.size());
}

int CaseTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CaseTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const StudyCase& study = Case(index.row());
    const StudyColumn column = Column(index.column());
    if (role == Qt::DisplayRole)
        return QString::fromStdString(StudyReadableCell(study, column, separator_, units_));
    // kFieldTextRole gives the cell as written in a field and the display role a readable form; a
    // failed case's tooltip is its error text.
    if (role == kFieldTextRole)
        return QString::fromStdString(StudyCell(study, column, separator_, units_));
    if (role == Qt::ToolTipRole)
        return QString::fromStdString(study.outcome ? StudyFullCell(study, column, separator_, units_) : study.error);
    if (role == Qt::TextAlignmentRole && column != StudyColumn::Error)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CaseTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromStdString(StudyHeader(Column(section), units_));
}

void CaseTableModel::Append(StudyCase study)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    cases_.push_back(std::move(study));
    endInsertRows();
    UpdateColumns();
}

void CaseTableModel::Append(std::vector<StudyCase> studies)
{
    if (studies.empty())
        return;
    const int row = rowCount();
    // Two cases appended after three rows signal rows 3 to 4.
    beginInsertRows({}, row, row + static_cast<int>(studies.size()) - 1);
    // Into an empty table (a study opened) they move whole: no second copy of a million cases.
    if (cases_.empty())
        cases_ = std::move(studies);
    else
        cases_.insert(cases_.end(), std::make_move_iterator(studies.begin()), std::make_move_iterator(studies.end()));
    endInsertRows();
    UpdateColumns();
}

void CaseTableModel::Remove(QList<int> rows)
{
    // Removing from the highest row down keeps the lower indices valid: {1, 3, 3} becomes 3, 1.
    // Rows out of range are skipped, and the columns are worked out once at the end.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        beginRemoveRows({}, row, row);
        cases_.erase(cases_.begin() + row);
        endRemoveRows();
    }
    UpdateColumns();
}

void CaseTableModel::Clear()
{
    beginResetModel();
    cases_.clear();
    columns_ = StudyColumns(cases_);
    endResetModel();
}

QString CaseTableModel::CopyText(QList<int> rows) const
{
    // Sorted and deduplicated rows make the copied text follow table order; rows out of range are
    // dropped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::size_t> indices;
    for (const int row : rows)
        if (row >= 0 && row < rowCount())
            indices.push_back(static_cast<std::size_t>(row));
    return QString::fromStdString(StudyCopyText(cases_, indices, separator_, units_));
}

void CaseTableModel::SetUnits(const UnitSystem& units, char decimalSeparator)
{
    if (units == units_ && decimalSeparator == separator_)
        return;
    // Each case is converted from the old units to the new ones, so the stored values follow
    // units_; the separator changes only the formatting.
    for (StudyCase& study : cases_)
        study = StudyCaseInUnits(std::move(study), units_, units);
    units_ = units;
    separator_ = decimalSeparator;
    ShowTexts();
}

// The same rows and columns: the selection stays.
void CaseTableModel::ShowTexts()
{
    if (!cases_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CaseTableModel::UpdateColumns()
{
    std::vector<StudyColumn> columns = StudyColumns(cases_);
    if (columns == columns_)
        return;
    // Rare (a formulation or a failure comes or goes): a reset is simplest.
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

}  // namespace quorix
