// The chart's scene painted with Qt: on a widget, or into a PNG image.
#pragma once

#include "app/core/charts/diagramscene.h"

class QPainter;
class QString;

namespace quorix {

void PaintScene(QPainter& painter, const Scene& scene);

// Needs a QGuiApplication (for the fonts); false if the file cannot be written.
bool SavePng(const Scene& scene, const QString& path);

}  // namespace quorix
