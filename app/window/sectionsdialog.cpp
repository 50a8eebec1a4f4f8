/*
 * Edits a turbine made of sections: an inlet state (p1, one of T1, h1 or x1, and a flow or a
 * power), a formulation and a table of sections. It runs the expansion and shows a row per section
 * and the totals. inputs() converts the boxes from the shown units to base units, and ShowInputs
 * does the reverse; calculating, saving and opening all go through this pair. run_ holds the last
 * successful run, which reports and the off-design dialog use, and a failed run clears it. Every
 * user edit sets unsaved_, and both opening a file and closing the dialog ask before discarding
 * such edits.
 */
#include "sectionsdialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/core/cases/press.h"
#include "app/core/expansion/expansiontables.h"
#include "app/core/output/sectionsfile.h"
#include "app/core/output/wholefile.h"
#include "app/core/report/report.h"
#include "app/core/text/numbertext.h"
#include "app/core/text/shortestnumber.h"
#include "app/window/dialogbuttons.h"
#include "app/window/offdesigndialog.h"
#include "app/window/qtext.h"
#include "app/window/reportdialog.h"
#include "app/window/resulttables.h"
#include "app/window/sectiontable.h"

namespace quorix {

namespace {

// The inlet property's entries, in InletGiven's order, and their figures.
constexpr TextId kInletProperties[] = {TextId::InletTemperature, TextId::InletEnthalpy,
                                       TextId::SectionsInletQuality};
// Indexed by PropriedadeEntrada's current index, so its order must stay that of kInletProperties
// and of InletGiven.
constexpr Quantity kInletQuantities[] = {Quantity::Temperature, Quantity::SpecificEnergy, Quantity::Ratio};

// What the inlet's flow entry gives: the flow, the shaft's power or the terminals'.
enum FlowEntry { kFlowEntry, kPowerEntry, kElectricPowerEntry };
// Indexed by FlowEntry. Both power entries use Quantity::Power, so they differ only in caption and
// in electricPowerGiven.
constexpr TextId kFlowEntries[] = {TextId::SteamFlow, TextId::Power, TextId::ElectricPower};
constexpr Quantity kFlowQuantities[] = {Quantity::MassFlow, Quantity::Power, Quantity::Power};

// In Formulation's order.
constexpr TextId kFormulationNames[] = {TextId::Formulation1969, TextId::FormulationIf97};

}  // namespace

SectionsDialog::SectionsDialog(const UnitSystem& units, char decimalSeparator, Formulation formulation,
                               const ElectricInputs& electric, std::function<QString(Field)> fieldText,
                               FailureText failureText, QWidget* parent)
    : QDialog(parent),
      units_(units),
      decimalSeparator_(decimalSeparator),
      failureText_(std::move(failureText)),
      electric_(electric)
{
    setObjectName(QStringLiteral("TurbinaSecoes"));
    setWindowTitle(QText(TextId::ExpansionTitle));
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    CreateInlet(grid, fieldText);
    // The formulation box is filled in CreateInlet, so its index can only be set after that call.
    // The cast relies on Formulation's order matching kFormulationNames.
    FormulacaoSecoes->setCurrentIndex(static_cast<int>(formulation));
    CreateSections(column);
    CreateResults(column);
    CreateButtons(column);
    // At least 900 × 600, so the section table and both result tables have room.
    resize(sizeHint().expandedTo(QSize(900, 600)));
    // The keys start at the inlet: Tab to each box and the table, Enter calculates, Esc closes.
    EntradaP1->setFocus();
}

void SectionsDialog::CreateInlet(QGridLayout* grid, const std::function<QString(Field)>& fieldText)
{
    // textEdited fires only when the user types, not on setText. Filling the boxes from a file
    // therefore does not mark the dialog as edited.
    const auto edit = [this](const char* name, const QString& text) {
        auto* box = new QLineEdit(text.trimmed(), this);
        box->setObjectName(QString::fromLatin1(name));
        connect(box, &QLineEdit::textEdited, this, &SectionsDialog::Edited);
        return box;
    };
    // activated also fires only on a user's choice, not on setCurrentIndex.
    const auto choice = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        connect(box, &QComboBox::activated, this, &SectionsDialog::Edited);
        return box;
    };
    RotuloP1 = new QLabel(this);
    EntradaP1 = edit("EntradaP1", fieldText(Field::EP1));
    PropriedadeEntrada = choice("PropriedadeEntrada");
    EntradaPropriedade = edit("EntradaPropriedade", fieldText(Field::ET1));
    VazaoOuPotencia = choice("VazaoOuPotencia");
    // As a press reads the window's fields: the flow unless a power is given.
    const bool powerGiven = !PowerAskedFor(fieldText(Field::EW).toStdString());
    EntradaVazao = edit("EntradaVazao", fieldText(powerGiven ? Field::EW : Field::Emvap));
    FormulacaoSecoes = choice("FormulacaoSecoes");
    for (const TextId name : kFormulationNames)
        FormulacaoSecoes->addItem(QText(name));
    RotuloP1->setText(QText(WithUnit(TextId::InletPressure, units_[Quantity::Pressure])));
    // Each caption carries the unit of its own quantity; for example, the enthalpy entry shows the
    // unit of units_[Quantity::SpecificEnergy].
    const auto fill = [this](QComboBox* box, const auto& names, const auto& quantities) {
        for (std::size_t i = 0; i < std::size(names); ++i)
            box->addItem(QText(WithUnit(names[i], units_[quantities[i]])));
    };
    fill(PropriedadeEntrada, kInletProperties, kInletQuantities);
    fill(VazaoOuPotencia, kFlowEntries, kFlowQuantities);
    VazaoOuPotencia->setCurrentIndex(powerGiven ? kPowerEntry : kFlowEntry);
    // The buddy lets the label's mnemonic move focus to the p1 box.
    RotuloP1->setBuddy(EntradaP1);

