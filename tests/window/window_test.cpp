// The main window, driven as a user drives it: texts typed into the fields,
// "Calcular" clicked or Enter pressed, message boxes read and closed.
//
// Every text below is written with a point; localNumbers() swaps it into the
// separator of the run (QUORIX_TEST_SEPARATOR), so the whole suite also
// runs under a comma locale.
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

#include "app/window/Uquorix.h"
#include "app/core/text/numbertext.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/press.h"
#include "app/core/cases/windowmodel.h"
#include "steam/faults.h"
#include "windowtesting.h"

// Tests the steam turbine window from the outside: texts are typed into its named fields, presses
// are run through Press() or key clicks, and the tests check the formatted results, the single
// critical box of a failed press and the window's layout. Each test gets a fresh window from
// init(), which cleanup() then drops. Texts and messages pass through localNumbers() before use,
// and ReadBack() reads numbers with the run's separator, so each expectation holds under a point
// or a comma separator. This macro registers the exception pointer type, which QTest needs before
// failureMessage_data() can use it as a data column.
Q_DECLARE_METATYPE(std::shared_ptr<std::exception>)

namespace {

// Under a comma separator, swaps the point and the comma inside numbers:
// "0.07" becomes "0,07", and a text with the other separator ("0,07")
// becomes the one that the locale refuses ("0.07").
QString localNumbers(const QString& text)
{
    // With a point separator every text is already in the run's form, so it comes back unchanged.
    if (Separator() == u'.')
        return text;
    QString swapped = text;
    // The lookbehind and lookahead match only a separator with a digit on each side, so "Ref:
    // po=1.01325" and "0.07" change but a full stop ending a sentence does not. "  +8e1 " has no
    // such separator and is left as it is.
    static const QRegularExpression betweenDigits(QStringLiteral("(?<=\\d)[.,](?=\\d)"));
    // Matches are found in the original text and only single characters are replaced in the copy,
    // so positions never shift and a swapped character is never swapped back.
    for (auto it = betweenDigits.globalMatch(text); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        swapped[at] = text[at] == u'.' ? u',' : u'.';
    }
    return swapped;
}

double ReadBack(const QString& text)
{
    // Reads a shown field the way the application reads it, with the run's separator, so a
    // comparison of rounded values does not depend on the locale.
    return quorix::ReadNumber(text.toStdString(), Separator().toLatin1());
}

// "EP1=250" pairs, localised.
Texts Parse(const QStringList& pairs)
{
    // Only the texts of the pairs are localised, never the field names.
    Texts texts = Pairs(pairs);
    for (QString& text : texts)
        text = localNumbers(text);
    return texts;
}

// %1 is filled with the field's text exactly as typed, blanks included, so an empty field gives
// "''".
const QString kNotANumber = QStringLiteral("'%1' is not a valid floating point value.");
// Goes through localNumbers() before comparison, so under a comma locale both bounds appear with a
// comma.
const QString kOutOfRange = QStringLiteral("Pressão fora da faixa válida: 0.006109 a 190 bar.");

}  // namespace

// Each private slot is one QTest case, and each slot ending in _data supplies the rows for the
// slot of the same name.
class WindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstPressWithInitialTexts();
    void secondPressComputesTheFlowBack();
    void successfulPress_data();
    void successfulPress();
    void failedPressChangesNoField_data();
    void failedPressChangesNoField();
    void enterRunsOnePress_data();
    void enterRunsOnePress();
    void escapeLeavesTheWindowOpen();
    void readOnlyFieldsCanBeCopied();
    void failureMessage_data();
    void failureMessage();

    void windowProperties();
    void componentLayout_data();
    void componentLayout();
    void captionsFitBesideTheirFields();
    void modelFieldsWithTheirCaptions();
    void fieldsHoldAFormattedNumber();
    void tabOrder();

private:
    void Type(const Texts& texts);
};

void WindowTest::init()
{
    // Every test starts from the initial texts, so typed values and the results of earlier presses
    // never carry over into the next test.
    NewWindow();
}

void WindowTest::cleanup()
{
    window_.reset();
}

// Fills fields in the iteration order of texts, with setText() only, so no press starts while
// typing. A name that has no field fails inside FieldNamed().
void WindowTest::Type(const Texts& texts)
{
    for (auto it = texts.begin(); it != texts.end(); ++it)
        FieldNamed(it.key())->setText(it.value());
}

