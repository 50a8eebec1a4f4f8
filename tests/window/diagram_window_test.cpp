// The diagram in the main window: where it sits, what it shows before and
// after a press, the chart switch, and the files it saves.
//
// QUORIX_TEST_SEPARATOR names the decimal separator of the run's locale.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>

#include <memory>

#include "app/window/Uquorix.h"
#include "app/window/diagramwidget.h"
#include "app/core/text/numbertext.h"
#include "windowtesting.h"

namespace {

using quorix::ChartKind;

// Reads a field's text with the run's decimal separator, so tests compare the fields' figures as
// numbers.
double Number(const QLineEdit* field)
{
    return quorix::ReadNumber(field->text().toStdString(), Separator().toLatin1());
}

// Room for the diagram beside the panels, at any screen resolution.
constexpr int kWindowWidth = 1280, kWindowHeight = 720;

}  // namespace

class DiagramWindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placedRightOfThePanelsAndFollowsTheWindow();
    void domeAloneBeforeTheFirstPress();
    void pointsWhereTheFieldsSay_data();
    void pointsWhereTheFieldsSay();
    void failedPressKeepsTheLastPicture_data();
    void failedPressKeepsTheLastPicture();
    void switchShowsTheTemperatureChart();
    void wholeChartByItsButtonOrKey();
    void pressuresInTheLocaleSeparator();
    void savesAFileOfItsOwnSize_data();
    void savesAFileOfItsOwnSize();
    void refusesAnUnknownEndingOrPlace();
    void aFailedWriteLeavesNoFile_data();
    void aFailedWriteLeavesNoFile();
    void savingThatFailsShowsABox();
    void contextMenuOffersSaving();
};

void DiagramWindowTest::init()
{
    // Each test gets a fresh window, restored rather than maximised and sized to fit the diagram
    // beside the panels.
    window_ = std::make_unique<TFQuorix>();
    window_->show();
    window_->showNormal();
    window_->resize(kWindowWidth, kWindowHeight);
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // The resize can land after showing, so the size is polled until it takes.
    QTRY_VERIFY(window_->width() >= kWindowWidth);
}

void DiagramWindowTest::cleanup()
{
    window_.reset();
}

void DiagramWindowTest::placedRightOfThePanelsAndFollowsTheWindow()
{
    QVERIFY(Diagram(*window_)->isVisible());
    const QRect diagram = Diagram(*window_)->geometry();
    QVERIFY(window_->rect().contains(diagram));
    for (const QWidget* panel : {static_cast<QWidget*>(window_->Panel1), static_cast<QWidget*>(window_->Panel2),
                                 static_cast<QWidget*>(window_->Panel3), static_cast<QWidget*>(window_->Panel4)}) {
        QVERIFY2(!diagram.intersects(panel->geometry()), qPrintable(panel->objectName()));
        // The diagram must start to the right of the first three panels; Panel4 is only checked
        // for overlap.
        if (panel != window_->Panel4)
            QVERIFY(diagram.left() > panel->geometry().right());
    }

    // Growing the window grows the diagram alone.
    const QRect panel1 = window_->Panel1->geometry();
    // The window grows by 200 by 100 pixels, and the diagram must take all of it, with its
    // top-left corner and Panel1 unchanged.
    window_->resize(window_->width() + 200, window_->height() + 100);
    QTRY_COMPARE(Diagram(*window_)->size(), diagram.size() + QSize(200, 100));
    QCOMPARE(Diagram(*window_)->pos(), diagram.topLeft());
    QCOMPARE(window_->Panel1->geometry(), panel1);

    // The restored window has no room for it.
    window_->resize(600, 300);
    // At 600 by 300 the diagram hides, and it comes back at the full size.
    QTRY_VERIFY(!Diagram(*window_)->isVisible());
    window_->resize(kWindowWidth, kWindowHeight);
    QTRY_VERIFY(Diagram(*window_)->isVisible());
}

