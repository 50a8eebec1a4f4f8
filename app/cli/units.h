// The command line's units (the window's) and its number text.
#pragma once

namespace quorix::cli {

constexpr double kBarPerMPa = 10.0;
constexpr double kCm3PerGPerM3PerKg = 1000.0;  // cm3/g in one m3/kg

// Numbers on the command line and in files use a point, whatever the locale.
constexpr char kDecimalPoint = '.';

}  // namespace quorix::cli
