// The table of cases below the formulation's panel: a row per case, its
// model, its own actions (copy, delete, clear) with their keys; the case of
// a row chosen by a click or the arrows is announced by caseChosen.
#pragma once

#include <QList>
#include <QTableView>

#include <vector>

#include "app/core/cases/studytable.h"
#include "app/window/windowstyle.h"

class QAction;

namespace quorix {

class CaseTableModel;

class CasesView : public QTableView {
    Q_OBJECT

public:
    CasesView(LayoutScale scaled, const UnitSystem& units, char decimalSeparator, QWidget* parent);

    const CaseTableModel& cases() const { return *Casos; }
    // The selected rows, ascending.
    QList<int> SelectedCases() const;
    void CopySelectedCases();
    void DeleteSelectedCases();
    void ClearCases();

    // The case just shown in the fields, as the last row, selected without caseChosen.
    void AppendShown(StudyCase study);
    void Append(std::vector<StudyCase> cases);
    // The table holds these cases alone.
    void Replace(std::vector<StudyCase> cases);
    // From row `first` on, the last case that worked selected and chosen; false if none did.
    bool ChooseLastWorking(int first);

    void SetUnits(const UnitSystem& units, char decimalSeparator);
    // The headers, texts and actions again in the current language.
    void ShowTexts();

signals:
    void caseChosen(const quorix::StudyCase& study);
    // Rows deleted, or the table cleared, by the user.
    void casesEdited();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* AddAction(const char* name, TextId caption, const QKeySequence& keys, void (CasesView::*slot)());

    CaseTableModel* Casos = nullptr;
    QAction* CopiarCasos = nullptr;   // Ctrl+C
    QAction* ExcluirCasos = nullptr;  // Delete
    QAction* LimparTabela = nullptr;  // Ctrl+Delete
    std::vector<std::pair<QAction*, TextId>> actionTexts_;
    bool changingRows_ = false;  // rows changing under the selection: no case chosen
};

}  // namespace quorix
