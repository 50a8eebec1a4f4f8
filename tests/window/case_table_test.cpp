// The table of cases below the formulation's panel: a row per press that
// worked, a selected row back in the fields and the diagram exactly as its
// press left them, deleting, clearing and copying rows, and its place.
//
// Texts are written with a point; under a comma locale
// (QUORIX_TEST_SEPARATOR=,) local() swaps it in.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QSpinBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <memory>

#include "app/window/Uquorix.h"
#include "app/core/text/numbertext.h"
#include "app/window/casetable.h"
#include "app/window/diagramwidget.h"
#include "app/window/sweepchartdialog.h"
#include "windowtesting.h"

using quorix::Formulation;

class CaseTableTest : public WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pressesAppendRows();
    void cellsShowReadableFiguresAndTheirFullValue();
    void failedPressAppendsNothing();
    void selectingRestoresTheFields();
    void selectingACaseOfTheOtherFormulation();
    void deleteKeyAndAction();
    void clearTable();
    void copyText();
    void inTheFreeRoomOnly();
    void sweepAppendsACaseForEachValue();
    void sweepDialog();
    void sweepChart();
    void tableByKeys();
    void sweepAndChartByKeys();

private:
    void SelectRow(int row);
    QString Cell(int row, const QString& header) const;
};

void CaseTableTest::init()
{
    QSettings().clear();
    NewWindow();
}

void CaseTableTest::cleanup()
{
    window_.reset();
}

void CaseTableTest::SelectRow(int row)
{
    CaseView(*window_)->selectRow(row);
}

QString CaseTableTest::Cell(int row, const QString& header) const
{
    const quorix::CaseTableModel* model = CaseModel(*window_);
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return model->index(row, column).data(quorix::CaseTableModel::kFieldTextRole).toString();
    return QStringLiteral("<no column %1>").arg(header);
}

void CaseTableTest::pressesAppendRows()
{
    QCOMPARE(CaseModel(*window_)->rowCount(), 0);
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QCOMPARE(Press(*window_, {{"Eefis", "0.7"}, {"EW", "1000"}}).size(), 0);
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);

    // Inputs and results as the fields showed them after each press.
    QCOMPARE(Cell(0, "p1 (bar)"), local("8.0000E+001"));
    QCOMPARE(Cell(0, "T2 (°C)"), local("3.9004E+001"));
    QCOMPARE(Cell(0, "Dado"), QStringLiteral("Vapor"));
    QCOMPARE(Cell(0, "Trabalho Específico (kJ/kg)"), local("1.0887E+003"));
    QCOMPARE(Cell(1, "Eficiência Isentrópica"), local("7.0000E-001"));
    QCOMPARE(Cell(1, "Dado"), QStringLiteral("Potência"));
    QCOMPARE(Cell(1, "Potência (kW)"), local("1.0000E+003"));
    // One formulation, no failure: neither column.
    const QString copied = CaseModel(*window_)->CopyText({0});
    QVERIFY(!copied.contains(QStringLiteral("Formulação")));
    QVERIFY(!copied.contains(QStringLiteral("Erro")));
    // The new row is the selected one.
    QCOMPARE(CaseView(*window_)->SelectedCases(), QList<int>{1});
}

// The cells as people read them, each figure in full in its tooltip; a
// failed case's inputs as given, its message in the tooltip; the columns
// as wide as their contents.
void CaseTableTest::cellsShowReadableFiguresAndTheirFullValue()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    const quorix::CaseTableModel* model = CaseModel(*window_);
    const auto column = [&](const QString& header) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == header)
                return c;
        return -1;
    };
    const struct {
        const char* header;
        const char* shown;
    } cells[] = {
        {"p1 (bar)", "80.00"},
        {"T1 (°C)", "480.0"},
        {"p2 (bar)", "0.07000"},
        {"Eficiência Isentrópica", "0.8500"},
        {"T2 (°C)", "39.0"},
        {"Trabalho Específico (kJ/kg)", "1088.7"},
        {"Potência (kW)", "1088.7"},
    };
    const quorix::StudyCase& study = model->Case(0);
    for (const auto& cell : cells) {
        const int c = column(QString::fromUtf8(cell.header));
        QVERIFY2(c >= 0, cell.header);
        const QModelIndex index = model->index(0, c);
        QCOMPARE(index.data().toString(), local(QString::fromUtf8(cell.shown)));
        // The tooltip reads back to the figure itself, not to its rounding.
        const auto read = [](const QVariant& text) {
            return quorix::ReadNumber(text.toString().toStdString(), Separator().toLatin1());
        };
        const double full = read(index.data(Qt::ToolTipRole));
        const double shown = read(index.data(quorix::CaseTableModel::kFieldTextRole));
        QVERIFY2(std::abs(full - shown) <= 5e-5 * std::abs(shown), cell.header);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(),
                 QString::fromStdString(quorix::StudyFullCell(study, model->Column(c), Separator().toLatin1())));
    }
    QCOMPARE(model->index(0, column(QStringLiteral("Dado"))).data().toString(), QStringLiteral("Vapor"));
    // Sized to the readable texts, not to the fields' longer ones.
    QCOMPARE(CaseView(*window_)->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
}

