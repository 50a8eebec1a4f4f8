// A sweep's result against its varied input, in a window of its own beside
// the main one, so that the diagram and the panels stay where they are.
#pragma once

#include <QDialog>

#include <vector>

#include "app/core/cases/studytable.h"
#include "app/core/charts/sweepchart.h"

class QComboBox;

namespace quorix {

class SweepChartDialog : public QDialog {
    Q_OBJECT

public:
    SweepChartDialog(double scale, char decimalSeparator, QWidget* parent = nullptr);

    // The cases of one sweep, the failed ones among them, in the units.
    void ShowSweep(std::vector<StudyCase> cases, SweepInput input, const UnitSystem& units);
    void SetDecimalSeparator(char separator);
    // Its texts again in the current language.
    void ShowTexts();

    SweepOutput output() const;
    // The picture as it is shown, at the chart's size.
    Scene CurrentScene() const;
    // A PNG or an SVG file, by the ending of path; false if it cannot be written.
    bool Save(const QString& path) const;

    QComboBox* Resultado = nullptr;  // the result on the vertical axis
    QAction* SalvarGrafico = nullptr;  // Ctrl+S

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<SweepPoint> points_;
    std::vector<StudyCase> cases_;
    SweepInput input_ = SweepInput::InletPressure;
    UnitSystem units_;
    SceneStyle style_;
};

}  // namespace quorix
