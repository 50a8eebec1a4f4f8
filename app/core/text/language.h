// The language of the texts: Portuguese, the source, or English from the
// translation catalogue (po/en.po, compiled by the build into the program).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorix {

enum class Language { Portuguese, English };

// "pt" or "en" in any case, also as a locale's name ("en_US", "pt_BR.UTF-8",
// "en-GB"); nothing for another code. --lang and Python's set_language take
// their values through it.
std::optional<Language> ParseLanguage(std::string_view code);

// "unknown language 'CODE' (pt or en)", for a code that ParseLanguage refuses.
std::string UnknownLanguageMessage(std::string_view code);
std::string_view LanguageCode(Language language);

// The language's own name for itself ("Português", "English"), as a choice
// of language shows it whatever the current one.
std::string_view LanguageName(Language language);

inline constexpr Language kLanguages[] = {Language::Portuguese, Language::English};

// English for a locale name starting with "en" (en, en_US.UTF-8, en-GB);
// Portuguese for any other, the C and POSIX locales included.
Language LanguageOfLocale(std::string_view locale);

// The language of the user's messages locale, as gettext picks it: LC_ALL,
// else LC_MESSAGES, else LANG, and then LANGUAGE's first entry unless that
// locale is C or POSIX (or unset).
Language LanguageOfEnvironment();

// The language of every later Text(). Set it once, before any thread reads
// texts; Portuguese until then.
void SetLanguage(Language language);
Language CurrentLanguage();

// Another language for the texts of a scope, on a thread of their own
// (no other thread reading texts meanwhile).
class LanguageScope {
public:
    explicit LanguageScope(Language language) : saved_(CurrentLanguage()) { SetLanguage(language); }
    ~LanguageScope() { SetLanguage(saved_); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    Language saved_;
};

// The catalogue's text for a Portuguese source text in the current language;
// the source itself in Portuguese or where the catalogue has none.
std::string_view Translate(std::string_view portuguese);

// Whether the English catalogue holds a text for the source.
bool HasEnglish(std::string_view portuguese);

}  // namespace quorix