void WindowTest::firstPressWithInitialTexts()
{
    // The texts of a newly built window, before any press. Every result field starts at "0", and
    // both efficiencies and the flow start at "1".
    const Texts initial = Parse({"EP1=80", "ET1=480", "EP2=0.07", "ET2=0", "Eefis=1", "Eef2L=0",
                                 "EWesp=0", "Emvap=1", "EW=0", "EIrr=0", "Etit1=0", "Etit2=0",
                                 "Eh1=0", "Es1=0", "Ev1=0", "Eex1=0", "Eh2=0", "Es2=0", "Ev2=0",
                                 "Eex2=0"});
    QCOMPARE(AllTexts(), initial);

    // An empty list of boxes means that the press succeeded without showing a message.
    QVERIFY(Press(*window_).isEmpty());

    // A press rewrites even the inputs in the fixed exponent format, with a leading width of
    // blanks, and it also sets the second-law efficiency to 1.
    const Texts inputs = Parse({"EP1=    8.0000E+001", "ET1=    4.8000E+002",
                                "EP2=    7.0000E-002", "Eefis=    1.0000E+000",
                                "Emvap=    1.0000E+000", "Eef2L=    1.0000E+000"});
    for (auto it = inputs.begin(); it != inputs.end(); ++it)
        QCOMPARE(FieldNamed(it.key())->text(), it.value());
    // With a flow of 1 kg/s the power equals the specific work.
    QCOMPARE(FieldNamed("EW")->text(), FieldNamed("EWesp")->text());
    // Dividing by 10 before rounding allows a margin: any specific work from 1275 up to, but not
    // including, 1285 kJ/kg rounds to 128.
    QCOMPARE(qRound(ReadBack(FieldNamed("EWesp")->text()) / 10), 128);  // kJ/kg, reference case
    // The inlet lies beyond the critical temperature, the outlet in the wet region.
    QCOMPARE(qRound(ReadBack(FieldNamed("Etit1")->text()) * 100), 141);
    // A rounded 39 accepts an outlet temperature from 38.5 °C up to, but not including, 39.5 °C.
    // The two quality checks keep two and three decimals: 1.41 and 0.790.
    QCOMPARE(qRound(ReadBack(FieldNamed("ET2")->text())), 39);
    QCOMPARE(qRound(ReadBack(FieldNamed("Etit2")->text()) * 1000), 790);
}

void WindowTest::secondPressComputesTheFlowBack()
{
    // After the first press, EW holds a nonzero power, so the second press starts from a given
    // power instead of from a flow.
    QVERIFY(Press(*window_).isEmpty());
    const QString power = FieldNamed("EW")->text();
    QVERIFY(Press(*window_).isEmpty());
    // The flow computed back from the power must be the 1 kg/s that produced it, and the power
    // must not change.
    QCOMPARE(FieldNamed("Emvap")->text(), localNumbers("    1.0000E+000"));
    QCOMPARE(FieldNamed("EW")->text(), power);
}

void WindowTest::successfulPress_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("shown");

    // Inputs beyond the limits do not fail. They are replaced by the limit, here 250 bar by 190
    // bar and, two rows down, 1500 °C by 1300 °C.
    QTest::newRow("inlet pressure above the limit")
        << QStringList{"EP1=250"} << QStringList{"EP1=    1.9000E+002"};
    QTest::newRow("inlet pressure at the limit")
        << QStringList{"EP1=190"} << QStringList{"EP1=    1.9000E+002"};
    QTest::newRow("inlet temperature above the limit")
        << QStringList{"ET1=1500"} << QStringList{"ET1=    1.3000E+003"};
    // Leading and trailing blanks, a plus sign and a lower-case exponent are all accepted: "  +8e1
    // " reads as 80.
    QTest::newRow("blanks, sign and exponent")
        << QStringList{"EP1=  +8e1 "} << QStringList{"EP1=    8.0000E+001"};
    // An isentropic efficiency of zero leaves the flow at 1, so the work, the power and the
    // second-law efficiency all become zero.
    QTest::newRow("no efficiency, power from the flow")
        << QStringList{"Eefis=0"}
        << QStringList{"EWesp=    0.0000E+000", "EW=    0.0000E+000", "Eef2L=    0.0000E+000"};
    // With a power of 1000 kW and an efficiency of 0.85, the press computes a flow of about 0.919
    // kg/s.
    QTest::newRow("given power gives the flow")
        << QStringList{"Eefis=0.85", "EW=1000"}
        << QStringList{"EW=    1.0000E+003", "Emvap=    9.1900E-001"};
}

