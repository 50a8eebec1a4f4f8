/*
 * Turns a Scene into the text of an SVG document, and picks a save format from a file name's
 * ending. SvgDocument writes the root element with a viewBox equal to the scene's width and
 * height, so one user unit is one pixel. It then writes a background rectangle, every polyline,
 * every marker and every label, in that order, so each later kind paints over the earlier ones.
 * Numbers go through Number, colours through Colour and the scene's strings through Escaped before
 * Attribute appends them.
 */
#include "diagramsvg.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorix {

namespace {

// Numbers are rounded to at most two decimals, and Number then trims the zeros that remain.
constexpr int kCoordinateDecimals = 2;

// ending in lower case; the path in any case.
bool EndsWith(std::string_view path, std::string_view ending)
{
    // Only the path's character is lowered, so "Chart.SVG" matches ".svg". The cast to unsigned
    // char comes first because std::tolower on a negative char is undefined.
    const auto same = [](char lower, char any) {
        return std::tolower(static_cast<unsigned char>(any)) == lower;
    };
    return path.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), path.end() - ending.size(), same);
}

std::string Number(double value)
{
    char text[32];
    // std::to_chars ignores the C locale, so the decimal point is always '.'. For example, 3.14159
    // gives "3.14" and -0.001 gives "-0.00".
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                   kCoordinateDecimals).ptr;
    std::string result(text, end);
    // 12.50 -> 12.5, 12.00 -> 12
    result.erase(result.find_last_not_of('0') + 1);
    // erase stops at the first non-zero character, which may be the point itself. So "100.00"
    // becomes "100." and then "100", and zeros before the point survive.
    if (result.back() == '.')
        result.pop_back();
    // A small negative value such as -0.001 trims to "-0", and it is written as "0".
    return result == "-0" ? "0" : result;
}

std::string Colour(Rgb rgb)
{
    constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    // Writes the low 24 bits as six lower-case hex digits, highest nibble first, so 0x117A3D gives
    // "#117a3d". Any bits above the 24th are dropped.
    for (int shift = 20; shift >= 0; shift -= 4)
        text += digits[(rgb >> shift) & 0xF];
    return text;
}

std::string Escaped(std::string_view text)
{
    std::string escaped;
    // Only these four characters are replaced. All other bytes, UTF-8 sequences included, pass
    // through unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Appends name="value" after a blank.
void Attribute(std::string& svg, std::string_view name, std::string_view value)
{
    svg += ' ';
    svg += name;
    svg += "=\"";
    svg += value;
    svg += '"';
}

void WritePolyline(std::string& svg, const Polyline& line)
{
    svg += "<polyline";
    // A missing fill is written as fill="none", because otherwise SVG would fill the polyline's
    // area black.
    Attribute(svg, "fill", line.fill ? Colour(*line.fill) : "none");
    Attribute(svg, "stroke", Colour(line.colour));
    Attribute(svg, "stroke-width", Number(line.width));
    Attribute(svg, "stroke-linejoin", "round");
    // A dash of zero or less leaves the stroke solid. A positive dash gives dashes and gaps of
    // that same length.
    if (line.dash > 0)
        Attribute(svg, "stroke-dasharray", Number(line.dash));
    std::string points;
    // Each point is written as "x,y " with a trailing blank, so the list ends in a blank, which
    // SVG's point-list syntax accepts.
    for (const Pixel& point : line.points) {
        points += Number(point.x);
        points += ',';
        points += Number(point.y);
        points += ' ';
    }
    Attribute(svg, "points", points);
    svg += "/>\n";
}

void WriteMarker(std::string& svg, const Marker& marker)
{
    svg += "<circle";
    Attribute(svg, "cx", Number(marker.centre.x));
    Attribute(svg, "cy", Number(marker.centre.y));
    Attribute(svg, "r", Number(marker.radius));
    // A positive ring draws an unfilled circle outlined with that stroke width; otherwise the
    // circle is filled solid.
    if (marker.ring > 0) {
        Attribute(svg, "fill", "none");
        Attribute(svg, "stroke", Colour(marker.colour));
        Attribute(svg, "stroke-width", Number(marker.ring));
    } else {
        Attribute(svg, "fill", Colour(marker.colour));
    }
    svg += "/>\n";
}

// The baseline's offset from the anchor, along the text's own vertical.
double BaselineOffset(const Label& label)
{
    // SVG places text by its baseline, so the anchor is shifted by a share of the font size. For
    // Top, the shift is kFontAscent times the size, which brings the glyphs' top near the anchor.
    switch (label.v) {
    case VAnchor::Top: return kFontAscent * label.size;
    case VAnchor::Middle: return (kFontAscent - kFontDescent) / 2 * label.size;
    case VAnchor::Bottom: return -kFontDescent * label.size;
    }
    return 0.0;
}

const char* TextAnchor(HAnchor anchor)
{
    switch (anchor) {
    case HAnchor::Start: return "start";
    case HAnchor::Middle: return "middle";
    case HAnchor::End: return "end";
    }
    return "start";
}

void WriteLabel(std::string& svg, const Label& label)
{
    // A vertical label is written level at the origin and then turned up.
    const Pixel at = label.vertical ? Pixel{0, 0} : label.at;
    svg += "<text";
    Attribute(svg, "x", Number(at.x));
    Attribute(svg, "y", Number(at.y + BaselineOffset(label)));
    Attribute(svg, "font-size", Number(label.size));
    Attribute(svg, "fill", Colour(label.colour));
    Attribute(svg, "text-anchor", TextAnchor(label.h));
    if (label.vertical)
        Attribute(svg, "transform",
                  "translate(" + Number(label.at.x) + "," + Number(label.at.y) + ") rotate(-90)");
    svg += '>';
    svg += Escaped(label.text);
    svg += "</text>\n";
}

}  // namespace

DiagramFormat DiagramFormatOf(std::string_view path)
{
    if (EndsWith(path, ".png"))
        return DiagramFormat::Png;
    if (EndsWith(path, ".svg"))
        return DiagramFormat::Svg;
    return DiagramFormat::Unknown;
}

std::string SvgDocument(const Scene& scene)
{
    const std::string width = Number(scene.width), height = Number(scene.height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
    Attribute(svg, "xmlns", "http://www.w3.org/2000/svg");
    Attribute(svg, "version", "1.1");
    Attribute(svg, "width", width);
    Attribute(svg, "height", height);
    Attribute(svg, "viewBox", "0 0 " + width + " " + height);
    // The scene's family comes first, with sans-serif as the viewer's fallback.
    Attribute(svg, "font-family", Escaped(scene.fontFamily) + ", sans-serif");
    // The rectangle is written before any primitive so that the background lies beneath all of
    // them.
    svg += ">\n<rect";
    Attribute(svg, "width", "100%");
    Attribute(svg, "height", "100%");
    Attribute(svg, "fill", Colour(scene.background));
    svg += "/>\n";
    for (const Polyline& line : scene.lines)
        WritePolyline(svg, line);
    for (const Marker& marker : scene.markers)
        WriteMarker(svg, marker);
    for (const Label& label : scene.labels)
        WriteLabel(svg, label);
    svg += "</svg>\n";
    return svg;
}

}  // namespace quorix
