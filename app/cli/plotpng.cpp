#include "plotpng.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <optional>

#include "app/paint/diagrampainter.h"
#include "app/paint/reportpdf.h"

namespace {

// The platform's notes (such as a missing runtime directory) say nothing
// about the file; only errors reach the standard error.
void KeepErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quorix-cli: %s\n", qPrintable(message));
}

// Runs the painting with a QGuiApplication (for the fonts), started here
// unless one runs, and closed again.
template <typename Paint>
std::string WithApplication(Paint paint)
{
    const QtMessageHandler previous = qInstallMessageHandler(&KeepErrorsOnly);
    int argc = 1;
    char name[] = "quorix-cli";
    char* argv[] = {name, nullptr};
    std::optional<QGuiApplication> application;
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application.emplace(argc, argv);
    }
    std::string bytes = paint();
    application.reset();
    qInstallMessageHandler(previous);
    return bytes;
}

}  // namespace

extern "C" void QuorixCliPaintPng(const quorix::Scene* scene, std::string* bytes)
{
    *bytes = WithApplication([&] { return quorix::ScenePng(*scene); });
}

extern "C" void QuorixCliPaintReportPdf(const quorix::Report* report, const quorix::Scene* diagram,
                                        const quorix::Scene* casesChart, std::string* bytes)
{
    *bytes = WithApplication([&] { return quorix::ReportPdf(*report, *diagram, casesChart); });
}
