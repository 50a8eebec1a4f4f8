/*
 * Draws a Scene with a QPainter in a fixed order: background, then polylines, then markers, then
 * labels, so labels end up on top. PaintScene saves the painter's state on entry and restores it
 * on exit, so the pen, brush, font and transform a caller set are back in place afterwards.
 * ScenePng paints onto an image of the scene's rounded size and encodes it as PNG bytes in memory.
 */
#include "diagrampainter.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace quorix {

namespace {

// Room for a label's text on every side of its anchor, px.
constexpr double kTextRoom = 4096;

// QColor's QRgb constructor ignores the alpha byte, so every colour painted here is opaque.
QColor ToColour(Rgb rgb) { return QColor(QRgb(rgb)); }

QPen PenOf(const Polyline& line)
{
    QPen pen(ToColour(line.colour), line.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    if (line.dash > 0) {
        // Qt counts dashes in pen widths.
        const double length = line.dash / line.width;
        pen.setDashPattern({length, length});
    }
    return pen;
}

void PaintLine(QPainter& painter, const Polyline& line)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.points.size()));
    for (const Pixel& point : line.points)
        polygon.append({point.x, point.y});
    painter.setPen(PenOf(line));
    // A fill closes the outline into a polygon. The brush is cleared afterwards so it does not
    // carry over to later drawing with this painter.
    if (line.fill) {
        painter.setBrush(ToColour(*line.fill));
        painter.drawPolygon(polygon);
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.drawPolyline(polygon);
    }
}

// A rectangle around the origin that puts the origin at the label's anchor.
QRectF TextBox(const Label& label, int& flags)
{
    // The box starts at the origin, so the text runs right and down from the anchor. Middle shifts
    // the box back by half its size, and End or Bottom moves the box's far edge to 0. For example,
    // End spans -4096..0 and AlignRight ends the text at the anchor. The flags are OR-ed into the
    // caller's value.
    QRectF box(0, 0, kTextRoom, kTextRoom);
    switch (label.h) {
    case HAnchor::Start: flags |= Qt::AlignLeft; break;
    case HAnchor::Middle: box.moveLeft(-kTextRoom / 2); flags |= Qt::AlignHCenter; break;
    case HAnchor::End: box.moveRight(0); flags |= Qt::AlignRight; break;
    }
    switch (label.v) {
    case VAnchor::Top: flags |= Qt::AlignTop; break;
    case VAnchor::Middle: box.moveTop(-kTextRoom / 2); flags |= Qt::AlignVCenter; break;
    case VAnchor::Bottom: box.moveBottom(0); flags |= Qt::AlignBottom; break;
    }
    return box;
}

void PaintLabel(QPainter& painter, const Label& label, const QString& family)
{
    QFont font(family);
    // The size is rounded to whole pixels and is never below 1, so a size of 0.3 still gives a 1
    // px font.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(label.size))));
    painter.setFont(font);
    painter.setPen(ToColour(label.colour));
    // The font and pen are set before save, so they stay on the painter after restore.
    // PaintScene's own restore resets them. Only the translation and rotation are undone here.
    painter.save();
    painter.translate(label.at.x, label.at.y);
    // A -90° turn makes the text read bottom to top, turning about the anchor.
    if (label.vertical)
        painter.rotate(-90);
    int flags = Qt::TextSingleLine | Qt::TextDontClip;
    const QRectF box = TextBox(label, flags);
    painter.drawText(box, flags, QString::fromStdString(label.text));
    painter.restore();
}

}  // namespace

void PaintScene(QPainter& painter, const Scene& scene)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, scene.width, scene.height), ToColour(scene.background));

    for (const Polyline& line : scene.lines)
        PaintLine(painter, line);

    for (const Marker& marker : scene.markers) {
        // A ring greater than 0 draws an unfilled outline of that width. Otherwise the marker is a
        // filled disc with no outline.
        if (marker.ring > 0) {
            painter.setPen(QPen(ToColour(marker.colour), marker.ring));
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToColour(marker.colour));
        }
        const QPointF centre(marker.centre.x, marker.centre.y);
        painter.drawEllipse(centre, marker.radius, marker.radius);
    }

    // The family name is read as Latin-1 once and shared by every label.
    const QString family = QString::fromLatin1(scene.fontFamily);
    for (const Label& label : scene.labels)
        PaintLabel(painter, label, family);
    painter.restore();
}

namespace {

// The scene at its own size, one image pixel per scene pixel.
QImage SceneImage(const Scene& scene)
{
    // The scene's size is rounded to whole pixels, so a width of 640.4 gives 640.
    const QSize size(static_cast<int>(std::lround(scene.width)),
                     static_cast<int>(std::lround(scene.height)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintScene(painter, scene);
    // The painter must end before the image is returned, so that all drawing is complete.
    painter.end();
    return image;
}

}  // namespace

std::string ScenePng(const Scene& scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded straight into the buffer, so the QByteArray ends up holding the whole
    // PNG file.
    SceneImage(scene).save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace quorix