void CaseTableTest::failedPressAppendsNothing()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QCOMPARE(Press(*window_, {{"EP2", "90"}}).size(), 1);
    QCOMPARE(Press(*window_, {{"EP2", "x"}}).size(), 1);
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
}

void CaseTableTest::selectingRestoresTheFields()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    const Texts first = AllTexts();
    const quorix::DiagramData firstDiagram = Diagram(*window_)->data();
    QCOMPARE(Press(*window_, {{"EP1", "200"}, {"ET1", "600"}, {"EW", "5000"}}).size(), 0);  // the pressure limited to 190
    const Texts second = AllTexts();
    QVERIFY(first != second);

    SelectRow(0);
    QCOMPARE(AllTexts(), first);
    QVERIFY(Diagram(*window_)->data().expansion);
    QCOMPARE(Diagram(*window_)->data().expansion->sections.back().outlet.h, firstDiagram.expansion->sections.back().outlet.h);
    SelectRow(1);
    QCOMPARE(AllTexts(), second);

    // An edit and a press after a selection make a row of their own.
    SelectRow(0);
    QCOMPARE(Press(*window_, {{"Eefis", "0.9"}}).size(), 0);
    QCOMPARE(CaseModel(*window_)->rowCount(), 3);
}

void CaseTableTest::selectingACaseOfTheOtherFormulation()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    const Texts kkh = AllTexts();
    Child<QComboBox>(*window_, "Formulacao")->setCurrentIndex(1);  // IF97: the last case again, not a row
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    QCOMPARE(Press(*window_).size(), 0);
    const Texts if97 = AllTexts();
    QVERIFY(kkh != if97);
    QCOMPARE(Cell(0, "Formulação"), QStringLiteral("1969"));
    QCOMPARE(Cell(1, "Formulação"), QStringLiteral("IAPWS-IF97"));

    // The selector follows the row, and the fields are its press's.
    SelectRow(0);
    QCOMPARE(Settings(*window_)->formulation(), Formulation::Kkh1969);
    QCOMPARE(Child<QComboBox>(*window_, "Formulacao")->currentIndex(), 0);
    QCOMPARE(AllTexts(), kkh);
    QVERIFY(Child<QLabel>(*window_, "Comparacao")->text().startsWith(QStringLiteral("Com IAPWS-IF97")));
    SelectRow(1);
    QCOMPARE(Settings(*window_)->formulation(), Formulation::If97);
    QCOMPARE(AllTexts(), if97);
}

