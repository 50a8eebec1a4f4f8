/*
 * Builds the window's three framed panels, their labels and fields, the Calculate button and the
 * footer from the constant tables below. Each widget is stored in its TFQuorix member through a
 * member pointer. The tables give positions in pixels at 96 dots per inch, scaled through scaled_.
 * Labels are laid out once with their Portuguese captions, and the right edges found then are kept
 * in captionEnds_. Later captions, in any language or unit, therefore end at the same place.
 * Fields are reached by Field for reading, writing, converting units and setting the tab order.
 */
#include "fieldpanels.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <tuple>
#include <variant>

#include "app/core/cases/windowmodel.h"
#include "app/core/text/language.h"
#include "app/core/text/numbertext.h"
#include "app/window/Uquorix.h"
#include "app/window/qtext.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

// Pixels at 96 dots per inch.
constexpr int kFieldWidth = 98;
constexpr int kFieldHeight = 21;
constexpr int kFooterBevel = 1;
constexpr int kFooterMargin = 8;

using PanelMember = QFrame* TFQuorix::*;

// Member pointer and object name of a component.
#define COMPONENT(name) &TFQuorix::name, #name

struct PanelLayout {
    PanelMember member;
    const char* name;
    // bevel is the raised frame's line width, scaled like the positions.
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
    // panel is the parent, which CreatePanels must already have set; member is the pointer filled
    // with the new label.
    PanelMember panel;
    int left, top;
    // A Field caption carries its field's unit and is rewritten on a change of units. A TextId
    // caption is rewritten only on a change of language.
    std::variant<Field, TextId> caption;
};

// Kept in this order: captionEnds_ is indexed by position in this table.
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
    // tab is the position within the panel, not in the window; SetTabOrder combines it with the
    // panel's index.
    int left, top, tab;
    bool editable;
    const char* initialText;  // with a point, whatever the locale
};

// Only rows marked editable are inputs. ConvertTexts with inputsOnly touches these alone, and the
// others are read-only results.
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

// Tab 12 puts the button after Panel1's twelve fields, numbered 0 to 11.
constexpr ButtonLayout kButton{COMPONENT(Bcalcula), &TFQuorix::Panel1, 463, 176, 61, 20, 12,
                               TextId::Calculate};

#undef COMPONENT

QString CaptionOf(const LabelLayout& label, const UnitSystem& units = {})
{
    // Without units given, a Field caption uses a default UnitSystem, as in CreateLabels' first
    // layout.
    if (const Field* field = std::get_if<Field>(&label.caption))
        return QText(FieldCaption(WindowFieldOf(*field), units));
    return QText(std::get<TextId>(label.caption));
}

int PanelIndex(PanelMember panel)
{
    // A panel that is not in the table gives std::size(kPanels), which sorts after every listed
    // panel.
    const auto* found = std::find_if(std::begin(kPanels), std::end(kPanels),
                                     [panel](const PanelLayout& row) { return row.member == panel; });
    return static_cast<int>(found - std::begin(kPanels));
}

}  // namespace

FieldPanels::FieldPanels(TFQuorix& window, LayoutScale scaled, const UnitSystem& units, char decimalSeparator)
    : QObject(&window), window_(window), scaled_(scaled)
{
    // Panels come first, because the fields, labels and button are made as their children.
    CreatePanels();
    CreateFields(decimalSeparator);
    CreateLabels();
    CreateButton();
    // The first inputs are the window's own; the results' "0" only holds their place.
    ConvertTexts({}, units, decimalSeparator, true);
}

