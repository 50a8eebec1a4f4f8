// The working variables of the property evaluation, and the state record.
//
// They are per thread: within one thread they behave as module variables,
// and evaluations on different threads never share them.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace steam {

// One state of water: 11 doubles, handled as an array. Positions 7 to 9 are
// reserved and always 0.
struct TSteamState : std::array<double, 11> {
    static constexpr std::size_t iv = 0;   // specific volume, cm3/g
    static constexpr std::size_t it = 1;   // temperature, °C
    static constexpr std::size_t ip = 2;   // pressure, MPa
    static constexpr std::size_t iu = 3;   // specific internal energy, kJ/kg
    static constexpr std::size_t ih = 4;   // specific enthalpy, kJ/kg
    static constexpr std::size_t is = 5;   // specific entropy, kJ/(kg K)
    static constexpr std::size_t iex = 6;  // specific flow exergy, kJ/kg
    static constexpr std::size_t ix = 10;  // quality (h - hf)/(hg - hf)

    double& v() { return (*this)[iv]; }
    double& t() { return (*this)[it]; }
    double& p() { return (*this)[ip]; }
    double& u() { return (*this)[iu]; }
    double& h() { return (*this)[ih]; }
    double& s() { return (*this)[is]; }
    double& ex() { return (*this)[iex]; }
    double& x() { return (*this)[ix]; }
    double v() const { return (*this)[iv]; }
    double t() const { return (*this)[it]; }
    double p() const { return (*this)[ip]; }
    double u() const { return (*this)[iu]; }
    double h() const { return (*this)[ih]; }
    double s() const { return (*this)[is]; }
    double ex() const { return (*this)[iex]; }
    double x() const { return (*this)[ix]; }
};

// Region codes returned by CalcState.
inline constexpr int kCompressedLiquid = 1;
inline constexpr int kWetMixture = 2;
inline constexpr int kSuperheatedVapour = 3;
inline constexpr int kSupercritical = 4;

// Modes of CalcState: the second property that the record gives.
inline constexpr int kModeTemperature = 1;
inline constexpr int kModeEnthalpy = 2;
inline constexpr int kModeEntropy = 3;
inline constexpr int kModeQuality = 4;
// The saturated state at the target pressure (internal to CalcState).
inline constexpr int kModeSaturated = 12;

// The record position that each mode reads its second property from.
struct ModeSlot {
    int mode;
    std::size_t slot;
};
inline constexpr std::array<ModeSlot, 4> kModeSlots = {{
    {kModeTemperature, TSteamState::it},
    {kModeEnthalpy, TSteamState::ih},
    {kModeEntropy, TSteamState::is},
    {kModeQuality, TSteamState::ix},
}};

// The slot of one of the four modes.
constexpr std::size_t SlotOfMode(int mode)
{
    for (const ModeSlot& entry : kModeSlots)
        if (entry.mode == mode)
            return entry.slot;
    throw std::out_of_range("no record slot for mode " + std::to_string(mode));
}

// A record giving CalcState the pressure (MPa) and the mode's second property.
constexpr TSteamState GivenState(int mode, double p, double value)
{
    TSteamState state{};
    state[TSteamState::ip] = p;
    state[SlotOfMode(mode)] = value;
    return state;
}

extern thread_local constinit int Region;
extern thread_local constinit int Mode;
extern thread_local constinit std::array<double, 2> Target;  // MPa; second property
extern thread_local constinit TSteamState WorkState;
extern thread_local constinit TSteamState SatLiquid;
extern thread_local constinit TSteamState SatVapour;
extern thread_local constinit double SatTemp;  // °C

}  // namespace steam