void DiagramWindowTest::domeAloneBeforeTheFirstPress()
{
    // Before any press there is only the saturation dome: no expansion, no isobars and no markers.
    QVERIFY(!Diagram(*window_)->data().expansion);
    QVERIFY(Diagram(*window_)->data().isobars.empty());
    QVERIFY(!Diagram(*window_)->data().dome.liquid.empty());
    QVERIFY(Diagram(*window_)->CurrentScene().markers.empty());

    QCOMPARE(Press(*window_).size(), 0);
    QVERIFY(Diagram(*window_)->data().expansion);
    // A press adds the expansion and three markers to the scene.
    QCOMPARE(Diagram(*window_)->CurrentScene().markers.size(), std::size_t(3));
}

void DiagramWindowTest::pointsWhereTheFieldsSay_data()
{
    // Each row lists "field=text" pairs to type before the press; an empty list presses the
    // initial texts.
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("initial texts") << QStringList{};
    QTest::newRow("inlet limits") << QStringList{"EP1=250", "ET1=1500", "EP2=0.5", "Eefis=0.6"};
    QTest::newRow("liquid inlet") << QStringList{"EP1=100", "ET1=150", "EP2=0.5", "Eefis=0.8"};
}

void DiagramWindowTest::pointsWhereTheFieldsSay()
{
    QFETCH(QStringList, typed);
    QMap<QString, QString> texts;
    // The text splits at the first '=', so "EP1=250" types "250" into EP1.
    for (const QString& pair : typed)
        texts.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QCOMPARE(Press(*window_, texts).size(), 0);

    struct State {
        int marker;
        const char *s, *h, *t;
    } states[] = {{0, "Es1", "Eh1", "ET1"}, {2, "Es2", "Eh2", "ET2"}};
    // Both charts are checked: index 0 is enthalpy against entropy, index 1 is temperature against
    // entropy.
    for (const int index : {0, 1}) {
        Diagram(*window_)->DiagramaTipo->setCurrentIndex(index);
        const quorix::Scene scene = Diagram(*window_)->CurrentScene();
        for (const State& state : states) {
            const quorix::Pixel at = scene.markers.at(state.marker).centre;
            const double s = Number(window_->findChild<QLineEdit*>(state.s));
            // The vertical axis reads enthalpy on the enthalpy chart and temperature on the other.
            const char* vertical = Diagram(*window_)->kind() == ChartKind::EnthalpyEntropy ? state.h : state.t;
            const double y = Number(window_->findChild<QLineEdit*>(vertical));
            // The fields show five digits.
            QVERIFY2(qAbs(scene.mapping.EntropyAt(at.x) - s) <= 1e-4 * qAbs(s), state.s);
            QVERIFY2(qAbs(scene.mapping.VerticalAt(at.y) - y) <= 1e-4 * qAbs(y), vertical);
        }
    }
}

// Each row is a press that must fail: text that is not a number, an outlet pressure of zero, and a
// zero efficiency with a given power.
void DiagramWindowTest::failedPressKeepsTheLastPicture_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("not a number") << QStringList{"EP1=abc"};
    QTest::newRow("pressure out of range") << QStringList{"EP2=0"};
    QTest::newRow("division by zero") << QStringList{"Eefis=0", "EW=100"};
}

void DiagramWindowTest::failedPressKeepsTheLastPicture()
{
    QFETCH(QStringList, typed);
    // A good press first, so there is a picture for the failed press to keep.
    QCOMPARE(Press(*window_, {{"EP2", "0.5"}, {"Eefis", "0.8"}}).size(), 0);
    const QImage before = Diagram(*window_)->grab().toImage();
    const double s2 = Diagram(*window_)->data().expansion->sections.back().outlet.s;

    QMap<QString, QString> texts;
    for (const QString& pair : typed)
        texts.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    // A failed press yields exactly one message.
    QCOMPARE(Press(*window_, texts).size(), 1);

    // Both the outlet state and every pixel must be what the good press left.
    QCOMPARE(Diagram(*window_)->data().expansion->sections.back().outlet.s, s2);
    QCOMPARE(Diagram(*window_)->grab().toImage(), before);
}

