// The reference: an empty Qt window of the same restored size.
#include "first_frame.h"

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    QWidget window;
    window.resize(527, 241);
    window.setWindowState(Qt::WindowMaximized);
    return RunUntilFirstFrame(window, sinceMain);
}
