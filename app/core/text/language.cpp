/*
 * Holds the process-wide language in an atomic and turns Portuguese source texts into English
 * through a catalogue parsed from an embedded GNU .mo image. MoReader reads the magic to learn the
 * byte order, then reads the string count and the two (length, offset) tables into a map. The map
 * holds string_views into that image, so the image must outlive it. English() builds the map once
 * as a function-local static, and SetLanguage touches it before storing English. The remaining
 * helpers pick a Language from locale variables or from codes the user gives.
 */
#include "language.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "app/core/text/catalogue.h"

namespace quorix {

namespace {

// Relaxed loads and stores carry no ordering, so this relies on SetLanguage running before any
// other thread reads texts.
std::atomic<Language> gLanguage{Language::Portuguese};

using Catalogue = std::unordered_map<std::string_view, std::string_view>;

// A GNU .mo file: a magic number in the writer's byte order, then the count
// of strings and the offsets of the tables of originals and translations,
// each a (length, offset) pair per string.
class MoReader {
public:
    explicit MoReader(std::string_view data) : data_(data)
    {
        constexpr std::uint32_t kMagic = 0x950412de;
        constexpr std::uint32_t kSwappedMagic = 0xde120495;
        // Read without swapping: the magic alone shows whether the writer's byte order differs
        // from this machine's, and every later Word uses swapped_.
        const std::uint32_t magic = Word(0, false);
        if (magic != kMagic && magic != kSwappedMagic)
            throw std::runtime_error("translation catalogue: not a .mo file");
        swapped_ = magic == kSwappedMagic;
    }

    Catalogue Entries() const
    {
        // Entry i of each table lies 8 bytes past entry i-1; with originals at 28, entries sit at
        // 28, 36, 44 and so on.
        const std::uint32_t count = Word(8);
        const std::uint32_t originals = Word(12);
        const std::uint32_t translations = Word(16);
        Catalogue entries;
        entries.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::string_view source = String(originals + 8 * i);
            // Skipping the empty original means Translate("") finds nothing and returns the empty
            // source.
            if (!source.empty())  // the catalogue's header
                entries.emplace(source, String(translations + 8 * i));
        }
        return entries;
    }

private:
    std::uint32_t Word(std::size_t offset, bool swap) const
    {
        // A short or corrupt image throws here instead of reading past its end.
        if (offset + 4 > data_.size())
            throw std::runtime_error("translation catalogue: truncated");
        std::uint32_t word;
        std::memcpy(&word, data_.data() + offset, 4);
        return swap ? __builtin_bswap32(word) : word;
    }
    std::uint32_t Word(std::size_t offset) const { return Word(offset, swapped_); }

    std::string_view String(std::size_t entry) const
    {
        const std::uint32_t length = Word(entry);
        const std::uint32_t offset = Word(entry + 4);
        // The offset is widened to size_t before adding, so two 32-bit words cannot wrap in their
        // sum.
        if (std::size_t{offset} + length > data_.size())
            throw std::runtime_error("translation catalogue: truncated");
        return data_.substr(offset, length);
    }

    std::string_view data_;
    bool swapped_ = false;
};

const Catalogue& English()
{
    // A malformed catalogue throws out of this initialisation, and the next call tries again
    // because the static was never set.
    static const Catalogue catalogue = MoReader(EnglishCatalogue()).Entries();
    return catalogue;
}

bool IsCOrPosix(std::string_view locale)
{
    // An empty value counts as C, so unset variables lead to Portuguese.
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

// Only the input is lowercased before comparing, so the codes from LanguageCode must be lowercase.
// For example, "EN-gb" is cut to "EN", which matches "en".
std::optional<Language> ParseLanguage(std::string_view code)
{
    // A locale's name is read as its language, as option values are read
    // in any case (--units SI, --formulation if97).
    const std::string_view language = code.substr(0, code.find_first_of("_-.@"));
    const auto isCode = [language](std::string_view name) {
        return std::equal(language.begin(), language.end(), name.begin(), name.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    for (const Language each : kLanguages)
        if (isCode(LanguageCode(each)))
            return each;
    return std::nullopt;
}

std::string UnknownLanguageMessage(std::string_view code)
{
    std::string names;
    for (const Language each : kLanguages)
        names.append(names.empty() ? "" : " or ").append(LanguageCode(each));
    return "unknown language '" + std::string(code) + "' (" + names + ")";
}

std::string_view LanguageCode(Language language)
{
    return language == Language::English ? "en" : "pt";
}

std::string_view LanguageName(Language language)
{
    return language == Language::English ? "English" : "Português";
}

Language LanguageOfLocale(std::string_view locale)
{
    return locale.starts_with("en") ? Language::English : Language::Portuguese;
}

Language LanguageOfEnvironment()
{
    std::string_view locale;
    // The first non-empty variable wins; later ones are not consulted.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Environment(name);
        if (!locale.empty())
            break;
    }
    // C or POSIX overrides LANGUAGE, so LANGUAGE=en with LANG=C still gives Portuguese.
    if (IsCOrPosix(locale))
        return Language::Portuguese;
    const std::string_view preferred = Environment("LANGUAGE");
    if (!preferred.empty())
        return LanguageOfLocale(preferred.substr(0, preferred.find(':')));
    return LanguageOfLocale(locale);
}

void SetLanguage(Language language)
{
    if (language == Language::English)
        English();  // read the catalogue before any thread looks a text up
    gLanguage.store(language, std::memory_order_relaxed);
}

Language CurrentLanguage() { return gLanguage.load(std::memory_order_relaxed); }

std::string_view Translate(std::string_view portuguese)
{
    if (CurrentLanguage() == Language::Portuguese)
        return portuguese;
    const Catalogue& catalogue = English();
    const auto found = catalogue.find(portuguese);
    // A text missing from the catalogue falls back to its Portuguese source instead of failing.
    return found == catalogue.end() ? portuguese : found->second;
}

// This builds the catalogue even while the language is Portuguese.
bool HasEnglish(std::string_view portuguese) { return English().contains(portuguese); }

}  // namespace quorix
