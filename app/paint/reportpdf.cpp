/*
 * Turns a Report into PDF pages in two passes. First, Planner measures every part with fonts on
 * the QPdfWriter's device and places the parts as boxes on pages. Then PartPainter draws each
 * placed part in page order. ReportLayout runs only the first pass and returns the boxes.
 * ReportPdf runs both passes, switching the page orientation as the page index grows, and then
 * appends the report's subject to the file's information dictionary. Both entry points set up the
 * writer with SetUpWriter, so measuring and painting see the same page and font metrics.
 */
#include "reportpdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "app/paint/diagrampainter.h"

namespace quorix {

namespace {

// Points throughout: the writer's resolution is one dot per point.
constexpr int kPointsPerInch = 72;
constexpr double kMargin = 40;         // pt
constexpr double kTitleSize = 16;      // pt
constexpr double kNotesSize = 9;       // pt
constexpr double kHeadingSize = 8;     // pt
constexpr double kSectionSize = 10;    // pt, a table's title
constexpr double kTableSize = 8;       // pt, at most: smaller where the tables need it
// Together with the step below, PlaceFirstTables tries the sizes 8, 7.5, 7 and 6.5.
constexpr double kSmallestTableSize = 6.5;
constexpr double kTableSizeStep = 0.5;
constexpr double kCellGap = 8;         // pt between a table's columns
// The cases table's font shrunk at most so many times to fit across, each
// time a little below the proportional size.
constexpr int kCasesFitTries = 4;
// Each fitted size is cut by a further 1% to allow for metrics that do not scale exactly with the
// size.
constexpr double kCasesFitMargin = 0.99;
constexpr double kLineGap = 1.35;      // line height in font sizes
constexpr double kPartGap = 14;        // pt between parts
constexpr double kFooterHeight = 14;   // pt at the foot of the printable area, for the page number
// A bar's length is its share times this value, so a share of 0.5 gives a 70 pt bar.
constexpr double kBarLength = 140;     // pt for a share of 1
constexpr double kBarThickness = 0.7;  // of the line height
constexpr double kSmallestChartScale = 0.6;  // below it the chart takes a page of its own
constexpr QRgb kBarColour = 0x3A6EA5;
constexpr QRgb kRuleColour = 0x808080;
constexpr double kRuleWidth = 0.5;     // pt

QString Q(const std::string& text) { return QString::fromStdString(text); }

QFont Font(double size, bool bold)
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// A cell can span several lines separated by '\n'. Each line is measured and drawn on its own.
QStringList CellLines(const std::string& cell) { return Q(cell).split(QLatin1Char('\n')); }

// In the cases table figures align right, words left; the other tables'
// columns after the labels hold figures or a word per state, all right.
bool IsFigure(const QString& cell)
{
    // An empty cell is not a figure, so in the cases table it is aligned left.
    if (cell.isEmpty())
        return false;
    const QChar first = cell.front();
    // A cell counts as a figure if it starts with a digit, a minus sign, or either of the two
    // other characters tested here.
    return first.isDigit() || first == QLatin1Char('-') || first == QChar(0x2014) || first == QChar(0x221E);
}

QSizeF PrintableSize(PaperSize paper, bool landscape)
{
    // The page size is in points. Any paper other than Letter is A4.
    const QSizeF page = QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point);
    // The margin is taken off all four sides. Landscape only swaps the width and height of the
    // printable area.
    const QSizeF printable(page.width() - 2 * kMargin, page.height() - 2 * kMargin);
    return landscape ? printable.transposed() : printable;
}

// A table's columns and rows at a font size.
struct TableShape {
    // The width is the sum of the column widths, widened if the bars need more room. The height
    // adds the title, every row and the bars.
    double size = kTableSize;
    std::vector<double> widths;
    std::vector<double> rowHeights;
    double titleHeight = 0;
    double barLabelWidth = 0;
    double barsHeight = 0;
    double width = 0;
    double height = 0;
};

TableShape MeasureTable(const std::string& title, const std::vector<std::vector<std::string>>& rows, bool header,
                        const std::vector<ReportBar>& bars, double size, QPaintDevice* device)
{
    // The widths grow to the longest row, so rows with fewer cells still line up. Each column is
    // as wide as its widest cell line plus kCellGap. Each row is as tall as its tallest cell's
    // line count times size × kLineGap. For example, at size 8 a row with a cell "a\nb" is 21.6 pt
    // tall.
    TableShape shape;
    shape.size = size;
    const QFontMetricsF plain(Font(size, false), device);
    const QFontMetricsF bold(Font(size, true), device);
    const double line = size * kLineGap;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Only the header row, when there is one, is measured in bold.
        const QFontMetricsF& metrics = header && r == 0 ? bold : plain;
        shape.widths.resize(std::max(shape.widths.size(), rows[r].size()), 0.0);
        int lines = 1;
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const QStringList cellLines = CellLines(rows[r][i]);
            lines = std::max(lines, static_cast<int>(cellLines.size()));
            for (const QString& text : cellLines)
                shape.widths[i] = std::max(shape.widths[i], metrics.horizontalAdvance(text) + kCellGap);
        }
        shape.rowHeights.push_back(lines * line);
    }
    for (const double width : shape.widths)
        shape.width += width;
    // The title's height uses kSectionSize, whatever the table's font size, which gives 13.5 pt.
    shape.titleHeight = title.empty() ? 0 : kSectionSize * kLineGap;
    shape.height = shape.titleHeight;
    for (const double height : shape.rowHeights)
        shape.height += height;
    if (!bars.empty()) {
        double textWidth = 0;
        for (const ReportBar& bar : bars) {
            shape.barLabelWidth = std::max(shape.barLabelWidth, plain.horizontalAdvance(Q(bar.label)) + kCellGap);
            textWidth = std::max(textWidth, plain.horizontalAdvance(Q(bar.text)) + kCellGap);
        }
        // There is half a line of space and then a line per bar. For example, three bars at size 8
        // take 5.4 + 32.4 = 37.8 pt.
        shape.barsHeight = line / 2 + line * static_cast<double>(bars.size());
        shape.height += shape.barsHeight;
        // The bars' row needs the label, the full bar length, a gap and the text, and it may widen
        // the table.
        shape.width = std::max(shape.width, shape.barLabelWidth + kBarLength + kCellGap + textWidth);
    }
    return shape;
}

