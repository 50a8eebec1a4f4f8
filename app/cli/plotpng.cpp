#include "plotpng.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <optional>

#include "app/window/diagrampainter.h"

namespace {

// The platform's notes (such as a missing runtime directory) say nothing
// about the file; only errors reach the standard error.
void KeepErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "quorix-cli: %s\n", qPrintable(message));
}

}  // namespace

extern "C" bool QuorixCliWritePng(const quorix::Scene* scene, const char* path)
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
    const bool written = quorix::SavePng(*scene, QString::fromUtf8(path));
    application.reset();
    qInstallMessageHandler(previous);
    return written;
}
