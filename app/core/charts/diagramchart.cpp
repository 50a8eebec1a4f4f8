#include "diagramchart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorix {

namespace {

// Steps of a nice axis, times a power of ten.
constexpr double kNiceSteps[] = {1.0, 2.0, 2.5, 5.0, 10.0};

// A value within this fraction of a step from a tick counts as on it, so
// that -1e-4 does not open a whole step below zero.
constexpr double kTickSlack = 1e-3;

double NiceStep(double range, int maxTicks)
{
    const double rough = range / std::max(maxTicks, 1);
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double nice : kNiceSteps)
        if (nice * decade >= rough * (1.0 - 1e-12))
            return nice * decade;
    return 10.0 * decade;
}

void Include(double value, double& lo, double& hi)
{
    lo = std::min(lo, value);
    hi = std::max(hi, value);
}

void IncludeCurve(const Curve& curve, ChartKind kind, Extent& extent)
{
    for (const ChartPoint& point : curve) {
        Include(point.s, extent.sMin, extent.sMax);
        Include(VerticalValue(point, kind), extent.yMin, extent.yMax);
    }
}

// The part t0..t1 (within 0..1) of the segment a + t (b - a) inside the
// rectangle, by Liang and Barsky; false if none.
bool ClipSegment(const Pixel& a, const Pixel& b, const PlotRect& rect, double& t0, double& t1)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Each edge as p t <= q: left, right, top, bottom.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - rect.left, rect.left + rect.width - a.x, a.y - rect.top,
                        rect.top + rect.height - a.y};
    t0 = 0.0;
    t1 = 1.0;
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0.0) {
            if (q[edge] < 0.0)
                return false;  // parallel to the edge and outside it
            continue;
        }
        const double t = q[edge] / p[edge];
        if (p[edge] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

Pixel Along(const Pixel& a, const Pixel& b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

}  // namespace

std::vector<std::vector<Pixel>> ClipPolyline(const std::vector<Pixel>& points,
                                             const PlotRect& rect)
{
    std::vector<std::vector<Pixel>> pieces;
    std::vector<Pixel> piece;
    const auto close = [&pieces, &piece] {
        if (piece.size() >= 2)
            pieces.push_back(std::move(piece));
        piece.clear();
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        double t0 = 0.0, t1 = 1.0;
        if (!ClipSegment(points[i - 1], points[i], rect, t0, t1)) {
            close();
            continue;
        }
        if (t0 > 0.0)
            close();  // the segment comes in from outside
        if (piece.empty())
            piece.push_back(Along(points[i - 1], points[i], t0));
        piece.push_back(Along(points[i - 1], points[i], t1));
        if (t1 < 1.0)
            close();  // and goes out again
    }
    close();
    return pieces;
}

double VerticalValue(const ChartPoint& point, ChartKind kind)
{
    return kind == ChartKind::EnthalpyEntropy ? point.h : point.t;
}

Axis NiceAxis(double lo, double hi, int maxTicks)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        lo = 0.0, hi = 1.0;
    if (!(hi > lo))
        hi = lo + 1.0;
    Axis axis;
    axis.step = NiceStep(hi - lo, maxTicks);
    const long first = std::lround(std::floor(lo / axis.step + kTickSlack));
    const long last = std::lround(std::ceil(hi / axis.step - kTickSlack));
    axis.min = first * axis.step;
    axis.max = last * axis.step;
    for (long i = first; i <= last; ++i)
        axis.ticks.push_back(i * axis.step);
    return axis;
}

Extent DataExtent(const DiagramData& data, ChartKind kind)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Extent extent{inf, -inf, inf, -inf};
    IncludeCurve(data.dome.liquid, kind, extent);
    IncludeCurve(data.dome.vapour, kind, extent);
    IncludeCurve({data.dome.critical}, kind, extent);
    if (data.expansion)
        IncludeCurve({data.expansion->inlet, data.expansion->isentropic, data.expansion->outlet},
                     kind, extent);
    return extent;
}

Pixel Mapping::ToPixel(double sValue, double yValue) const
{
    return {rect.left + (sValue - s.min) / (s.max - s.min) * rect.width,
            rect.top + (y.max - yValue) / (y.max - y.min) * rect.height};
}

double Mapping::EntropyAt(double x) const
{
    return s.min + (x - rect.left) / rect.width * (s.max - s.min);
}

double Mapping::VerticalAt(double yPixel) const
{
    return y.max - (yPixel - rect.top) / rect.height * (y.max - y.min);
}

}  // namespace quorix
