// What the window's parts share of its look: the desktop colours, the layout's
// scale, and the places where one part ends and another begins.
#pragma once

#include <QPalette>
#include <QWidget>

namespace quorix {

// The named desktop colours, as a classic Windows desktop paints them.
namespace colour {
inline constexpr QRgb Teal = 0x008080;
inline constexpr QRgb ScrollBar = 0xC8C8C8;
inline constexpr QRgb ButtonFace = 0xF0F0F0;
inline constexpr QRgb ButtonHighlight = 0xFFFFFF;
inline constexpr QRgb ButtonShadow = 0xA0A0A0;
inline constexpr QRgb Menu = 0xF0F0F0;
inline constexpr QRgb Window = 0xFFFFFF;
inline constexpr QRgb WindowText = 0x000000;
inline constexpr QRgb Yellow = 0xFFFF00;
}  // namespace colour

// The layout is in pixels at 96 dots per inch; this turns them into the screen's.
struct LayoutScale {
    double factor = 1.0;  // logical dots per inch / 96
    int operator()(int pixelsAt96Dpi) const { return qRound(pixelsAt96Dpi * factor); }
};

// Pixels at 96 dots per inch.
inline constexpr int kLabelHeight = 13;
// The footer, docked to the window's bottom edge.
inline constexpr int kFooterHeight = 27;
// The formulation's panel, in the free room below Panel2 and Panel3, as wide
// as Panel1; the table of cases below it, as wide.
inline constexpr int kFormulationLeft = 45;
inline constexpr int kFormulationTop = 440;
inline constexpr int kFormulationWidth = 540;
inline constexpr int kFormulationHeight = 58;

inline void SetColour(QWidget* widget, QPalette::ColorRole role, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(colour));
    widget->setPalette(palette);
}

inline void Fill(QWidget* widget, QRgb colour)
{
    SetColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

}  // namespace quorix
