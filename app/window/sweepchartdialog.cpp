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
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(qRound(kWidth * scale), qRound(kHeight * scale));

    Resultado = new QComboBox(this);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    for (std::size_t i = 0; i < std::size(kSweepOutputs); ++i)
        Resultado->addItem(QString());
    connect(Resultado, &QComboBox::currentIndexChanged, this, [this] {
        points_ = SweepPoints(cases_, input_, output(), units_);
        update();
    });

    SalvarGrafico = new QAction(this);
    SalvarGrafico->setShortcut(QKeySequence::Save);
    connect(SalvarGrafico, &QAction::triggered, this, [this] {
        SaveSceneWithDialog(this, CurrentScene(), TextId::SweepChartFile);
    });
    addAction(SalvarGrafico);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ShowTexts();
}

void SweepChartDialog::ShowSweep(std::vector<StudyCase> cases, SweepInput input, const UnitSystem& units)
{
    cases_ = std::move(cases);
    input_ = input;
    units_ = units;
    points_ = SweepPoints(cases_, input_, output(), units_);
    ShowTexts();
}

void SweepChartDialog::ShowTexts()
{
    setWindowTitle(QText(TextId::SweepChartTitle));
    Resultado->setToolTip(QText(TextId::SweepResult));
    for (std::size_t i = 0; i < std::size(kSweepOutputs); ++i)
        Resultado->setItemText(static_cast<int>(i), QString::fromStdString(SweepOutputTitle(kSweepOutputs[i], units_)));
    SalvarGrafico->setText(QText(TextId::SaveSweepChart));
    update();
}

void SweepChartDialog::SetDecimalSeparator(char separator)
{
    style_.decimalSeparator = separator;
    update();
}

SweepOutput SweepChartDialog::output() const
{
    const int index = std::max(Resultado->currentIndex(), 0);
    return kSweepOutputs[static_cast<std::size_t>(index)];
}

Scene SweepChartDialog::CurrentScene() const
{
    return BuildSweepScene(points_, input_, output(), width(), height(), style_, units_);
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
    Resultado->move(width() - Resultado->width() - margin, margin);
    QDialog::resizeEvent(event);
}

}  // namespace quorix
