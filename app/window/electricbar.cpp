/*
 * Holds the mechanical and generator efficiencies that the window's cases use, and shows the
 * electric line for the case in view. The efficiencies start from WindowSettings. A finished edit
 * in either field reads both, checks them, and then stores them in the members and the settings
 * before redrawing the line. A refused edit puts the fields back and emits failed with a message.
 * ShowCase, SetUnits and SetDecimalSeparator store their value and redraw the line; ShowTexts
 * recaptions the parts and lays them out from left to right.
 */
#include "electricbar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <charconv>
#include <exception>

#include "app/core/calc/inputlimits.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/electricline.h"
#include "app/core/text/numbertext.h"
#include "app/window/qtext.h"
#include "app/window/windowsettings.h"

namespace quorix {

namespace {

// Pixels at 96 dots per inch, along the line.
constexpr int kEfficiencyWidth = 44;
constexpr int kLabelGap = 4;
constexpr int kPartGap = 12;
// An efficiency shown to as many digits as anyone types one.
constexpr int kEfficiencyDigits = 6;

}  // namespace

ElectricBar::ElectricBar(LayoutScale scaled, char decimalSeparator, QWidget* parent)
    : QWidget(parent),
      scaled_(scaled),
      decimalSeparator_(decimalSeparator),
      etaMechanical_(WindowSettings().etaMechanical()),
      etaGenerator_(WindowSettings().etaGenerator())
{
    setObjectName(QStringLiteral("PainelEletrico"));
    // Placed in the window's coordinates, in the column of the formulation's panel.
    setGeometry(scaled(kFormulationLeft), scaled(kElectricTop), scaled(kFormulationWidth), scaled(kElectricHeight));
    SetColour(this, QPalette::WindowText, colour::ButtonHighlight);  // white on the window's teal
    const auto efficiency = [this](const char* name, const char* labelName, QLabel*& label) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        // Out of the fields' tab chain, which stays as it was: its mnemonic or a click reaches it.
        field->setFocusPolicy(Qt::ClickFocus);
        field->setAlignment(Qt::AlignRight);
        // The end of editing in either field reads both, so a refusal restores both.
        connect(field, &QLineEdit::editingFinished, this, &ElectricBar::ReadEfficiencies);
        label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(labelName));
        // The buddy lets the label's mnemonic move the focus to the field, the only way into it
        // from the keyboard.
        label->setBuddy(field);
        return field;
    };
    EtaMecanica = efficiency("EtaMecanica", "RotuloEtaMecanica", RotuloEtaMecanica);
    EtaGerador = efficiency("EtaGerador", "RotuloEtaGerador", RotuloEtaGerador);
    FigurasEletricas = new QLabel(this);
    FigurasEletricas->setObjectName(QStringLiteral("FigurasEletricas"));
    ShowEfficiencies();
    ShowTexts();
}

ElectricInputs ElectricBar::electric() const { return WindowElectricInputs(etaMechanical_, etaGenerator_); }

void ElectricBar::SetEfficiencies(double etaMechanical, double etaGenerator)
{
    // Checked first: a refusal throws before any member or setting changes, and ReadEfficiencies
    // catches it.
    CheckElectricEfficiencies(etaMechanical, etaGenerator);
    etaMechanical_ = etaMechanical;
    etaGenerator_ = etaGenerator;
    WindowSettings().RememberEfficiencies(etaMechanical_, etaGenerator_);
    ShowEfficiencies();
    ShowFigures();
}

void ElectricBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ElectricBar::ReadEfficiencies()
{
    QString failure;
    try {
        // Both texts are read before SetEfficiencies. A text that is not a number throws from
        // ReadNumber, so nothing is stored.
        SetEfficiencies(ReadNumber(EtaMecanica->text().toStdString(), decimalSeparator_),
                        ReadNumber(EtaGerador->text().toStdString(), decimalSeparator_));
        return;
    } catch (const std::exception& e) {
        // The message is worded with the units and separator in force.
        failure = QString::fromStdString(AnyFailureMessage(e, units_, WindowWording(decimalSeparator_)));
    }
    // The fields show again the values still in force, in place of the refused text.
    ShowEfficiencies();
    emit failed(failure);
}

void ElectricBar::ShowEfficiencies()
{
    const auto text = [this](double eta) {
        // General format to six significant digits, with the bar's separator: 0.985 shows as
        // 0.985, or as 0,985 with a comma.
        return QString::fromStdString(NumberText(eta, std::chars_format::general, kEfficiencyDigits, decimalSeparator_));
    };
    EtaMecanica->setText(text(etaMechanical_));
    EtaGerador->setText(text(etaGenerator_));
}

void ElectricBar::ShowCase(const TurbineRun& shown)
{
    // A copy is kept, so the line can be redrawn when the units, the separator or the efficiencies
    // change.
    shown_ = shown;
    ShowFigures();
}

void ElectricBar::SetUnits(const UnitSystem& units)
{
    units_ = units;
    ShowFigures();
}

void ElectricBar::SetDecimalSeparator(char separator)
{
    decimalSeparator_ = separator;
    ShowEfficiencies();
    ShowFigures();
}

void ElectricBar::ShowFigures()
{
    QString line;
    // Before any case is shown, the line stays empty.
    if (shown_) {
        try {
            line = QString::fromStdString(ElectricLineText(*shown_, electric(), decimalSeparator_, units_));
        } catch (const std::exception&) {
            // No feedwater state at p2 (above the critical pressure): no figures to show.
        }
    }
    FigurasEletricas->setText(line);
}

void ElectricBar::ShowTexts()
{
    RotuloEtaMecanica->setText(QText(TextId::MechanicalEfficiencyChoice));
    RotuloEtaGerador->setText(QText(TextId::GeneratorEfficiencyChoice));
    RotuloEtaMecanica->setToolTip(QText(TextId::MechanicalEfficiency));
    RotuloEtaGerador->setToolTip(QText(TextId::GeneratorEfficiency));
    EtaMecanica->setToolTip(QText(TextId::MechanicalEfficiency));
    EtaGerador->setToolTip(QText(TextId::GeneratorEfficiency));
    FigurasEletricas->setToolTip(QText(TextId::ElectricLineHint));
    ShowFigures();
    PlaceParts();
}

void ElectricBar::PlaceParts()
{
    int left = 0;
    const auto place = [&](QWidget* part, int width, int gapAfter) {
        // Each part takes the bar's full height; left then moves past its width and the scaled
        // gap.
        part->setGeometry(left, 0, width, height());
        left += width + scaled_(gapAfter);
    };
    // The labels are sized to their captions first, because their widths decide where the fields
    // go.
    RotuloEtaMecanica->adjustSize();
    RotuloEtaGerador->adjustSize();
    place(RotuloEtaMecanica, RotuloEtaMecanica->width(), kLabelGap);
    place(EtaMecanica, scaled_(kEfficiencyWidth), kPartGap);
    place(RotuloEtaGerador, RotuloEtaGerador->width(), kLabelGap);
    place(EtaGerador, scaled_(kEfficiencyWidth), kPartGap);
    // The figures take whatever width is left at the end of the line.
    place(FigurasEletricas, width() - left, 0);
}

}  // namespace quorix
