#include "Uquorix.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSaveFile>
#include <QSettings>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "app/window/casetable.h"
#include "app/window/diagramwidget.h"
#include "app/window/languagesetting.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/caseworkers.h"
#include "app/window/studyfile.h"
#include "app/window/sweepchartdialog.h"
#include "app/window/sweepdialog.h"
#include "app/window/unitsdialog.h"
#include "app/core/cases/comparison.h"
#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
#include "steam/shortestnumber.h"
#include "app/core/cases/press.h"
#include "app/core/cases/windowmodel.h"
#include "app/window/qtext.h"

using quorix::Field;
using quorix::TextId;

namespace {

// The named desktop colours, as a classic Windows desktop paints them.
namespace colour {
constexpr QRgb Teal = 0x008080;
constexpr QRgb ScrollBar = 0xC8C8C8;
constexpr QRgb ButtonFace = 0xF0F0F0;
constexpr QRgb ButtonHighlight = 0xFFFFFF;
constexpr QRgb ButtonShadow = 0xA0A0A0;
constexpr QRgb Menu = 0xF0F0F0;
constexpr QRgb Window = 0xFFFFFF;
constexpr QRgb WindowText = 0x000000;
constexpr QRgb Yellow = 0xFFFF00;
}  // namespace colour

// At 10 pixels the font keeps every caption within the room that the layout leaves it.
constexpr int kFontPixels = 10;

// Loaded as a pixmap: a file name would make QIcon scan the icon-engine plugins.
constexpr const char* kIcon = ":/quorix/quorix.png";

// Pixels at 96 dots per inch.
constexpr double kLayoutDpi = 96.0;
constexpr int kRestoredWidth = 527;
constexpr int kRestoredHeight = 241;
constexpr int kFooterHeight = 27;
constexpr int kFooterBevel = 1;
constexpr int kFooterMargin = 8;
constexpr int kLabelHeight = 13;
constexpr int kFieldWidth = 98;
constexpr int kFieldHeight = 21;

// The diagram fills the room right of the panels (which end at 585) down to
// the footer; below a useful width it is hidden.
constexpr int kDiagramLeft = 605;
constexpr int kDiagramTop = 18;
constexpr int kDiagramMargin = 18;  // right and above the footer
constexpr int kDiagramMinWidth = 200;

// The formulation's panel, in the free room below Panel2 and Panel3: as wide
// as Panel1, its selector on the first row, the comparison on the second.
constexpr int kFormulationLeft = 45;
constexpr int kFormulationTop = 440;
constexpr int kFormulationWidth = 540;
constexpr int kFormulationHeight = 58;
constexpr int kFormulationBevel = 2;
constexpr int kFormulationMargin = 13;
constexpr int kSelectorTop = 8;
constexpr int kSelectorGap = 8;
constexpr int kComparisonTop = 36;

// The table of cases below the formulation's panel, as wide, down to the
// diagram's margin above the footer; below a useful height it is hidden.
constexpr int kCaseTableTop = kFormulationTop + kFormulationHeight + 8;
constexpr int kCaseTableMinHeight = 60;
constexpr int kCaseRowHeight = 18;

// Remembered between runs under the formulation's name ("1969", "IF97").
constexpr const char* kFormulationSetting = "formulation";

// Remembered between runs under the preset's name ("bar", "si", "us"), other
// units as their keys in the order of Quantity ("MPa,C,m3_kg,kJ_kg,kJ_kgK,t_h,MW").
constexpr const char* kUnitsSetting = "units";
// The selector's entry after the presets asks for a unit of each kind.
constexpr int kOtherUnitsEntry = static_cast<int>(std::size(quorix::kUnitPresets));
// The units' label and selector follow the formulation's on its row.
constexpr int kUnitsGap = 24;

// The selector's entries, in order.
constexpr quorix::Formulation kFormulationChoices[] = {quorix::Formulation::Kkh1969,
                                                       quorix::Formulation::If97};

using PanelMember = QFrame* TFQuorix::*;

// Member pointer and object name of a component.
#define COMPONENT(name) &TFQuorix::name, #name

struct PanelLayout {
    PanelMember member;
    const char* name;
    int left, top, width, height, bevel;
    QRgb colour;
};

// In tab order: the panels' fields follow one another in this order.
constexpr PanelLayout kPanels[] = {
    {COMPONENT(Panel1), 45, 18, 540, 223, 5, colour::ScrollBar},
    {COMPONENT(Panel2), 45, 262, 261, 157, 5, colour::ButtonFace},
    {COMPONENT(Panel3), 325, 262, 260, 157, 5, colour::ButtonFace},
};

// A label names the field beside it, or shows a text of its own.
struct LabelLayout {
    QLabel* TFQuorix::*member;
    const char* name;
    PanelMember panel;
    int left, top;
    std::variant<Field, TextId> caption;
};

constexpr LabelLayout kLabels[] = {
    {COMPONENT(Label1), &TFQuorix::Panel1, 50, 20, Field::EP1},
    {COMPONENT(Label2), &TFQuorix::Panel1, 49, 46, Field::ET1},
    {COMPONENT(Label23), &TFQuorix::Panel1, 17, 72, Field::Etit1},
    {COMPONENT(Label3), &TFQuorix::Panel1, 50, 104, Field::EP2},
    {COMPONENT(Label4), &TFQuorix::Panel1, 49, 130, Field::ET2},
    {COMPONENT(Label24), &TFQuorix::Panel1, 17, 156, Field::Etit2},
    {COMPONENT(Label5), &TFQuorix::Panel1, 237, 20, Field::Eefis},
    {COMPONENT(Label9), &TFQuorix::Panel1, 211, 46, Field::EWesp},
    {COMPONENT(Label10), &TFQuorix::Panel1, 283, 72, Field::Emvap},
    {COMPONENT(Label11), &TFQuorix::Panel1, 276, 98, Field::EW},
    {COMPONENT(Label12), &TFQuorix::Panel1, 244, 124, Field::EIrr},
    {COMPONENT(Label6), &TFQuorix::Panel1, 249, 150, Field::Eef2L},
    {COMPONENT(Label7), &TFQuorix::Panel1, 192, 192, TextId::DeadState},
    {COMPONENT(Label13), &TFQuorix::Panel2, 13, 16, TextId::InletState},
    {COMPONENT(Label14), &TFQuorix::Panel2, 59, 42, Field::Eh1},
    {COMPONENT(Label15), &TFQuorix::Panel2, 46, 68, Field::Es1},
    {COMPONENT(Label16), &TFQuorix::Panel2, 33, 94, Field::Ev1},
    {COMPONENT(Label17), &TFQuorix::Panel2, 20, 120, Field::Eex1},
    {COMPONENT(Label18), &TFQuorix::Panel3, 13, 16, TextId::OutletState},
    {COMPONENT(Label19), &TFQuorix::Panel3, 59, 42, Field::Eh2},
    {COMPONENT(Label20), &TFQuorix::Panel3, 46, 68, Field::Es2},
    {COMPONENT(Label21), &TFQuorix::Panel3, 33, 94, Field::Ev2},
    {COMPONENT(Label22), &TFQuorix::Panel3, 20, 120, Field::Eex2},
};

// Each field takes its object name from the window model.
struct FieldLayout {
    QLineEdit* TFQuorix::*member;
    Field field;
    PanelMember panel;
    int left, top, tab;
    bool editable;
    const char* initialText;  // with a point, whatever the locale
};

constexpr FieldLayout kFields[] = {
    {&TFQuorix::EP1, Field::EP1, &TFQuorix::Panel1, 94, 13, 0, true, "80"},
    {&TFQuorix::ET1, Field::ET1, &TFQuorix::Panel1, 94, 39, 1, true, "480"},
    {&TFQuorix::EP2, Field::EP2, &TFQuorix::Panel1, 94, 98, 2, true, "0.07"},
    {&TFQuorix::ET2, Field::ET2, &TFQuorix::Panel1, 94, 124, 3, false, "0"},
    {&TFQuorix::Eefis, Field::Eefis, &TFQuorix::Panel1, 354, 13, 4, true, "1"},
    {&TFQuorix::Eef2L, Field::Eef2L, &TFQuorix::Panel1, 354, 143, 5, false, "0"},
    {&TFQuorix::EWesp, Field::EWesp, &TFQuorix::Panel1, 354, 39, 6, false, "0"},
    {&TFQuorix::Emvap, Field::Emvap, &TFQuorix::Panel1, 354, 65, 7, false, "1"},
    {&TFQuorix::EW, Field::EW, &TFQuorix::Panel1, 354, 91, 8, true, "0"},
    {&TFQuorix::EIrr, Field::EIrr, &TFQuorix::Panel1, 354, 117, 9, false, "0"},
    {&TFQuorix::Etit1, Field::Etit1, &TFQuorix::Panel1, 94, 65, 10, false, "0"},
    {&TFQuorix::Etit2, Field::Etit2, &TFQuorix::Panel1, 94, 150, 11, false, "0"},
    {&TFQuorix::Eh1, Field::Eh1, &TFQuorix::Panel2, 150, 39, 0, false, "0"},
    {&TFQuorix::Es1, Field::Es1, &TFQuorix::Panel2, 150, 65, 1, false, "0"},
    {&TFQuorix::Ev1, Field::Ev1, &TFQuorix::Panel2, 150, 88, 2, false, "0"},
    {&TFQuorix::Eex1, Field::Eex1, &TFQuorix::Panel2, 150, 114, 3, false, "0"},
    {&TFQuorix::Eh2, Field::Eh2, &TFQuorix::Panel3, 150, 36, 0, false, "0"},
    {&TFQuorix::Es2, Field::Es2, &TFQuorix::Panel3, 150, 62, 1, false, "0"},
    {&TFQuorix::Ev2, Field::Ev2, &TFQuorix::Panel3, 150, 88, 2, false, "0"},
    {&TFQuorix::Eex2, Field::Eex2, &TFQuorix::Panel3, 150, 114, 3, false, "0"},
};

struct ButtonLayout {
    QPushButton* TFQuorix::*member;
    const char* name;
    PanelMember panel;
    int left, top, width, height, tab;
    TextId caption;
};

constexpr ButtonLayout kButton{COMPONENT(Bcalcula), &TFQuorix::Panel1, 463, 176, 61, 20, 12,
                               TextId::Calculate};

#undef COMPONENT

QString CaptionOf(const LabelLayout& label, const quorix::UnitSystem& units = {})
{
    if (const Field* field = std::get_if<Field>(&label.caption))
        return quorix::QText(quorix::FieldCaption(quorix::WindowFieldOf(*field), units));
    return quorix::QText(std::get<TextId>(label.caption));
}

void SetColour(QWidget* widget, QPalette::ColorRole role, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(colour));
    widget->setPalette(palette);
}