TableShape MeasureTable(const ReportTable& table, double size, QPaintDevice* device)
{
    return MeasureTable(table.title, table.rows, table.header, table.bars, size, device);
}

struct Placed {
    // Only the fields noted beside each one apply to a given part. The others keep their defaults.
    ReportBox where{};
    const ReportTable* table = nullptr;  // Table
    TableShape shape{};                  // Table and CasesTable
    std::size_t firstRow = 0;            // CasesTable: the rows after the header
    std::size_t endRow = 0;
    const Scene* scene = nullptr;        // Chart and CasesChart
    double scale = 1;
};

struct Layout {
    // There is one entry per page, so the page count is this vector's size.
    std::vector<bool> landscape;  // of each page
    std::vector<Placed> parts;    // in page order
};

struct TitleShape {
    double titleHeight = 0;
    double notesHeight = 0;
    double headingHeight = 0;
    double height = 0;
};

// The left column takes the extra line when the count is odd. For example, 5 headings put 3 on the
// left and 2 on the right.
std::size_t LeftHeadingLines(const Report& report) { return (report.heading.size() + 1) / 2; }

TitleShape MeasureTitle(const Report& report, double width, QPaintDevice* device)
{
    TitleShape shape;
    shape.titleHeight = kTitleSize * kLineGap;
    // The notes are wrapped to the given width inside a very tall rectangle, so only the wrapped
    // height counts. Half the notes size is added below them.
    if (!report.notes.empty())
        shape.notesHeight = QFontMetricsF(Font(kNotesSize, false), device)
                                .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, Q(report.notes))
                                .height() +
                            kNotesSize / 2;
    shape.headingHeight = kHeadingSize * kLineGap * static_cast<double>(LeftHeadingLines(report));
    // Half a part gap is included in the block's height. PartPainter draws the rule in that space.
    shape.height = shape.titleHeight + shape.notesHeight + shape.headingHeight + kPartGap / 2;
    return shape;
}

// Lays the parts out down the pages.
class Planner {
public:
    // Every layout starts with portrait page 0, so the title block is always on a portrait first
    // page.
    Planner(const Report& report, QPaintDevice* device) : report_(report), device_(device) { NewPage(false); }