    // The caption spans all eight columns of the row below it.
    grid->addWidget(new QLabel(QText(TextId::InletState), this), 0, 0, 1, 8);
    grid->addWidget(RotuloP1, 1, 0);
    grid->addWidget(EntradaP1, 1, 1);
    grid->addWidget(PropriedadeEntrada, 1, 2);
    grid->addWidget(EntradaPropriedade, 1, 3);
    grid->addWidget(VazaoOuPotencia, 1, 4);
    grid->addWidget(EntradaVazao, 1, 5);
    grid->addWidget(new QLabel(QText(TextId::Formulation), this), 1, 6);
    grid->addWidget(FormulacaoSecoes, 1, 7);
}

void SectionsDialog::CreateSections(QVBoxLayout* column)
{
    Secoes = new SectionTableModel(units_, decimalSeparator_, this);
    // Edits in the section table mark the dialog as unsaved too.
    connect(Secoes, &SectionTableModel::sectionsEdited, this, &SectionsDialog::Edited);
    // A refused cell edit is reported with a 1-based section number, so row 0 is shown as section
    // 1.
    connect(Secoes, &SectionTableModel::editRefused, this, [this](int row, const std::exception& failure) {
        ShowFailure(QText(FillText(Text(TextId::InSection),
                                   {std::to_string(row + 1), failureText_(failure).toStdString()})));
    });
    TabelaSecoes = new QTableView(this);
    TabelaSecoes->setObjectName(QStringLiteral("TabelaSecoes"));
    TabelaSecoes->setModel(Secoes);
    TabelaSecoes->setSelectionMode(QAbstractItemView::SingleSelection);
    TabelaSecoes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TabelaSecoes->setTabKeyNavigation(false);  // Tab leaves the table, the arrows move in it
    column->addWidget(new QLabel(QText(TextId::ExpansionTitle), this));
    column->addWidget(TabelaSecoes, 1);

    auto* row = new QHBoxLayout;
    column->addLayout(row);
    // Each with its mnemonic, and a key of its own in the table.
    const auto button = [&](const char* name, TextId caption, const QKeySequence& keys, auto slot) {
        auto* push = new QPushButton(QText(caption), this);
        push->setObjectName(QString::fromLatin1(name));
        push->setAutoDefault(false);  // Enter stays the calculation's
        connect(push, &QPushButton::clicked, this, slot);
        // The action lives on the table with WidgetShortcut. Insert, Delete and Ctrl+arrows
        // therefore act only while the table has focus, and Delete in a line edit still deletes
        // text.
        auto* action = new QAction(TabelaSecoes);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        TabelaSecoes->addAction(action);
        row->addWidget(push);
    };
    button("AdicionarSecao", TextId::AddSection, QKeySequence(Qt::Key_Insert), &SectionsDialog::AddSection);
    button("RemoverSecao", TextId::RemoveSection, QKeySequence(Qt::Key_Delete), &SectionsDialog::RemoveSection);
    button("SubirSecao", TextId::MoveSectionUp, QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { MoveSection(-1); });
    button("DescerSecao", TextId::MoveSectionDown, QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { MoveSection(1); });
    row->addStretch();
}

