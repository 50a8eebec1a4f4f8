// Each test run keeps its settings in a directory of its own: it neither
// reads the user's choices nor leaves any behind, and two runs at once do
// not share one file.
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

class IsolatedSettings {
public:
    // Before the first QSettings: the path is read once per scope.
    IsolatedSettings()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    }

private:
    QTemporaryDir dir_;
};
