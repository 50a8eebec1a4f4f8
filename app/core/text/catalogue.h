// The English catalogue (po/en.po compiled by msgfmt), built into the program
// so that it needs no installed file or installed locale to speak English.
#pragma once

#include <string_view>

namespace quorix {

// The bytes of the compiled .mo file.
std::string_view EnglishCatalogue();

}  // namespace quorix
