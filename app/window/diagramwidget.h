// The expansion on an h–s or T–s chart, beside the window's panels.
#pragma once

#include <QWidget>

#include "app/core/charts/chartview.h"
#include "app/core/charts/diagram.h"
#include "app/core/charts/diagramchart.h"
#include "app/core/charts/diagramscene.h"
#include "app/core/text/texts.h"
#include "app/core/units/unitsystem.h"

class QComboBox;
class QToolButton;

namespace quorix {

// A PNG or an SVG file, by the ending of path, written whole; false (and no
// file) if it cannot be written.
bool SaveScene(const Scene& scene, const QString& path);
// Asks for a PNG or SVG file (named `file` at first) and saves the scene
// there; a message box when it cannot be written.
void SaveSceneWithDialog(QWidget* parent, const Scene& scene, TextId file);

class DiagramWidget : public QWidget {
    Q_OBJECT

public:
    // scale: 1 at 96 dots per inch.
    DiagramWidget(double scale, char decimalSeparator, QWidget* parent = nullptr);

    // Draws the states of a calculation, on its formulation's dome and with
    // the isobars of its pressures.
    void ShowExpansion(const TTurbineResult& result);
    // A condition line of several sections, by the formulation that calculated it.
    void ShowExpansion(const Expansion& expansion, Formulation formulation);
    // The formulation's dome alone, as before any calculation.
    void ShowDome(Formulation formulation);
    void SetDecimalSeparator(char separator);
    // The axes, points and legend in these units from the next paint on.
    void SetUnits(const UnitSystem& units);
    const UnitSystem& units() const { return units_; }
    // Its texts again in the current language.
    void ShowTexts();

    const DiagramData& data() const { return data_; }
    ChartKind kind() const { return kind_; }
    // Zoomed to the expansion (at first) or the whole chart: the switch's state.
    ChartRange range() const;
    // The lines and range drawn, made when the data, chart, range or units change.
    const ChartView& view() const { return view_; }

    // The picture as it is shown, at the widget's size.
    Scene CurrentScene() const;

    // A PNG or an SVG file, by the ending of path; false if it cannot be written.
    bool Save(const QString& path) const;

    QComboBox* DiagramaTipo = nullptr;  // h–s or T–s
    QToolButton* DiagramaInteiro = nullptr;  // the whole chart, or the zoom to the expansion
    QAction* MostrarDiagramaInteiro = nullptr;  // its action, Ctrl+0
    QAction* SalvarDiagrama = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowData(DiagramData data);
    void UpdateView();
    void PlaceRangeButton();

    DiagramData data_;
    IsobarCache isobars_;
    IsothermCache isotherms_;
    ChartView view_;
    ChartKind kind_ = ChartKind::EnthalpyEntropy;
    SceneStyle style_;
    UnitSystem units_;
};

}  // namespace quorix