void FieldPanels::CreatePanels()
{
    for (const PanelLayout& row : kPanels) {
        auto* panel = new QFrame(&window_);
        panel->setObjectName(QString::fromLatin1(row.name));
        panel->setGeometry(scaled_(row.left), scaled_(row.top), scaled_(row.width), scaled_(row.height));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(scaled_(row.bevel));
        Fill(panel, row.colour);
        // Fills the TFQuorix pointer that the table's member pointer names.
        window_.*row.member = panel;
    }

    // The footer: docked to the bottom edge in resizeEvent.
    QLabel*& footer = window_.Panel4;
    footer = new QLabel(&window_);
    footer->setObjectName(QStringLiteral("Panel4"));
    footer->setFrameStyle(QFrame::Panel | QFrame::Raised);
    footer->setLineWidth(scaled_(kFooterBevel));
    footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The indent keeps the right-aligned credits a margin away from the edge.
    footer->setIndent(scaled_(kFooterMargin));
    Fill(footer, colour::ButtonFace);
}

void FieldPanels::CreateLabels()
{
    for (const LabelLayout& row : kLabels) {
        // Laid out with its Portuguese caption, whose end is the layout's
        // own; ShowUnitCaptions ends a field's caption there in any language.
        auto* label = new QLabel(window_.*row.panel);
        {
            // The scope sets Portuguese for this block only, so QText gives the source captions
            // whatever the current language.
            const LanguageScope source(Language::Portuguese);
            label->setText(CaptionOf(row));
        }
        label->setObjectName(QString::fromLatin1(row.name));
        label->move(scaled_(row.left), scaled_(row.top));
        // Width from the caption and a fixed height; the right edge is then kept in captionEnds_
        // at the same index as the row.
        label->resize(label->sizeHint().width(), scaled_(kLabelHeight));
        captionEnds_.push_back(label->geometry().right());
        window_.*row.member = label;
    }
    Fill(window_.Label7, colour::Yellow);
}

void FieldPanels::CreateFields(char decimalSeparator)
{
    for (const FieldLayout& row : kFields) {
        auto* field = new QLineEdit(window_.*row.panel);
        // The object name is the window model's field name, passed through QText.
        field->setObjectName(QText(WindowFieldOf(row.field).name));
        field->setGeometry(scaled_(row.left), scaled_(row.top), scaled_(kFieldWidth), scaled_(kFieldHeight));
        // No length limit, so a long pasted text is not cut at QLineEdit's default of 32767
        // characters.
        field->setMaxLength(std::numeric_limits<int>::max());
        // The initial texts are written with a point and turned into the window's separator:
        // "0.07" shows as "0,07" with a comma.
        field->setText(QString::fromStdString(LocalText(row.initialText, decimalSeparator)));
        // Cursor at the start, so a long figure shows its first digits.
        field->setCursorPosition(0);
        // Read-only fields still take the focus, so their text can be selected and copied.
        field->setReadOnly(!row.editable);
        if (!row.editable)
            SetColour(field, QPalette::Base, colour::Menu);
        window_.*row.member = field;
    }
}

void FieldPanels::CreateButton()
{
    auto* button = new QPushButton(window_.*kButton.panel);
    button->setObjectName(QString::fromLatin1(kButton.name));
    button->setGeometry(scaled_(kButton.left), scaled_(kButton.top), scaled_(kButton.width),
                        scaled_(kButton.height));
    button->setDefault(true);
    // A click is passed on as pressRequested; the calculation is not run here.
    connect(button, &QPushButton::clicked, this, &FieldPanels::pressRequested);
    window_.*kButton.member = button;
}

void FieldPanels::SetTabOrder(QWidget* next)
{
    // Within each panel by tab position, the panels one after another.
    std::vector<std::tuple<int, int, QWidget*>> order;
    for (const FieldLayout& row : kFields)
        order.emplace_back(PanelIndex(row.panel), row.tab, window_.*row.member);
    order.emplace_back(PanelIndex(kButton.panel), kButton.tab, window_.*kButton.member);
    // Sorted by the pair alone; no two entries share a pair, so the order is fixed.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    // Each widget is chained to the one after it, and the last leads to next, which the caller
    // passes in.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(std::get<2>(order[i - 1]), std::get<2>(order[i]));
    QWidget::setTabOrder(std::get<2>(order.back()), next);
}

