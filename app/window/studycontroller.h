// The study behind the window, without widgets of its own: the last press
// and the texts it left in the fields, the cases of the kept sweeps, whether
// the table changed since the last save; presses, studies saved and opened,
// sweeps and the report. Its failures go out as messages (failed).
#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

#include "app/core/cases/performancetest.h"
#include "app/core/cases/press.h"
#include "app/core/cases/studytable.h"
#include "app/core/cases/target.h"
#include "app/core/charts/sweepchart.h"
#include "app/window/fieldpanels.h"
#include "app/window/sweepdialog.h"
#include "app/core/output/studyfile.h"
#include "app/core/report/report.h"

namespace quorix {

class CasesView;
class SettingsBar;

class StudyController : public QObject {
    Q_OBJECT

public:
    StudyController(FieldPanels& fields, CasesView& cases, SettingsBar& settings, QObject* parent);

    // The fields' case calculated, shown and appended to the table; false
    // after a failure, the fields as they were.
    bool Press();
    // A performance test with the formulation chosen (its readings' own is
    // ignored), shown and appended as a press's case; false after a failure
    // (wet T2, an efficiency outside (0, 1]), the fields as they were.
    bool ShowPerformanceTest(TestReadings readings, const std::optional<ReadingUncertainties>& uncertainties);
    // A target solved from the fields' other inputs (ReadTargetInputs: the
    // variable's field unread, the inlet given or T1's) with the electric
    // inputs, shown and appended as a press's case; none after a failure
    // (no root, ...), the fields as they were.
    std::optional<SolvedRun> ShowTarget(const Target& target, const ElectricInputs& electric,
                                        const std::optional<InletValue>& inlet = std::nullopt);
    // The test that the shown case came from; none for any other case.
    const std::optional<TestRecord>& shownTest() const { return shownTest_; }
    // A row's case back in the fields, the diagram and the formulation.
    void ShowCase(const StudyCase& study);
    // After a change of the formulation: the last case again, when its texts
    // are still in the fields; after an edit the choice waits for the next press.
    void RecalculateLastPress();
    // After a change of the units: the fields keep their figures.
    void KeepFigures(const UnitSystem& units, const UnitSystem& from);

    // The table's cases to a study file (atomically), or a study's cases
    // into the table, each calculated again from its inputs; false after a failure.
    bool SaveStudy(const QString& path);
    bool OpenStudy(const QString& path);
    // The inputs in the fields with one of them (p1, T1, p2, the efficiency,
    // the flow or the power) taking the request's values: a row each,
    // appended, failures with their message; the sweep kept for the chart.
    // False, with a message and no rows, for a count outside 2 to
    // kMaxSweepCases or a logarithmic range not above zero.
    bool SweepCases(const SweepRequest& request);
    // Evenly spaced, the flow or the power given as a press of the fields reads them.
    bool SweepCases(Field field, double from, double to, int count);
    // The same as the sweep's dialog asks it, the numbers as typed.
    bool SweepCases(const SweepTexts& asked);
    // What a sweep holds unless told: what the last press was given, while
    // the flow and the power fields still show that press (the power field
    // then holds the power calculated); otherwise what a press of the fields
    // would read.
    HeldText HeldByDefault() const;
    // The shown case's A4 report (and the table, with more than one row) as
    // a PDF file; false if it cannot be written or no case was calculated.
    bool SaveReport(const QString& path);

    // The window's message of a failure: a case's, or an internal error's
    // own text, so that the window carries on after any failure.
    QString FailureText(const std::exception& failure) const;

    // Cases in the table that no study file holds.
    bool unsavedCases() const;
    // The sweeps kept for the chart, oldest first, each's cases as it
    // appended them, and the input that they varied: a sweep of another
    // input replaces them, one of the same input joins them, and beyond
    // kMaxChartSweeps the oldest goes.
    const std::vector<std::vector<StudyCase>>& sweeps() const { return sweeps_; }
    SweepInput sweptInput() const { return sweptInput_; }
    // Logarithmic when every kept sweep was spaced so: the chart's horizontal scale.
    SweepSpacing sweptSpacing() const;
    // The kept sweeps but the last forgotten.
    void KeepLastSweep();

signals:
    // A press, or a case, shown in the fields.
    void pressShown(const quorix::TurbineRun& outcome);
    void failed(const QString& message);

private:
    void ShowPress(const TurbineRun& outcome);
    // The case that calculate makes and writes into the fields, shown and
    // appended to the table as a press's; false after a failure.
    bool ShowAsPress(const std::function<TurbineRun()>& calculate);
    // Shows the press that calculate makes; false, with its failure's message, if it throws.
    bool ShowPressOrFailure(const std::function<TurbineRun()>& calculate);
    bool FieldsShowLastPress() const;
    // A sweep's cases kept for the chart (sweeps()).
    void KeepSweep(std::vector<StudyCase> sweep, Field field, SweepSpacing spacing);
    // The rows pressed as cases, in their order, each row let go once pressed.
    std::vector<StudyCase> PressStudyRows(StudyRows rows) const;

    FieldPanels& fields_;
    CasesView& cases_;
    SettingsBar& settings_;
    // The last press shown, and the texts it left in the fields.
    std::optional<TurbineRun> lastPress_;
    FieldTexts lastTexts_;
    std::optional<TestRecord> shownTest_;
    std::optional<TargetSolution> shownTarget_;  // how the shown case was solved, for its report
    bool unsaved_ = false;  // the table changed since the last save or open
    std::vector<std::vector<StudyCase>> sweeps_;
    std::vector<SweepSpacing> spacings_;  // each kept sweep's
    SweepInput sweptInput_ = SweepInput::InletPressure;
};

}  // namespace quorix