void WindowTest::successfulPress()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    // The typed and the expected texts are localised the same way, so each row is written with a
    // point only.
    Type(Parse(typed));

    QVERIFY(Press(*window_).isEmpty());

    const Texts expected = Parse(shown);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        // Each side is rounded to three decimals before comparison: a shown 0.91903 and the
        // expected 0.919 both become 919.
        if (it.key() == "Emvap")  // a computed flow: three digits are enough
            QCOMPARE(qRound(ReadBack(FieldNamed(it.key())->text()) * 1000), qRound(ReadBack(it.value()) * 1000));
        else
            QCOMPARE(FieldNamed(it.key())->text(), it.value());
    }
}

void WindowTest::failedPressChangesNoField_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("limitTexts");

    // The message quotes the field's text, so letters, an empty field and blanks all appear
    // verbatim.
    QTest::newRow("letters") << QStringList{"EP1=abc"} << kNotANumber.arg("abc") << QStringList{};
    QTest::newRow("empty field") << QStringList{"ET1="} << kNotANumber.arg("") << QStringList{};
    QTest::newRow("blanks are kept in the message")
        << QStringList{"EW= 1 2 "} << kNotANumber.arg(" 1 2 ") << QStringList{};
    // The message names EP2's text, not Eefis's, so EP2 is read first and the press stops at the
    // first failure.
    QTest::newRow("first failing field in reading order")
        << QStringList{"Eefis=y", "EP2=x"} << kNotANumber.arg("x") << QStringList{};
    // Under a comma locale, localNumbers() turns both the typed text and the message into "0.07",
    // which is then the refused separator. Either way, the row types the separator the run does
    // not use.
    QTest::newRow("the other decimal separator")
        << QStringList{"EP2=0,07"} << kNotANumber.arg("0,07") << QStringList{};
    // The replacement text for an input beyond the limit uses a plain decimal format, not the
    // exponent format of a successful press.
    QTest::newRow("pressure limit text stays")
        << QStringList{"EP1=250", "ET1=x"} << kNotANumber.arg("x") << QStringList{"EP1=190.0"};
    QTest::newRow("pressure at the limit is not replaced")
        << QStringList{"EP1=190", "ET1=x"} << kNotANumber.arg("x") << QStringList{};
    QTest::newRow("temperature limit text stays")
        << QStringList{"ET1=1500", "EP2=x"} << kNotANumber.arg("x") << QStringList{"ET1=1300.0"};
    // Numeric failures come with these fixed messages, not with the numeric-text message.
    QTest::newRow("flow of zero")
        << QStringList{"EW=0.0"} << QStringLiteral("Invalid floating point operation.")
        << QStringList{};
    QTest::newRow("no efficiency with a given power")
        << QStringList{"Eefis=0", "EW=100"} << QStringLiteral("Floating point division by zero.")
        << QStringList{};
    QTest::newRow("text beyond the double range")
        << QStringList{"EP1=1e400"} << QStringLiteral("Floating point overflow.") << QStringList{};
    QTest::newRow("calculation beyond the double range")
        << QStringList{"EW=1e300", "Eefis=1e-300"} << QStringLiteral("Floating point overflow.")
        << QStringList{};
    // Zero, a value above 190 bar and 0.006 bar, just below 0.006109, all fall outside the range
    // that the message states.
    QTest::newRow("outlet pressure of zero") << QStringList{"EP2=0"} << kOutOfRange << QStringList{};
    QTest::newRow("outlet pressure above the range")
        << QStringList{"EP2=250"} << kOutOfRange << QStringList{};
    QTest::newRow("inlet pressure below the range")
        << QStringList{"EP1=0.006"} << kOutOfRange << QStringList{};
    QTest::newRow("out of range after the limit text")
        << QStringList{"EP1=250", "EP2=-1"} << kOutOfRange << QStringList{"EP1=190.0"};
}

