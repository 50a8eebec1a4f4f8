/*
 * Presents a vector of SectionInputs as a flat, editable Qt table, with each cell's text formatted
 * and parsed by the expansiontables helpers in the model's units and decimal separator. An edit is
 * applied to a copy of its row and stored only when parsing succeeds; otherwise editRefused
 * carries the failure. Edits, Add, Remove and Move emit sectionsEdited after Qt's own change
 * signals, while Replace only resets the model.
 */
#include "sectiontable.h"

#include <utility>

#include "app/window/qtext.h"

namespace quorix {

namespace {

// The column number is cast as it stands, so it must lie below kSectionColumns.
SectionColumn ColumnAt(int column) { return static_cast<SectionColumn>(column); }

}  // namespace

SectionTableModel::SectionTableModel(const UnitSystem& units, char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), units_(units), decimalSeparator_(decimalSeparator)
{
}

int SectionTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a child index, and this flat table gives children no rows.
    return parent.isValid() ? 0 : static_cast<int>(sections_.size());
}

int SectionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kSectionColumns);
}

QVariant SectionTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(
            SectionCellText(sections_[static_cast<std::size_t>(index.row())], ColumnAt(index.column()), units_,
                            decimalSeparator_));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool SectionTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A copy, so that a throwing SetSectionCell leaves the stored row untouched.
    SectionInputs edited = sections_[static_cast<std::size_t>(index.row())];
    try {
        SetSectionCell(edited, ColumnAt(index.column()), value.toString().toStdString(), units_, decimalSeparator_);
    } catch (const std::exception& failure) {
        emit editRefused(index.row(), failure);
        return false;
    }
    sections_[static_cast<std::size_t>(index.row())] = std::move(edited);
    // A cell may change its neighbours (the extraction's other column, the reheat's drops).
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit sectionsEdited();
    return true;
}

Qt::ItemFlags SectionTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Editability is judged from the row's current inputs, so a cell can become editable or locked
    // after another cell's edit.
    if (SectionCellEditable(sections_[static_cast<std::size_t>(index.row())], ColumnAt(index.column())))
        return flags | Qt::ItemIsEditable;
    return flags;
}

QVariant SectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromStdString(SectionColumnCaption(ColumnAt(section), units_));
}

void SectionTableModel::Replace(std::vector<SectionInputs> sections)
{
    // A full reset without sectionsEdited, so loading sections does not count as a user change.
    beginResetModel();
    sections_ = std::move(sections);
    endResetModel();
}

int SectionTableModel::Add(int row)
{
    const int at = row + 1;
    // The sections up to and including `row`; with row -1, `at` is 0 and `before` is empty.
    const std::vector<SectionInputs> before(sections_.begin(), sections_.begin() + at);
    beginInsertRows({}, at, at);
    sections_.insert(sections_.begin() + at, NextSection(before));
    endInsertRows();
    emit sectionsEdited();
    return at;
}

void SectionTableModel::Remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    sections_.erase(sections_.begin() + row);
    endRemoveRows();
    emit sectionsEdited();
}

bool SectionTableModel::Move(int row, int by)
{
    const int to = row + by;
    if ((by != 1 && by != -1) || row < 0 || row >= rowCount() || to < 0 || to >= rowCount())
        return false;
    // Qt names the row before which the moved one lands.
    beginMoveRows({}, row, row, {}, by > 0 ? to + 1 : to);
    std::swap(sections_[static_cast<std::size_t>(row)], sections_[static_cast<std::size_t>(to)]);
    endMoveRows();
    emit sectionsEdited();
    return true;
}

}  // namespace quorix
