// The sections of a turbine of several sections as a table to edit: a row
// per section, a column per input (expansiontables.h), captioned in the
// units; rows added, removed and moved. A cell typed that cannot be read
// keeps its figure and is reported (editRefused).
#pragma once

#include <QAbstractTableModel>

#include <exception>
#include <vector>

#include "app/core/expansion/expansiontables.h"

namespace quorix {

class SectionTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    SectionTableModel(const UnitSystem& units, char decimalSeparator, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const std::vector<SectionInputs>& sections() const { return sections_; }
    // The table holds these sections alone.
    void Replace(std::vector<SectionInputs> sections);
    // A new section (NextSection of those before it) after `row`, or first
    // with row -1; its row.
    int Add(int row);
    void Remove(int row);
    // The section at `row` one up (by -1) or down (by 1); false at an end.
    bool Move(int row, int by);

signals:
    // A typed text refused; the cell keeps its figure.
    void editRefused(int row, const std::exception& failure);
    // Any change of the sections by the user.
    void sectionsEdited();

private:
    UnitSystem units_;
    char decimalSeparator_;
    std::vector<SectionInputs> sections_;
};

}  // namespace quorix
