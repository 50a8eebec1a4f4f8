// A part-load characteristic as a table to edit: a row per point, the flow
// ratio and the efficiency ratio (expansiontables.h); points added and
// removed. A cell typed that cannot be read keeps its figure and is
// reported (editRefused).
#pragma once

#include <QAbstractTableModel>

#include <exception>

#include "app/core/expansion/expansiontables.h"

namespace quorix {

class CharacteristicTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    CharacteristicTableModel(Characteristic points, char decimalSeparator, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const Characteristic& points() const { return points_; }
    // A new point (NextCharacteristicPoint of those before it) after `row`,
    // or first with row -1; its row.
    int Add(int row);
    void Remove(int row);

signals:
    // A typed text refused; the cell keeps its figure.
    void editRefused(const std::exception& failure);

private:
    char decimalSeparator_;
    Characteristic points_;
};

}  // namespace quorix