void WindowTest::failedPressChangesNoField()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, limitTexts);
    Type(Parse(typed));
    // Takes a snapshot after typing, so the expectation is what the user typed plus any limit
    // texts.
    Texts expected = AllTexts();
    // Limit texts replace their fields in the snapshot: a failed press still leaves "190.0" in EP1
    // when 250 was typed.
    expected.insert(Parse(limitTexts));

    const QList<Box> boxes = Press(*window_);

    // A failed press must show exactly one box, with the application's title and the critical
    // icon.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QStringLiteral("Quorix"));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].text, localNumbers(message));
    QCOMPARE(AllTexts(), expected);
    // The box must not close or hide the window.
    QVERIFY(window_->isVisible());
}

void WindowTest::enterRunsOnePress_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("presses");

    // The key is stored as an int for the data column and cast back to Qt::Key in the test.
    QTest::newRow("Return in an editable field") << "EP1" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Return in a read-only field") << "ET2" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Return in a field of another panel") << "Eex2" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("keypad Enter") << "EW" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
    QTest::newRow("Return on the button") << "Bcalcula" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    // Return with Shift or Ctrl must not press the button, so these rows expect zero boxes.
    QTest::newRow("Shift+Return") << "EP1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
    QTest::newRow("Ctrl+Return") << "Eh1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
}

void WindowTest::enterRunsOnePress()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, presses);
    // The focus column names any widget: a field in any of the three panels or the button itself.
    QWidget* target = window_->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();

    // A press fails on the temperature text, so each one shows one box.
    FieldNamed("ET1")->setText("x");
    BoxCatcher catcher;
    // The key goes to the focused widget, so the default button must react wherever focus is.
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QCOMPARE(catcher.boxes.size(), presses);

    // And a press that works writes the results.
    FieldNamed("ET1")->setText("480");
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // Only a real press rewrites "480" into the exponent format, so this comparison is true
    // exactly when one press is expected.
    QCOMPARE(FieldNamed("ET1")->text() == localNumbers("    4.8000E+002"), presses == 1);
    // The count is unchanged because a successful press adds no box to the ones caught by the
    // first key click.
    QCOMPARE(catcher.boxes.size(), presses);
}

void WindowTest::escapeLeavesTheWindowOpen()
{
    // Escape sent to a field must not close the window, even though a default button exists.
    QTest::keyClick(FieldNamed("EP1"), Qt::Key_Escape);
    QVERIFY(window_->isVisible());
}

void WindowTest::readOnlyFieldsCanBeCopied()
{
    // The first press fills Eh1, so the copied text is a real result and not the initial "0".
    QVERIFY(Press(*window_).isEmpty());
    QLineEdit* field = FieldNamed("Eh1");
    const QString shown = field->text();
    field->setFocus();
    // Ctrl+A selects the whole text of a read-only field, so Ctrl+C copies all of it to the
    // clipboard.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    // Typing and pasting change nothing.
    QTest::keyClicks(field, "12");
    // Pasting would put the copied text back, so the check after it covers both typing and
    // pasting.
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), shown);
}

void WindowTest::failureMessage_data()
{
    QTest::addColumn<std::shared_ptr<std::exception>>("failure");
    QTest::addColumn<QString>("message");

    // ClassifyFailure() adds a full stop after a message ending in a letter, accented ones
    // included. It does not add one after an existing stop or after a closing parenthesis.
    QTest::newRow("a letter gets the stop")
        << std::shared_ptr<std::exception>(std::make_shared<quorix::CaseError>("Falha"))
        << QStringLiteral("Falha.");
    QTest::newRow("an accented letter gets the stop")
        << std::shared_ptr<std::exception>(std::make_shared<quorix::CaseError>("Não é"))
        << QStringLiteral("Não é.");
    QTest::newRow("a stop is not doubled")
        << std::shared_ptr<std::exception>(std::make_shared<quorix::CaseError>("Falha."))
        << QStringLiteral("Falha.");
    QTest::newRow("a parenthesis sorts before the stop")
        << std::shared_ptr<std::exception>(std::make_shared<quorix::CaseError>("Falha (kJ)"))
        << QStringLiteral("Falha (kJ)");
    // The expected text is built from the exception's own what(), so this row checks only that a
    // stop is added.
    QTest::newRow("redundant system")
        << std::shared_ptr<std::exception>(std::make_shared<steam::RedundantSystem>())
        << QString::fromUtf8(steam::RedundantSystem().what()) + '.';
    // The message states the valid range, not the value carried by the exception, so 25.0 gives
    // the same text as any other out-of-range pressure.
    QTest::newRow("pressure range in bar")
        << std::shared_ptr<std::exception>(std::make_shared<steam::PressureOutOfRange>(25.0))
        << kOutOfRange;
}

