// Shows a window, waits for its first painted frame, then ends the event
// loop and reports the milliseconds since the process reached main().
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class FirstFrame : public QObject {
public:
    explicit FirstFrame(const QElapsedTimer& sinceMain) : sinceMain_(sinceMain) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Quit once this paint has reached the backing store.
            QTimer::singleShot(0, [this] {
                std::fprintf(stderr, "first frame after %.1f ms\n", sinceMain_.nsecsElapsed() / 1e6);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& sinceMain_;
    bool seen_ = false;
};

inline int RunUntilFirstFrame(QWidget& window, const QElapsedTimer& sinceMain)
{
    FirstFrame watcher(sinceMain);
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