void DiagramWindowTest::switchShowsTheTemperatureChart()
{
    QCOMPARE(Press(*window_).size(), 0);
    const QImage enthalpy = Diagram(*window_)->grab().toImage();
    QCOMPARE(Diagram(*window_)->DiagramaTipo->objectName(), QStringLiteral("DiagramaTipo"));
    // The focus stays in the fields, where Enter presses "Calcular".
    QCOMPARE(Diagram(*window_)->DiagramaTipo->focusPolicy(), Qt::NoFocus);

    Diagram(*window_)->DiagramaTipo->setCurrentIndex(1);
    QCOMPARE(Diagram(*window_)->kind(), ChartKind::TemperatureEntropy);
    QStringList titles;
    // Only the vertical labels are collected, so the check sees the axis title and nothing else.
    for (const quorix::Label& label : Diagram(*window_)->CurrentScene().labels)
        if (label.vertical)
            titles << QString::fromStdString(label.text);
    QCOMPARE(titles, QStringList{QStringLiteral("Temperatura (°C)")});
    QVERIFY(Diagram(*window_)->grab().toImage() != enthalpy);

    // Switching back must give the identical image, so a switch leaves nothing of the other chart
    // behind.
    Diagram(*window_)->DiagramaTipo->setCurrentIndex(0);
    QCOMPARE(Diagram(*window_)->grab().toImage(), enthalpy);
}

// Zoomed to the expansion at first; the button beside the chart switch, or
// Ctrl+0 with the focus in a field, shows the whole chart and back, for
// either chart.
void DiagramWindowTest::wholeChartByItsButtonOrKey()
{
    QCOMPARE(Press(*window_).size(), 0);
    quorix::DiagramWidget* diagram = Diagram(*window_);
    QToolButton* button = diagram->DiagramaInteiro;
    QCOMPARE(button->objectName(), QStringLiteral("DiagramaInteiro"));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(button->isVisible());
    // The button sits left of the chart switch and above the plot area.
    QVERIFY(!button->geometry().intersects(diagram->DiagramaTipo->geometry()));
    QVERIFY(button->geometry().right() < diagram->DiagramaTipo->geometry().left());
    QVERIFY(button->geometry().bottom() < diagram->CurrentScene().mapping.rect.top);

    QLineEdit* field = window_->findChild<QLineEdit*>("EP1");
    field->setFocus();
    const QString typed = field->text();
    for (const int index : {0, 1}) {
        diagram->DiagramaTipo->setCurrentIndex(index);
        QCOMPARE(diagram->range(), quorix::ChartRange::Expansion);
        const quorix::Mapping zoom = diagram->CurrentScene().mapping;
        QVERIFY(zoom.s.min > 5.0);  // kJ/(kg K): the expansion, not the whole dome

        // Ctrl+0 goes to the window while the field has focus. It must switch to the whole chart
        // without taking the focus or changing the typed text.
        QTest::keyClick(window_.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(diagram->range(), quorix::ChartRange::Whole);
        QVERIFY(button->isChecked());
        const quorix::Mapping whole = diagram->CurrentScene().mapping;
        // The whole chart starts at zero entropy; the zoomed view started above 5.
        QCOMPARE(whole.s.min, 0.0);
        QVERIFY(whole.s.max >= 10.0);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->text(), typed);

        // Clicking the checked button returns to the same zoom as before, on both axes.
        button->click();
        QCOMPARE(diagram->range(), quorix::ChartRange::Expansion);
        QCOMPARE(diagram->CurrentScene().mapping.s.min, zoom.s.min);
        QCOMPARE(diagram->CurrentScene().mapping.y.max, zoom.y.max);
    }
    QCOMPARE(button->text(), QStringLiteral("Diagrama inteiro"));
}

void DiagramWindowTest::pressuresInTheLocaleSeparator()
{
    QCOMPARE(Press(*window_).size(), 0);
    QStringList legend;
    for (const quorix::Label& label : Diagram(*window_)->CurrentScene().labels)
        legend << QString::fromStdString(label.text);
    // The legend writes the outlet pressure with the locale's separator.
    QVERIFY2(legend.contains(local("p2 = 0.07 bar")), qPrintable(legend.join(u'|')));
}

void DiagramWindowTest::savesAFileOfItsOwnSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "diagrama.png";
    QTest::newRow("svg") << "diagrama.svg";
    // The ending is matched regardless of case.
    QTest::newRow("upper-case ending") << "DIAGRAMA.PNG";
}