void WindowTest::failureMessage()
{
    QFETCH(std::shared_ptr<std::exception>, failure);
    QFETCH(QString, message);
    const char separator = Separator().toLatin1();
    // The message for the window is chosen from the failure together with the run's separator. The
    // empty second argument supplies no further context.
    QCOMPARE(QString::fromStdString(quorix::ClassifyFailure(*failure, {}, quorix::WindowWording(separator))->message),
             localNumbers(message));
}

void WindowTest::windowProperties()
{
    QCOMPARE(window_->windowTitle(), QStringLiteral("Turbina a Vapor Adiabática em Regime Permanente"));
    QVERIFY(window_->windowState() & Qt::WindowMaximized);
    QVERIFY(!window_->windowIcon().pixmap(32, 32).isNull());

    // Sizes are given at 96 dpi and scaled. At 120 dpi, for instance, scale is 1.25, so 527 by 241
    // becomes 659 by 301.
    const double scale = window_->screen()->logicalDotsPerInch() / 96.0;
    const QRect restored = window_->normalGeometry();
    QCOMPARE(restored.size(), QSize(qRound(527 * scale), qRound(241 * scale)));
    // The restored window must be centred on the available screen area, within one pixel of
    // rounding.
    QVERIFY((restored.center() - window_->screen()->availableGeometry().center()).manhattanLength() <= 1);

    // The footer spans the bottom edge at any size.
    window_->showNormal();
    // At 96 dpi, the footer then lies at (0, 473) with a width of 700 and a height of 27,
    // following the window's width and bottom edge.
    window_->resize(700, 500);
    QCOMPARE(window_->Panel4->geometry(), QRect(0, 500 - qRound(27 * scale), 700, qRound(27 * scale)));
    QCOMPARE(window_->Panel4->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QVERIFY(window_->Panel4->text().startsWith("Quorix"));

    // As the default button, Calcular is what a plain Return in any field presses.
    QVERIFY(window_->Bcalcula->isDefault());
    QCOMPARE(window_->Bcalcula->text(), QStringLiteral("Calcular"));
}

// The reference for the window's layout: each component's parent, place,
// caption and whether it can be typed in, written out here apart from the
// layout tables that build them (app/window/fieldpanels.cpp).
void WindowTest::componentLayout_data()
{
    // Each row's tag is the component's object name, which componentLayout() uses to find it.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QRect>("place");  // width 0: a label sized by its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("readOnly");

    struct Row { const char* name; const char* panel; QRect place; const char* caption; bool readOnly; };
    const Row rows[] = {
        {"Panel1", "FQuorix", {45, 18, 540, 223}, "", false},
        {"Panel2", "FQuorix", {45, 262, 261, 157}, "", false},
        {"Panel3", "FQuorix", {325, 262, 260, 157}, "", false},
        {"Label1", "Panel1", {50, 20, 0, 13}, "p1 (bar)", false},
        {"Label2", "Panel1", {49, 46, 0, 13}, "T1 (°C)", false},
        {"Label23", "Panel1", {17, 72, 0, 13}, "(Meta) Título 1", false},
        {"Label3", "Panel1", {50, 104, 0, 13}, "p2 (bar)", false},
        {"Label4", "Panel1", {49, 130, 0, 13}, "T2 (°C)", false},
        {"Label24", "Panel1", {17, 156, 0, 13}, "(Meta) Título 2", false},
        {"Label5", "Panel1", {237, 20, 0, 13}, " Eficiência Isentrópica", false},
        {"Label9", "Panel1", {211, 46, 0, 13}, "Trabalho Específico (kJ/kg)", false},
        {"Label10", "Panel1", {283, 72, 0, 13}, "Vapor (kg/s)", false},
        {"Label11", "Panel1", {276, 98, 0, 13}, "Potência (kW)", false},
        {"Label12", "Panel1", {244, 124, 0, 13}, "Irreversibilidade (kW)", false},
        {"Label6", "Panel1", {249, 150, 0, 13}, "Eficiência de 2ª Lei", false},
        {"Label7", "Panel1", {192, 192, 0, 13}, "Ref: po=1.01325 bar, To=298.15 K", false},
        {"Label13", "Panel2", {13, 16, 0, 13}, "Estado 1 (Entrada)", false},
        {"Label14", "Panel2", {59, 42, 0, 13}, "Entalpia (kJ/kg)", false},
        {"Label15", "Panel2", {46, 68, 0, 13}, "Entropia (kJ/ kg K)", false},
        {"Label16", "Panel2", {33, 94, 0, 13}, "Volume Esp. ( m3/kg)", false},
        {"Label17", "Panel2", {20, 120, 0, 13}, "Exergia  de Fluxo (kJ/kg)", false},
        {"Label18", "Panel3", {13, 16, 0, 13}, "Estado 2 (Saída)", false},
        {"Label19", "Panel3", {59, 42, 0, 13}, "Entalpia (kJ/kg)", false},
        {"Label20", "Panel3", {46, 68, 0, 13}, "Entropia (kJ/ kg K)", false},
        {"Label21", "Panel3", {33, 94, 0, 13}, "Volume Esp. ( m3/kg)", false},
        {"Label22", "Panel3", {20, 120, 0, 13}, "Exergia  de Fluxo (kJ/kg)", false},
        {"EP1", "Panel1", {94, 13, 98, 21}, "", false},
        {"ET1", "Panel1", {94, 39, 98, 21}, "", false},
        {"EP2", "Panel1", {94, 98, 98, 21}, "", false},
        {"ET2", "Panel1", {94, 124, 98, 21}, "", true},
        {"Eefis", "Panel1", {354, 13, 98, 21}, "", false},
        {"Eef2L", "Panel1", {354, 143, 98, 21}, "", true},
        {"EWesp", "Panel1", {354, 39, 98, 21}, "", true},
        {"Emvap", "Panel1", {354, 65, 98, 21}, "", true},
        {"EW", "Panel1", {354, 91, 98, 21}, "", false},
        {"EIrr", "Panel1", {354, 117, 98, 21}, "", true},
        {"Etit1", "Panel1", {94, 65, 98, 21}, "", true},
        {"Etit2", "Panel1", {94, 150, 98, 21}, "", true},
        {"Eh1", "Panel2", {150, 39, 98, 21}, "", true},
        {"Es1", "Panel2", {150, 65, 98, 21}, "", true},
        {"Ev1", "Panel2", {150, 88, 98, 21}, "", true},
        {"Eex1", "Panel2", {150, 114, 98, 21}, "", true},
        {"Eh2", "Panel3", {150, 36, 98, 21}, "", true},
        {"Es2", "Panel3", {150, 62, 98, 21}, "", true},
        {"Ev2", "Panel3", {150, 88, 98, 21}, "", true},
        {"Eex2", "Panel3", {150, 114, 98, 21}, "", true},
        {"Bcalcula", "Panel1", {463, 176, 61, 20}, "Calcular", false},
    };
    // A caption is converted from UTF-8 because of the accented letters and the degree sign.
    for (const Row& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.panel) << row.place
                                << QString::fromUtf8(row.caption) << row.readOnly;
}

void WindowTest::componentLayout()
{
    QFETCH(QString, panel);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(bool, readOnly);
    // A component that has been renamed or removed fails here, before any geometry is read.
    const QWidget* component = window_->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(component);
    QCOMPARE(component->parentWidget()->objectName(), panel);

    const double scale = window_->screen()->logicalDotsPerInch() / 96.0;
    // Every coordinate is scaled and rounded on its own, as the window is expected to do: at a
    // scale of 1.25, x 45 becomes 56.
    auto scaled = [scale](int pixels) { return qRound(pixels * scale); };
    QCOMPARE(component->pos(), QPoint(scaled(place.x()), scaled(place.y())));
    QCOMPARE(component->height(), scaled(place.height()));
    // A label's width depends on its font, so the layout gives it as 0 and checks it against
    // sizeHint() instead.
    if (place.width() > 0)
        QCOMPARE(component->width(), scaled(place.width()));

    if (const auto* label = qobject_cast<const QLabel*>(component)) {
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->width(), label->sizeHint().width());
    } else if (const auto* button = qobject_cast<const QPushButton*>(component)) {
        QCOMPARE(button->text(), caption);
    } else if (const auto* field = qobject_cast<const QLineEdit*>(component)) {
        QCOMPARE(field->isReadOnly(), readOnly);
        // StrongFocus lets read-only fields take focus by both Tab and click, which copying their
        // text needs.
        QCOMPARE(field->focusPolicy(), Qt::StrongFocus);
        // Editable fields in the window colour, read-only ones in another.
        QCOMPARE(field->palette().color(QPalette::Base) == QColor(Qt::white), !readOnly);
    }
}

