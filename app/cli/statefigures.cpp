#include "statefigures.h"

#include <charconv>

#include "steam/dtvp03.h"
#include "units.h"

namespace quorix::cli {

namespace {

constexpr std::array<std::string_view, 4> kRegionNames = {
    "Líquido comprimido", "Mistura úmida", "Vapor superaquecido", "Acima da temperatura crítica"};

}  // namespace

StateFigures InWindowUnits(const steam::TSteamState& state, int region)
{
    StateFigures figures;
    figures.p_bar = state.p() * kBarPerMPa;
    figures.t_C = state.t();
    figures.v_m3_kg = state.v() / kCm3PerGramPerM3PerKg;
    figures.u_kJ_kg = state.u();
    figures.h_kJ_kg = state.h();
    figures.s_kJ_kgK = state.s();
    figures.ex_kJ_kg = state.ex();
    figures.x = state.x();
    figures.region = region;
    return figures;
}

std::string_view RegionName(int region)
{
    if (region < steam::kCompressedLiquid || region > steam::kSupercritical)
        return "?";
    return kRegionNames[static_cast<std::size_t>(region - steam::kCompressedLiquid)];
}

void AppendShortestNumber(std::string& out, double value)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace quorix::cli
