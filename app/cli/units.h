// The command line's number text; its units are the window's (app/core/units.h).
#pragma once

#include "app/core/units.h"

namespace quorix::cli {

// Numbers on the command line and in files use a point, whatever the locale.
constexpr char kDecimalPoint = '.';

}  // namespace quorix::cli
