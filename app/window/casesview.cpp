/*
 * Shows the case model in a table of whole rows that cannot be edited, with copy, delete and clear
 * actions on the table's own keys and context menu. When the current row changes through a click
 * or the arrows, that row's case is emitted as caseChosen, except while changingRows_ is set.
 * Every method that changes rows under the selection sets it through a scoped rollback, so model
 * updates choose nothing. Deletions and clearing by the user are announced by casesEdited.
 */
#include "casesview.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

#include "app/window/casetable.h"
#include "app/window/qtext.h"

namespace quorix {

namespace {
constexpr int kRowHeight = 18;  // px at 96 dots per inch
}  // namespace

CasesView::CasesView(LayoutScale scaled, const UnitSystem& units, char decimalSeparator, QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("TabelaCasos"));
    Casos = new CaseTableModel(this);
    Casos->SetUnits(units, decimalSeparator);
    setModel(Casos);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height follows the screen's scale, and columns size themselves to their contents.
    verticalHeader()->setDefaultSectionSize(scaled(kRowHeight));
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Last in the window's tab chain; the arrows select rows as clicks do.
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);  // Tab leaves it, as it leaves a field
    setContextMenuPolicy(Qt::ActionsContextMenu);

    CopiarCasos = AddAction("CopiarCasos", TextId::CopyCases, QKeySequence::Copy, &CasesView::CopySelectedCases);
    ExcluirCasos = AddAction("ExcluirCasos", TextId::DeleteCases, QKeySequence(Qt::Key_Delete),
                             &CasesView::DeleteSelectedCases);
    LimparTabela = AddAction("LimparTabela", TextId::ClearTable, QKeySequence(Qt::CTRL | Qt::Key_Delete),
                             &CasesView::ClearCases);
    ShowTexts();

    // currentRowChanged also fires when rows move under the current index, which is why
    // changingRows_ silences it during edits; an invalid index, as after a reset, chooses nothing.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && !changingRows_)
            emit caseChosen(Casos->Case(current.row()));
    });
}

QAction* CasesView::AddAction(const char* name, TextId caption, const QKeySequence& keys, void (CasesView::*slot)())
{
    auto* action = new QAction(this);  // its text by ShowTexts
    action->setObjectName(QString::fromLatin1(name));
    actionTexts_.emplace_back(action, caption);
    action->setShortcut(keys);
    // The table's own keys: the fields keep theirs for their text.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    return action;
}

QList<int> CasesView::SelectedCases() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    // Sorting makes the list ascending whatever order the rows were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CasesView::CopySelectedCases()
{
    const QList<int> rows = SelectedCases();
    if (!rows.isEmpty())
        QGuiApplication::clipboard()->setText(Casos->CopyText(rows));
}

void CasesView::DeleteSelectedCases()
{
    // The fields keep the case they show: a deleted row's too.
    const QList<int> rows = SelectedCases();
    if (rows.isEmpty())
        return;
    {
        // The guard covers the removal alone, so casesEdited is emitted after changingRows_ is
        // back to false.
        const QScopedValueRollback guard(changingRows_, true);
        Casos->Remove(rows);
    }
    emit casesEdited();
}

void CasesView::ClearCases()
{
    // An empty table emits nothing; Clear resets the model and leaves no valid current index, so
    // no case is chosen.
    if (Casos->Cases().empty())
        return;
    Casos->Clear();
    emit casesEdited();
}

void CasesView::AppendShown(StudyCase study)
{
    const QScopedValueRollback guard(changingRows_, true);
    Casos->Append(std::move(study));
    const QModelIndex row = Casos->index(Casos->rowCount() - 1, 0);
    // This runs while the guard holds, so the row is selected without caseChosen; ClearAndSelect
    // with Rows drops the earlier selection and takes the whole row.
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(row);
}

void CasesView::Append(std::vector<StudyCase> cases)
{
    const QScopedValueRollback guard(changingRows_, true);
    Casos->Append(std::move(cases));
}

void CasesView::Replace(std::vector<StudyCase> cases)
{
    const QScopedValueRollback guard(changingRows_, true);
    Casos->Clear();
    Casos->Append(std::move(cases));
}

bool CasesView::ChooseLastWorking(int first)
{
    // Walks back from the last row to first: with five rows, first 2, row 4 failed and row 3
    // working, row 3 is selected. selectRow runs without the guard, so caseChosen fires. A first
    // past the last row returns false.
    for (int row = Casos->rowCount() - 1; row >= first; --row) {
        if (Casos->Case(row).outcome) {
            selectRow(row);
            return true;
        }
    }
    return false;
}

void CasesView::SetUnits(const UnitSystem& units, char decimalSeparator)
{
    Casos->SetUnits(units, decimalSeparator);
}

void CasesView::ShowTexts()
{
    for (const auto& [action, caption] : actionTexts_)
        action->setText(QText(caption));
    Casos->ShowTexts();
}

void CasesView::keyPressEvent(QKeyEvent* event)
{
    // The table's keys, before the view's own (its copy takes one cell).
    if (event->matches(QKeySequence::Copy)) {
        CopySelectedCases();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        DeleteSelectedCases();
        return;
    }
    // Selecting a row already shows its case; Enter there would press it
    // again and append the same case once more.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QTableView::keyPressEvent(event);
}

}  // namespace quorix
