#include "settingsbar.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>
#include <string>

#include "app/core/cases/comparison.h"
#include "app/core/text/language.h"
#include "app/window/qtext.h"
#include "app/window/unitsdialog.h"
#include "app/window/windowsettings.h"

namespace quorix {

namespace {

// Pixels at 96 dots per inch: the selectors on the first row, the comparison on the second.
constexpr int kBevel = 2;
constexpr int kMargin = 13;
constexpr int kSelectorTop = 8;
constexpr int kSelectorGap = 8;
constexpr int kComparisonTop = 36;
// The units' and the language's label and selector follow the formulation's on its row.
constexpr int kNextSelectorGap = 24;

// The selector's entries, in order.
constexpr Formulation kFormulationChoices[] = {Formulation::Kkh1969, Formulation::If97};

// The units selector's entry after the presets asks for a unit of each kind.
constexpr int kOtherUnitsEntry = static_cast<int>(std::size(kUnitPresets));

// The units selector's entry of the units: a preset's, or the other units'.
int UnitsEntry(const UnitSystem& units)
{
    const auto* found = std::find_if(std::begin(kUnitPresets), std::end(kUnitPresets),
                                     [&](const UnitPreset& preset) { return preset.system.units == units.units; });
    return static_cast<int>(found - std::begin(kUnitPresets));
}

// "psia, °F, ft3/lb, Btu/lb, Btu/lb °R, lb/h, hp": a preset's units, for its tooltip.
QString UnitList(const UnitSystem& units)
{
    QStringList symbols;
    for (const Unit unit : units.units)
        if (unit != Unit::None)
            symbols << QText(UnitSymbol(unit));
    return symbols.join(QStringLiteral(", "));
}

int ChoiceIndex(Formulation formulation)
{
    const auto* found = std::find(std::begin(kFormulationChoices), std::end(kFormulationChoices), formulation);
    return static_cast<int>(found - std::begin(kFormulationChoices));
}

// The locale's decimal separator; one that the conversions cannot take
// (none, or not ASCII) falls back to a point.
char SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() > 0x20 && point.front().unicode() < 0x7F)
        return static_cast<char>(point.front().unicode());
    return '.';
}

}  // namespace

SettingsBar::SettingsBar(LayoutScale scaled, QWidget* parent)
    : QFrame(parent),
      scaled_(scaled),
      decimalSeparator_(SystemDecimalSeparator()),
      formulation_(WindowSettings().formulation()),
      units_(WindowSettings().units())
{
    setObjectName(QStringLiteral("PainelFormulacao"));
    setGeometry(scaled(kFormulationLeft), scaled(kFormulationTop), scaled(kFormulationWidth),
                scaled(kFormulationHeight));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(scaled(kBevel));
    Fill(this, colour::ButtonFace);

    Formulacao = new QComboBox(this);
    Formulacao->setObjectName(QStringLiteral("Formulacao"));
    for (const Formulation choice : kFormulationChoices)
        Formulacao->addItem(QText(FormulationTitle(choice)));
    Formulacao->setCurrentIndex(ChoiceIndex(formulation_));
    // Out of the fields' tab chain, which stays as it was: Alt+F or a click reaches it.
    Formulacao->setFocusPolicy(Qt::ClickFocus);
    Formulacao->adjustSize();
    RotuloFormulacao = new QLabel(this);
    RotuloFormulacao->setObjectName(QStringLiteral("RotuloFormulacao"));
    RotuloFormulacao->setBuddy(Formulacao);

    Comparacao = new QLabel(this);
    Comparacao->setObjectName(QStringLiteral("Comparacao"));
    Comparacao->setGeometry(scaled(kMargin), scaled(kComparisonTop), scaled(kFormulationWidth - 2 * kMargin),
                            scaled(kLabelHeight));

    Unidades = new QComboBox(this);
    Unidades->setObjectName(QStringLiteral("Unidades"));
    for (const UnitPreset& preset : kUnitPresets) {
        Unidades->addItem(QText(preset.name));
        Unidades->setItemData(Unidades->count() - 1, UnitList(preset.system), Qt::ToolTipRole);
    }
    Unidades->addItem(QString());  // OtherUnits, in ShowTexts
    Unidades->setCurrentIndex(UnitsEntry(units_));
    // Out of the fields' tab chain, which stays as it was: Alt+U or a click reaches it.
    Unidades->setFocusPolicy(Qt::ClickFocus);
    RotuloUnidades = new QLabel(this);
    RotuloUnidades->setObjectName(QStringLiteral("RotuloUnidades"));
    RotuloUnidades->setBuddy(Unidades);

    Idioma = new QComboBox(this);
    Idioma->setObjectName(QStringLiteral("Idioma"));
    for (const Language language : kLanguages)
        Idioma->addItem(QText(LanguageName(language)));
    Idioma->setCurrentIndex(static_cast<int>(CurrentLanguage()));
    Idioma->setFocusPolicy(Qt::ClickFocus);
    RotuloIdioma = new QLabel(this);
    RotuloIdioma->setObjectName(QStringLiteral("RotuloIdioma"));
    RotuloIdioma->setBuddy(Idioma);

    ShowTexts();
    connect(Formulacao, &QComboBox::currentIndexChanged, this, &SettingsBar::SelectFormulation);
    connect(Unidades, &QComboBox::currentIndexChanged, this, &SettingsBar::SelectUnits);
    // Asked for whenever its entry is picked, the same again included.
    connect(Unidades, &QComboBox::activated, this, [this](int index) {
        if (index == kOtherUnitsEntry)
            AskUnits();
    });
    connect(Idioma, &QComboBox::activated, this, &SettingsBar::SelectLanguage);
}

