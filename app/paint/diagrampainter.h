// The chart's scene painted with Qt: on a widget, or into a PNG image.
#pragma once

#include <string>

#include "app/core/charts/diagramscene.h"

class QPainter;

namespace quorix {

void PaintScene(QPainter& painter, const Scene& scene);

// The scene as a PNG file's bytes; needs a QGuiApplication (for the fonts).
std::string ScenePng(const Scene& scene);

}  // namespace quorix