void SectionsDialog::CreateResults(QVBoxLayout* column)
{
    // The header is built from units_, so the captions show the dialog's units.
    ResultadosSecoes = NewResultTable("ResultadosSecoes", SectionResultHeader(units_), this);
    TotaisSecoes = NewTotalsTable("TotaisSecoes", this);
    column->addWidget(ResultadosSecoes, 1);
    column->addWidget(new QLabel(QText(TextId::ExpansionTotals), this));
    column->addWidget(TotaisSecoes, 1);
}

void SectionsDialog::CreateButtons(QVBoxLayout* column)
{
    auto* buttons = DialogButtons(QDialogButtonBox::Close, this);
    const auto button = [&](const char* name, TextId caption, const QKeySequence& keys, void (SectionsDialog::*slot)()) {
        QPushButton* push = buttons->addButton(QText(caption), QDialogButtonBox::ActionRole);
        push->setObjectName(QString::fromLatin1(name));
        // A button's shortcut works anywhere in the dialog: Open, Save, Print and Ctrl+L.
        push->setShortcut(keys);
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, slot);
        return push;
    };
    button("AbrirSecoes", TextId::OpenSections, QKeySequence::Open, &SectionsDialog::AskOpen);
    button("SalvarSecoes", TextId::SaveSections, QKeySequence::Save, &SectionsDialog::AskSave);
    button("RelatorioSecoes", TextId::ReportPdf, QKeySequence::Print, &SectionsDialog::AskReport);
    button("CargaParcial", TextId::OffDesignAction, QKeySequence(Qt::CTRL | Qt::Key_L), &SectionsDialog::AskOffDesign);
    QPushButton* calculate = buttons->addButton(QText(TextId::Calculate), QDialogButtonBox::ApplyRole);
    calculate->setObjectName(QStringLiteral("Calcular"));
    // The default ApplyRole button takes Enter from anywhere. The action buttons are not
    // auto-default, so they never take it.
    calculate->setDefault(true);
    connect(calculate, &QPushButton::clicked, this, &SectionsDialog::Calculate);
    // Close and Esc both reach reject, which ends in done().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

double SectionsDialog::Number(const QLineEdit* edit) const
{
    // Throws on text that is not a number. inputs() lets that propagate to Recalculate and
    // SaveSections, which catch it.
    return ReadNumber(edit->text().toStdString(), decimalSeparator_);
}

QString SectionsDialog::Figure(double value, Quantity quantity) const
{
    // Converts from the base unit to the shown unit and writes the shortest text with the dialog's
    // separator.
    return QText(LocalText(ShortestNumber(units_.FromBase(quantity, value)), decimalSeparator_));
}

ExpansionInputs SectionsDialog::inputs() const
{
    ExpansionInputs in;
    in.p1 = units_.ToBase(Quantity::Pressure, Number(EntradaP1));
    in.inlet = static_cast<InletGiven>(PropriedadeEntrada->currentIndex());
    // The property's quantity follows the chosen entry. With Quality chosen, for example, a typed
    // 0.95 is converted as a Ratio and stored in x1.
    const double property = units_.ToBase(kInletQuantities[PropriedadeEntrada->currentIndex()], Number(EntradaPropriedade));
    switch (in.inlet) {
    case InletGiven::Temperature: in.T1 = property; break;
    case InletGiven::Enthalpy: in.h1 = property; break;
    case InletGiven::Quality: in.x1 = property; break;
    }
    const int given = VazaoOuPotencia->currentIndex();
    const double flowOrPower = units_.ToBase(kFlowQuantities[given], Number(EntradaVazao));
    in.powerGiven = given != kFlowEntry;
    (in.powerGiven ? in.W : in.mvap) = flowOrPower;
    in.formulation = static_cast<Formulation>(FormulacaoSecoes->currentIndex());
    in.electric = electric_;
    in.electric.electricPowerGiven = given == kElectricPowerEntry;
    // Giving the terminals' power also turns on perElectricPower. Otherwise that flag keeps the
    // value passed in.
    in.electric.perElectricPower = electric_.perElectricPower || in.electric.electricPowerGiven;
    in.sections = Secoes->sections();
    return in;
}

