/*
 * Builds the part-load dialog around its own copy of the design run: the operating-point selectors
 * and value box, the editable characteristic table with its add and remove keys, the range boxes,
 * and two result tabs above a close, report and calculate row. Calculate reads the boxes through
 * inputs() and loads(), runs RunOffDesign and, for a non-empty range, RunLoadRange, and keeps the
 * outcomes in point_ and table_. ShowResults redraws every table, the chart and the tab and button
 * states from those two members alone. SaveReport writes the range's report or the point's,
 * depending on which tab shows.
 */
#include "offdesigndialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "app/core/cases/press.h"
#include "app/core/expansion/expansiontables.h"
#include "app/core/output/wholefile.h"
#include "app/core/report/report.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/shortestnumber.h"
#include "app/window/characteristictable.h"
#include "app/window/dialogbuttons.h"
#include "app/window/diagramwidget.h"
#include "app/window/loadchartwidget.h"
#include "app/window/qtext.h"
#include "app/window/reportdialog.h"
#include "app/window/resulttables.h"

namespace quorix {

namespace {

// What sets the operating point, as the selector lists it, and the
// design's figure of each.
struct GivenEntry {
    // The OffDesignInputs.given that choosing this entry sets.
    OffDesignGiven given;
    TextId label;
    // Converts the value box between the window's units and base units for this entry.
    Quantity quantity;
    // Gives the design run's figure of this entry in base units; for the load it is always 1.
    double (*design)(const ExpansionRun& run);
};
// The given selector lists these in this order, and ShowDesignValue and inputs() both index this
// array by the selector's current index, so an entry added here reaches both.
constexpr GivenEntry kGivenEntries[] = {
    {OffDesignGiven::Load, TextId::Load, Quantity::Ratio, [](const ExpansionRun&) { return 1.0; }},
    {OffDesignGiven::Flow, TextId::SteamFlow, Quantity::MassFlow,
     [](const ExpansionRun& run) { return run.sections.front().run.result.mvap; }},
    {OffDesignGiven::Power, TextId::Power, Quantity::Power, [](const ExpansionRun& run) { return run.W; }},
    {OffDesignGiven::ElectricPower, TextId::ElectricPower, Quantity::Power,
     [](const ExpansionRun& run) { return run.electric.electricPower; }},
};

// In Governing's order.
constexpr TextId kGoverningNames[] = {TextId::ThrottleGoverning, TextId::SlidingPressure};
// The part-load efficiency's entries: the design's, or the characteristic.
enum EfficiencyEntry { kConstantEntry, kCharacteristicEntry };
// Indexed by EfficiencyEntry, so the characteristic is the second item of the efficiency selector.
constexpr TextId kEfficiencyNames[] = {TextId::ConstantEfficiency, TextId::CharacteristicEfficiency};

// The characteristic's table shows so many rows before it scrolls.
constexpr int kCharacteristicRowsShown = 5;

// The results' tabs.
enum ResultTab { kPointTab, kRangeTab };

}  // namespace

OffDesignDialog::OffDesignDialog(ExpansionRun design, const UnitSystem& units, char decimalSeparator,
                                 FailureText failureText, QWidget* parent)
    : QDialog(parent),
      design_(std::move(design)),
      units_(units),
      decimalSeparator_(decimalSeparator),
      failureText_(std::move(failureText))
{
    setObjectName(QStringLiteral("CargaParcial"));
    setWindowTitle(QText(TextId::OffDesignTitle));
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    // The inputs come first because CreateCharacteristic connects to RendimentoCarga;
    // ShowDesignValue and ShowResults run last because they touch widgets from every Create step,
    // RelatorioCarga included.
    CreateInputs(grid);
    CreateCharacteristic(grid);
    CreateRange(grid);
    CreateResults(column);
    CreateButtons(column);
    ShowDesignValue();
    ShowResults();
    // At least 900 by 680, larger where the layout's size hint asks for more.
    resize(sizeHint().expandedTo(QSize(900, 680)));
    // The keys start at the operating point: arrows, Tab to each box, Enter calculates, Esc closes.
    DadoCarga->setFocus();
}

void OffDesignDialog::CreateInputs(QGridLayout* grid)
{
    // Makes a named selector filled in the order of `names`, so its current index maps straight
    // back to the tables above.
    const auto choice = [this](const char* name, auto&& names) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        for (const QString& entry : names)
            box->addItem(entry);
        return box;
    };
    QStringList given, governing, efficiency;
    for (const GivenEntry& entry : kGivenEntries)
        given << QText(WithUnit(entry.label, units_[entry.quantity]));
    for (const TextId name : kGoverningNames)
        governing << QText(name);
    for (const TextId name : kEfficiencyNames)
        efficiency << QText(name);
    DadoCarga = choice("DadoCarga", given);
    ValorCarga = new QLineEdit(this);
    ValorCarga->setObjectName(QStringLiteral("ValorCarga"));
    Regulacao = choice("Regulacao", governing);
    RendimentoCarga = choice("RendimentoCarga", efficiency);
    // Choosing another given entry overwrites the value box with that entry's design figure,
    // discarding what was typed.
    connect(DadoCarga, &QComboBox::currentIndexChanged, this, &OffDesignDialog::ShowDesignValue);

