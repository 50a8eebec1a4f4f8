/*
 * Calculates the window's cases and keeps the study they make, working through the field panels,
 * the case table and the settings bar without widgets of its own. Every calculation passes through
 * ShowPressOrFailure, which turns any exception into a failed message and leaves the state as it
 * was. On success, ShowPress records the run and the field texts it left, and FieldsShowLastPress
 * later compares them to decide whether a formulation or units change may reuse that press.
 * Studies and sweeps press their rows in parallel chunks through PressStudyRows, and each sweep is
 * also kept for the chart.
 */
#include "studycontroller.h"

#include <QFile>

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>

#include "app/core/cases/casefailure.h"
#include "app/core/cases/caseworkers.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/refusal.h"
#include "app/window/casesview.h"
#include "app/window/casetable.h"
#include "app/window/fieldpanels.h"
#include "app/window/qtext.h"
#include "app/window/settingsbar.h"

namespace quorix {

StudyController::StudyController(FieldPanels& fields, CasesView& cases, SettingsBar& settings, QObject* parent)
    : QObject(parent), fields_(fields), cases_(cases), settings_(settings)
{
    // Any edit in the table counts as unsaved, as a press does; unsavedCases still answers false
    // while the table is empty.
    connect(&cases_, &CasesView::casesEdited, this, [this] { unsaved_ = true; });
}

bool StudyController::Press()
{
    return ShowAsPress([this] {
        // If PressCase throws, ShowAsPress returns false before anything is appended to the table.
        return PressCase(fields_.Access(), settings_.decimalSeparator(), settings_.formulation(), settings_.units());
    });
}

bool StudyController::ShowPerformanceTest(TestReadings readings,
                                          const std::optional<ReadingUncertainties>& uncertainties)
{
    // The bar's formulation overrides the readings' own.
    readings.inputs.formulation = settings_.formulation();
    // Filled inside the lambda, but moved into shownTest_ only after ShowAsPress returns, because
    // ShowPress inside it resets shownTest_.
    std::optional<TestRecord> record;
    const bool shown = ShowAsPress([&] {
        record = TestRecord{readings, uncertainties, RunPerformanceTest(readings, uncertainties, settings_.units())};
        // Written before the lambda returns, so the texts that ShowPress remembers in lastTexts_
        // are this test's.
        WriteCase(fields_.Access(), record->test.run, settings_.decimalSeparator(), settings_.units());
        return record->test.run;
    });
    if (shown)
        shownTest_ = std::move(record);
    return shown;
}

std::optional<SolvedRun> StudyController::ShowTarget(const Target& target, const ElectricInputs& electric,
                                                     const std::optional<InletValue>& inlet)
{
    const char separator = settings_.decimalSeparator();
    const UnitSystem& units = settings_.units();
    std::optional<SolvedRun> solved;
    const bool shown = ShowAsPress([&] {
        TurbineInputs inputs = ReadTargetInputs(fields_.Access(), separator, settings_.formulation(), units,
                                                target.variable, inlet);
        inputs.electric = electric;
        // If SolveTarget or the read throws, shown is false and solved is never dereferenced
        // below.
        solved = SolveTarget(inputs, target, units);
        WriteCase(fields_.Access(), solved->run, separator, units);
        return solved->run;
    });
    if (!shown)
        return std::nullopt;
    // Set after ShowAsPress for the same reason as shownTest_: ShowPress clears it.
    shownTarget_ = solved->solution;
    return solved;
}

bool StudyController::ShowAsPress(const std::function<TurbineRun()>& calculate)
{
    if (!ShowPressOrFailure(calculate))
        return false;
    StudyCase study;
    // The case carries the formulation the calculation actually used.
    study.formulation = lastPress_->result.formulation;
    study.outcome = lastPress_;
    cases_.AppendShown(std::move(study));
    unsaved_ = true;
    return true;
}

void StudyController::ShowCase(const StudyCase& study)
{
    if (!study.outcome)
        return;
    const TurbineRun outcome = *study.outcome;
    // Texts first, then the formulation without formulationChanged, so no recalculation starts;
    // ShowPress then takes these texts as the last press's, and FieldsShowLastPress holds until an
    // edit.
    fields_.SetTexts(StudyTexts(study, settings_.decimalSeparator(), settings_.units()));
    settings_.ShowFormulation(study.formulation);
    ShowPress(outcome);
}

void StudyController::RecalculateLastPress()
{
    // Once the fields were edited they no longer match lastTexts_, and the new formulation waits
    // for the next press.
    if (!FieldsShowLastPress())
        return;
    const TurbineInputs inputs = lastPress_->inputs;
    // Unlike Press, a success or failure here appends nothing to the table.
    ShowPressOrFailure([this, inputs] {
        return Recalculate(fields_.Access(), inputs, settings_.decimalSeparator(), settings_.formulation(),
                           settings_.units());
    });
}

void StudyController::KeepFigures(const UnitSystem& units, const UnitSystem& from)
{
    // The last case written again in the new units when it still shows,
    // otherwise each number converted.
    if (FieldsShowLastPress()) {
        fields_.SetTexts(PressTexts(*lastPress_, settings_.decimalSeparator(), units));
        // Refreshed so that the rewritten fields still count as showing the last press.
        lastTexts_ = fields_.Texts();
    } else {
        fields_.ConvertTexts(from, units, settings_.decimalSeparator(), false);
    }
}

bool StudyController::SaveStudy(const QString& path)
{
    try {
        // Only StudyError is caught; on it unsaved_ keeps its value.
        WriteStudyFile(QFile::encodeName(path).toStdString(), cases_.cases().Cases(), settings_.units());
    } catch (const StudyError& e) {
        emit failed(QText(TextId::SaveStudyFailed).arg(path, QString::fromStdString(e.what())));
        return false;
    }
    unsaved_ = false;
    return true;
}

bool StudyController::OpenStudy(const QString& path)
{
    StudyRows rows;
    try {
        rows = ReadStudyFile(QFile::encodeName(path).toStdString());
    } catch (const StudyError& e) {
        emit failed(QText(TextId::OpenStudyFailed).arg(path, QString::fromStdString(e.what())));
        return false;
    }
    // Each case pressed again from its inputs, so that its row holds what a
    // press of it would show; the last case that worked shows, as after its press.
    cases_.Replace(PressStudyRows(std::move(rows)));
    // Cleared after Replace, so the opened study counts as saved.
    unsaved_ = false;
    // The search for a working case starts at the first row.
    cases_.ChooseLastWorking(0);
    return true;
}

bool StudyController::SweepCases(const SweepRequest& request)
{
    std::vector<double> values;
    try {
        // A refused count or range ends here with a message and no rows.
        values = SweepValues(request.from, request.to, request.count, request.spacing);
    } catch (const Refusal& e) {
        emit failed(FailureText(e));
        return false;
    }
    StudyInputTexts fieldTexts;
    // The fields' texts taken once, in kInputFields order, as the base of every swept row.
    for (std::size_t i = 0; i < std::size(kInputFields); ++i)
        fieldTexts[i] = fields_.Text(kInputFields[i]);
    StudyRows rows;
    for (StudyInputTexts& texts :
         SweepInputTexts(fieldTexts, settings_.decimalSeparator(), request.field, values, request.held))
        rows.push_back(
            {std::move(texts), settings_.formulation(), CaseUnitsOf(settings_.units()), {}, kClassicColumns});
    std::vector<StudyCase> sweep = PressStudyRows(std::move(rows));
    cases_.Append(sweep);
    KeepSweep(std::move(sweep), request.field, request.spacing);
    unsaved_ = true;
    // The first appended row: with 10 rows before and a count of 5, rowCount is 15 and the choice
    // starts at 10.
    cases_.ChooseLastWorking(cases_.cases().rowCount() - request.count);
    return true;
}

bool StudyController::SweepCases(Field field, double from, double to, int count)
{
    // No held value: the flow or the power is taken as the fields give it.
    return SweepCases(SweepRequest{field, from, to, count, SweepSpacing::Linear, std::nullopt});
}

bool StudyController::SweepCases(const SweepTexts& asked)
{
    QString failure;
    try {
        const auto read = [this](const QString& text) {
            // ReadNumber's failure is caught below with any std::exception.
            return ReadNumber(text.toStdString(), settings_.decimalSeparator());
        };
        SweepRequest request{asked.field, read(asked.from), read(asked.to), asked.count, asked.spacing, std::nullopt};
        // Only flow or power sweeps carry a held input.
        if (HoldsFlowOrPower(asked.field))
            request.held = SweepHeld{asked.held.field, read(asked.held.value)};
        return SweepCases(request);
    } catch (const std::exception& e) {
        failure = FailureText(e);
    }
    emit failed(failure);
    return false;
}

HeldText StudyController::HeldByDefault() const
{
    const auto showsLastPress = [this](Field field) {
        // lastTexts_ is indexed by Field, so each field's text is compared with what the last
        // press left in it.
        return fields_.Text(field) == lastTexts_[static_cast<std::size_t>(field)];
    };
    if (lastPress_ && showsLastPress(Field::Emvap) && showsLastPress(Field::EW)) {
        const SweepHeld given = GivenOf(lastPress_->inputs, settings_.units());
        // Fifteen digits: a figure typed in other units than the window's comes back as typed.
        return {given.field, QString::fromStdString(NumberText(given.value, std::chars_format::general, 15,
                                                               settings_.decimalSeparator()))};
    }
    // When PowerAskedFor says the EW text asks for the power, the flow field's text is held;
    // otherwise the EW field's.
    const Field given = PowerAskedFor(fields_.Text(Field::EW)) ? Field::Emvap : Field::EW;
    return {given, QString::fromStdString(fields_.Text(given)).trimmed()};
}

SweepSpacing StudyController::sweptSpacing() const
{
    // Empty, or any linear sweep among them, gives linear.
    const bool logarithmic = !spacings_.empty() && std::ranges::all_of(spacings_, [](SweepSpacing spacing) {
        return spacing == SweepSpacing::Logarithmic;
    });
    return logarithmic ? SweepSpacing::Logarithmic : SweepSpacing::Linear;
}

void StudyController::KeepLastSweep()
{
    if (sweeps_.size() > 1) {
        // Both vectors are trimmed alike so each sweep keeps its spacing at the same index.
        sweeps_.erase(sweeps_.begin(), sweeps_.end() - 1);
        spacings_.erase(spacings_.begin(), spacings_.end() - 1);
    }
}

void StudyController::KeepSweep(std::vector<StudyCase> sweep, Field field, SweepSpacing spacing)
{
    // The field's position in kInputFields is taken as its SweepInput.
    const auto input = static_cast<SweepInput>(std::ranges::find(kInputFields, field) - std::begin(kInputFields));
    if (input != sweptInput_) {
        sweeps_.clear();
        spacings_.clear();
    }
    sweptInput_ = input;
    // At the cap the oldest goes before the push, so the count never passes kMaxChartSweeps.
    if (sweeps_.size() == kMaxChartSweeps) {
        sweeps_.erase(sweeps_.begin());
        spacings_.erase(spacings_.begin());
    }
    sweeps_.push_back(std::move(sweep));
    spacings_.push_back(spacing);
}

bool StudyController::unsavedCases() const
{
    return unsaved_ && !cases_.cases().Cases().empty();
}

void StudyController::ShowPress(const TurbineRun& outcome)
{
    lastPress_ = outcome;
    // A new press forgets how the previous case came about; callers that have a test or target set
    // it after this.
    shownTest_.reset();
    shownTarget_.reset();
    // Taken after calculate wrote the fields, so FieldsShowLastPress compares against what the
    // press left.
    lastTexts_ = fields_.Texts();
    emit pressShown(outcome);
}

bool StudyController::ShowPressOrFailure(const std::function<TurbineRun()>& calculate)
{
    QString failure;
    try {
        // calculate runs before ShowPress, so a throw leaves lastPress_, lastTexts_ and the shown
        // test and target untouched.
        ShowPress(calculate());
        return true;
    } catch (const std::exception& e) {
        failure = FailureText(e);
    }
    emit failed(failure);
    return false;
}

QString StudyController::FailureText(const std::exception& failure) const
{
    return QString::fromStdString(
        AnyFailureMessage(failure, settings_.units(), WindowWording(settings_.decimalSeparator())));
}

bool StudyController::FieldsShowLastPress() const
{
    return lastPress_ && fields_.Texts() == lastTexts_;
}

std::vector<StudyCase> StudyController::PressStudyRows(StudyRows rows) const
{
    // Pressed on fields of their own, on every processor, each case into its
    // place, some thousands at a time: the rows pressed make room for the cases' texts.
    // A study's inputs in other units go into the fields in the window's.
    constexpr std::size_t kRowsAtATime = 1 << 14;
    // Sized up front so that each worker writes only its own index and the order stays the rows'.
    std::vector<StudyCase> cases(rows.size());
    const UnitSystem& units = settings_.units();
    const char separator = settings_.decimalSeparator();
    const CaseUnits caseUnits = CaseUnitsOf(units);
    for (auto pressed = cases.begin(); !rows.empty();) {
        // For example, 40000 rows go as 16384, 16384 and 7232.
        const std::size_t count = std::min(rows.size(), kRowsAtATime);
        // The range [first, end) is relative to this chunk, as is pressed, so rows[i] and
        // pressed[i] pair up.
        CalculateCases(count, DefaultThreadCount(), [&](std::size_t first, std::size_t end) {
            for (std::size_t i = first; i < end; ++i) {
                // Gauge columns (a batch's output) are over the window's atmosphere.
                CaseUnits rowUnits = rows[i].units;
                // Only the atmosphere is replaced; the row's other units stay as read.
                rowUnits.atmosphere = units.atmosphere;
                pressed[i] = PressStudyCase(InputTextsIn(rows[i].inputs, rowUnits, caseUnits), rows[i].formulation,
                                            separator, units, rows[i].formulationCell, rows[i].columns);
            }
        });
        // Pressed rows are dropped so their memory goes while the cases fill.
        rows.erase(rows.begin(), rows.begin() + count);
        pressed += count;
    }
    return cases;
}

}  // namespace quorix