void SectionsDialog::ShowInputs(const ExpansionInputs& in)
{
    EntradaP1->setText(Figure(in.p1, Quantity::Pressure));
    const auto inlet = static_cast<std::size_t>(in.inlet);
    PropriedadeEntrada->setCurrentIndex(static_cast<int>(inlet));
    // Indexed by InletGiven, like kInletQuantities.
    const double property[] = {in.T1, in.h1, in.x1};
    EntradaPropriedade->setText(Figure(property[inlet], kInletQuantities[inlet]));
    // The inverse of inputs(): the flow entry unless powerGiven, and then the terminals' or the
    // shaft's power by electricPowerGiven.
    const int given = !in.powerGiven ? kFlowEntry : in.electric.electricPowerGiven ? kElectricPowerEntry : kPowerEntry;
    VazaoOuPotencia->setCurrentIndex(given);
    EntradaVazao->setText(Figure(in.powerGiven ? in.W : in.mvap, kFlowQuantities[given]));
    // Replaced so that the next inputs() carries the electric data just shown, not those the
    // dialog opened with.
    electric_ = in.electric;
    Secoes->Replace(in.sections);
}

bool SectionsDialog::Calculate()
{
    // Recalculate refreshes the tables either way; a failure is also shown in a message box here.
    const std::optional<QString> failure = Recalculate();
    if (failure)
        ShowFailure(*failure);
    return !failure;
}

std::optional<QString> SectionsDialog::Recalculate()
{
    std::optional<QString> failure;
    try {
        // inputs() can throw on a box that is not a number, just as RunExpansion can on a run that
        // fails. Both cases land in the same catch.
        run_ = RunExpansion(inputs(), units_);
    } catch (const std::exception& e) {
        // A failure clears the previous run. The tables, the report and the off-design dialog then
        // never show results that no longer match the boxes.
        run_.reset();
        failure = failureText_(e);
    }
    ShowResults();
    return failure;
}

void SectionsDialog::ShowResults()
{
    // Both tables are emptied first, so with no run they stay blank.
    ResultadosSecoes->setRowCount(0);
    TotaisSecoes->setRowCount(0);
    if (!run_)
        return;
    for (std::size_t k = 0; k < run_->sections.size(); ++k)
        ShowResultRow(ResultadosSecoes, static_cast<int>(k), SectionResultRow(*run_, k, units_, decimalSeparator_));
    ShowTotals(TotaisSecoes, ExpansionTotals(*run_, units_, decimalSeparator_));
}

void SectionsDialog::AddSection()
{
    // With no current cell, the last row's index is passed, which is −1 for an empty table. The
    // returned row is then selected and the table gets focus.
    const int row = Secoes->Add(TabelaSecoes->currentIndex().isValid() ? TabelaSecoes->currentIndex().row()
                                                                      : Secoes->rowCount() - 1);
    TabelaSecoes->setCurrentIndex(Secoes->index(row, 0));
    TabelaSecoes->setFocus();
}

void SectionsDialog::RemoveSection()
{
    const QModelIndex current = TabelaSecoes->currentIndex();
    if (!current.isValid())
        return;
    Secoes->Remove(current.row());
    // The selection stays on the same row, or moves to the new last row. Removing row 4 of five
    // rows, for example, selects row 3.
    if (Secoes->rowCount() > 0)
        TabelaSecoes->setCurrentIndex(Secoes->index(std::min(current.row(), Secoes->rowCount() - 1), current.column()));
}

void SectionsDialog::MoveSection(int by)
{
    const QModelIndex current = TabelaSecoes->currentIndex();
    // The selection follows only when Move reports that the row moved.
    if (current.isValid() && Secoes->Move(current.row(), by))
        TabelaSecoes->setCurrentIndex(Secoes->index(current.row() + by, current.column()));
}

