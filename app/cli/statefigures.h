// The figures of the calculation as the command line shows them: states in
// the window's units, region names, and the tables that name each figure.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/core/turbine.h"
#include "steam/dtvpglob.h"

namespace quorix::cli {

// A state of water in bar, °C, m3/kg, kJ/kg and kJ/(kg K), with its region code.
struct StateFigures {
    double p_bar = 0.0;
    double t_C = 0.0;
    double v_m3_kg = 0.0;
    double u_kJ_kg = 0.0;
    double h_kJ_kg = 0.0;
    double s_kJ_kgK = 0.0;
    double ex_kJ_kg = 0.0;
    double x = 0.0;  // quality value, below 0 or above 1 outside the wet region
    int region = 0;
};

StateFigures InWindowUnits(const steam::TSteamState& state, int region);

std::string_view RegionName(int region);

struct StateQuantity {
    std::string_view key;    // json key and csv column
    std::string_view label;  // text label, with its unit
    double StateFigures::*member;
};

inline constexpr std::array<StateQuantity, 8> kStateQuantities = {{
    {"p_bar", "Pressão (bar)", &StateFigures::p_bar},
    {"t_C", "Temperatura (°C)", &StateFigures::t_C},
    {"v_m3_kg", "Volume Esp. (m3/kg)", &StateFigures::v_m3_kg},
    {"u_kJ_kg", "Energia Interna (kJ/kg)", &StateFigures::u_kJ_kg},
    {"h_kJ_kg", "Entalpia (kJ/kg)", &StateFigures::h_kJ_kg},
    {"s_kJ_kgK", "Entropia (kJ/kg K)", &StateFigures::s_kJ_kgK},
    {"ex_kJ_kg", "Exergia de Fluxo (kJ/kg)", &StateFigures::ex_kJ_kg},
    {"x", "(Meta) Título", &StateFigures::x},
}};
inline constexpr std::string_view kRegionKey = "region";
inline constexpr std::string_view kRegionLabel = "Região";

struct TurbineState {
    std::string_view key;
    std::string_view title;
    steam::TSteamState TTurbineResult::*member;
    int TTurbineResult::*region;
};

inline constexpr std::array<TurbineState, 3> kTurbineStates = {{
    {"inlet", "Estado 1 (Entrada)", &TTurbineResult::Estado1, &TTurbineResult::Region1},
    {"outlet_isentropic", "Estado 2s (Saída Isentrópica)", &TTurbineResult::Estado2s,
     &TTurbineResult::Region2s},
    {"outlet", "Estado 2 (Saída)", &TTurbineResult::Estado2, &TTurbineResult::Region2},
}};

struct TurbineQuantity {
    std::string_view key;
    std::string_view label;
    double TTurbineResult::*member;
};

inline constexpr std::array<TurbineQuantity, 5> kTurbineQuantities = {{
    {"specific_work_kJ_kg", "Trabalho Específico (kJ/kg)", &TTurbineResult::Wesp},
    {"flow_kg_s", "Vapor (kg/s)", &TTurbineResult::mvap},
    {"power_kW", "Potência (kW)", &TTurbineResult::W},
    {"irreversibility_kW", "Irreversibilidade (kW)", &TTurbineResult::Irr},
    {"second_law_efficiency", "Eficiência de 2ª Lei", &TTurbineResult::ef2L},
}};

inline StateFigures TurbineStateFigures(const TTurbineResult& result, const TurbineState& which)
{
    return InWindowUnits(result.*which.member, result.*which.region);
}

// Appends the shortest text that reads back to the same double (json and csv).
void AppendShortestNumber(std::string& out, double value);

}  // namespace quorix::cli
