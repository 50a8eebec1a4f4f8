/*
 * Shows the kept sweeps' chart in a dialog, rebuilding the scene from chart_ at each paint, save
 * and resize. ShowSweeps takes the sweeps, their input, spacing and units, then collects points
 * and refreshes texts. Two selectors choose the output and an optional second one, and any change
 * collects the points again and repaints. The actions save the chart or announce a request to keep
 * only the last sweep.
 */
#include "sweepchartdialog.h"

#include <QAction>
#include <QComboBox>
#include <QPainter>

#include "app/paint/diagrampainter.h"
#include "app/window/diagramwidget.h"
#include "app/window/qtext.h"

namespace quorix {

namespace {

// px at 96 dots per inch
constexpr int kWidth = 640;
constexpr int kHeight = 420;
constexpr int kSwitchMargin = 8;  // from the top right corner

}  // namespace

SweepChartDialog::SweepChartDialog(double scale, char decimalSeparator, QWidget* parent)
    : QDialog(parent), style_{scale, decimalSeparator}
{
    setObjectName(QStringLiteral("GraficoVariacao"));
    // Qt does not erase the background before each paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(qRound(kWidth * scale), qRound(kHeight * scale));

    Resultado = new QComboBox(this);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    SegundoResultado = new QComboBox(this);
    SegundoResultado->setObjectName(QStringLiteral("SegundoResultado"));
    // Index 0 is the empty choice, so output i sits at index i + 1 and secondOutput subtracts one.
    SegundoResultado->addItem(QString());  // none, the first choice
    for (std::size_t i = 0; i < std::size(kSweepOutputs); ++i) {
        // Items start empty; ShowTexts gives their titles.
        Resultado->addItem(QString());
        SegundoResultado->addItem(QString());
    }
    for (QComboBox* choice : {Resultado, SegundoResultado})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            CollectPoints();
            update();
        });

    SalvarGrafico = new QAction(this);
    SalvarGrafico->setShortcut(QKeySequence::Save);
    connect(SalvarGrafico, &QAction::triggered, this, [this] {
        SaveSceneWithDialog(this, CurrentScene(), TextId::SweepChartFile);
    });
    addAction(SalvarGrafico);
    ManterUltimaVariacao = new QAction(this);
    ManterUltimaVariacao->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The dialog only emits the request; its sweeps change when ShowSweeps is called again.
    connect(ManterUltimaVariacao, &QAction::triggered, this, &SweepChartDialog::keepLastSweepAsked);
    addAction(ManterUltimaVariacao);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ShowTexts();
}

void SweepChartDialog::ShowSweeps(std::vector<std::vector<StudyCase>> sweeps, SweepInput input,
                                  SweepSpacing spacing, const UnitSystem& units)
{
    sweeps_ = std::move(sweeps);
    // Stored in chart_ because CollectPoints reads the input and spacing back from it.
    chart_.input = input;
    chart_.spacing = spacing;
    units_ = units;
    CollectPoints();
    // After CollectPoints, since the output titles follow the new units.
    ShowTexts();
}

void SweepChartDialog::CollectPoints()
{
    // chart_ is replaced whole, carrying its own input and spacing over.
    chart_ = SweepChartOf(sweeps_, chart_.input, output(), secondOutput(), units_, chart_.spacing);
}

void SweepChartDialog::ShowTexts()
{
    setWindowTitle(QText(TextId::SweepChartTitle));
    Resultado->setToolTip(QText(TextId::SweepResult));
    SegundoResultado->setToolTip(QText(TextId::SweepSecondResult));
    SegundoResultado->setItemText(0, QText(TextId::SweepNoSecondResult));
    for (std::size_t i = 0; i < std::size(kSweepOutputs); ++i) {
        const QString title = QString::fromStdString(SweepOutputTitle(kSweepOutputs[i], units_));
        Resultado->setItemText(static_cast<int>(i), title);
        SegundoResultado->setItemText(static_cast<int>(i) + 1, title);
    }
    SalvarGrafico->setText(QText(TextId::SaveSweepChart));
    ManterUltimaVariacao->setText(QText(TextId::KeepLastSweep));
    update();
}

void SweepChartDialog::SetDecimalSeparator(char separator)
{
    style_.decimalSeparator = separator;
    update();
}

SweepOutput SweepChartDialog::output() const
{
    // An empty selector's index -1 reads as the first output.
    const int index = std::max(Resultado->currentIndex(), 0);
    return kSweepOutputs[static_cast<std::size_t>(index)];
}

std::optional<SweepOutput> SweepChartDialog::secondOutput() const
{
    const int index = SegundoResultado->currentIndex();
    // The empty choice, or no selection, gives no second output.
    if (index <= 0)
        return std::nullopt;
    return kSweepOutputs[static_cast<std::size_t>(index - 1)];
}

Scene SweepChartDialog::CurrentScene() const
{
    // Built at the dialog's current size, so paint and save follow a resize.
    return BuildSweepScene(chart_, width(), height(), style_, units_);
}

bool SweepChartDialog::Save(const QString& path) const
{
    return SaveScene(CurrentScene(), path);
}

void SweepChartDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintScene(painter, CurrentScene());
}

void SweepChartDialog::resizeEvent(QResizeEvent* event)
{
    const int margin = qRound(kSwitchMargin * style_.scale);
    Resultado->adjustSize();
    SegundoResultado->adjustSize();
    // The output selector sits a margin from the top right corner, the second one a margin to its
    // left.
    Resultado->move(width() - Resultado->width() - margin, margin);
    SegundoResultado->move(Resultado->x() - SegundoResultado->width() - margin, margin);
    QDialog::resizeEvent(event);
}

}  // namespace quorix
