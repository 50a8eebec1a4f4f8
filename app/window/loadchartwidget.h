// A range of loads as a chart (BuildLoadScene): the shaft power and the
// heat rate against the load, painted at the widget's size.
#pragma once

#include <QWidget>

#include <optional>

#include "app/core/charts/diagramscene.h"
#include "app/core/expansion/offdesign.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

class LoadChartWidget : public QWidget {
    Q_OBJECT

public:
    LoadChartWidget(const UnitSystem& units, char decimalSeparator, QWidget* parent = nullptr);

    // The points that ran of this table; none, a blank chart.
    void ShowTable(std::optional<LoadTable> table);
    // The picture as it is shown; an empty scene without a table.
    Scene CurrentScene() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<LoadTable> table_;
    UnitSystem units_;
    SceneStyle style_;
};

}  // namespace quorix