void FieldPanels::ShowUnitCaptions(const UnitSystem& units)
{
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelLayout& row = kLabels[i];
        // Text captions have no unit and are left alone here.
        if (!std::holds_alternative<Field>(row.caption))
            continue;
        QLabel* label = window_.*row.member;
        label->setText(CaptionOf(row, units));
        const int width = label->sizeHint().width();
        // The right edge is kept: captionEnds_[i] holds the first layout's right(), which is left
        // plus width minus 1, hence the + 1. Example: an end of 90 and a width of 40 put the
        // label's left edge at 51.
        label->setGeometry(captionEnds_[i] - width + 1, label->y(), width, scaled_(kLabelHeight));
    }
}

void FieldPanels::ConvertTexts(const UnitSystem& from, const UnitSystem& to, char decimalSeparator, bool inputsOnly)
{
    for (const FieldLayout& row : kFields) {
        // With inputsOnly, the results are left alone.
        if (inputsOnly && !row.editable)
            continue;
        const Quantity quantity = WindowFieldOf(row.field).quantity;
        QLineEdit* edit = window_.*row.member;
        double value = 0.0;
        try {
            value = ReadNumber(edit->text().toStdString(), decimalSeparator);
        } catch (const std::exception&) {
            continue;  // left for the press to name
        }
        // Through the base unit: the text is read in the from units, turned into base units, then
        // into the to units.
        const double converted = to.FromBase(quantity, from.ToBase(quantity, value));
        // A zero stays as typed: the power's "0" asks for the power.
        if (converted == value)
            continue;
        // Inputs get the shortest text that reads back to the value; results go through
        // FormatNumber; both use the window's separator.
        edit->setText(QString::fromStdString(
            row.editable ? LocalText(ShortestNumber(converted), decimalSeparator)
                         : FormatNumber(converted, decimalSeparator)));
        edit->setCursorPosition(0);
    }
}

QLineEdit* FieldPanels::FieldOf(Field field) const
{
    const auto* row = std::find_if(std::begin(kFields), std::end(kFields),
                                    [field](const FieldLayout& s) { return s.field == field; });
    // Precondition: field has a row in kFields.
    return window_.*row->member;
}

FieldAccess FieldPanels::Access()
{
    // A reader and a writer by Field that capture this, so they are valid only while these panels
    // exist.
    return {
        [this](Field field) { return FieldOf(field)->text().toStdString(); },
        [this](Field field, const std::string& text) {
            FieldOf(field)->setText(QString::fromStdString(text));
        },
    };
}

std::string FieldPanels::Text(Field field) const
{
    return FieldOf(field)->text().toStdString();
}

FieldTexts FieldPanels::Texts() const
{
    FieldTexts texts;
    for (const FieldLayout& row : kFields)
        texts[static_cast<std::size_t>(row.field)] = Text(row.field);
    return texts;
}

void FieldPanels::SetTexts(const FieldTexts& texts)
{
    for (const FieldLayout& row : kFields) {
        QLineEdit* edit = window_.*row.member;
        // Every field in kFields is overwritten, inputs and results alike.
        edit->setText(QString::fromStdString(texts[static_cast<std::size_t>(row.field)]));
        edit->setCursorPosition(0);
    }
}

void FieldPanels::ShowTexts(const UnitSystem& units)
{
    // The footer's credits are set along with the other texts.
    window_.Panel4->setText(QText(TextId::Credits));
    for (const LabelLayout& row : kLabels) {
        if (!std::holds_alternative<TextId>(row.caption))
            continue;
        QLabel* label = window_.*row.member;
        label->setText(CaptionOf(row));
        // Text captions keep their left edge; only field captions are aligned on their ends, in
        // ShowUnitCaptions.
        label->resize(label->sizeHint().width(), scaled_(kLabelHeight));
    }
    ShowUnitCaptions(units);
    window_.Bcalcula->setText(QText(kButton.caption));
}

void FieldPanels::PlaceFooter()
{
    // Full width, with a fixed scaled height, along the window's bottom edge.
    window_.Panel4->setGeometry(0, window_.height() - scaled_(kFooterHeight), window_.width(), scaled_(kFooterHeight));
}

}  // namespace quorix
