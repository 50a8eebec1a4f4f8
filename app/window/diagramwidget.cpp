#include "diagramwidget.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>

#include <iterator>

#include "app/window/diagrampainter.h"
#include "app/core/diagramsvg.h"

namespace quorix {

namespace {

struct KindChoice {
    ChartKind kind;
    const char* text;
};

constexpr KindChoice kKinds[] = {
    {ChartKind::EnthalpyEntropy, "h–s"},
    {ChartKind::TemperatureEntropy, "T–s"},
};

constexpr const char* kSaveAction = "Salvar diagrama...";
constexpr const char* kSaveTitle = "Salvar diagrama";
constexpr const char* kDefaultFile = "diagrama.png";
constexpr const char* kPngFilter = "Imagem PNG (*.png)";
constexpr const char* kSvgFilter = "Desenho SVG (*.svg)";
constexpr const char* kSaveFailed = "Não foi possível salvar o diagrama em %1.";
constexpr int kSwitchMargin = 8;  // px at 96 dots per inch, from the top right corner

}  // namespace

DiagramWidget::DiagramWidget(double scale, char decimalSeparator, QWidget* parent)
    : QWidget(parent), data_(DomeDiagram()), style_{scale, decimalSeparator}
{
    setObjectName(QStringLiteral("Diagrama"));
    setAttribute(Qt::WA_OpaquePaintEvent);

    DiagramaTipo = new QComboBox(this);
    DiagramaTipo->setObjectName(QStringLiteral("DiagramaTipo"));
    for (const KindChoice& choice : kKinds)
        DiagramaTipo->addItem(QString::fromUtf8(choice.text));
    // A mouse control: the focus stays in the fields, where Enter presses "Calcular".
    DiagramaTipo->setFocusPolicy(Qt::NoFocus);
    connect(DiagramaTipo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(std::size(kKinds))) {
            kind_ = kKinds[index].kind;
            update();
        }
    });

    auto* save = new QAction(QString::fromUtf8(kSaveAction), this);
    connect(save, &QAction::triggered, this, &DiagramWidget::SaveWithDialog);
    addAction(save);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void DiagramWidget::ShowExpansion(const TTurbineResult& result)
{
    data_ = ExpansionDiagram(result, isobars_);
    update();
}

void DiagramWidget::SetDecimalSeparator(char separator)
{
    style_.decimalSeparator = separator;
    update();
}

Scene DiagramWidget::CurrentScene() const
{
    return BuildScene(data_, kind_, width(), height(), style_);
}

bool DiagramWidget::Save(const QString& path) const
{
    switch (DiagramFormatOf(path.toStdString())) {
    case DiagramFormat::Png: return SavePng(CurrentScene(), path);
    case DiagramFormat::Svg: return SaveSvg(CurrentScene(), path.toStdString());
    case DiagramFormat::Unknown: break;
    }
    return false;
}

void DiagramWidget::SaveWithDialog()
{
    const QString png = QString::fromUtf8(kPngFilter), svg = QString::fromUtf8(kSvgFilter);
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8(kSaveTitle),
                                                QString::fromLatin1(kDefaultFile),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return;
    if (DiagramFormatOf(path.toStdString()) == DiagramFormat::Unknown)
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!Save(path))
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              QString::fromUtf8(kSaveFailed).arg(path), QMessageBox::Ok);
}

void DiagramWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintScene(painter, CurrentScene());
}

void DiagramWidget::resizeEvent(QResizeEvent* event)
{
    const int margin = qRound(kSwitchMargin * style_.scale);
    DiagramaTipo->adjustSize();
    DiagramaTipo->move(width() - DiagramaTipo->width() - margin, margin);
    QWidget::resizeEvent(event);
}

}  // namespace quorix
