// The main window started as the program starts it, up to its first frame.
#include "app/window/Uquorix.h"
#include "app/window/qtext.h"
#include "first_frame.h"

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    QApplication::setApplicationName(quorix::QText(quorix::TextId::ApplicationTitle));
    QApplication::setStyle(QStringLiteral("Fusion"));
    TFQuorix FQuorix;
    QApplication::setWindowIcon(FQuorix.windowIcon());
    return RunUntilFirstFrame(FQuorix, sinceMain);
}