void Fill(QWidget* widget, QRgb colour)
{
    SetColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

QPalette WindowPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(colour::Teal));
    palette.setColor(QPalette::WindowText, QColor(colour::WindowText));
    palette.setColor(QPalette::Base, QColor(colour::Window));
    palette.setColor(QPalette::Text, QColor(colour::WindowText));
    palette.setColor(QPalette::Button, QColor(colour::ButtonFace));
    palette.setColor(QPalette::ButtonText, QColor(colour::WindowText));
    palette.setColor(QPalette::Light, QColor(colour::ButtonHighlight));
    palette.setColor(QPalette::Dark, QColor(colour::ButtonShadow));
    return palette;
}

// The remembered formulation; the 1969 one when none, or an unknown one, is.
quorix::Formulation RememberedFormulation()
{
    const std::string name = QSettings().value(kFormulationSetting).toString().toStdString();
    return quorix::FormulationNamed(name).value_or(quorix::Formulation::Kkh1969);
}

// The selector's entry of the units: a preset's, or the other units'.
int UnitsEntry(const quorix::UnitSystem& units)
{
    const auto* found = std::find_if(std::begin(quorix::kUnitPresets), std::end(quorix::kUnitPresets),
                                     [&](const quorix::UnitPreset& preset) { return preset.system == units; });
    return static_cast<int>(found - std::begin(quorix::kUnitPresets));
}

