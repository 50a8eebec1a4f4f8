/*
 * Lays a Report out on A4 PDF pages. It writes a bold title, the heading lines, each section with
 * its label–value lines, the h–s diagram and, when ShowsCases holds, the cases table on a page of
 * its own. PageCursor holds the one vertical position that every write shares. Each line asks it
 * for room through Take, which starts a new page when the line would run past the bottom. Because
 * the writer is set to 72 dots per inch, every constant given in points is also in device units.
 */
#include "reportpdf.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>

#include "app/window/diagrampainter.h"

namespace quorix {

namespace {

// Points throughout: the writer's resolution is one dot per point.
constexpr int kPointsPerInch = 72;
constexpr double kMargin = 40;        // pt
constexpr double kTitleSize = 16;     // pt
constexpr double kSectionSize = 11;   // pt
constexpr double kTextSize = 9;       // pt
constexpr double kTableSize = 6.5;    // pt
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
        // A block is moved to a new page only if it overruns and the cursor is not already at the
        // top. A block taller than a page is therefore drawn where it is, without an empty page
        // before it. For example, on a page 842 − 80 = 762 pt high with y_ at 755, a 12.15 pt line
        // goes to y 0 of the next page.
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
        // A negative width means the rest of the line from x to the right edge.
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

    void Row(const std::vector<std::string>& cells, bool bold)
    {
        SetFont(kTableSize, bold);
        const double height = kTableSize * kLineGap;
        const double top = Take(height);
        // The cells share the width equally, so 515 pt with five cells gives 103 pt each. The max
        // with 1 keeps an empty row from dividing by zero; such a row just takes up one line's
        // height.
        const double cell = Width() / static_cast<double>(std::max<std::size_t>(1, cells.size()));
        for (std::size_t i = 0; i < cells.size(); ++i)
            painter_.drawText(QRectF(static_cast<double>(i) * cell, top, cell, height),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Q(cells[i]));
    }

    // Skip does not check for a page break; the next Take decides whether one is needed.
    void Skip(double height) { y_ += height; }

    double Y() const { return y_; }

private:
    void SetFont(double size, bool bold)
    {
        // Starts from the painter's current font so that only the size and the weight change
        // between writes.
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

bool SaveReportPdf(const Report& report, const Scene& diagram, const QString& path)
{
    QPdfWriter writer(path);
    // At one dot per point, writer.width() and writer.height(), and so the cursor's arithmetic,
    // are in points.
    writer.setResolution(kPointsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The margins shrink the area that can be painted. The width and height the cursor uses are
    // measured inside them.
    writer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
    writer.setTitle(Q(report.title));
    QPainter painter;
    // If the file cannot be opened for writing, begin fails and the function returns false without
    // drawing.
    if (!painter.begin(&writer))
        return false;
    PageCursor page(writer, painter);
    page.Text(Q(report.title), kTitleSize, true);
    for (const ReportLine& line : report.heading)
        page.Line(line);
    for (const ReportSection& section : report.sections) {
        // Leaves one text size of space before each section's title.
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
    // After the check above, this Take never breaks the page, so top is where the diagram starts
    // on the current page.
    const double top = page.Take(kReportDiagramHeight);
    painter.save();
    // The scene paints from its own origin. It is shifted down to top and clipped to the report
    // diagram's size, and save/restore keeps that shift and clip away from the table that follows.
    painter.translate(0, top);
    painter.setClipRect(QRectF(0, 0, kReportDiagramWidth, kReportDiagramHeight));
    PaintScene(painter, diagram);
    painter.restore();

    if (ShowsCases(report)) {
        page.NewPage();
        page.Text(Q(report.casesTitle), kSectionSize, true);
        for (std::size_t i = 0; i < report.cases.size(); ++i)
            page.Row(report.cases[i], i == 0);
    }
    // end() finishes the PDF, and whether it succeeded is the function's result.
    return painter.end();
}

}  // namespace quorix