    Layout Plan(const Scene& diagram, const Scene* casesChart)
    {
        // The order of the steps below is the order of the parts down the pages. Each step
        // continues from y_ on the current page.
        const TitleShape title = MeasureTitle(report_, Width(), device_);
        Place(ReportPart::TitleBlock, QRectF(0, 0, Width(), title.height));
        // Plan adds a further half gap below the block's height, which makes a full part gap in
        // total.
        y_ = title.height + kPartGap / 2;
        PlaceFirstTables();
        PlaceChart(ReportPart::Chart, diagram, false);
        PlaceMoreTables();
        if (ShowsCases(report_))
            PlaceCases();
        if (casesChart && ShowsCases(report_))
            PlaceChart(ReportPart::CasesChart, *casesChart, true);
        NumberPages();
        // The layout is moved out, so each Planner can be planned only once.
        return std::move(layout_);
    }

private:
    // Width and Body follow the orientation of the current, last page. Body leaves out the footer
    // kept for the page number.
    double Width() const { return PrintableSize(report_.paper, layout_.landscape.back()).width(); }
    double Body() const { return PrintableSize(report_.paper, layout_.landscape.back()).height() - kFooterHeight; }
    int Page() const { return static_cast<int>(layout_.landscape.size()) - 1; }

    void NewPage(bool landscape)
    {
        layout_.landscape.push_back(landscape);
        y_ = 0;
    }

    Placed& Place(ReportPart part, const QRectF& box)
    {
        // A part always goes on the current page, at a box measured from the printable area's
        // corner.
        layout_.parts.push_back({{Page(), part, box}});
        return layout_.parts.back();
    }

    void PlaceTable(const ReportTable& table, const TableShape& shape, double x, double y)
    {
        Placed& placed = Place(ReportPart::Table, QRectF(x, y, shape.width, shape.height));
        placed.table = &table;
        placed.shape = shape;
    }