// The units as kUnitsSetting keeps them.
QString UnitsSettingText(const quorix::UnitSystem& units)
{
    const int entry = UnitsEntry(units);
    if (entry != kOtherUnitsEntry)
        return quorix::QText(quorix::kUnitPresets[static_cast<std::size_t>(entry)].name);
    QStringList keys;
    for (const auto& [quantity, label] : quorix::kChosenUnits)
        keys << quorix::QText(quorix::UnitOf(units[quantity]).key);
    return keys.join(u',');
}

// The remembered units; bar's when none, or unknown ones, are.
quorix::UnitSystem RememberedUnits()
{
    const QString text = QSettings().value(kUnitsSetting).toString();
    if (const auto preset = quorix::UnitPresetNamed(text.toStdString()))
        return *preset;
    const QStringList keys = text.split(u',');
    if (keys.size() != static_cast<qsizetype>(std::size(quorix::kChosenUnits)))
        return {};
    quorix::UnitSystem units;
    for (std::size_t i = 0; i < std::size(quorix::kChosenUnits); ++i) {
        const quorix::Quantity quantity = quorix::kChosenUnits[i].first;
        const auto unit = quorix::UnitNamed(quantity, keys[static_cast<qsizetype>(i)].toStdString());
        if (!unit)
            return {};
        units[quantity] = *unit;
    }
    return units;
}

// "psia, °F, ft3/lb, Btu/lb, Btu/lb °R, lb/h, hp": a preset's units, for its tooltip.
QString UnitList(const quorix::UnitSystem& units)
{
    QStringList symbols;
    for (const quorix::Unit unit : units.units)
        if (unit != quorix::Unit::None)
            symbols << quorix::QText(quorix::UnitSymbol(unit));
    return symbols.join(QStringLiteral(", "));
}

int ChoiceIndex(quorix::Formulation formulation)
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

int PanelIndex(PanelMember panel)
{
    const auto* found = std::find_if(std::begin(kPanels), std::end(kPanels),
                                     [panel](const PanelLayout& row) { return row.member == panel; });
    return static_cast<int>(found - std::begin(kPanels));
}

}  // namespace

TFQuorix::TFQuorix(QWidget* parent)
    : QWidget(parent),
      scale_(screen()->logicalDotsPerInch() / kLayoutDpi),
      decimalSeparator_(SystemDecimalSeparator()),
      formulation_(RememberedFormulation()),
      units_(RememberedUnits())
{
    setObjectName(QStringLiteral("FQuorix"));
    setWindowIcon(QIcon(QPixmap(QString::fromLatin1(kIcon))));
    setPalette(WindowPalette());
    QFont font(QString::fromLatin1(quorix::kFontFamily));
    font.setPixelSize(Scaled(kFontPixels));
    setFont(font);

    CreatePanels();
    CreateFields();
    CreateLabels();
    CreateButton();
    CreateDiagram();
    CreateFormulationPanel();
    CreateUnitsSelector();
    CreateLanguageSelector();
    CreateCaseTable();
    ShowTexts();
    SetTabOrder();
    PlaceWindow();
    EP1->setFocus();
}

int TFQuorix::Scaled(int pixelsAt96Dpi) const
{
    return qRound(pixelsAt96Dpi * scale_);
}

void TFQuorix::CreatePanels()
{
    for (const PanelLayout& row : kPanels) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QString::fromLatin1(row.name));
        panel->setGeometry(Scaled(row.left), Scaled(row.top), Scaled(row.width),
                           Scaled(row.height));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(Scaled(row.bevel));
        Fill(panel, row.colour);
        this->*row.member = panel;
    }

    // The footer: docked to the bottom edge in resizeEvent.
    Panel4 = new QLabel(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel4->setLineWidth(Scaled(kFooterBevel));
    Panel4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Panel4->setIndent(Scaled(kFooterMargin));
    Fill(Panel4, colour::ButtonFace);
}

void TFQuorix::CreateLabels()
{
    for (const LabelLayout& row : kLabels) {
        // Laid out with its Portuguese caption, whose end is the layout's
        // own; ShowUnitCaptions ends a field's caption there in any language.
        auto* label = new QLabel(this->*row.panel);
        {
            const quorix::LanguageScope source(quorix::Language::Portuguese);
            label->setText(CaptionOf(row));
        }
        label->setObjectName(QString::fromLatin1(row.name));
        label->move(Scaled(row.left), Scaled(row.top));
        label->resize(label->sizeHint().width(), Scaled(kLabelHeight));
        captionEnds_.push_back(label->geometry().right());
        this->*row.member = label;
    }
    Fill(Label7, colour::Yellow);
}

void TFQuorix::CreateFields()
{
    for (const FieldLayout& row : kFields) {
        auto* field = new QLineEdit(this->*row.panel);
        field->setObjectName(quorix::QText(quorix::WindowFieldOf(row.field).name));
        field->setGeometry(Scaled(row.left), Scaled(row.top), Scaled(kFieldWidth),
                           Scaled(kFieldHeight));
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setText(QString::fromStdString(quorix::LocalText(row.initialText, decimalSeparator_)));
        field->setCursorPosition(0);
        // Read-only fields still take the focus, so their text can be selected and copied.
        field->setReadOnly(!row.editable);
        if (!row.editable)
            SetColour(field, QPalette::Base, colour::Menu);
        this->*row.member = field;
    }
}