    grid->addWidget(new QLabel(QText(TextId::OperatingPoint), this), 0, 0);
    grid->addWidget(DadoCarga, 0, 1);
    grid->addWidget(ValorCarga, 0, 2);
    grid->addWidget(new QLabel(QText(TextId::Governing), this), 1, 0);
    grid->addWidget(Regulacao, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QText(TextId::PartLoadEfficiency), this), 2, 0);
    grid->addWidget(RendimentoCarga, 2, 1, 1, 2);
}

void OffDesignDialog::CreateCharacteristic(QGridLayout* grid)
{
    // The characteristic starts flat; edits the model refuses arrive through editRefused and are
    // shown in the same message box as calculation failures.
    Caracteristica = new CharacteristicTableModel(FlatCharacteristic(), decimalSeparator_, this);
    connect(Caracteristica, &CharacteristicTableModel::editRefused, this,
            [this](const std::exception& failure) { ShowFailure(failureText_(failure)); });
    TabelaCaracteristica = new QTableView(this);
    TabelaCaracteristica->setObjectName(QStringLiteral("TabelaCaracteristica"));
    TabelaCaracteristica->setModel(Caracteristica);
    TabelaCaracteristica->setSelectionMode(QAbstractItemView::SingleSelection);
    TabelaCaracteristica->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TabelaCaracteristica->setTabKeyNavigation(false);  // Tab leaves the table, the arrows move in it
    // As tall as the inputs beside it: the results below take the room.
    TabelaCaracteristica->setMaximumHeight(TabelaCaracteristica->verticalHeader()->defaultSectionSize() *
                                           kCharacteristicRowsShown);
    // Spans the four input rows in grid column 3.
    grid->addWidget(TabelaCaracteristica, 0, 3, 4, 1);

    auto* buttons = new QVBoxLayout;
    // Each with its mnemonic, and a key of its own in the table.
    const auto button = [&](const char* name, TextId caption, const QKeySequence& keys, void (OffDesignDialog::*slot)()) {
        auto* push = new QPushButton(QText(caption), this);
        push->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so Enter in the dialog still reaches the calculate button.
        push->setAutoDefault(false);  // Enter stays the calculation's
        connect(push, &QPushButton::clicked, this, slot);
        // The action lives on the table with a widget shortcut context, so Insert and Delete fire
        // only while the table has focus and the line edits keep those keys.
        auto* action = new QAction(TabelaCaracteristica);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        TabelaCaracteristica->addAction(action);
        buttons->addWidget(push);
        return push;
    };
    QPushButton* add = button("AdicionarPonto", TextId::AddCharacteristicPoint, QKeySequence(Qt::Key_Insert),
                              &OffDesignDialog::AddPoint);
    QPushButton* remove = button("RemoverPonto", TextId::RemoveCharacteristicPoint, QKeySequence(Qt::Key_Delete),
                                 &OffDesignDialog::RemovePoint);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 4, 4, 1);
    // The table counts only when the characteristic is chosen.
    const auto showChoice = [this, add, remove] {
        // Enabled only when the efficiency selector is on kCharacteristicEntry.
        const bool chosen = RendimentoCarga->currentIndex() == kCharacteristicEntry;
        for (QWidget* part : std::initializer_list<QWidget*>{TabelaCaracteristica, add, remove})
            part->setEnabled(chosen);
    };
    connect(RendimentoCarga, &QComboBox::currentIndexChanged, this, showChoice);
    // Run once so the table and its buttons start disabled, the selector starting on the design's
    // efficiency.
    showChoice();
}

