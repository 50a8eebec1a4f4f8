/*
 * Keeps a part-load characteristic as an editable table model, one point per row. Each cell's text
 * comes from CharacteristicCellText with the model's decimal separator, and typed text goes back
 * through SetCharacteristicCell. A text the core refuses is passed on through editRefused and no
 * dataChanged goes out. Add and Remove wrap each change of the vector in Qt's begin and end row
 * calls, so attached views follow the insertion or removal.
 */
#include "characteristictable.h"

#include <utility>

namespace quorix {

CharacteristicTableModel::CharacteristicTableModel(Characteristic points, char decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent), decimalSeparator_(decimalSeparator), points_(std::move(points))
{
}

int CharacteristicTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: an index with a valid parent has no children, so tree views see no nesting.
    return parent.isValid() ? 0 : static_cast<int>(points_.size());
}

int CharacteristicTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kCharacteristicColumns);
}

QVariant CharacteristicTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // EditRole gives the same text as the display, so an editor opens on the figure as shown,
    // written with the model's separator.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(CharacteristicCellText(points_[static_cast<std::size_t>(index.row())],
                                                             static_cast<std::size_t>(index.column()),
                                                             decimalSeparator_));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool CharacteristicTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    try {
        // The row's point is changed in place; when it throws, the catch below returns false
        // before any dataChanged.
        SetCharacteristicCell(points_[static_cast<std::size_t>(index.row())], static_cast<std::size_t>(index.column()),
                              value.toString().toStdString(), decimalSeparator_);
    } catch (const std::exception& failure) {
        emit editRefused(failure);
        return false;
    }
    // Only the edited cell is announced to the views.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CharacteristicTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant CharacteristicTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromStdString(CharacteristicColumnCaption(static_cast<std::size_t>(section)));
}

int CharacteristicTableModel::Add(int row)
{
    const int at = row + 1;
    // The points before the new one are copied before the insertion shifts the vector. Example:
    // row 2 inserts at 3, and NextCharacteristicPoint sees points 0 to 2; row -1 inserts at 0 with
    // none before it.
    const Characteristic before(points_.begin(), points_.begin() + at);
    beginInsertRows({}, at, at);
    points_.insert(points_.begin() + at, NextCharacteristicPoint(before));
    endInsertRows();
    return at;
}

void CharacteristicTableModel::Remove(int row)
{
    // An index outside the rows is ignored, with no change and no signal.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    points_.erase(points_.begin() + row);
    endRemoveRows();
}

}  // namespace quorix
