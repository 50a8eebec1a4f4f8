/*
 * Paints a load table as a scene built at the widget's current size, scaled by the screen's
 * logical DPI, with a blank base fill when no table is held; ShowTable swaps the table and asks
 * for a repaint.
 */
#include "loadchartwidget.h"

#include <QPainter>

#include <utility>

#include "app/core/charts/loadchart.h"
#include "app/paint/diagrampainter.h"

namespace quorix {

namespace {
constexpr double kLayoutDpi = 96.0;  // the scene's sizes are px at this
constexpr QSize kMinimumSize(480, 300);
}  // namespace

LoadChartWidget::LoadChartWidget(const UnitSystem& units, char decimalSeparator, QWidget* parent)
    : QWidget(parent), units_(units), style_{1.0, decimalSeparator}
{
    setObjectName(QStringLiteral("GraficoCargas"));
    // Scene sizes are px at 96 dpi, so at 144 dpi the scale is 1.5 and the 480 by 300 minimum
    // becomes 720 by 450.
    style_.scale = logicalDpiY() / kLayoutDpi;
    setMinimumSize(kMinimumSize * style_.scale);
}

void LoadChartWidget::ShowTable(std::optional<LoadTable> table)
{
    table_ = std::move(table);
    update();
}

Scene LoadChartWidget::CurrentScene() const
{
    if (!table_)
        return {};
    return BuildLoadScene(*table_, width(), height(), style_, units_);
}

void LoadChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (table_)
        PaintScene(painter, CurrentScene());
    else
        painter.fillRect(rect(), palette().base());
}

}  // namespace quorix
