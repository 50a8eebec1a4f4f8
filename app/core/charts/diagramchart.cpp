#include "diagramchart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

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

bool SegmentMeetsRect(const Pixel& a, const Pixel& b, const PlotRect& rect)
{
    double t0 = 0.0, t1 = 1.0;
    return ClipSegment(a, b, rect, t0, t1);
}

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

namespace {

// m times 10^decade as the decimal is written (0.05, not 5 * 0.01).
double DecimalTick(double m, int decade)
{
    const double power = std::pow(10.0, std::abs(decade));
    return decade >= 0 ? m * power : m / power;
}

// The ticks m times 10^d for the mantissas and every `every`-th decade d,
// from the last at or below lo to the first at or above hi.
std::vector<double> LogTicks(double lo, double hi, std::span<const double> mantissas, int every)
{
    const auto floorTo = [every](double decade) {
        return static_cast<int>(std::floor(decade / every)) * every;
    };
    std::vector<double> all;
    for (int d = floorTo(std::log10(lo)) - every; d <= floorTo(std::log10(hi)) + every; d += every)
        for (const double m : mantissas)
            all.push_back(DecimalTick(m, d));
    // A value within kTickSlack of a decade from a tick counts as on it.
    const double slack = std::pow(10.0, kTickSlack);
    const auto first = std::ranges::find_if(all, [&](double t) { return t > lo * slack; });
    const auto last = std::ranges::find_if(all, [&](double t) { return t >= hi / slack; });
    return {first - 1, last + 1};
}

}  // namespace

double Axis::Scaled(double value) const { return logarithmic ? std::log10(value) : value; }

double Axis::Unscaled(double scaled) const { return logarithmic ? std::pow(10.0, scaled) : scaled; }

Axis LogAxis(double lo, double hi, int maxTicks)
{
    if (!(lo > 0.0) || !std::isfinite(lo) || !std::isfinite(hi))
        return NiceAxis(lo, hi, maxTicks);
    if (!(hi > lo))
        lo /= 2.0, hi = lo * 4.0;  // a single value: a factor of two either side
    constexpr double kOneTwoFive[] = {1.0, 2.0, 5.0};
    constexpr double kDecades[] = {1.0};
    Axis axis;
    axis.logarithmic = true;
    axis.ticks = LogTicks(lo, hi, kOneTwoFive, 1);
    if (axis.ticks.size() < 3) {
        // Within a step of 1-2-5: even steps read better, and lie almost evenly.
        const Axis even = NiceAxis(lo, hi, maxTicks);
        if (even.min > 0.0)
            axis.ticks = even.ticks;
    } else if (2 * axis.ticks.size() > 3 * static_cast<std::size_t>(std::max(maxTicks, 1)) + 2) {
        const double decades = std::log10(hi) - std::log10(lo);
        const int every = std::max(static_cast<int>(std::ceil(decades / std::max(maxTicks, 1) - kTickSlack)), 1);
        axis.ticks = LogTicks(lo, hi, kDecades, every);
    }
    axis.min = axis.ticks.front();
    axis.max = axis.ticks.back();
    axis.step = 0.0;  // no single step
    return axis;
}

Extent DataExtent(const DiagramData& data, ChartKind kind)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Extent extent{inf, -inf, inf, -inf};
    IncludeCurve(data.dome.liquid, kind, extent);
    IncludeCurve(data.dome.vapour, kind, extent);
    IncludeCurve({data.dome.critical}, kind, extent);
    IncludeCurve(DiagramStates(data), kind, extent);
    return extent;
}

Pixel Mapping::ToPixel(double sValue, double yValue) const
{
    return {rect.left + (s.Scaled(sValue) - s.Scaled(s.min)) / (s.Scaled(s.max) - s.Scaled(s.min)) * rect.width,
            rect.top + (y.Scaled(y.max) - y.Scaled(yValue)) / (y.Scaled(y.max) - y.Scaled(y.min)) * rect.height};
}

double Mapping::EntropyAt(double x) const
{
    return s.Unscaled(s.Scaled(s.min) + (x - rect.left) / rect.width * (s.Scaled(s.max) - s.Scaled(s.min)));
}

double Mapping::VerticalAt(double yPixel) const
{
    return y.Unscaled(y.Scaled(y.max) - (yPixel - rect.top) / rect.height * (y.Scaled(y.max) - y.Scaled(y.min)));
}

}  // namespace quorix