void WindowTest::captionsFitBesideTheirFields()
{
    // A caption may not run into a field or past its panel.
    for (const QLabel* label : window_->findChildren<QLabel*>(QRegularExpression("^Label"))) {
        // The check uses the width the text actually needs, so a label wider than its text is not
        // blamed for the empty part.
        QRect text = label->geometry();
        text.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
        // The text must lie inside the panel's contents rectangle, leaving the frame clear.
        QVERIFY2(label->parentWidget()->contentsRect().contains(text), qPrintable(label->objectName()));
        QVERIFY2(label->height() >= label->fontMetrics().height(), qPrintable(label->objectName()));
        // Only direct siblings that are not labels are checked, so labels may touch one another.
        for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<const QLabel*>(other) == nullptr)
                QVERIFY2(!text.intersects(other->geometry()),
                         qPrintable(label->objectName() + " overlaps " + other->objectName()));
        }
    }
}

void WindowTest::modelFieldsWithTheirCaptions()
{
    // Each of the window model's fields stands under its name, with the
    // model's caption on the nearest label to its left on its row.
    for (const quorix::WindowField& model : quorix::kWindowFields) {
        // The model's name is taken with an explicit length, so it needs no terminating null.
        const QString name = QString::fromLatin1(model.name.data(), model.name.size());
        const QLineEdit* field = FieldNamed(name);
        QVERIFY2(field, qPrintable(name));
        const QLabel* caption = nullptr;
        for (const QLabel* label :
             field->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect place = label->geometry();
            // A label is on the row when its vertical centre lies between the field's top and
            // bottom, both included.
            const bool onTheRow = place.center().y() >= field->geometry().top() &&
                                  place.center().y() <= field->geometry().bottom();
            // Of the labels ending left of the field, the one with the largest x wins, so it is
            // the nearest on that row.
            if (onTheRow && place.right() < field->x() && (!caption || place.x() > caption->x()))
                caption = label;
        }
        QVERIFY2(caption, qPrintable(name));
        // The label's text must equal the caption the model gives for the field.
        QCOMPARE(caption->text(), QString::fromStdString(quorix::FieldCaption(model)));
    }
}

