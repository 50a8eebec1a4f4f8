/*
 * Reads and writes the window's remembered choices through QSettings, and each getter falls back
 * to a default when the stored value is missing or doesn't read. Units are stored as a preset's
 * name when they match a preset exactly, and otherwise as unit keys joined by commas in
 * kChosenUnits order. Reading tries the preset name first, then that list. The atmosphere is kept
 * under a key of its own and laid over whatever units were read. Each call makes a default
 * QSettings, which finds its store through the application's organization and name.
 */
#include "windowsettings.h"

#include <QLocale>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <string>

#include "app/window/qtext.h"
#include "app/window/unitsdialog.h"

namespace quorix {

namespace {

// Under the formulation's name ("1969", "IF97").
constexpr const char* kFormulationSetting = "formulation";
// Under the preset's name ("bar", "si", "us"), other units as their keys in
// the order of kChosenUnits ("MPa,C,m3_kg,kJ_kg,kJ_kgK,t_h,MW").
constexpr const char* kUnitsSetting = "units";
// The atmosphere that gauge pressures are over, as a number of bar.
constexpr const char* kAtmosphereSetting = "atmosphere_bar";
// Under the language's code ("pt", "en").
constexpr const char* kLanguageSetting = "language";
// As numbers.
constexpr const char* kEtaMechanicalSetting = "eta_mechanical";
constexpr const char* kEtaGeneratorSetting = "eta_generator";
// As typed; the paper by its name ("a4", "letter").
constexpr const char* kReportTitleSetting = "report/title";
constexpr const char* kReportNotesSetting = "report/notes";
constexpr const char* kPaperSetting = "report/paper";

double Efficiency(const char* key)
{
    bool read = false;
    const double eta = QSettings().value(key).toDouble(&read);
    return read && eta > 0.0 && eta <= 1.0 ? eta : 1.0;
}

// The units as kUnitsSetting keeps them.
QString UnitsSettingText(const UnitSystem& units)
{
    // A preset is matched on its units alone; the atmosphere is left out of the match because it
    // is saved under its own key.
    const auto* preset = std::find_if(std::begin(kUnitPresets), std::end(kUnitPresets),
                                      [&](const UnitPreset& p) { return p.system.units == units.units; });
    if (preset != std::end(kUnitPresets))
        return QText(preset->name);
    QStringList keys;
    for (const auto& [quantity, label] : kChosenUnits)
        keys << QText(UnitOf(units[quantity]).key);
    return keys.join(u',');
}

}  // namespace

Formulation WindowSettings::formulation() const
{
    const std::string name = QSettings().value(kFormulationSetting).toString().toStdString();
    // A missing or unknown name gives the 1969 formulation.
    return FormulationNamed(name).value_or(Formulation::Kkh1969);
}

namespace {

// The units kept under kUnitsSetting, over the standard atmosphere.
UnitSystem RememberedUnits()
{
    const QString text = QSettings().value(kUnitsSetting).toString();
    // The preset's name is tried first; the comma list is read only when the text is not a
    // preset's name.
    if (const auto preset = UnitPresetNamed(text.toStdString()))
        return *preset;
    const QStringList keys = text.split(u',');
    // A list with the wrong count of keys, for example six keys for seven kinds, is dropped whole
    // in favour of the default units.
    if (keys.size() != static_cast<qsizetype>(std::size(kChosenUnits)))
        return {};
    UnitSystem units;
    for (std::size_t i = 0; i < std::size(kChosenUnits); ++i) {
        const Quantity quantity = kChosenUnits[i].first;
        const auto unit = UnitNamed(quantity, keys[static_cast<qsizetype>(i)].toStdString());
        // A single unknown key drops every unit in the list, not just that kind's.
        if (!unit)
            return {};
        units[quantity] = *unit;
    }
    return units;
}

}  // namespace

UnitSystem WindowSettings::units() const
{
    UnitSystem units = RememberedUnits();
    bool read = false;
    const double atmosphere = QSettings().value(kAtmosphereSetting).toDouble(&read);
    // A stored value is used only if it reads as a number and IsAtmosphere accepts it; otherwise
    // the atmosphere of the units just read stays.
    if (read && IsAtmosphere(atmosphere))
        units.atmosphere = atmosphere;
    return units;
}

Language WindowSettings::language() const
{
    const QString code = QSettings().value(kLanguageSetting).toString();
    // A missing or unparsable code falls back to the language of the environment.
    return ParseLanguage(code.toStdString()).value_or(LanguageOfEnvironment());
}

double WindowSettings::etaMechanical() const { return Efficiency(kEtaMechanicalSetting); }

double WindowSettings::etaGenerator() const { return Efficiency(kEtaGeneratorSetting); }

void WindowSettings::Remember(Formulation formulation)
{
    QSettings().setValue(kFormulationSetting, QText(FormulationName(formulation)));
}

void WindowSettings::Remember(const UnitSystem& units)
{
    QSettings settings;
    settings.setValue(kUnitsSetting, UnitsSettingText(units));
    // Stored as a plain number of bar, which units() reads back and checks with IsAtmosphere.
    settings.setValue(kAtmosphereSetting, units.atmosphere);
}

void WindowSettings::Remember(Language language)
{
    QSettings().setValue(kLanguageSetting, QText(LanguageCode(language)));
}

void WindowSettings::RememberEfficiencies(double etaMechanical, double etaGenerator)
{
    QSettings settings;
    settings.setValue(kEtaMechanicalSetting, etaMechanical);
    settings.setValue(kEtaGeneratorSetting, etaGenerator);
}

QString WindowSettings::reportTitle() const { return QSettings().value(kReportTitleSetting).toString(); }

QString WindowSettings::reportNotes() const { return QSettings().value(kReportNotesSetting).toString(); }

PaperSize WindowSettings::paper() const
{
    const std::string name = QSettings().value(kPaperSetting).toString().toStdString();
    // With no paper remembered, or an unknown name, the paper comes from the locale's name, such
    // as "en_US".
    return PaperNamed(name).value_or(PaperOfLocale(QLocale().name().toStdString()));
}

void WindowSettings::RememberReport(const QString& title, const QString& notes, PaperSize paper)
{
    QSettings settings;
    settings.setValue(kReportTitleSetting, title);
    settings.setValue(kReportNotesSetting, notes);
    // The paper is stored by its name, which PaperNamed reads back.
    settings.setValue(kPaperSetting, QText(PaperName(paper)));
}

}  // namespace quorix
