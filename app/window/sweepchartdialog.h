// A sweep's result against its varied input, in a window of its own beside
// the main one, so that the diagram and the panels stay where they are.
#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "app/core/cases/studytable.h"
#include "app/core/charts/sweepchart.h"

class QComboBox;

namespace quorix {

class SweepChartDialog : public QDialog {
    Q_OBJECT

public:
    SweepChartDialog(double scale, char decimalSeparator, QWidget* parent = nullptr);

    // The cases of the kept sweeps of one input, oldest first, the failed
    // ones among them, in the units; spaced logarithmically, on such an axis.
    void ShowSweeps(std::vector<std::vector<StudyCase>> sweeps, SweepInput input, SweepSpacing spacing,
                    const UnitSystem& units);
    void SetDecimalSeparator(char separator);
    // Its texts again in the current language.
    void ShowTexts();

    SweepOutput output() const;
    // The result on the right-hand axis, if one is chosen.
    std::optional<SweepOutput> secondOutput() const;
    // The picture as it is shown, at the chart's size.
    Scene CurrentScene() const;
    // A PNG or an SVG file, by the ending of path; false if it cannot be written.
    bool Save(const QString& path) const;

    QComboBox* Resultado = nullptr;  // the result on the vertical axis
    QComboBox* SegundoResultado = nullptr;  // none, or the result on the right-hand axis
    QAction* SalvarGrafico = nullptr;  // Ctrl+S
    QAction* ManterUltimaVariacao = nullptr;  // Ctrl+Delete: the other sweeps forgotten

signals:
    // The window's study keeps the sweeps (StudyController::KeepLastSweep).
    void keepLastSweepAsked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The sweeps' points of the results chosen.
    void CollectPoints();

    SweepChartData chart_;
    std::vector<std::vector<StudyCase>> sweeps_;
    UnitSystem units_;
    SceneStyle style_;
};

}  // namespace quorix