void TFQuorix::CreateButton()
{
    Bcalcula = new QPushButton(this->*kButton.panel);
    Bcalcula->setObjectName(QString::fromLatin1(kButton.name));
    Bcalcula->setGeometry(Scaled(kButton.left), Scaled(kButton.top), Scaled(kButton.width),
                          Scaled(kButton.height));
    Bcalcula->setDefault(true);
    connect(Bcalcula, &QPushButton::clicked, this, &TFQuorix::BcalculaClick);
}

void TFQuorix::SetTabOrder()
{
    // Within each panel by tab position, the panels one after another.
    std::vector<std::tuple<int, int, QWidget*>> order;
    for (const FieldLayout& row : kFields)
        order.emplace_back(PanelIndex(row.panel), row.tab, this->*row.member);
    order.emplace_back(PanelIndex(kButton.panel), kButton.tab, this->*kButton.member);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(std::get<2>(order[i - 1]), std::get<2>(order[i]));
    // The table after them all, so that the keys reach its rows and actions.
    setTabOrder(std::get<2>(order.back()), TabelaCasos);
}

void TFQuorix::CreateDiagram()
{
    Diagrama = new quorix::DiagramWidget(scale_, decimalSeparator_, this);
    Diagrama->SetUnits(units_);
    if (formulation_ != quorix::Formulation::Kkh1969)
        Diagrama->ShowDome(formulation_);
}

void TFQuorix::CreateFormulationPanel()
{
    PainelFormulacao = new QFrame(this);
    PainelFormulacao->setObjectName(QStringLiteral("PainelFormulacao"));
    PainelFormulacao->setGeometry(Scaled(kFormulationLeft), Scaled(kFormulationTop),
                                  Scaled(kFormulationWidth), Scaled(kFormulationHeight));
    PainelFormulacao->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PainelFormulacao->setLineWidth(Scaled(kFormulationBevel));
    Fill(PainelFormulacao, colour::ButtonFace);
    // Under the footer, as the other panels, when the window is short.
    PainelFormulacao->stackUnder(Panel4);

    Formulacao = new QComboBox(PainelFormulacao);
    Formulacao->setObjectName(QStringLiteral("Formulacao"));
    for (const quorix::Formulation choice : kFormulationChoices)
        Formulacao->addItem(quorix::QText(quorix::FormulationTitle(choice)));
    Formulacao->setCurrentIndex(ChoiceIndex(formulation_));
    // Out of the fields' tab chain, which stays as it was: Alt+F or a click reaches it.
    Formulacao->setFocusPolicy(Qt::ClickFocus);
    Formulacao->adjustSize();

    RotuloFormulacao = new QLabel(PainelFormulacao);
    RotuloFormulacao->setObjectName(QStringLiteral("RotuloFormulacao"));
    RotuloFormulacao->setBuddy(Formulacao);

    Comparacao = new QLabel(PainelFormulacao);
    Comparacao->setObjectName(QStringLiteral("Comparacao"));
    Comparacao->setGeometry(Scaled(kFormulationMargin), Scaled(kComparisonTop),
                            Scaled(kFormulationWidth - 2 * kFormulationMargin), Scaled(kLabelHeight));

    connect(Formulacao, &QComboBox::currentIndexChanged, this, &TFQuorix::SelectFormulation);
}

void TFQuorix::SelectFormulation(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kFormulationChoices)))
        return;
    formulation_ = kFormulationChoices[index];
    QSettings().setValue(kFormulationSetting, quorix::QText(quorix::FormulationName(formulation_)));
    if (showingCase_)
        return;

    // The line spoke of the other formulation than the one now chosen.
    Comparacao->clear();
    // The last case again, when its texts are still in the fields; after an
    // edit the choice waits for the next press.
    if (lastPress_ && FieldTexts() == lastTexts_) {
        const quorix::PressInputs inputs = lastPress_->inputs;
        ShowPressOrFailure([this, inputs] {
            return quorix::Recalculate(Fields(), inputs, decimalSeparator_, formulation_, units_);
        });
        return;
    }
    if (!Diagrama->data().expansion)
        Diagrama->ShowDome(formulation_);
}

void TFQuorix::SetFormulation(quorix::Formulation formulation)
{
    showingCase_ = true;
    Formulacao->setCurrentIndex(ChoiceIndex(formulation));
    showingCase_ = false;
}

void TFQuorix::CreateUnitsSelector()
{
    Unidades = new QComboBox(PainelFormulacao);
    Unidades->setObjectName(QStringLiteral("Unidades"));
    for (const quorix::UnitPreset& preset : quorix::kUnitPresets) {
        Unidades->addItem(quorix::QText(preset.name));
        Unidades->setItemData(Unidades->count() - 1, UnitList(preset.system), Qt::ToolTipRole);
    }
    Unidades->addItem(QString());  // OtherUnits, in ShowTexts
    Unidades->setCurrentIndex(UnitsEntry(units_));
    // Out of the fields' tab chain, which stays as it was: Alt+U or a click reaches it.
    Unidades->setFocusPolicy(Qt::ClickFocus);

    RotuloUnidades = new QLabel(PainelFormulacao);
    RotuloUnidades->setObjectName(QStringLiteral("RotuloUnidades"));
    RotuloUnidades->setBuddy(Unidades);

    // The first inputs are the window's own; the results' "0" only holds their
    // place. The captions follow in ShowTexts.
    ConvertFieldTexts({}, true);
    connect(Unidades, &QComboBox::currentIndexChanged, this, &TFQuorix::SelectUnits);
    // Asked for whenever its entry is picked, the same again included.
    connect(Unidades, &QComboBox::activated, this, [this](int index) {
        if (index == kOtherUnitsEntry)
            AskUnits();
    });
}