void SettingsBar::SelectFormulation(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kFormulationChoices)))
        return;
    formulation_ = kFormulationChoices[index];
    WindowSettings().Remember(formulation_);
    // The line spoke of the other formulation than the one now chosen.
    compared_.reset();
    Comparacao->clear();
    emit formulationChanged(formulation_);
}

void SettingsBar::ShowFormulation(Formulation formulation)
{
    const QSignalBlocker blocker(Formulacao);
    Formulacao->setCurrentIndex(ChoiceIndex(formulation));
    formulation_ = formulation;
    WindowSettings().Remember(formulation_);
}

void SettingsBar::ShowComparison(const TurbineRun& outcome)
{
    compared_ = outcome;
    Comparacao->setText(QString::fromStdString(ComparisonText(outcome, decimalSeparator_, units_)));
}

void SettingsBar::ShowComparisonAgain()
{
    if (compared_ && !Comparacao->text().isEmpty())
        ShowComparison(*compared_);
}

void SettingsBar::ReadDecimalSeparator()
{
    decimalSeparator_ = SystemDecimalSeparator();
    emit decimalSeparatorChanged(decimalSeparator_);
}

void SettingsBar::SelectUnits(int index)
{
    // The other units' entry waits for its dialog (AskUnits).
    if (index < 0 || index >= kOtherUnitsEntry)
        return;
    UnitSystem units = kUnitPresets[static_cast<std::size_t>(index)].system;
    units.atmosphere = units_.atmosphere;  // a preset has no gauge unit, but keeps the setting
    SetUnits(units);
}

void SettingsBar::AskUnits()
{
    UnitsDialog dialog(units_, decimalSeparator_, this);
    if (dialog.exec() == QDialog::Accepted)
        SetUnits(dialog.units());
    // The entry of the units in force: a preset's if the choice is one, the old one after a cancel.
    const QSignalBlocker blocker(Unidades);
    Unidades->setCurrentIndex(UnitsEntry(units_));
}

void SettingsBar::SetUnits(const UnitSystem& units)
{
    WindowSettings().Remember(units);
    const UnitSystem from = units_;
    units_ = units;
    if (units_ == from)
        return;
    ShowComparisonAgain();
    emit unitsChanged(units_, from);
}

void SettingsBar::SelectLanguage(int index)
{
    const Language chosen = kLanguages[static_cast<std::size_t>(index)];
    if (chosen == CurrentLanguage())
        return;
    WindowSettings().Remember(chosen);
    SetLanguage(chosen);
    ShowTexts();
    emit languageChanged();
}

void SettingsBar::ShowTexts()
{
    RotuloFormulacao->setText(QText(TextId::FormulationChoice));
    Comparacao->setToolTip(QText(TextId::OtherFormulationHint));
    ShowComparisonAgain();
    RotuloUnidades->setText(QText(TextId::UnitsChoice));
    Unidades->setItemText(kOtherUnitsEntry, QText(TextId::OtherUnits));
    Unidades->setToolTip(QText(TextId::UnitsHint));
    RotuloIdioma->setText(QText(TextId::LanguageChoice));
    Idioma->setToolTip(QText(TextId::LanguageHint));
    PlaceSelectors();
}

void SettingsBar::PlaceSelectors()
{
    for (QComboBox* choice : {Formulacao, Unidades, Idioma})
        choice->adjustSize();
    RotuloFormulacao->adjustSize();
    const int rowMiddle = scaled_(kSelectorTop) + Formulacao->height() / 2;
    RotuloFormulacao->move(scaled_(kMargin), rowMiddle - RotuloFormulacao->height() / 2);
    Formulacao->move(RotuloFormulacao->geometry().right() + 1 + scaled_(kSelectorGap), scaled_(kSelectorTop));
    PlaceSelector(RotuloUnidades, Unidades, Formulacao->geometry());
    PlaceSelector(RotuloIdioma, Idioma, Unidades->geometry());
}

void SettingsBar::PlaceSelector(QLabel* label, QComboBox* choice, const QRect& before)
{
    label->adjustSize();
    label->move(before.right() + 1 + scaled_(kNextSelectorGap), before.center().y() - label->height() / 2);
    choice->move(label->geometry().right() + 1 + scaled_(kSelectorGap), before.top());
}

}  // namespace quorix
