// Program module: starts the application, shows the main window and runs
// the event loop until the window is closed.
#include <QApplication>

#include <cstdio>
#include <string_view>

#include "app/core/text/texts.h"
#include "app/core/version.h"
#include "app/window/Uquorix.h"
#include "app/window/windowsettings.h"
#include "app/window/qtext.h"
#include "steam/diagnostics.h"

namespace {

// Without any display Qt aborts; say so in one line instead.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Answered before Qt starts, so that it needs no display and opens no window.
bool AsksForVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--version")
            return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (AsksForVersion(argc, argv)) {
        std::printf("quorix %.*s\n", static_cast<int>(quorix::kVersion.size()), quorix::kVersion.data());
        return 0;
    }
    if (!HasDisplay()) {
        std::fputs("quorix: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "run it on a desktop\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // The settings (the formulation, units and language chosen) are kept under these names.
    QApplication::setOrganizationName(quorix::QText(quorix::TextId::ApplicationTitle));
    QApplication::setApplicationName(quorix::QText(quorix::TextId::ApplicationTitle));
    quorix::SetLanguage(quorix::WindowSettings().language());
    // The library's diagnostic lines in the window's language.
    steam::SetDiagnosticSink([](std::string_view line) { steam::WriteToStdout(quorix::DiagnosticText(line)); });
    QApplication::setDesktopFileName(QStringLiteral("quorix"));
    // Fusion honours the window's palette on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));

    TFQuorix FQuorix;
    QApplication::setWindowIcon(FQuorix.windowIcon());
    FQuorix.show();
    return QApplication::exec();
}