void TFQuorix::PlaceSelectors()
{
    for (QComboBox* choice : {Formulacao, Unidades, Idioma})
        choice->adjustSize();
    RotuloFormulacao->adjustSize();
    const int rowMiddle = Scaled(kSelectorTop) + Formulacao->height() / 2;
    RotuloFormulacao->move(Scaled(kFormulationMargin), rowMiddle - RotuloFormulacao->height() / 2);
    Formulacao->move(RotuloFormulacao->geometry().right() + 1 + Scaled(kSelectorGap), Scaled(kSelectorTop));
    PlaceSelector(RotuloUnidades, Unidades, Formulacao->geometry());
    PlaceSelector(RotuloIdioma, Idioma, Unidades->geometry());
}

void TFQuorix::PlaceSelector(QLabel* label, QComboBox* choice, const QRect& before)
{
    label->adjustSize();
    label->move(before.right() + 1 + Scaled(kUnitsGap), before.center().y() - label->height() / 2);
    choice->move(label->geometry().right() + 1 + Scaled(kSelectorGap), before.top());
}

void TFQuorix::CreateLanguageSelector()
{
    Idioma = new QComboBox(PainelFormulacao);
    Idioma->setObjectName(QStringLiteral("Idioma"));
    for (const quorix::Language language : quorix::kLanguages)
        Idioma->addItem(quorix::QText(quorix::LanguageName(language)));
    Idioma->setCurrentIndex(static_cast<int>(quorix::CurrentLanguage()));
    Idioma->setFocusPolicy(Qt::ClickFocus);

    RotuloIdioma = new QLabel(PainelFormulacao);
    RotuloIdioma->setObjectName(QStringLiteral("RotuloIdioma"));
    RotuloIdioma->setBuddy(Idioma);
    connect(Idioma, &QComboBox::activated, this, &TFQuorix::SelectLanguage);
}

void TFQuorix::SelectLanguage(int index)
{
    const quorix::Language chosen = quorix::kLanguages[static_cast<std::size_t>(index)];
    if (chosen == quorix::CurrentLanguage())
        return;
    quorix::RememberWindowLanguage(chosen);
    quorix::SetLanguage(chosen);
    ShowTexts();
}

void TFQuorix::ShowTexts()
{
    setWindowTitle(quorix::QText(TextId::TurbineTitle));
    Panel4->setText(quorix::QText(TextId::Credits));
    for (const LabelLayout& row : kLabels) {
        if (!std::holds_alternative<TextId>(row.caption))
            continue;
        QLabel* label = this->*row.member;
        label->setText(CaptionOf(row));
        label->resize(label->sizeHint().width(), Scaled(kLabelHeight));
    }
    ShowUnitCaptions();
    Bcalcula->setText(quorix::QText(kButton.caption));

    RotuloFormulacao->setText(quorix::QText(TextId::FormulationChoice));
    Comparacao->setToolTip(quorix::QText(TextId::OtherFormulationHint));
    ShowComparison();
    RotuloUnidades->setText(quorix::QText(TextId::UnitsChoice));
    Unidades->setItemText(kOtherUnitsEntry, quorix::QText(TextId::OtherUnits));
    Unidades->setToolTip(quorix::QText(TextId::UnitsHint));
    RotuloIdioma->setText(quorix::QText(TextId::LanguageChoice));
    Idioma->setToolTip(quorix::QText(TextId::LanguageHint));
    PlaceSelectors();

    for (const auto& [action, caption] : actionTexts_)
        action->setText(quorix::QText(caption));
    Casos->ShowTexts();
    Diagrama->ShowTexts();
    if (GraficoDialogo)
        GraficoDialogo->ShowTexts();
}

void TFQuorix::ShowComparison()
{
    if (lastPress_ && !Comparacao->text().isEmpty())
        Comparacao->setText(QString::fromStdString(quorix::ComparisonText(*lastPress_, decimalSeparator_, units_)));
}

void TFQuorix::ShowUnitCaptions()
{
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelLayout& row = kLabels[i];
        if (!std::holds_alternative<Field>(row.caption))
            continue;
        QLabel* label = this->*row.member;
        label->setText(CaptionOf(row, units_));
        const int width = label->sizeHint().width();
        label->setGeometry(captionEnds_[i] - width + 1, label->y(), width, Scaled(kLabelHeight));
    }
}

void TFQuorix::SelectUnits(int index)
{
    // The other units' entry waits for its dialog (AskUnits).
    if (index >= 0 && index < kOtherUnitsEntry)
        SetUnits(quorix::kUnitPresets[static_cast<std::size_t>(index)].system);
}

void TFQuorix::AskUnits()
{
    quorix::UnitsDialog dialog(units_, this);
    if (dialog.exec() == QDialog::Accepted)
        SetUnits(dialog.units());
    // The entry of the units in force: a preset's if the choice is one, the old one after a cancel.
    const QSignalBlocker blocker(Unidades);
    Unidades->setCurrentIndex(UnitsEntry(units_));
}

void TFQuorix::SetUnits(const quorix::UnitSystem& units)
{
    QSettings().setValue(kUnitsSetting, UnitsSettingText(units));
    const quorix::UnitSystem from = units_;
    units_ = units;
    if (units_ == from)
        return;
    ShowUnitCaptions();

    // The fields keep their figures: the last case written again in the new
    // units when it still shows, otherwise each number converted (an input
    // to its shortest text, which reads back to the same figure).
    if (lastPress_ && FieldTexts() == lastTexts_) {
        const auto texts = quorix::PressTexts(*lastPress_, decimalSeparator_, units_);
        for (const quorix::WindowField& field : quorix::kWindowFields) {
            QLineEdit* edit = FieldOf(field.field);
            edit->setText(QString::fromStdString(texts[static_cast<std::size_t>(field.field)]));
            edit->setCursorPosition(0);
        }
        lastTexts_ = FieldTexts();
    } else {
        ConvertFieldTexts(from, false);
    }
    ShowComparison();
    Casos->SetUnits(units_, decimalSeparator_);
    Diagrama->SetUnits(units_);
    if (GraficoDialogo)
        GraficoDialogo->ShowSweep(sweep_, sweptInput_, units_);
}

