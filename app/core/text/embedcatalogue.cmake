# Writes the compiled catalogue MO as the C++ source OUT (see catalogue.h).
file(READ "${MO}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE "${OUT}.tmp"
"// Generated from the compiled English catalogue; do not edit.
#include \"app/core/text/catalogue.h\"

namespace quorix {

namespace {
constexpr char kBytes[] = {${bytes}};
}  // namespace

std::string_view EnglishCatalogue() { return {kBytes, ${size}}; }

}  // namespace quorix
")
file(RENAME "${OUT}.tmp" "${OUT}")
