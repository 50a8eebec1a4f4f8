/*
 * Shows the expansion, or the bare dome, on an h–s or T–s chart and saves it as a PNG or SVG file.
 * New data from ShowExpansion or ShowDome, a change of chart kind, a toggle of the whole-chart
 * switch and a change of units all rebuild view_ through UpdateView. Each paint then builds a
 * Scene from data_, view_, the widget's size, style_ and units_, so a saved picture matches the
 * one on screen. The combo box and the range button float over the chart's top right corner and
 * are placed again on resize and on a change of language.
 */
#include "diagramwidget.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QToolButton>

#include <iterator>
#include <string>

#include "app/core/charts/diagramsvg.h"
#include "app/core/output/wholefile.h"
#include "app/paint/diagrampainter.h"
#include "app/window/qtext.h"

namespace quorix {

namespace {

struct KindChoice {
    ChartKind kind;
    TextId text;
};

// The combo box's items follow this table: an item's index picks its kind, so the two stay in
// step.
constexpr KindChoice kKinds[] = {
    {ChartKind::EnthalpyEntropy, TextId::EnthalpyEntropyChart},
    {ChartKind::TemperatureEntropy, TextId::TemperatureEntropyChart},
};

constexpr int kSwitchMargin = 8;  // px at 96 dots per inch, from the top right corner
constexpr QKeyCombination kWholeChartKey = Qt::CTRL | Qt::Key_0;

}  // namespace

DiagramWidget::DiagramWidget(double scale, char decimalSeparator, QWidget* parent)
    : QWidget(parent), data_(DomeDiagram()), style_{scale, decimalSeparator}
{
    setObjectName(QStringLiteral("Diagrama"));
    // The widget declares that it paints every pixel itself, so Qt does not erase the background
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);

    DiagramaTipo = new QComboBox(this);
    DiagramaTipo->setObjectName(QStringLiteral("DiagramaTipo"));
    for (const KindChoice& choice : kKinds)
        DiagramaTipo->addItem(QText(choice.text));
    // A mouse control: the focus stays in the fields, where Enter presses "Calcular".
    DiagramaTipo->setFocusPolicy(Qt::NoFocus);
    connect(DiagramaTipo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The guard drops -1, which the combo box sends when it becomes empty, and any index past
        // the table.
        if (index >= 0 && index < static_cast<int>(std::size(kKinds))) {
            kind_ = kKinds[index].kind;
            UpdateView();
        }
    });

    // On the button, not in the diagram's menu: the window's key reaches it
    // while the focus stays in the fields.
    MostrarDiagramaInteiro = new QAction(this);
    MostrarDiagramaInteiro->setObjectName(QStringLiteral("MostrarDiagramaInteiro"));
    MostrarDiagramaInteiro->setCheckable(true);
    MostrarDiagramaInteiro->setShortcut(QKeySequence(kWholeChartKey));
    MostrarDiagramaInteiro->setShortcutContext(Qt::WindowShortcut);
    // Each toggle switches between the zoom to the expansion and the whole chart, and rebuilds the
    // view.
    connect(MostrarDiagramaInteiro, &QAction::toggled, this, &DiagramWidget::UpdateView);
    DiagramaInteiro = new QToolButton(this);
    DiagramaInteiro->setObjectName(QStringLiteral("DiagramaInteiro"));
    DiagramaInteiro->setDefaultAction(MostrarDiagramaInteiro);
    DiagramaInteiro->setFocusPolicy(Qt::NoFocus);

    SalvarDiagrama = new QAction(this);
    connect(SalvarDiagrama, &QAction::triggered, this,
            [this] { SaveSceneWithDialog(this, CurrentScene(), TextId::DiagramFile); });
    addAction(SalvarDiagrama);
    // A right click lists the widget's own actions, and only the save is added to it.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ShowTexts();
    UpdateView();
}

void DiagramWidget::ShowTexts()
{
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        DiagramaTipo->setItemText(static_cast<int>(i), QText(kKinds[i].text));
    SalvarDiagrama->setText(QText(TextId::SaveDiagram));
    MostrarDiagramaInteiro->setText(QText(TextId::WholeChart));
    MostrarDiagramaInteiro->setToolTip(QText(TextId::WholeChart) + QStringLiteral(" (") +
                                       QKeySequence(kWholeChartKey).toString(QKeySequence::NativeText) +
                                       QStringLiteral(")"));
    PlaceRangeButton();  // its caption's width is the language's
    update();  // the scene's legend and axes
}