    // A column of tables, one under the other; returns its height.
    double PlaceColumn(const std::vector<ReportTable>& tables, const std::vector<TableShape>& shapes, double x,
                       double y)
    {
        // The gaps come between tables only, not after the last one.
        double height = 0;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (i > 0)
                height += kPartGap;
            PlaceTable(tables[i], shapes[i], x, y + height);
            height += shapes[i].height;
        }
        return height;
    }

    std::vector<TableShape> Measure(const std::vector<ReportTable>& tables, double size) const
    {
        std::vector<TableShape> shapes;
        for (const ReportTable& table : tables)
            shapes.push_back(MeasureTable(table, size, device_));
        return shapes;
    }

    static double ColumnWidth(const std::vector<TableShape>& shapes)
    {
        double width = 0;
        for (const TableShape& shape : shapes)
            width = std::max(width, shape.width);
        return width;
    }

    // The states beside the inputs and results, in a smaller font if that
    // makes them fit across; one under the other otherwise.
    void PlaceFirstTables()
    {
        // Both columns are measured again at each size. The first size at which the states, a gap
        // and the results fit across the page is used for both.
        for (double size = kTableSize; size >= kSmallestTableSize; size -= kTableSizeStep) {
            const std::vector<TableShape> left = Measure(report_.states, size);
            const std::vector<TableShape> right = Measure(report_.turbine, size);
            // Without states (a range of loads) the results start at the margin.
            const double rightX = left.empty() ? 0 : ColumnWidth(left) + kPartGap;
            if (rightX + ColumnWidth(right) <= Width()) {
                const double height = std::max(PlaceColumn(report_.states, left, 0, y_),
                                               PlaceColumn(report_.turbine, right, rightX, y_));
                y_ += height + kPartGap;
                return;
            }
        }
        // If even the smallest size fails, both columns are stacked at the full size, each
        // starting at the left margin.
        y_ += PlaceColumn(report_.states, Measure(report_.states, kTableSize), 0, y_) + kPartGap;
        y_ += PlaceColumn(report_.turbine, Measure(report_.turbine, kTableSize), 0, y_) + kPartGap;
    }

    // Below what is on the page, as large as fits up to its own size; on a
    // page of its own when it would be too small there.
    void PlaceChart(ReportPart part, const Scene& scene, bool landscape)
    {
        const auto scaleFor = [&](double room) {
            // The scale never enlarges a chart and keeps it inside both the width and the given
            // room. For example, a 600×400 scene with a width of 515 and a room of 300 gives
            // min(1, 0.858, 0.75) = 0.75.
            return std::min({1.0, Width() / scene.width, room / scene.height});
        };
        // A new page is started when the orientation must change or the space left would shrink
        // the chart below 0.6. The scale is then worked out again for the new page's full body and
        // used even if it is still smaller.
        if (landscape != layout_.landscape.back() || scaleFor(Body() - y_) < kSmallestChartScale)
            NewPage(landscape);
        const double scale = scaleFor(Body() - y_);
        Placed& placed = Place(part, QRectF(0, y_, scene.width * scale, scene.height * scale));
        placed.scene = &scene;
        placed.scale = scale;
        y_ += scene.height * scale + kPartGap;
    }

    // Side by side while they fit across, row under row, a new page when a
    // row would not fit.
    void PlaceMoreTables()
    {
        const std::vector<TableShape> shapes = Measure(report_.more, kTableSize);
        double x = 0;
        double rowHeight = 0;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const TableShape& shape = shapes[i];
            // A table starts a new row when it would overrun the width, unless it is the first in
            // its row. An over-wide table therefore sits alone on its row.
            if (x > 0 && x + shape.width > Width()) {
                y_ += rowHeight + kPartGap;
                x = 0;
                rowHeight = 0;
            }
            // A page break is considered only at the start of a row, only when the page already
            // holds something, and only against the height of the row's first table.
            if (x == 0 && y_ > 0 && y_ + shape.height > Body())
                NewPage(false);
            PlaceTable(report_.more[i], shape, x, y_);
            x += shape.width + kPartGap;
            rowHeight = std::max(rowHeight, shape.height);
        }
        y_ += rowHeight + kPartGap;
    }

    // Landscape pages, the header on each, the font shrunk to fit across.
    void PlaceCases()
    {
        NewPage(true);
        // A cases part always starts on a new landscape page. It is measured over all rows, with
        // the first row as the header.
        TableShape shape = MeasureTable(report_.casesTitle, report_.cases, true, {}, kTableSize, device_);
        // Only the text shrinks, not the gaps between the columns; the font's
        // metrics are not quite proportional, so measured again until it fits.
        for (int tries = 0; shape.width > Width() && tries < kCasesFitTries; ++tries) {
            // Only the text shrinks, so the column gaps are left out of the ratio. For example, a
            // width of 900 with 10 columns on a 761.9 pt page gives 8 × 681.9 / 820 × 0.99 ≈ 6.59.
            // The table can still be too wide after four tries.
            const double gaps = kCellGap * static_cast<double>(shape.widths.size());
            shape = MeasureTable(report_.casesTitle, report_.cases, true, {},
                                 shape.size * (Width() - gaps) / (shape.width - gaps) * kCasesFitMargin, device_);
        }
        // The rows per page are counted as if every body row were one line tall.
        const double rowHeight = shape.size * kLineGap;
        const double fixed = shape.titleHeight + shape.rowHeights.front();
        // At least one row goes on each page. For example, on landscape A4 at size 8: (501.3 −
        // 13.5 − 10.8) / 10.8 gives 44 rows.
        const auto perPage = std::max<std::size_t>(1, static_cast<std::size_t>((Body() - fixed) / rowHeight));
        // Row 0 is the header, which PartPainter repeats on every page's part. If there is only
        // the header row, no cases part is placed, though the landscape page has already been
        // added.
        for (std::size_t first = 1; first < report_.cases.size(); first += perPage) {
            if (first > 1)
                NewPage(true);
            const std::size_t end = std::min(report_.cases.size(), first + perPage);
            const double height = fixed + rowHeight * static_cast<double>(end - first);
            Placed& placed = Place(ReportPart::CasesTable, QRectF(0, 0, shape.width, height));
            placed.shape = shape;
            placed.firstRow = first;
            placed.endRow = end;
            // y_ is left below the last part, so a following chart can go on the same page if it
            // fits.
            y_ = height + kPartGap;
        }
    }

    void NumberPages()
    {
        // Each page gets a page-number box in its footer strip.
        for (std::size_t page = 0; page < layout_.landscape.size(); ++page) {
            const QSizeF size = PrintableSize(report_.paper, layout_.landscape[page]);
            layout_.parts.push_back({{static_cast<int>(page), ReportPart::PageNumber,
                                      QRectF(0, size.height() - kFooterHeight, size.width(), kFooterHeight)}});
        }
        // The sort is stable, so parts keep their placing order within a page. ReportPdf walks the
        // parts forwards and can only start new pages, so the parts must be in page order.
        std::stable_sort(layout_.parts.begin(), layout_.parts.end(),
                         [](const Placed& a, const Placed& b) { return a.where.page < b.where.page; });
    }

    const Report& report_;
    QPaintDevice* device_;
    Layout layout_;
    double y_ = 0;
};