void CaseTableTest::deleteKeyAndAction()
{
    for (const char* efis : {"0.6", "0.7", "0.8", "0.9"})
        QCOMPARE(Press(*window_, {{"Eefis", efis}}).size(), 0);
    const QString kept = Cell(1, "Eficiência Isentrópica");
    const Texts shown = AllTexts();

    // Rows 0 and 2 by the Delete key.
    CaseView(*window_)->setFocus();
    SelectRow(0);
    CaseView(*window_)->selectionModel()->select(CaseModel(*window_)->index(2, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const Texts selected = AllTexts();
    QTest::keyClick(CaseView(*window_), Qt::Key_Delete);
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    QCOMPARE(Cell(0, "Eficiência Isentrópica"), kept);
    QCOMPARE(Cell(1, "Eficiência Isentrópica"), local("9.0000E-001"));
    // Deleting changes nothing in the fields.
    QCOMPARE(AllTexts(), selected);

    // The context menu's action.
    QCOMPARE(Child<QAction>(*window_, "ExcluirCasos")->text(), QStringLiteral("Excluir casos"));
    QVERIFY(CaseView(*window_)->actions().contains(Child<QAction>(*window_, "ExcluirCasos")));
    SelectRow(1);
    Child<QAction>(*window_, "ExcluirCasos")->trigger();
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
    QCOMPARE(Cell(0, "Eficiência Isentrópica"), kept);
    Q_UNUSED(shown);
}

void CaseTableTest::clearTable()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    Child<QComboBox>(*window_, "Formulacao")->setCurrentIndex(1);
    QCOMPARE(Press(*window_).size(), 0);
    QCOMPARE(CaseModel(*window_)->columnCount(), 13);  // with the formulation's
    const Texts shown = AllTexts();
    QCOMPARE(Child<QAction>(*window_, "LimparTabela")->text(), QStringLiteral("Limpar tabela"));
    QVERIFY(CaseView(*window_)->actions().contains(Child<QAction>(*window_, "LimparTabela")));
    Child<QAction>(*window_, "LimparTabela")->trigger();
    QCOMPARE(CaseModel(*window_)->rowCount(), 0);
    QCOMPARE(CaseModel(*window_)->columnCount(), 12);
    QCOMPARE(AllTexts(), shown);
    QCOMPARE(Press(*window_).size(), 0);
    QCOMPARE(CaseModel(*window_)->rowCount(), 1);
}

void CaseTableTest::copyText()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    QCOMPARE(Press(*window_, {{"Eefis", "0.7"}, {"EW", "1000"}}).size(), 0);
    QCOMPARE(Press(*window_, {{"Eefis", "1"}, {"Emvap", "2"}, {"EW", "0"}}).size(), 0);
    const QString header =
        "p1 (bar)\tT1 (°C)\tp2 (bar)\tEficiência Isentrópica\tDado\tT2 (°C)\t(Meta) Título 2\t"
        "Trabalho Específico (kJ/kg)\tVapor (kg/s)\tPotência (kW)\tIrreversibilidade (kW)\t"
        "Eficiência de 2ª Lei\n";
    const QString firstRow = local(
        "8.0000E+001\t4.8000E+002\t7.0000E-002\t8.5000E-001\tVapor\t3.9004E+001\t"
        "8.7016E-001\t1.0887E+003\t1.0000E+000\t1.0887E+003\t1.8347E+002\t"
        "8.5577E-001\n");

    // Rows 2 and 0 selected: in table order, after one header.
    SelectRow(2);
    CaseView(*window_)->selectionModel()->select(CaseModel(*window_)->index(0, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QString text = CaseModel(*window_)->CopyText(CaseView(*window_)->SelectedCases());
    QVERIFY2(text.startsWith(header + firstRow), qPrintable(text));
    QCOMPARE(text.count(u'\n'), 3);
    QVERIFY(text.split(u'\n')[2].startsWith(local("8.0000E+001")));
    QVERIFY(text.split(u'\n')[2].contains(local("1.0000E+000\tVapor\t")));
    QVERIFY(text.split(u'\n')[2].contains(local("2.0000E+000\t")));

    // Ctrl+C on the table puts the same text on the clipboard.
    QGuiApplication::clipboard()->clear();
    CaseView(*window_)->setFocus();
    QTest::keyClick(CaseView(*window_), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void CaseTableTest::inTheFreeRoomOnly()
{
    // The restored 1280 x 720 layout of the screenshot, at 96 dpi.
    window_->setWindowState(Qt::WindowNoState);
    window_->resize(1280, 720 - 30);
    QTRY_VERIFY(CaseView(*window_)->isVisible());
    const QRect table = CaseView(*window_)->geometry();
    QCOMPARE(table.left(), Settings(*window_)->geometry().left());
    QCOMPARE(table.width(), Settings(*window_)->geometry().width());
    QVERIFY(table.top() > Settings(*window_)->geometry().bottom());
    QVERIFY(table.height() >= 100);
    for (const QWidget* other : {static_cast<QWidget*>(window_->Panel1), static_cast<QWidget*>(window_->Panel2),
                                 static_cast<QWidget*>(window_->Panel3), static_cast<QWidget*>(window_->Panel4),
                                 static_cast<QWidget*>(Settings(*window_)),
                                 static_cast<QWidget*>(Diagram(*window_))})
        QVERIFY2(!table.intersects(other->geometry()), qPrintable(other->objectName()));
    // Too short a window hides it.
    window_->resize(1280, 500);
    QTRY_VERIFY(!CaseView(*window_)->isVisible());
}

void CaseTableTest::sweepAppendsACaseForEachValue()
{
    QCOMPARE(Press(*window_, {{"Eefis", "0.85"}}).size(), 0);
    // Typed, not pressed: the sweep's base, as a press would read it (the
    // power's "0" asks for the power from the flow).
    FieldNamed("EP1")->setText(local("100"));
    FieldNamed("EW")->setText("0");
    QVERIFY(Study(*window_)->SweepCases(quorix::Field::Eefis, 0.6, 0.9, 4));
    QCOMPARE(CaseModel(*window_)->rowCount(), 5);
    const char* efficiencies[] = {"6.0000E-001", "7.0000E-001", "8.0000E-001", "9.0000E-001"};
    for (int row = 1; row <= 4; ++row) {
        QCOMPARE(Cell(row, "Eficiência Isentrópica"), local(efficiencies[row - 1]));
        QCOMPARE(Cell(row, "p1 (bar)"), local("1.0000E+002"));
        QCOMPARE(Cell(row, "Dado"), QStringLiteral("Vapor"));
    }
    // The last case shows, as its own press would.
    QCOMPARE(CaseView(*window_)->SelectedCases(), QList<int>{4});
    const auto swept = AllTexts();
    QCOMPARE(Press(*window_, {{"EP1", "100"}, {"Eefis", "0.9"}, {"EW", "0"}}).size(), 0);
    QCOMPARE(AllTexts(), swept);

    // Given power; an outlet pressure above the inlet's fails in its row.
    Child<QAction>(*window_, "LimparTabela")->trigger();
    FieldNamed("EW")->setText(local("1000"));
    QVERIFY(Study(*window_)->SweepCases(quorix::Field::EP2, 0.07, 150, 2));
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    QCOMPARE(Cell(0, "Dado"), QStringLiteral("Potência"));
    QCOMPARE(Cell(0, "Potência (kW)"), local("1.0000E+003"));
    QCOMPARE(Cell(1, "Erro"), QStringLiteral("A pressão de saída deve ser menor que a de entrada."));
    QCOMPARE(Cell(1, "p2 (bar)"), local("150"));

    // Too few cases: a message, no rows.
    BoxCatcher closer;
    QVERIFY(!Study(*window_)->SweepCases(quorix::Field::ET1, 300, 500, 1));
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    QVERIFY(CaseView(*window_)->actions().contains(Child<QAction>(*window_, "VariarParametro")));
    QCOMPARE(Child<QAction>(*window_, "VariarParametro")->text(), QStringLiteral("Variar parâmetro..."));
}

void CaseTableTest::sweepDialog()
{
    // T1 from the field's 480 to 500 in three cases, chosen in the dialog.
    FieldNamed("EW")->setText("0");
    bool filled = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QComboBox*>()->setCurrentIndex(1);
        QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        edits.removeOne(dialog->findChild<QLineEdit*>(QStringLiteral("ValorMantido")));  // the held input's, after the range
        QCOMPARE(edits.size(), 3);  // from, to, and the spin box's
        QCOMPARE(edits[0]->text(), local("480"));
        edits[1]->setText(local("500"));
        dialog->findChild<QSpinBox*>()->setValue(3);
        filled = true;
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Child<QAction>(*window_, "VariarParametro")->trigger();
    QVERIFY(filled);
    QCOMPARE(CaseModel(*window_)->rowCount(), 3);
    QCOMPARE(Cell(0, "T1 (°C)"), local("4.8000E+002"));
    QCOMPARE(Cell(1, "T1 (°C)"), local("4.9000E+002"));
    QCOMPARE(Cell(2, "T1 (°C)"), local("5.0000E+002"));
}

void CaseTableTest::sweepChart()
{
    // Before any sweep the chart's key does nothing.
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    QVERIFY(!SweepChart(*window_));

    // p2 over three values, the last above the inlet's 100 bar: it fails.
    FieldNamed("EP1")->setText(local("100"));
    FieldNamed("EW")->setText("0");
    QVERIFY(Study(*window_)->SweepCases(quorix::Field::EP2, 1, 150, 3));
    QCOMPARE(CaseModel(*window_)->rowCount(), 3);
    QVERIFY(!CaseModel(*window_)->Case(2).outcome);
    QCOMPARE(Child<QAction>(*window_, "GraficoVariacao")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(Child<QAction>(*window_, "VariarParametro")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    Child<QAction>(*window_, "GraficoVariacao")->trigger();
    quorix::SweepChartDialog* chart = SweepChart(*window_);
    QVERIFY(chart && chart->isVisible());
    QCOMPARE(chart->CurrentScene().markers.size(), std::size_t{2});
    // Every result of the selector charts the same two cases.
    // Seven since the flow joined the results, for sweeps that hold the power.
    QCOMPARE(chart->Resultado->count(), 7);
    chart->Resultado->setCurrentIndex(5);
    QCOMPARE(chart->output(), quorix::SweepOutput::OutletTemperature);
    QCOMPARE(chart->CurrentScene().markers.size(), std::size_t{2});

    const QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("variacao.svg"), QStringLiteral("variacao.png")}) {
        const QString path = dir.filePath(name);
        QVERIFY(chart->Save(path));
        QVERIFY(QFileInfo(path).size() > 0);
    }
}

void CaseTableTest::tableByKeys()
{
    std::vector<Texts> pressed;
    for (const char* efis : {"0.6", "0.7", "0.8"}) {
        QCOMPARE(Press(*window_, {{"Eefis", efis}}).size(), 0);
        pressed.push_back(AllTexts());
    }
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    // Tab from the last field reaches the table, Shift+Tab goes back.
    FieldNamed("Eex2")->setFocus();
    QTest::keyClick(FieldNamed("Eex2"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), CaseView(*window_));
    QTest::keyClick(CaseView(*window_), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), FieldNamed("Eex2"));
    QTest::keyClick(FieldNamed("Eex2"), Qt::Key_Tab);

    // The arrows select rows, each case back in the fields as a click does.
    struct Step {
        Qt::Key key;
        int row;
    };
    for (const Step step : {Step{Qt::Key_Up, 1}, Step{Qt::Key_Up, 0}, Step{Qt::Key_Down, 1}, Step{Qt::Key_Up, 0}}) {
        QTest::keyClick(CaseView(*window_), step.key);
        QCOMPARE(CaseView(*window_)->SelectedCases(), QList<int>{step.row});
        QCOMPARE(AllTexts(), pressed[static_cast<std::size_t>(step.row)]);
    }
    // Enter on a row shown already presses nothing: no second row of the same case.
    QTest::keyClick(CaseView(*window_), Qt::Key_Return);
    QCOMPARE(CaseModel(*window_)->rowCount(), 3);

    // Ctrl+C copies the row, Delete deletes it, Ctrl+Delete clears the table.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(CaseView(*window_), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), CaseModel(*window_)->CopyText({0}));
    QTest::keyClick(CaseView(*window_), Qt::Key_Delete);
    QCOMPARE(CaseModel(*window_)->rowCount(), 2);
    QCOMPARE(Cell(0, "Eficiência Isentrópica"), local("7.0000E-001"));
    QTest::keyClick(CaseView(*window_), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(CaseModel(*window_)->rowCount(), 0);
}

void CaseTableTest::sweepAndChartByKeys()
{
    FieldNamed("EW")->setText("0");
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // Ctrl+R, then T1 chosen with the arrow, Tab to each box, Enter.
    bool typed = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const auto closer = qScopeGuard([&] {
            if (!typed)
                dialog->reject();  // a failed check must not leave the test waiting
        });
        dialog->activateWindow();  // as a window manager would
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };
        QVERIFY(qobject_cast<QComboBox*>(QApplication::focusWidget()));
        key(Qt::Key_Down);
        key(Qt::Key_Tab);  // from: the field's 480
        key(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), local("500"));
        key(Qt::Key_Tab);
        QVERIFY(qobject_cast<QSpinBox*>(QApplication::focusWidget()->parentWidget()) ||
                qobject_cast<QSpinBox*>(QApplication::focusWidget()));
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "3");
        typed = true;
        key(Qt::Key_Return);
    });
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(typed);
    QCOMPARE(CaseModel(*window_)->rowCount(), 3);
    QCOMPARE(Cell(2, "T1 (°C)"), local("5.0000E+002"));

    // Ctrl+G: the chart takes the keys; an arrow changes its result, Esc closes it.
    window_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QTest::keyClick(window_.get(), Qt::Key_G, Qt::ControlModifier);
    quorix::SweepChartDialog* chart = SweepChart(*window_);
    QVERIFY(chart && chart->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), chart);
    QCOMPARE(QApplication::focusWidget(), chart->Resultado);
    QTest::keyClick(chart->Resultado, Qt::Key_Down);
    QCOMPARE(chart->output(), quorix::SweepOutput::SpecificWork);
    QCOMPARE(chart->SalvarGrafico->shortcut(), QKeySequence(QKeySequence::Save));
    QTest::keyClick(chart->Resultado, Qt::Key_Escape);
    QVERIFY(!chart->isVisible());
}

QTEST_MAIN(CaseTableTest)
#include "case_table_test.moc"