void DiagramWidget::ShowExpansion(const TTurbineResult& result)
{
    ShowData(ExpansionDiagram(result, isobars_));
}

void DiagramWidget::ShowExpansion(const Expansion& expansion, Formulation formulation)
{
    ShowData(ExpansionDiagram(expansion, formulation, isobars_));
}

void DiagramWidget::ShowDome(Formulation formulation)
{
    ShowData(DomeDiagram(formulation));
}

void DiagramWidget::ShowData(DiagramData data)
{
    // The old data is dropped and the view is rebuilt for the new data.
    data_ = std::move(data);
    UpdateView();
}

ChartRange DiagramWidget::range() const
{
    return MostrarDiagramaInteiro->isChecked() ? ChartRange::Whole : ChartRange::Expansion;
}

void DiagramWidget::UpdateView()
{
    // The view depends on the data, kind, range, units and isotherm cache. The decimal separator
    // is not among them, so SetDecimalSeparator only repaints.
    view_ = MakeChartView(data_, kind_, range(), units_, isotherms_);
    update();
}

void DiagramWidget::SetDecimalSeparator(char separator)
{
    style_.decimalSeparator = separator;
    update();
}

void DiagramWidget::SetUnits(const UnitSystem& units)
{
    units_ = units;
    UpdateView();
}

Scene DiagramWidget::CurrentScene() const
{
    // Built afresh on each call, so a paint and a save use the same size, style and units.
    return BuildScene(data_, view_, width(), height(), style_, units_);
}

bool SaveScene(const Scene& scene, const QString& path)
{
    const std::string file = path.toStdString();
    std::string bytes;
    // The format comes from the file name's ending alone; an unknown ending returns false before
    // anything is written.
    switch (DiagramFormatOf(file)) {
    case DiagramFormat::Png: bytes = ScenePng(scene); break;
    case DiagramFormat::Svg: bytes = SvgDocument(scene); break;
    case DiagramFormat::Unknown: return false;
    }
    // Only a FileWriteError becomes false, which the dialog turns into a message; any other
    // exception passes to the caller.
    try {
        WriteWholeFile(file, bytes);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

void SaveSceneWithDialog(QWidget* parent, const Scene& scene, TextId file)
{
    const QString png = QText(TextId::PngFilter), svg = QText(TextId::SvgFilter);
    // The filter starts on PNG, and the dialog sets it to the type the user picked.
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(parent, QText(TextId::SaveDiagramTitle),
                                                QText(file), png + QStringLiteral(";;") + svg,
                                                &filter);
    if (path.isEmpty())
        return;
    // A name with no known ending takes the picked type's ending: "turbina" with the SVG filter
    // becomes "turbina.svg".
    if (DiagramFormatOf(path.toStdString()) == DiagramFormat::Unknown)
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!SaveScene(scene, path))
        QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(),
                              QText(TextId::SaveDiagramFailed).arg(path), QMessageBox::Ok);
}

bool DiagramWidget::Save(const QString& path) const
{
    return SaveScene(CurrentScene(), path);
}

void DiagramWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintScene(painter, CurrentScene());
}

// Left of the chart switch, as high.
void DiagramWidget::PlaceRangeButton()
{
    // The margin scales with the screen: at scale 1.5 it is 12 px.
    const int margin = qRound(kSwitchMargin * style_.scale);
    DiagramaInteiro->adjustSize();
    // Same height as the combo box, so the two sit on one line.
    DiagramaInteiro->setFixedHeight(DiagramaTipo->height());
    // Its right edge sits one margin to the left of the combo box.
    DiagramaInteiro->move(DiagramaTipo->x() - DiagramaInteiro->width() - margin, DiagramaTipo->y());
}

void DiagramWidget::resizeEvent(QResizeEvent* event)
{
    const int margin = qRound(kSwitchMargin * style_.scale);
    DiagramaTipo->adjustSize();
    // The combo box sits a margin in from the top and right edges. The button is placed after it,
    // from its new position, so this order matters.
    DiagramaTipo->move(width() - DiagramaTipo->width() - margin, margin);
    PlaceRangeButton();
    QWidget::resizeEvent(event);
}

}  // namespace quorix