void DiagramWindowTest::savesAFileOfItsOwnSize()
{
    QFETCH(QString, name);
    QCOMPARE(Press(*window_).size(), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(Diagram(*window_)->Save(path));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QSize size;
    // The format is told by the ending, ignoring case as Save does.
    if (name.endsWith(QStringLiteral("png"), Qt::CaseInsensitive)) {
        // A PNG starts with an 8-byte signature. Bytes 8 to 11 are the first chunk's length and
        // bytes 12 to 15 its type, IHDR. Width and height follow at bytes 16 and 20.
        QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
        // Reads four bytes as a big-endian number: 00 00 05 00 gives 1280.
        const auto be32 = [&bytes](int at) {
            return (uchar(bytes[at]) << 24) | (uchar(bytes[at + 1]) << 16) | (uchar(bytes[at + 2]) << 8) |
                   uchar(bytes[at + 3]);
        };
        size = QSize(be32(16), be32(20));
    } else {
        // The SVG's size comes from the width and height of its root element, and the text
        // elements' contents are collected for the label checks.
        QXmlStreamReader xml(bytes);
        QStringList texts;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"svg")
                size = QSize(xml.attributes().value("width").toInt(), xml.attributes().value("height").toInt());
            else if (xml.name() == u"text")
                texts << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(texts.contains(QStringLiteral("Entropia (kJ/kg K)")));
        QVERIFY(texts.contains(QStringLiteral("Entalpia (kJ/kg)")));
        QVERIFY(texts.contains(QStringLiteral("2s")));
    }
    // Either format must have the widget's own size in pixels.
    QCOMPARE(size, Diagram(*window_)->size());
}

void DiagramWindowTest::refusesAnUnknownEndingOrPlace()
{
    QTemporaryDir dir;
    // An unknown ending is refused, and so is a folder that does not exist, in either format.
    for (const QString& path : {dir.filePath("diagrama.txt"), dir.filePath("missing/diagrama.png"),
                                dir.filePath("missing/diagrama.svg")}) {
        QVERIFY2(!Diagram(*window_)->Save(path), qPrintable(path));
        // A refused save must not leave even an empty file.
        QVERIFY(!QFile::exists(path));
    }
}

void DiagramWindowTest::aFailedWriteLeavesNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "diagrama.png";
    QTest::newRow("svg") << "diagrama.svg";
}

// A link to /dev/full, where every write fails: the link stays as it was,
// and nothing is left beside it.
void DiagramWindowTest::aFailedWriteLeavesNoFile()
{
    QFETCH(QString, name);
    QCOMPARE(Press(*window_).size(), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    // Creating the link must succeed, or the test has no failing target to write to.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
    QVERIFY(!Diagram(*window_)->Save(path));
    // The link still points to /dev/full, so the save did not replace it with a regular file.
    QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/full"));
    // QDir::System is included so the link to a device file is listed. Only the link itself may be
    // there, with no leftover temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{name});
}

// Through its menu and the file dialog, a diagram that cannot be saved
// says so in a box.
void DiagramWindowTest::savingThatFailsShowsABox()
{
    QCOMPARE(Press(*window_).size(), 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/diagrama.svg"));
    // Triggering the action blocks in the file dialog's event loop. A timer polls every 5 ms for
    // the modal dialog and chooses a name inside a folder that does not exist.
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, &chooser, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->setDirectory(dir.path());
            dialog->selectFile(QStringLiteral("missing/diagrama.svg"));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name first
        }
    });
    chooser.start(5);
    // Catches the boxes shown during the save so their texts and icons can be checked.
    BoxCatcher catcher;
    // The first of the diagram's actions is its saving, as contextMenuOffersSaving checks.
    Diagram(*window_)->actions().front()->trigger();
    // The box names the full path that failed.
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("Não foi possível salvar o diagrama em %1.").arg(path)});
    QCOMPARE(catcher.boxes.front().icon, QMessageBox::Critical);
    // The failed save creates neither the missing folder nor any file.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void DiagramWindowTest::contextMenuOffersSaving()
{
    // The widget's own actions form its context menu, so their order is the menu's order.
    QCOMPARE(Diagram(*window_)->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* action : Diagram(*window_)->actions())
        texts << action->text();
    // The window adds its PDF report after the diagram's own saving.
    QCOMPARE(texts, (QStringList{QStringLiteral("Salvar diagrama..."), QStringLiteral("Relatório PDF...")}));
}

QTEST_MAIN(DiagramWindowTest)
#include "diagram_window_test.moc"