void OffDesignDialog::CreateRange(QGridLayout* grid)
{
    const auto edit = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        // All three range boxes share one tooltip.
        box->setToolTip(QText(TextId::LoadRangeHint));
        return box;
    };
    CargaDe = edit("CargaDe");
    CargaAte = edit("CargaAte");
    CargaPasso = edit("CargaPasso");
    grid->addWidget(new QLabel(QText(TextId::LoadRange), this), 3, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QText(TextId::SweepFrom), this));
    range->addWidget(CargaDe);
    range->addWidget(new QLabel(QText(TextId::SweepTo), this));
    range->addWidget(CargaAte);
    range->addWidget(new QLabel(QText(TextId::LoadStep), this));
    range->addWidget(CargaPasso);
    grid->addLayout(range, 3, 1, 1, 2);
}

void OffDesignDialog::CreateResults(QVBoxLayout* column)
{
    AbasCarga = new QTabWidget(this);
    AbasCarga->setObjectName(QStringLiteral("AbasCarga"));
    auto* point = new QWidget(AbasCarga);
    auto* pointColumn = new QVBoxLayout(point);
    // The point tab: one row per section above the expansion totals, the totals given twice the
    // stretch.
    ResultadosCarga = NewResultTable("ResultadosCarga", SectionResultHeader(units_), point);
    TotaisCarga = NewTotalsTable("TotaisCarga", point);
    pointColumn->addWidget(ResultadosCarga, 1);
    pointColumn->addWidget(new QLabel(QText(TextId::ExpansionTotals), point));
    pointColumn->addWidget(TotaisCarga, 2);

    auto* range = new QWidget(AbasCarga);
    auto* rangeRow = new QHBoxLayout(range);
    auto* rangeColumn = new QVBoxLayout;
    TabelaCargas = NewResultTable("TabelaCargas", LoadTableHeader(units_), range);
    RetaWillans = NewTotalsTable("RetaWillans", range);
    // Room for three rows of the Willans line.
    RetaWillans->setMaximumHeight(RetaWillans->verticalHeader()->defaultSectionSize() * 3);
    rangeColumn->addWidget(TabelaCargas, 1);
    rangeColumn->addWidget(RetaWillans);
    // The chart shares the range tab's row with the load table at equal stretch.
    GraficoCargas = new LoadChartWidget(units_, decimalSeparator_, range);
    rangeRow->addLayout(rangeColumn, 1);
    rangeRow->addWidget(GraficoCargas, 1);
    // The chart saved as the other charts are, from its menu or by Ctrl+S.
    auto* save = new QAction(QText(TextId::SaveSweepChart), this);
    save->setObjectName(QStringLiteral("SalvarGraficoCargas"));
    save->setShortcut(QKeySequence::Save);
    // Saving does nothing until a range has been calculated.
    connect(save, &QAction::triggered, this, [this] {
        if (table_)
            SaveSceneWithDialog(this, GraficoCargas->CurrentScene(), TextId::LoadChartFile);
    });
    addAction(save);
    // Added to the dialog for Ctrl+S anywhere in it, and to the chart, whose context menu lists
    // its actions.
    GraficoCargas->addAction(save);
    GraficoCargas->setContextMenuPolicy(Qt::ActionsContextMenu);

    AbasCarga->addTab(point, QText(TextId::OperatingPoint));
    AbasCarga->addTab(range, QText(TextId::LoadRange));
    column->addWidget(AbasCarga, 1);
}

