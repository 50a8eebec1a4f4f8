// What the window tests share: texts in the run's decimal separator
// (QUORIX_TEST_SEPARATOR), a catcher for the message boxes that open, a
// press of "Calcular", the fields' texts by name, the window's parts reached
// by their object names, and the suites' fixture.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "app/core/cases/press.h"
#include "app/core/cases/windowmodel.h"
#include "app/window/Uquorix.h"
#include "app/window/casesview.h"
#include "app/window/casetable.h"
#include "app/window/diagramwidget.h"
#include "app/window/settingsbar.h"
#include "app/window/studycontroller.h"
#include "app/window/sweepchartdialog.h"
#include "testsettings.h"

inline QChar Separator()
{
    return qEnvironmentVariable("QUORIX_TEST_SEPARATOR", QStringLiteral(".")).front();
}

// A text written with a point, in the run's separator.
inline QString local(QString text)
{
    return text.replace(u'.', Separator());
}

struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Answers every message box that opens while it lives with `answer`,
// recording each one; a modal box with nobody to close it would hang the test.
class BoxCatcher : public QObject {
public:
    explicit BoxCatcher(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        connect(&timer_, &QTimer::timeout, this, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes.append({box->windowTitle(), box->text(), box->icon()});
            box->button(answer)->click();
        });
        timer_.start(5);
    }
    QList<Box> boxes;

    QStringList texts() const
    {
        QStringList all;
        for (const Box& box : boxes)
            all << box.text;
        return all;
    }

private:
    QTimer timer_;
};

// Field name to text.
using Texts = QMap<QString, QString>;

// "EP1=80" pairs as written, with a point.
inline Texts Pairs(const QStringList& pairs)
{
    Texts texts;
    for (const QString& pair : pairs)
        texts.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return texts;
}

// The texts of the window's twenty fields, by name (the efficiencies' boxes
// beside the formulation's panel are no case's fields).
inline Texts NamedFieldTexts(const QWidget& window)
{
    Texts texts;
    for (const quorix::WindowField& named : quorix::kWindowFields) {
        const QString name = QString::fromLatin1(named.name.data(), static_cast<qsizetype>(named.name.size()));
        if (const auto* field = window.findChild<QLineEdit*>(name))
            texts.insert(name, field->text());
    }
    return texts;
}

// Types the texts (written with a point) into their fields and clicks
// "Calcular"; the message boxes that the press opened.
inline QList<Box> Press(TFQuorix& window, const Texts& typed = {})
{
    for (auto it = typed.begin(); it != typed.end(); ++it)
        window.findChild<QLineEdit*>(it.key())->setText(local(it.value()));
    BoxCatcher catcher;
    QTest::mouseClick(window.Bcalcula, Qt::LeftButton);
    return catcher.boxes;
}

// The twenty texts that a press of the case writes, in the units, by field name.
inline Texts PressedTexts(const quorix::TurbineRun& run, const quorix::UnitSystem& units)
{
    Texts texts;
    for (const quorix::WindowField& field : quorix::kWindowFields)
        texts.insert(QString::fromLatin1(field.name.data(), static_cast<qsizetype>(field.name.size())),
                     QString::fromStdString(quorix::PressText(run, field.field, Separator().toLatin1(), units)));
    return texts;
}

// A part of the window, or a widget or action of one, by its object name.
template <class T>
T* Child(const QObject& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

inline quorix::CasesView* CaseView(const QObject& window)
{
    return Child<quorix::CasesView>(window, "TabelaCasos");
}

inline quorix::CaseTableModel* CaseModel(const QObject& window)
{
    return qobject_cast<quorix::CaseTableModel*>(CaseView(window)->model());
}

inline quorix::SettingsBar* Settings(const QObject& window)
{
    return Child<quorix::SettingsBar>(window, "PainelFormulacao");
}

inline quorix::StudyController* Study(const QObject& window)
{
    return window.findChild<quorix::StudyController*>();
}

inline quorix::DiagramWidget* Diagram(const QObject& window)
{
    return Child<quorix::DiagramWidget>(window, "Diagrama");
}

// None before the first showing.
inline quorix::SweepChartDialog* SweepChart(const QObject& window)
{
    return window.findChild<quorix::SweepChartDialog*>();
}

// A suite's ground: settings of its own (the 1969 formulation and bar,
// whatever the user chose) and the window under test.
class WindowFixture : public QObject {
protected:
    // A new window, shown, on the settings as they are now.
    void NewWindow()
    {
        window_.reset();
        window_ = std::make_unique<TFQuorix>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    QLineEdit* FieldNamed(const QString& name) const { return window_->findChild<QLineEdit*>(name); }
    Texts AllTexts() const { return NamedFieldTexts(*window_); }

    IsolatedSettings settings_;
    std::unique_ptr<TFQuorix> window_;
};

// A table widget's row as texts, an empty text for a cell without an item.
inline QStringList RowTexts(const QTableWidget& table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << (table.item(row, column) ? table.item(row, column)->text() : QString());
    return texts;
}

inline QStringList CellTexts(const std::vector<std::string>& cells)
{
    QStringList texts;
    for (const std::string& cell : cells)
        texts << QString::fromStdString(cell);
    return texts;
}

// A PDF's text as pdftotext lays it out.
inline QString PdfLayoutText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Shows a dialog and waits until it is active with a widget in focus, as keys
// need; false if that never happens.
inline bool ShowForKeys(QWidget& dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog) &&
           QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; });
}