void TFQuorix::ConvertFieldTexts(const quorix::UnitSystem& from, bool inputsOnly)
{
    for (const FieldLayout& row : kFields) {
        if (inputsOnly && !row.editable)
            continue;
        const quorix::Quantity quantity = quorix::WindowFieldOf(row.field).quantity;
        QLineEdit* edit = this->*row.member;
        double value = 0.0;
        try {
            value = quorix::ReadNumber(edit->text().toStdString(), decimalSeparator_);
        } catch (const std::exception&) {
            continue;  // left for the press to name
        }
        const double converted = quorix::FromBaseUnit(units_[quantity], quorix::ToBaseUnit(from[quantity], value));
        // A zero stays as typed: the power's "0" asks for the power.
        if (converted == value)
            continue;
        edit->setText(QString::fromStdString(
            row.editable ? quorix::LocalText(steam::ShortestNumber(converted), decimalSeparator_)
                         : quorix::FormatNumber(converted, decimalSeparator_)));
        edit->setCursorPosition(0);
    }
}

void TFQuorix::CreateCaseTable()
{
    Casos = new quorix::CaseTableModel(this);
    Casos->SetUnits(units_, decimalSeparator_);
    TabelaCasos = new QTableView(this);
    TabelaCasos->setObjectName(QStringLiteral("TabelaCasos"));
    TabelaCasos->setModel(Casos);
    TabelaCasos->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabelaCasos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TabelaCasos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabelaCasos->verticalHeader()->setDefaultSectionSize(Scaled(kCaseRowHeight));
    TabelaCasos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TabelaCasos->stackUnder(Panel4);
    // Last in the tab chain (SetTabOrder); the arrows select rows as clicks do.
    TabelaCasos->setFocusPolicy(Qt::StrongFocus);
    TabelaCasos->setTabKeyNavigation(false);  // Tab leaves it, as it leaves a field
    TabelaCasos->installEventFilter(this);

    const auto addAction = [this](TextId caption, const QKeySequence& keys, void (TFQuorix::*slot)()) {
        auto* action = new QAction(TabelaCasos);  // its text in ShowTexts
        actionTexts_.emplace_back(action, caption);
        action->setShortcut(keys);
        // The table's own keys: the fields keep theirs for their text.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        TabelaCasos->addAction(action);
        return action;
    };
    CopiarCasos = addAction(TextId::CopyCases, QKeySequence::Copy, &TFQuorix::CopySelectedCases);
    ExcluirCasos = addAction(TextId::DeleteCases, QKeySequence(Qt::Key_Delete), &TFQuorix::DeleteSelectedCases);
    LimparTabela = addAction(TextId::ClearTable, QKeySequence(Qt::CTRL | Qt::Key_Delete), &TFQuorix::ClearCases);
    // Saving and opening answer their keys anywhere in the window.
    SalvarEstudo = addAction(TextId::SaveStudy, QKeySequence::Save, &TFQuorix::SaveStudyAs);
    AbrirEstudo = addAction(TextId::OpenStudy, QKeySequence::Open, &TFQuorix::OpenStudyFile);
    VariarParametro = addAction(TextId::SweepParameter, QKeySequence(Qt::CTRL | Qt::Key_R), &TFQuorix::AskSweep);
    GraficoVariacao = addAction(TextId::SweepChart, QKeySequence(Qt::CTRL | Qt::Key_G), &TFQuorix::ShowSweepChart);
    for (QAction* action : {SalvarEstudo, AbrirEstudo, VariarParametro, GraficoVariacao}) {
        action->setShortcutContext(Qt::WindowShortcut);
        QWidget::addAction(action);
    }
    RelatorioPdf = addAction(TextId::ReportPdf, QKeySequence::Print, &TFQuorix::SaveReportAs);
    RelatorioPdf->setShortcutContext(Qt::WindowShortcut);
    QWidget::addAction(RelatorioPdf);
    Diagrama->addAction(RelatorioPdf);  // the diagram's menu offers it too
    TabelaCasos->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(TabelaCasos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    ShowCase(current.row());
            });
}

void TFQuorix::PlaceCaseTable()
{
    const QRect room(QPoint(Scaled(kFormulationLeft), Scaled(kCaseTableTop)),
                     QPoint(Scaled(kFormulationLeft + kFormulationWidth) - 1,
                            height() - Scaled(kFooterHeight + kDiagramMargin) - 1));
    TabelaCasos->setGeometry(room);
    TabelaCasos->setVisible(room.height() >= Scaled(kCaseTableMinHeight));
}

void TFQuorix::AppendCase()
{
    quorix::StudyCase study;
    study.formulation = lastPress_->result.formulation;
    study.outcome = lastPress_;
    for (const quorix::WindowField& field : quorix::kWindowFields)
        study.texts[static_cast<std::size_t>(field.field)] = FieldOf(field.field)->text().toStdString();
    Casos->Append(std::move(study));
    unsaved_ = true;
    // The new row is the case in the fields: selected, without showing it again.
    showingCase_ = true;
    const QModelIndex row = Casos->index(Casos->rowCount() - 1, 0);
    TabelaCasos->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    TabelaCasos->scrollTo(row);
    showingCase_ = false;
}

