/*
 * Reads and stores the window's language in QSettings under one key, as its code; a stored code
 * that ParseLanguage does not take falls back to the environment's language.
 */
#include "languagesetting.h"

#include <QSettings>
#include <QString>

namespace quorix {

namespace {
constexpr const char* kLanguageSetting = "language";
}  // namespace

Language WindowLanguage()
{
    const QString code = QSettings().value(kLanguageSetting).toString();
    return ParseLanguage(code.toStdString()).value_or(LanguageOfEnvironment());
}

void RememberWindowLanguage(Language language)
{
    const std::string_view code = LanguageCode(language);
    QSettings().setValue(kLanguageSetting, QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
}

}  // namespace quorix
