// The window's language: the one chosen in the window (remembered in the
// settings), else the user's locale's.
#pragma once

#include "app/core/text/language.h"

namespace quorix {

Language WindowLanguage();
void RememberWindowLanguage(Language language);

}  // namespace quorix
