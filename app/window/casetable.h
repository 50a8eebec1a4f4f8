// The window's table of cases as a Qt model: one row per case, its columns
// from the Qt-free study table.
#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <cstddef>
#include <vector>

#include "app/core/cases/studytable.h"
#include "app/core/text/numbertext.h"

namespace quorix {

class CaseTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Cells show figures as people read them, their tooltips in full (a
    // failed case's its message); this role gives the field's own text.
    static constexpr int kFieldTextRole = Qt::UserRole;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Append(StudyCase study);
    // Many at once: one insertion, the columns worked out once.
    void Append(std::vector<StudyCase> studies);
    // The rows, in any order and with repeats.
    void Remove(QList<int> rows);
    void Clear();

    const StudyCase& Case(int row) const { return cases_[static_cast<std::size_t>(row)]; }
    const std::vector<StudyCase>& Cases() const { return cases_; }
    StudyColumn Column(int column) const { return columns_[static_cast<std::size_t>(column)]; }
    // The rows as tab-separated text with a header, in table order.
    QString CopyText(QList<int> rows) const;

    // The units of the headers and of the cases' texts, and the texts'
    // decimal separator: each case shown again in them.
    void SetUnits(const UnitSystem& units, char decimalSeparator);
    const UnitSystem& Units() const { return units_; }
    // The headers and texts again in the current language.
    void ShowTexts();

private:
    // After a change of the cases: a reset when their columns changed.
    void UpdateColumns();

    std::vector<StudyCase> cases_;
    std::vector<StudyColumn> columns_ = StudyColumns({});
    UnitSystem units_;
    char separator_ = kDecimalPoint;
};

}  // namespace quorix
