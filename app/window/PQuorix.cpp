// Program module: starts the application, shows the main window and runs
// the event loop until the window is closed.
#include <QApplication>

#include <cstdio>

#include "app/window/Uquorix.h"
#include "app/window/qtext.h"

namespace {

// Without any display Qt aborts; say so in one line instead.
bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay()) {
        std::fputs("quorix: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "run it on a desktop\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(quorix::QText(quorix::TextId::ApplicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("quorix"));
    // Fusion honours the window's palette on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));

    TFQuorix FQuorix;
    QApplication::setWindowIcon(FQuorix.windowIcon());
    FQuorix.show();
    return QApplication::exec();
}