void OffDesignDialog::CreateButtons(QVBoxLayout* column)
{
    // Close emits rejected, connected below to reject, which closes the dialog.
    auto* buttons = DialogButtons(QDialogButtonBox::Close, this);
    RelatorioCarga = buttons->addButton(QText(TextId::ReportPdf), QDialogButtonBox::ActionRole);
    RelatorioCarga->setObjectName(QStringLiteral("RelatorioCarga"));
    // The report button also answers the platform's print key sequence, and is not auto-default,
    // so Enter stays with the calculate button.
    RelatorioCarga->setShortcut(QKeySequence::Print);
    RelatorioCarga->setAutoDefault(false);
    connect(RelatorioCarga, &QPushButton::clicked, this, &OffDesignDialog::AskReport);
    QPushButton* calculate = buttons->addButton(QText(TextId::Calculate), QDialogButtonBox::ApplyRole);
    calculate->setObjectName(QStringLiteral("Calcular"));
    // The default button, so Enter anywhere in the dialog calculates.
    calculate->setDefault(true);
    connect(calculate, &QPushButton::clicked, this, &OffDesignDialog::Calculate);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void OffDesignDialog::ShowDesignValue()
{
    // The selector is always filled from kGivenEntries, so its index is in range.
    const GivenEntry& entry = kGivenEntries[DadoCarga->currentIndex()];
    // The design figure goes from base units into the window's units, then to its shortest text
    // with the locale separator; for the load entry that is 1.
    ValorCarga->setText(
        QText(LocalText(ShortestNumber(units_.FromBase(entry.quantity, entry.design(design_))), decimalSeparator_)));
}

double OffDesignDialog::Number(const QLineEdit* edit) const
{
    // Throws as ReadNumber does when the text is no number.
    return ReadNumber(edit->text().toStdString(), decimalSeparator_);
}

OffDesignInputs OffDesignDialog::inputs() const
{
    const GivenEntry& entry = kGivenEntries[DadoCarga->currentIndex()];
    OffDesignInputs in;
    in.given = entry.given;
    // The typed value goes into base units through the entry's quantity.
    in.value = units_.ToBase(entry.quantity, Number(ValorCarga));
    // The cast relies on Regulacao listing kGoverningNames in Governing's order.
    in.governing = static_cast<Governing>(Regulacao->currentIndex());
    // Only with the characteristic chosen are the table's points passed; otherwise characteristics
    // stays default-constructed.
    if (RendimentoCarga->currentIndex() == kCharacteristicEntry)
        in.characteristics = {Caracteristica->points()};
    return in;
}

std::vector<double> OffDesignDialog::loads() const
{
    // The range counts as absent only when all three boxes are blank after trimming; with any one
    // filled, all three are read through Number.
    const bool blank = CargaDe->text().trimmed().isEmpty() && CargaAte->text().trimmed().isEmpty() &&
                       CargaPasso->text().trimmed().isEmpty();
    if (blank)
        return {};
    return LoadSteps(Number(CargaDe), Number(CargaAte), Number(CargaPasso));
}

bool OffDesignDialog::Calculate()
{
    // Cleared first, so a failure below leaves no earlier result on show.
    point_.reset();
    table_.reset();
    try {
        const OffDesignInputs in = inputs();
        const std::vector<double> range = loads();
        // The point is calculated first, the range only when loads() gave any load.
        point_ = RunOffDesign(design_, in, units_);
        if (!range.empty())
            table_ = RunLoadRange(design_, in, range, units_);
    } catch (const std::exception& failure) {
        // RunLoadRange can throw after point_ was set, so it is cleared again and no half-result
        // stays.
        point_.reset();
        ShowResults();
        ShowFailure(failureText_(failure));
        return false;
    }
    ShowResults();
    // A calculated range brings its tab forward, otherwise the point's.
    AbasCarga->setCurrentIndex(table_ ? kRangeTab : kPointTab);
    return true;
}

void OffDesignDialog::ShowResults()
{
    // Every table is emptied first, so fewer sections or loads than last time leave no stale rows.
    for (QTableWidget* results : {ResultadosCarga, TotaisCarga, TabelaCargas, RetaWillans})
        results->setRowCount(0);
    // Spans from earlier failed-load rows would otherwise carry over into the new table.
    TabelaCargas->clearSpans();
    GraficoCargas->ShowTable(table_);
    // The range tab is enabled only while a table exists, the report button only while a point
    // exists.
    AbasCarga->setTabEnabled(kRangeTab, table_.has_value());
    RelatorioCarga->setEnabled(point_.has_value());
    if (!point_)
        return;
    const ExpansionRun& run = point_->run;
    // Rows are numbered by section index.
    for (std::size_t k = 0; k < run.sections.size(); ++k)
        ShowResultRow(ResultadosCarga, static_cast<int>(k), SectionResultRow(run, k, units_, decimalSeparator_));
    ShowTotals(TotaisCarga, OffDesignTotals(*point_, units_, decimalSeparator_));
    if (!table_)
        return;
    // A load that failed: its load, and why across the other columns.
    for (std::size_t i = 0; i < table_->points.size(); ++i) {
        const LoadPoint& load = table_->points[i];
        const int row = static_cast<int>(i);
        // A load whose run succeeded fills its row from LoadTableRow.
        if (load.run) {
            ShowResultRow(TabelaCargas, row, LoadTableRow(*load.run, units_, decimalSeparator_));
            continue;
        }
        QString why;
        try {
            // The stored exception is rethrown only to reach its message through failureText_.
            std::rethrow_exception(load.failure);
        } catch (const std::exception& failure) {
            why = failureText_(failure);
        }
        // A failed load's row has two cells only: its load and the failure's message.
        ShowResultRow(TabelaCargas, row, {LocalText(ShortestNumber(load.load), decimalSeparator_), why.toStdString()});
        TabelaCargas->item(row, 1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The message spans from column 1 to the last column; with 8 columns the span covers 7.
        TabelaCargas->setSpan(row, 1, 1, TabelaCargas->columnCount() - 1);
    }
    // The Willans line is shown only when the table has one.
    if (table_->willans)
        ShowTotals(RetaWillans, WillansTotals(*table_->willans, units_, decimalSeparator_));
}

bool OffDesignDialog::SaveReport(const QString& path)
{
    // Without a calculation there is nothing to write, reported as the same save failure.
    if (!point_) {
        ShowFailure(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
    // The report options are read again at each save.
    const ReportOptions options = RememberedReportOptions(decimalSeparator_, units_);
    try {
        // The range's report only when a range exists and its tab is the one showing; in every
        // other case the point's.
        if (table_ && AbasCarga->currentIndex() == kRangeTab)
            WriteSectionsReport(path, BuildLoadReport(design_, *table_, point_->governing, options), options, design_,
                                &*table_);
        else
            WriteSectionsReport(path, BuildOffDesignReport(*point_, options), options, point_->run);
    } catch (const FileWriteError&) {
        // Only a FileWriteError becomes a message box; anything else the writers throw propagates.
        ShowFailure(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
    return true;
}

void OffDesignDialog::AskReport()
{
    const QString path = AskReportFile(this);
    // An empty path from AskReportFile saves nothing.
    if (!path.isEmpty())
        SaveReport(path);
}

void OffDesignDialog::AddPoint()
{
    const QModelIndex current = TabelaCaracteristica->currentIndex();
    // Adds at the current row, or, with no current cell, at rowCount() − 1; the row the model
    // returns becomes current.
    const int row = Caracteristica->Add(current.isValid() ? current.row() : Caracteristica->rowCount() - 1);
    TabelaCaracteristica->setCurrentIndex(Caracteristica->index(row, 0));
    // Focus goes back to the table, so the new point can be typed at once.
    TabelaCaracteristica->setFocus();
}

void OffDesignDialog::RemovePoint()
{
    const QModelIndex current = TabelaCaracteristica->currentIndex();
    // With no current cell, nothing is removed.
    if (!current.isValid())
        return;
    Caracteristica->Remove(current.row());
    // The current cell keeps its row and column where it can, else moves to the new last row:
    // removing row 4 of 5 leaves 4 rows, and min(4, 3) selects row 3.
    if (Caracteristica->rowCount() > 0)
        TabelaCaracteristica->setCurrentIndex(
            Caracteristica->index(std::min(current.row(), Caracteristica->rowCount() - 1), current.column()));
}

void OffDesignDialog::ShowFailure(const QString& message)
{
    // A modal critical box under the application's title, returning once dismissed.
    QMessageBox::critical(this, QText(TextId::ApplicationTitle), message, QMessageBox::Ok);
}

}  // namespace quorix