void TFQuorix::ShowCase(int row)
{
    if (showingCase_)
        return;
    const quorix::StudyCase& study = Casos->Case(row);
    if (!study.outcome)
        return;
    const quorix::PressOutcome outcome = *study.outcome;
    for (const quorix::WindowField& field : quorix::kWindowFields) {
        QLineEdit* edit = FieldOf(field.field);
        edit->setText(QString::fromStdString(study.texts[static_cast<std::size_t>(field.field)]));
        edit->setCursorPosition(0);
    }
    SetFormulation(study.formulation);
    ShowPress(outcome);
}

QList<int> TFQuorix::SelectedCases() const
{
    QList<int> rows;
    for (const QModelIndex& index : TabelaCasos->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFQuorix::DeleteSelectedCases()
{
    // The fields keep the case they show: a deleted row's too.
    const QList<int> rows = SelectedCases();
    if (rows.isEmpty())
        return;
    showingCase_ = true;
    Casos->Remove(rows);
    showingCase_ = false;
    unsaved_ = true;
}

void TFQuorix::ClearCases()
{
    if (Casos->Cases().empty())
        return;
    Casos->Clear();
    unsaved_ = true;
}

bool TFQuorix::unsavedCases() const
{
    return unsaved_ && !Casos->Cases().empty();
}

void TFQuorix::SaveStudyAs()
{
    const QString path = QFileDialog::getSaveFileName(this, quorix::QText(TextId::SaveStudy), {},
                                                      quorix::QText(TextId::StudyFilter));
    if (!path.isEmpty())
        SaveStudy(path);
}

void TFQuorix::OpenStudyFile()
{
    const QString path = QFileDialog::getOpenFileName(this, quorix::QText(TextId::OpenStudy), {},
                                                      quorix::QText(TextId::StudyFilter));
    if (!path.isEmpty())
        OpenStudy(path);
}

bool TFQuorix::SaveStudy(const QString& path)
{
    QString why;
    try {
        const std::string csv = quorix::StudyCsv(Casos->Cases(), units_);
        // The old file stays whole until the new one is all written.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) &&
            file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) &&
            file.commit()) {
            unsaved_ = false;
            return true;
        }
        why = file.errorString();
    } catch (const quorix::StudyError& e) {
        why = QString::fromStdString(e.what());
    }
    ShowFailure(quorix::QText(TextId::SaveStudyFailed).arg(path, why));
    return false;
}

bool TFQuorix::OpenStudy(const QString& path)
{
    std::vector<quorix::StudyRow> rows;
    QFile file(path);
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else {
        try {
            rows = quorix::ReadStudy(file.readAll().toStdString());
        } catch (const quorix::StudyError& e) {
            why = QString::fromStdString(e.what());
        }
    }
    if (!why.isEmpty()) {
        ShowFailure(quorix::QText(TextId::OpenStudyFailed).arg(path, why));
        return false;
    }

    // Each case pressed again from its inputs, so that its row holds what a
    // press of it would show.
    const quorix::Formulation chosen = formulation_;
    std::vector<quorix::StudyCase> cases = PressStudyRows(rows);

    showingCase_ = true;
    Casos->Clear();
    Casos->Append(std::move(cases));
    showingCase_ = false;
    unsaved_ = false;
    // The last case that worked shows, as after its press.
    for (int row = Casos->rowCount() - 1; row >= 0; --row) {
        if (Casos->Case(row).outcome) {
            TabelaCasos->selectRow(row);
            return true;
        }
    }
    SetFormulation(chosen);
    return true;
}

bool TFQuorix::SweepCases(Field field, double from, double to, int count)
{
    std::vector<double> values;
    try {
        values = quorix::SweepValues(from, to, count);
    } catch (const quorix::Refusal& e) {
        ShowFailure(QString::fromStdString(PressFailure(e)));
        return false;
    }
    // The fields' inputs as a study row writes them, with a point.
    const auto pointText = [this](Field f) {
        std::string text = FieldOf(f)->text().trimmed().toStdString();
        std::replace(text.begin(), text.end(), decimalSeparator_, '.');
        return text;
    };
    quorix::StudyRow base;
    base.formulation = formulation_;
    base.units = quorix::CaseUnitsOf(units_);
    for (std::size_t i = 0; i < std::size(quorix::kInputFields); ++i)
        base.inputs[i] = pointText(quorix::kInputFields[i]);
    // The power field's "0" asks for the power, as for a press.
    const bool powerGiven = field == Field::EW || (field != Field::Emvap && base.inputs[5] != "0");
    base.inputs[powerGiven ? 4 : 5].clear();

    const auto* varied = std::find(std::begin(quorix::kInputFields), std::end(quorix::kInputFields), field);
    sweptInput_ = static_cast<quorix::SweepInput>(varied - std::begin(quorix::kInputFields));
    std::vector<quorix::StudyRow> rows(values.size(), base);
    for (std::size_t i = 0; i < values.size(); ++i) {
        char text[steam::kShortestNumberRoom];
        rows[i].inputs[static_cast<std::size_t>(varied - std::begin(quorix::kInputFields))].assign(
            text, steam::WriteShortestNumber(text, values[i]));
    }
    sweep_ = PressStudyRows(rows);
    showingCase_ = true;
    Casos->Append(sweep_);
    showingCase_ = false;
    unsaved_ = true;
    for (int row = Casos->rowCount() - 1; row >= Casos->rowCount() - count; --row) {
        if (Casos->Case(row).outcome) {
            TabelaCasos->selectRow(row);
            break;
        }
    }
    return true;
}

void TFQuorix::ShowSweepChart()
{
    if (sweep_.empty())
        return;
    if (!GraficoDialogo)
        GraficoDialogo = new quorix::SweepChartDialog(scale_, decimalSeparator_, this);
    GraficoDialogo->SetDecimalSeparator(decimalSeparator_);
    GraficoDialogo->ShowSweep(sweep_, sweptInput_, units_);
    GraficoDialogo->show();
    GraficoDialogo->raise();
    GraficoDialogo->activateWindow();  // its keys: the result's arrows, Ctrl+S, Esc
}