void SectionsDialog::Edited() { unsaved_ = true; }

bool SectionsDialog::SaveSections(const QString& path)
{
    try {
        // encodeName gives the path in the local file-name encoding for the std::string API. A box
        // that is not a number throws from inputs() and is reported as a failed save.
        SaveSectionsFile(QFile::encodeName(path).toStdString(), inputs(), units_);
    } catch (const std::exception& failure) {
        ShowFailure(QText(TextId::SaveSectionsFailed).arg(path, failureText_(failure)));
        return false;
    }
    // Cleared only after a successful write.
    unsaved_ = false;
    return true;
}

bool SectionsDialog::OpenSections(const QString& path)
{
    QFile file(path);
    SectionsFile read;
    try {
        // A file that cannot be opened is turned into an exception, so every failure shows the
        // same message.
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const QByteArray text = file.readAll();
        // Read as a view over the bytes just loaded, which live until the end of this block.
        read = ReadSectionsFile(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    } catch (const std::exception& failure) {
        ShowFailure(QText(TextId::OpenSectionsFailed).arg(path, failureText_(failure)));
        return false;
    }
    // Reached only after a full, successful read, so a bad file leaves the dialog as it was.
    ShowInputs(read.inputs);
    // The formulation changes only when the file names one; otherwise the current choice stays.
    if (read.formulationNamed)
        FormulacaoSecoes->setCurrentIndex(static_cast<int>(read.inputs.formulation));
    // The old results belong to the previous inputs, so they are cleared until the user calculates
    // again.
    run_.reset();
    ShowResults();
    unsaved_ = false;
    return true;
}

bool SectionsDialog::SaveReport(const QString& path)
{
    // The report describes the last successful calculation, not what the boxes show now.
    if (!run_) {
        ShowFailure(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
    // Reads the title, notes and paper that AskReportFile has just stored.
    const ReportOptions options = RememberedReportOptions(decimalSeparator_, units_);
    try {
        WriteSectionsReport(path, BuildExpansionReport(*run_, options), options, *run_);
    } catch (const FileWriteError&) {
        ShowFailure(QText(TextId::SaveReportFailed).arg(path));
        return false;
    }
    return true;
}

void SectionsDialog::AskSave()
{
    const QString path = QFileDialog::getSaveFileName(this, QText(TextId::SaveSections), {}, QText(TextId::SectionsFilter));
    if (!path.isEmpty())
        SaveSections(path);
}

void SectionsDialog::AskOpen()
{
    // Asks before opening over unsaved edits. No is the default, and any answer but Yes keeps the
    // current sections.
    if (unsaved_ && QMessageBox::question(this, QText(TextId::ApplicationTitle), QText(TextId::UnsavedSections),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString path = QFileDialog::getOpenFileName(this, QText(TextId::OpenSections), {}, QText(TextId::SectionsFilter));
    if (!path.isEmpty())
        OpenSections(path);
}

void SectionsDialog::AskReport()
{
    const QString path = AskReportFile(this);
    if (!path.isEmpty())
        SaveReport(path);
}

void SectionsDialog::AskOffDesign()
{
    // Recalculates from the boxes first, so the off-design dialog starts from the current design.
    // A failure is wrapped in the OffDesignNoDesign message.
    if (const std::optional<QString> failure = Recalculate()) {
        ShowFailure(QText(TextId::OffDesignNoDesign).arg(*failure));
        return;
    }
    // run_ is set here because Recalculate succeeded.
    OffDesignDialog dialog(*run_, units_, decimalSeparator_, failureText_, this);
    dialog.exec();
}

void SectionsDialog::ShowFailure(const QString& message)
{
    QMessageBox::critical(this, QText(TextId::ApplicationTitle), message, QMessageBox::Ok);
}

void SectionsDialog::done(int result)
{
    // Close and Esc both end here through reject, so unsaved edits are asked about once. Declining
    // returns without closing.
    if (unsaved_ && QMessageBox::question(this, QText(TextId::ApplicationTitle), QText(TextId::UnsavedSections),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    QDialog::done(result);
}

}  // namespace quorix
