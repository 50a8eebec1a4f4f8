// The window in English: the language remembered or the locale's, its
// captions and messages in English, its figures as in Portuguese, the
// decimal separator still the locale's.
//
// Every text below is written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <cstdlib>
#include <memory>

#include "app/core/text/language.h"
#include "app/window/Uquorix.h"
#include "app/window/casetable.h"
#include "app/window/windowsettings.h"
#include "windowtesting.h"

using quorix::Language;

class LanguageWindowTest : public QObject {
    Q_OBJECT

private:
    IsolatedSettings settings_;

    static Texts PressedTexts(TFQuorix& window, const Texts& inputs)
    {
        Press(window, inputs);
        return NamedFieldTexts(window);
    }

    static Texts Reference()
    {
        return {{"EP1", "80"}, {"ET1", "480"}, {"EP2", "0.07"}, {"Eefis", "0.85"}, {"Emvap", "1"}};
    }

private slots:
    void cleanup()
    {
        QSettings().clear();
        quorix::SetLanguage(Language::Portuguese);
    }

    // The choice made in the window wins over the locale; without one, the locale's.
    void remembersOrFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("expected");
        QTest::newRow("C locale") << "" << "C.UTF-8" << int(Language::Portuguese);
        QTest::newRow("English locale") << "" << "en_US.UTF-8" << int(Language::English);
        QTest::newRow("English chosen, C locale") << "en" << "C.UTF-8" << int(Language::English);
        QTest::newRow("Portuguese chosen, English locale") << "pt" << "en_US.UTF-8" << int(Language::Portuguese);
    }
    void remembersOrFollowsTheLocale()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, lang);
        QFETCH(int, expected);
        const QByteArray saved = qgetenv("LC_ALL");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qunsetenv("LANGUAGE");
        const QByteArray savedLang = qgetenv("LANG");
        qputenv("LANG", lang.toUtf8());
        if (!remembered.isEmpty())
            quorix::WindowSettings().Remember(*quorix::ParseLanguage(remembered.toStdString()));
        QCOMPARE(int(quorix::WindowSettings().language()), expected);
        qputenv("LANG", savedLang);
        qputenv("LC_ALL", saved);
    }

    // The same press in both languages: the same field texts, in the locale's separator.
    void englishWindowSameFigures()
    {
        auto portuguese = std::make_unique<TFQuorix>();
        const Texts expected = PressedTexts(*portuguese, Reference());
        QCOMPARE(portuguese->Bcalcula->text(), QStringLiteral("Calcular"));
        portuguese.reset();

        quorix::SetLanguage(Language::English);
        TFQuorix english;
        QCOMPARE(english.Bcalcula->text(), QStringLiteral("Calculate"));
        QCOMPARE(PressedTexts(english, Reference()), expected);
        QVERIFY(expected.value("EW").contains(Separator()));
    }

    // The selectors' row fits its panel in either language, each label and
    // choice apart, and the captions keep clear of the fields.
    void selectorsFitTheirPanel_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Portuguese") << int(Language::Portuguese);
        QTest::newRow("English") << int(Language::English);
    }
    void selectorsFitTheirPanel()
    {
        QFETCH(int, language);
        quorix::SetLanguage(Language(language));
        TFQuorix window;
        const QList<QWidget*> row = {Child<QLabel>(window, "RotuloFormulacao"), Child<QComboBox>(window, "Formulacao"), Child<QLabel>(window, "RotuloUnidades"),
                                     Child<QComboBox>(window, "Unidades"), Child<QLabel>(window, "RotuloIdioma"), Child<QComboBox>(window, "Idioma")};
        for (qsizetype i = 0; i < row.size(); ++i) {
            QVERIFY2(Settings(window)->contentsRect().contains(row[i]->geometry()),
                     qPrintable(row[i]->objectName()));
            if (i > 0)
                QVERIFY2(row[i]->x() > row[i - 1]->geometry().right(), qPrintable(row[i]->objectName()));
        }
        QCOMPARE(Child<QComboBox>(window, "Idioma")->currentIndex(), language);

        // No caption runs into a field, however long the language makes it.
        for (const QFrame* panel : {window.Panel1, window.Panel2, window.Panel3})
            for (const QLabel* label : panel->findChildren<QLabel*>())
                for (const QLineEdit* field : panel->findChildren<QLineEdit*>())
                    QVERIFY2(!label->geometry().intersects(field->geometry()),
                             qPrintable(label->text() + " / " + field->objectName()));
    }

    // Alt and the labels' letters reach the selectors. A new language is
    // remembered and shown at once, the shown case's texts too; back in
    // Portuguese, every caption is as a new window's, in its place.
    void selectorsByKeys()
    {
        const auto captions = [](const QWidget& window) {
            QMap<QString, QPair<QString, QRect>> found;
            for (const QLabel* label : window.findChildren<QLabel*>())
                found.insert(label->objectName(), {label->text(), label->geometry()});
            for (const QComboBox* choice : window.findChildren<QComboBox*>())
                found.insert(choice->objectName(), {choice->currentText(), choice->geometry()});
            return found;
        };
        TFQuorix window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Press(window, Reference());
        const auto portuguese = captions(window);

        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(Child<QComboBox>(window, "Formulacao")->hasFocus());
        QTest::keyClick(&window, Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(Child<QComboBox>(window, "Idioma")->hasFocus());

        QTest::keyClick(Child<QComboBox>(window, "Idioma"), Qt::Key_Down);
        QCOMPARE(quorix::WindowSettings().language(), Language::English);
        QCOMPARE(window.Bcalcula->text(), QStringLiteral("Calculate"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Adiabatic Steam Turbine in Steady State"));
        QVERIFY(Child<QLabel>(window, "Comparacao")->text().startsWith(QStringLiteral("With IAPWS-IF97: Specific Work")));
        QCOMPARE(CaseModel(window)->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Isentropic Efficiency"));

        QTest::keyClick(Child<QComboBox>(window, "Idioma"), Qt::Key_Up);
        QCOMPARE(quorix::WindowSettings().language(), Language::Portuguese);
        QCOMPARE(captions(window), portuguese);
    }

    // A refused press says why in English.
    void englishMessages()
    {
        quorix::SetLanguage(Language::English);
        TFQuorix window;
        Texts inputs = Reference();
        inputs["EP2"] = "90";
        const QList<Box> boxes = Press(window, inputs);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.back().text, QStringLiteral("The outlet pressure must be lower than the inlet pressure."));
    }
};

QTEST_MAIN(LanguageWindowTest)
#include "language_window_test.moc"