void WindowTest::fieldsHoldAFormattedNumber()
{
    // The widest text shows whole: from its first character to its last the
    // cursor travels the text's full width, so nothing scrolled.
    const QString widest = localNumbers("   -1.2345E+003");
    for (const QString& name : AllTexts().keys()) {
        QLineEdit* field = FieldNamed(name);
        field->setText(widest);
        field->setCursorPosition(0);
        // The cursor rectangle's centre gives the x position of each end of the text.
        const int first = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        field->setCursorPosition(widest.size());
        const int last = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // If the field had to scroll, the two ends would lie closer than the text's full advance.
        // One pixel is allowed for rounding.
        QVERIFY2(last - first >= field->fontMetrics().horizontalAdvance(widest) - 1,
                 qPrintable(field->objectName()));
    }
}

void WindowTest::tabOrder()
{
    QStringList order;
    QWidget* widget = FieldNamed("EP1");
    // The focus chain is circular, so the walk ends when it comes back to EP1. Widgets without Tab
    // focus are skipped.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != FieldNamed("EP1"));
    // Tab goes through the first panel's inputs and results, then the button, then the two state
    // panels, and ends at TabelaCasos.
    QCOMPARE(order, QStringList({"EP1", "ET1", "EP2", "ET2", "Eefis", "Eef2L", "EWesp", "Emvap",
                                 "EW", "EIrr", "Etit1", "Etit2", "Bcalcula", "Eh1", "Es1", "Ev1",
                                 "Eex1", "Eh2", "Es2", "Ev2", "Eex2", "TabelaCasos"}));
    // A new window opens with focus in EP1.
    QCOMPARE(window_->focusWidget(), FieldNamed("EP1"));
}

// QTEST_MAIN creates the application object that the window and clipboard need, then runs every
// slot in declaration order.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