void TFQuorix::AskSweep()
{
    quorix::SweepDialog dialog(units_, [this](Field field) { return FieldOf(field)->text(); }, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string failure;
    try {
        const double first = quorix::ReadNumber(dialog.fromText().toStdString(), decimalSeparator_);
        const double last = quorix::ReadNumber(dialog.toText().toStdString(), decimalSeparator_);
        SweepCases(dialog.field(), first, last, dialog.count());
        return;
    } catch (const std::exception& e) {
        failure = PressFailure(e);
    }
    ShowFailure(QString::fromStdString(failure));
}

std::vector<quorix::StudyCase> TFQuorix::PressStudyRows(const std::vector<quorix::StudyRow>& rows) const
{
    // Pressed on fields of their own, on every processor, each case into its place.
    // A study's inputs in other units go into the fields in the window's.
    std::vector<quorix::StudyCase> cases(rows.size());
    const quorix::CaseUnits units = quorix::CaseUnitsOf(units_);
    quorix::CalculateCases(rows.size(), quorix::DefaultThreadCount(), [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            cases[i] = quorix::PressStudyCase(quorix::InputTextsIn(rows[i].inputs, rows[i].units, units),
                                              rows[i].formulation, decimalSeparator_, units_);
    });
    return cases;
}

void TFQuorix::CopySelectedCases()
{
    const QList<int> rows = SelectedCases();
    if (!rows.isEmpty())
        QGuiApplication::clipboard()->setText(Casos->CopyText(rows));
}

void TFQuorix::ShowPress(const quorix::PressOutcome& outcome)
{
    Diagrama->ShowExpansion(outcome.result);
    Comparacao->setText(QString::fromStdString(quorix::ComparisonText(outcome, decimalSeparator_, units_)));
    lastPress_ = outcome;
    lastTexts_ = FieldTexts();
}

QStringList TFQuorix::FieldTexts() const
{
    QStringList texts;
    for (const FieldLayout& row : kFields)
        texts << (this->*row.member)->text();
    return texts;
}

void TFQuorix::PlaceDiagram()
{
    const QRect room(QPoint(Scaled(kDiagramLeft), Scaled(kDiagramTop)),
                     QPoint(width() - Scaled(kDiagramMargin) - 1,
                            height() - Scaled(kFooterHeight + kDiagramMargin) - 1));
    Diagrama->setGeometry(room);
    Diagrama->setVisible(room.width() >= Scaled(kDiagramMinWidth) && room.height() > 0);
}

void TFQuorix::PlaceWindow()
{
    QRect restored(0, 0, Scaled(kRestoredWidth), Scaled(kRestoredHeight));
    restored.moveCenter(screen()->availableGeometry().center());
    setGeometry(restored);
    setWindowState(Qt::WindowMaximized);
}

QLineEdit* TFQuorix::FieldOf(Field field) const
{
    const auto* row = std::find_if(std::begin(kFields), std::end(kFields),
                                    [field](const FieldLayout& s) { return s.field == field; });
    return this->*row->member;
}

quorix::FieldAccess TFQuorix::Fields()
{
    return {
        [this](Field field) { return FieldOf(field)->text().toStdString(); },
        [this](Field field, const std::string& text) {
            FieldOf(field)->setText(QString::fromStdString(text));
        },
    };
}

bool TFQuorix::ShowPressOrFailure(const std::function<quorix::PressOutcome()>& calculate)
{
    std::string failure;
    try {
        ShowPress(calculate());
        return true;
    } catch (const std::exception& e) {
        failure = PressFailure(e);
    }
    ShowFailure(QString::fromStdString(failure));
    return false;
}

std::string TFQuorix::PressFailure(const std::exception& failure) const
{
    const auto classified = quorix::ClassifyFailure(failure, units_, quorix::WindowWording(decimalSeparator_));
    if (!classified)
        throw;
    return classified->message;
}

void TFQuorix::BcalculaClick()
{
    if (ShowPressOrFailure([this] { return quorix::PressCase(Fields(), decimalSeparator_, formulation_, units_); }))
        AppendCase();
}

void TFQuorix::ShowFailure(const QString& message)
{
    QMessageBox::critical(this, quorix::QText(TextId::ApplicationTitle), message, QMessageBox::Ok);
}

void TFQuorix::keyPressEvent(QKeyEvent* event)
{
    // Enter in any field acts as a click on the default button; the fields
    // pass it on to their window, so one handler here serves them all.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        BcalculaClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFQuorix::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        decimalSeparator_ = SystemDecimalSeparator();
        if (Diagrama)
            Diagrama->SetDecimalSeparator(decimalSeparator_);
    }
    QWidget::changeEvent(event);
}

void TFQuorix::resizeEvent(QResizeEvent* event)
{
    Panel4->setGeometry(0, height() - Scaled(kFooterHeight), width(), Scaled(kFooterHeight));
    PlaceDiagram();
    PlaceCaseTable();
    QWidget::resizeEvent(event);
}

void TFQuorix::closeEvent(QCloseEvent* event)
{
    if (unsavedCases() &&
        QMessageBox::question(this, quorix::QText(TextId::ApplicationTitle), quorix::QText(TextId::UnsavedCases),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TFQuorix::eventFilter(QObject* watched, QEvent* event)
{
    // The table's keys, also where the view would take them first (its own
    // copy takes one cell).
    if (watched == TabelaCasos && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            CopySelectedCases();
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteSelectedCases();
            return true;
        }
        // Selecting a row already shows its case; Enter there would press
        // it again and append the same case once more.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
