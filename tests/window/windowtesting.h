// What the window tests share: texts in the run's decimal separator
// (QUORIX_TEST_SEPARATOR), a closer for the message boxes a press opens, and
// the fields' texts by name.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>

inline QChar Separator()
{
    return qEnvironmentVariable("QUORIX_TEST_SEPARATOR", QStringLiteral(".")).front();
}

// A text written with a point, in the run's separator.
inline QString local(QString text)
{
    return text.replace(u'.', Separator());
}

// Closes every message box that opens while it lives, counting them.
class BoxCloser : public QObject {
public:
    BoxCloser()
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                text = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(5);
    }
    int boxes = 0;
    QString text;  // the last box's

private:
    QTimer timer_;
};

// Field name to text.
using Texts = QMap<QString, QString>;

// The texts of the window's named fields.
inline Texts NamedFieldTexts(const QWidget& window)
{
    Texts texts;
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        if (!field->objectName().isEmpty())
            texts.insert(field->objectName(), field->text());
    return texts;
}