// The painter's own drawing of each part.
class PartPainter {
public:
    // Draws parts inside the boxes the Planner made. The font and pen left on the painter carry
    // over from one part to the next.
    PartPainter(QPainter& painter, const Report& report) : painter_(painter), report_(report) {}

    void TitleBlock(const QRectF& box)
    {
        // The title is measured again at the box's width, on the same device, so the heights match
        // those the Planner used.
        const TitleShape shape = MeasureTitle(report_, box.width(), painter_.device());
        double y = box.top();
        painter_.setFont(Font(kTitleSize, true));
        painter_.drawText(QRectF(box.left(), y, box.width(), shape.titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          painter_.fontMetrics().elidedText(Q(report_.title), Qt::ElideRight, qRound(box.width())));
        y += shape.titleHeight;
        if (!report_.notes.empty()) {
            painter_.setFont(Font(kNotesSize, false));
            painter_.drawText(QRectF(box.left(), y, box.width(), shape.notesHeight), Qt::TextWordWrap,
                              Q(report_.notes));
            y += shape.notesHeight;
        }
        painter_.setFont(Font(kHeadingSize, false));
        const double line = kHeadingSize * kLineGap;
        const std::size_t left = LeftHeadingLines(report_);
        for (std::size_t i = 0; i < report_.heading.size(); ++i) {
            // Each heading gets half the width. The first LeftHeadingLines entries fill the left
            // column and the rest fill the right, both from the same top.
            const double x = box.left() + (i < left ? 0 : box.width() / 2);
            const double top = y + line * static_cast<double>(i < left ? i : i - left);
            const ReportLine& heading = report_.heading[i];
            painter_.drawText(QRectF(x, top, box.width() / 2, line), Qt::AlignLeft | Qt::AlignVCenter,
                              Q(heading.label) + QStringLiteral(": ") + Q(heading.value));
        }
        // The rule is drawn a quarter gap above the bottom, inside the half-gap space that
        // MeasureTitle added.
        Rule(box.left(), box.right(), box.bottom() - kPartGap / 4);
    }

    void Table(const QRectF& box, const std::string& title, const std::vector<std::vector<std::string>>& rows,
               bool header, std::size_t first, std::size_t end, const std::vector<ReportBar>& bars,
               const TableShape& shape, bool wordsLeft)
    {
        // rowHeights is indexed by the row's position in the whole table. This only works because
        // the shape was measured over every row, including rows drawn on other pages.
        double y = box.top();
        if (!title.empty()) {
            painter_.setFont(Font(kSectionSize, true));
            painter_.drawText(QRectF(box.left(), y, box.width(), shape.titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              Q(title));
            y += shape.titleHeight;
        }
        if (header) {
            // A rule is drawn under the header and another under the last row. The bars begin half
            // a line below the last rule.
            y += Row(box.left(), y, rows.front(), shape, shape.rowHeights.front(), true, wordsLeft);
            Rule(box.left(), box.left() + shape.width, y);
        }
        for (std::size_t r = first; r < end; ++r)
            y += Row(box.left(), y, rows[r], shape, shape.rowHeights[r], false, wordsLeft);
        Rule(box.left(), box.left() + shape.width, y);
        if (!bars.empty())
            Bars(box.left(), y + shape.size * kLineGap / 2, bars, shape);
    }

    void Chart(const QRectF& box, const Scene& scene, double scale)
    {
        // The scene is scaled about the box's top-left corner. The clip is in scene units, so
        // nothing is drawn outside the scaled box. Restoring the painter undoes both the scale and
        // the clip.
        painter_.save();
        painter_.translate(box.topLeft());
        painter_.scale(scale, scale);
        painter_.setClipRect(QRectF(0, 0, scene.width, scene.height));
        PaintScene(painter_, scene);
        painter_.restore();
    }

    void PageNumber(const QRectF& box, int page, int pages)
    {
        painter_.setFont(Font(kHeadingSize, false));
        // Pages are counted from 0 inside the code but printed from 1, so the second of five pages
        // reads "2/5".
        painter_.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1/%2").arg(page + 1).arg(pages));
    }

private:
    double Row(double x, double y, const std::vector<std::string>& cells, const TableShape& shape, double height,
               bool bold, bool wordsLeft)
    {
        painter_.setFont(Font(shape.size, bold));
        // Cells beyond the measured columns would not be drawn. Since the widths grow to the
        // longest row, the loop stops at whichever limit comes first.
        for (std::size_t i = 0; i < cells.size() && i < shape.widths.size(); ++i) {
            const QString text = Q(cells[i]);
            // The first column is always aligned left and header cells are always aligned right.
            // Other tables align every later column right. In the cases table, only figures are
            // aligned right.
            const bool right = i > 0 && (bold || !wordsLeft || IsFigure(text));
            // The gap stays on the side away from the text's alignment.
            const QRectF cell = right ? QRectF(x, y, shape.widths[i], height)
                                      : QRectF(x, y, shape.widths[i] - kCellGap / 2, height);
            painter_.drawText(cell, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
            x += shape.widths[i];
        }
        return height;
    }

    void Bars(double x, double y, const std::vector<ReportBar>& bars, const TableShape& shape)
    {
        const double line = shape.size * kLineGap;
        painter_.setFont(Font(shape.size, false));
        for (const ReportBar& bar : bars) {
            painter_.drawText(QRectF(x, y, shape.barLabelWidth, line), Qt::AlignLeft | Qt::AlignVCenter, Q(bar.label));
            // The share is clamped to 0..1, so the bar never outgrows kBarLength.
            const double length = kBarLength * std::clamp(bar.share, 0.0, 1.0);
            // The bar is 70% of the line height and is centred in the line.
            const double thickness = line * kBarThickness;
            painter_.fillRect(QRectF(x + shape.barLabelWidth, y + (line - thickness) / 2, length, thickness),
                              QColor(kBarColour));
            // The text starts after the full bar length, whatever the share, so the texts line up.
            painter_.drawText(QRectF(x + shape.barLabelWidth + kBarLength + kCellGap, y, kBarLength, line),
                              Qt::AlignLeft | Qt::AlignVCenter, Q(bar.text));
            y += line;
        }
    }

    void Rule(double left, double right, double y)
    {
        // The pen is saved and restored, so the caller's pen is unchanged after the rule is drawn.
        painter_.save();
        painter_.setPen(QPen(QColor(kRuleColour), kRuleWidth));
        painter_.drawLine(QPointF(left, y), QPointF(right, y));
        painter_.restore();
    }

    QPainter& painter_;
    const Report& report_;
};

void SetUpWriter(QPdfWriter& writer, const Report& report)
{
    // At 72 dots per inch one device unit is one point, the unit the layout uses.
    writer.setResolution(kPointsPerInch);
    writer.setPageSize(QPageSize(report.paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
    // With these margins the painter's origin is the printable area's corner, where the boxes are
    // measured from.
    writer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
    writer.setTitle(Q(report.title));
    writer.setCreator(Q(report.creator));
}

// A PDF text string: UTF-16BE with its byte order mark, in hex.
std::string PdfTextString(const std::string& text)
{
    // Each UTF-16 unit becomes four hex digits after the byte order mark, so "A" gives <FEFF0041>.
    // A character outside the basic plane is written as its two surrogate units.
    std::string hex = "<FEFF";
    // The buffer holds four hex digits plus the terminating null.
    char digits[5];
    for (const char16_t unit : Q(text).toStdU16String()) {
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(unit));
        hex += digits;
    }
    return hex + ">";
}

// Qt's writer has no subject: the document information dictionary is
// written again with it, as an incremental update that leaves Qt's bytes
// as they are. Nothing changes when the file is not laid out as expected.
std::string WithSubject(std::string pdf, const std::string& subject)
{
    // The last trailer and startxref belong to the file's final section. The startxref must come
    // after the trailer.
    const std::size_t trailer = pdf.rfind("trailer");
    const std::size_t startxref = pdf.rfind("startxref");
    if (trailer == std::string::npos || startxref == std::string::npos || startxref < trailer)
        return pdf;
    const std::string dictionary = pdf.substr(trailer, startxref - trailer);
    int size = 0, info = 0, root = 0;
    // The lambda reads the integer after the first occurrence of a key. For example, "/Size 12"
    // gives 12.
    const auto number = [&](const char* key, int& value) {
        const std::size_t at = dictionary.find(key);
        return at != std::string::npos && std::sscanf(dictionary.c_str() + at + std::strlen(key), " %d", &value) == 1;
    };
    long previous = 0;
    // The old cross-reference table's offset becomes /Prev in the new trailer.
    if (!number("/Size", size) || !number("/Info", info) || !number("/Root", root) ||
        std::sscanf(pdf.c_str() + startxref, "startxref %ld", &previous) != 1)
        return pdf;
    // The object is found by its header at the start of a line. The first ">>" after it ends the
    // text that is copied.
    const std::string header = std::to_string(info) + " 0 obj";
    const std::size_t object = pdf.find("\n" + header);
    const std::size_t close = object == std::string::npos ? object : pdf.find(">>", object);
    if (close == std::string::npos)
        return pdf;
    // The copied text starts just after the header and so includes the dictionary's opening "<<".
    // The new object is the old entries, then /Subject, then the closing ">>".
    const std::string entries = pdf.substr(object + 1 + header.size(), close - object - 1 - header.size());
    if (!pdf.ends_with('\n'))
        pdf += '\n';
    // The new object's byte offset is what the cross-reference entry records.
    const std::size_t offset = pdf.size();
    pdf += header + entries + "/Subject " + PdfTextString(subject) + "\n>>\nendobj\n";
    const std::size_t xref = pdf.size();
    char entry[24];
    // Each cross-reference entry is exactly 20 bytes: a 10-digit offset, a 5-digit generation,
    // 'n', a space and a newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    // The new section has one entry, which replaces only the information object's number.
    pdf += "xref\n" + std::to_string(info) + " 1\n" + entry;
    // The new trailer keeps the old Size, Root and Info. /Prev chains back to the earlier table,
    // and startxref points at the new one.
    pdf += "trailer\n<< /Size " + std::to_string(size) + " /Root " + std::to_string(root) + " 0 R /Info " +
           std::to_string(info) + " 0 R /Prev " + std::to_string(previous) + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

std::vector<ReportBox> ReportLayout(const Report& report, const Scene& diagram, const Scene* casesChart)
{
    // A writer is set up just as for painting, so the fonts measure the same. Nothing is painted,
    // and the buffer is discarded.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpWriter(writer, report);
    std::vector<ReportBox> boxes;
    for (const Placed& placed : Planner(report, &writer).Plan(diagram, casesChart).parts)
        boxes.push_back(placed.where);
    return boxes;
}

std::string ReportPdf(const Report& report, const Scene& diagram, const Scene* casesChart)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpWriter(writer, report);
    const Layout layout = Planner(report, &writer).Plan(diagram, casesChart);
    // The page count is needed up front for the "n/pages" numbers.
    const int pages = static_cast<int>(layout.landscape.size());
    QPainter painter(&writer);
    PartPainter paint(painter, report);
    int page = 0;
    for (const Placed& placed : layout.parts) {
        // The orientation is set before newPage, because it applies to the page that newPage
        // begins. Page 0 is portrait in every layout.
        while (page < placed.where.page) {
            ++page;
            writer.setPageOrientation(layout.landscape[static_cast<std::size_t>(page)] ? QPageLayout::Landscape
                                                                                       : QPageLayout::Portrait);
            writer.newPage();
        }
        const QRectF& box = placed.where.box;
        switch (placed.where.part) {
        case ReportPart::TitleBlock: paint.TitleBlock(box); break;
        case ReportPart::Table:
            // Other tables draw every row, starting after the header when there is one. Their
            // later columns are all aligned right.
            paint.Table(box, placed.table->title, placed.table->rows, placed.table->header,
                        placed.table->header ? 1 : 0, placed.table->rows.size(), placed.table->bars, placed.shape,
                        false);
            break;
        case ReportPart::CasesTable:
            // A cases part draws only its own range of rows, repeats the header, has no bars, and
            // aligns words left.
            paint.Table(box, report.casesTitle, report.cases, true, placed.firstRow, placed.endRow, {}, placed.shape,
                        true);
            break;
        case ReportPart::Chart:
        case ReportPart::CasesChart: paint.Chart(box, *placed.scene, placed.scale); break;
        case ReportPart::PageNumber: paint.PageNumber(box, page, pages); break;
        }
    }
    // The painter must end so that the writer finishes the file in the buffer before the bytes are
    // read.
    painter.end();
    return WithSubject(bytes.toStdString(), report.subject);
}

}  // namespace quorix
