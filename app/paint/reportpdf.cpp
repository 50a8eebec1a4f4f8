#include "reportpdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>

#include "app/paint/diagrampainter.h"

namespace quorix {

namespace {

// Points throughout: the writer's resolution is one dot per point.
constexpr int kPointsPerInch = 72;
constexpr double kMargin = 40;        // pt
constexpr double kTitleSize = 16;     // pt
constexpr double kSectionSize = 11;   // pt
constexpr double kTextSize = 9;       // pt
constexpr double kTableSize = 8;      // pt, at most: smaller if the columns need it
constexpr double kCellGap = 6;        // pt between a table's columns
constexpr double kLineGap = 1.35;     // line height in font sizes
constexpr double kLabelWidth = 220;   // pt, the value column starts after it

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Writes down the page, starting a new one when a line would not fit.
class PageCursor {
public:
    PageCursor(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}

    double Width() const { return writer_.width(); }

    // Room for the height below the cursor, on a new page if need be.
    double Take(double height)
    {
        if (y_ + height > writer_.height() && y_ > 0) {
            writer_.newPage();
            y_ = 0;
        }
        const double top = y_;
        y_ += height;
        return top;
    }

    void NewPage()
    {
        writer_.newPage();
        y_ = 0;
    }

    void Text(const QString& text, double size, bool bold, double x = 0, double width = -1)
    {
        SetFont(size, bold);
        const double top = Take(size * kLineGap);
        painter_.drawText(QRectF(x, top, width < 0 ? Width() - x : width, size * kLineGap),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    void Line(const ReportLine& line)
    {
        SetFont(kTextSize, false);
        const double height = kTextSize * kLineGap;
        const double top = Take(height);
        painter_.drawText(QRectF(0, top, kLabelWidth, height), Qt::AlignLeft | Qt::AlignVCenter,
                          Q(line.label));
        painter_.drawText(QRectF(kLabelWidth, top, Width() - kLabelWidth, height),
                          Qt::AlignLeft | Qt::AlignVCenter, Q(line.value));
    }

    // A table row in the given columns' widths, each cell clipped to its own.
    void Row(const std::vector<std::string>& cells, const std::vector<double>& widths, double size,
             bool bold)
    {
        SetFont(size, bold);
        const double height = size * kLineGap;
        const double top = Take(height);
        double x = 0;
        for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
            painter_.save();
            painter_.setClipRect(QRectF(x, top, widths[i], height));
            painter_.drawText(QRectF(x, top, widths[i], height),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              Q(cells[i]).trimmed());
            painter_.restore();
            x += widths[i];
        }
    }

    // Each column as wide as its widest cell and a gap, the font shrunk so
    // that all fit across the page; returns the font size.
    double FitColumns(const std::vector<std::vector<std::string>>& rows, std::vector<double>& widths)
    {
        double size = kTableSize;
        SetFont(size, true);
        const QFontMetricsF metrics(painter_.font(), &writer_);
        widths.assign(rows.empty() ? 0 : rows.front().size(), 0.0);
        for (const std::vector<std::string>& row : rows)
            for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
                widths[i] = std::max(widths[i], metrics.horizontalAdvance(Q(row[i]).trimmed()) + kCellGap);
        double total = 0;
        for (const double width : widths)
            total += width;
        if (total > Width()) {
            const double shrink = Width() / total;
            size *= shrink;
            for (double& width : widths)
                width *= shrink;
        }
        return size;
    }

    void Skip(double height) { y_ += height; }

    double Y() const { return y_; }

private:
    void SetFont(double size, bool bold)
    {
        QFont font = painter_.font();
        font.setPointSizeF(size);
        font.setBold(bold);
        painter_.setFont(font);
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    double y_ = 0;
};

}  // namespace

std::string ReportPdf(const Report& report, const Scene& diagram)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPointsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
    writer.setTitle(Q(report.title));
    QPainter painter(&writer);
    PageCursor page(writer, painter);
    page.Text(Q(report.title), kTitleSize, true);
    for (const ReportLine& line : report.heading)
        page.Line(line);
    for (const ReportSection& section : report.sections) {
        page.Skip(kTextSize);
        page.Text(Q(section.title), kSectionSize, true);
        for (const ReportLine& line : section.lines)
            page.Line(line);
    }

    // The diagram keeps to one page.
    if (page.Y() + kReportDiagramHeight + kTextSize > writer.height())
        page.NewPage();
    else
        page.Skip(kTextSize);
    const double top = page.Take(kReportDiagramHeight);
    painter.save();
    painter.translate(0, top);
    painter.setClipRect(QRectF(0, 0, kReportDiagramWidth, kReportDiagramHeight));
    PaintScene(painter, diagram);
    painter.restore();

    // The table is wide: it takes landscape pages.
    if (ShowsCases(report)) {
        writer.setPageOrientation(QPageLayout::Landscape);
        page.NewPage();
        page.Text(Q(report.casesTitle), kSectionSize, true);
        std::vector<double> widths;
        const double size = page.FitColumns(report.cases, widths);
        for (std::size_t i = 0; i < report.cases.size(); ++i)
            page.Row(report.cases[i], widths, size, i == 0);
    }
    painter.end();
    return bytes.toStdString();
}

}  // namespace quorix
