// IAPWS-IF97, the industrial formulation of the properties of water and
// steam: states from (p, T), (p, h), (p, s) and (p, x), and the saturation
// line. Units: p in MPa, T in K, v in m3/kg, u and h in kJ/kg, s in kJ/(kg K).
//
// Validity: 611.213 Pa <= p <= 100 MPa for 273.15 K <= T <= 1073.15 K, and
// p <= 50 MPa for 1073.15 K < T <= 2273.15 K. Anything else, NaN included,
// throws OutOfValidity; for (p, h), (p, s) and (p, x) the test is on the
// temperature of the resulting state. Returned values are always finite.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace if97 {

struct State {
    double p;    // MPa, as given
    double T;    // K
    double v;    // m3/kg
    double u;    // kJ/kg
    double h;    // kJ/kg
    double s;    // kJ/(kg K)
    // Vapour fraction: in region 4 the mass fraction of saturated vapour
    // (0..1); in single-phase states 0 when liquid-like (region 1, region 3
    // at v <= vc) and 1 when vapour-like (regions 2 and 5, region 3 at v > vc).
    double x;
    int region;  // 1, 2, 3, 4 (liquid-vapour mixture) or 5
};

State FromPT(double p, double T);
State FromPH(double p, double h);
State FromPS(double p, double s);
// Liquid-vapour mixture of vapour fraction x (0..1) at p (up to 22.064 MPa).
State FromPX(double p, double x);

double SaturationTemperature(double p);  // K, 611.213 Pa <= p <= 22.064 MPa
double SaturationPressure(double T);     // MPa, 273.15 K <= T <= 647.096 K

// Saturated liquid (x = 0) and vapour (x = 1) at p <= 22.064 MPa and
// T = SaturationTemperature(p); from regions 1 and 2 up to 16.529 MPa, from
// region 3 above (its density on the liquid and the vapour branch at (p, T)).
struct SaturatedPair {
    State liquid;
    State vapour;
};
SaturatedPair SaturatedAt(double p);

// States at one pressure that share its saturation, found once: FromPS(p, s)
// and SaturatedAt(p) in one call, their results and refusals in that order
// (the solve finds the saturation on the way up to 16.529 MPa), and FromPH
// at the pressure of a pair from either, without finding it again.
struct StateWithSaturation {
    State state;
    SaturatedPair saturated;
};
StateWithSaturation FromPSWithSaturation(double p, double s);
State FromPH(const SaturatedPair& saturated, double h);

// Every refusal of the library: a fixed lead (a front end may translate it), a
// detail of figures alone and a fixed note (the admitted range, or empty).
// what() joins them: "lead: detail; note".
class Error : public std::runtime_error {
public:
    Error(std::string_view lead, const std::string& detail, const std::string& note);
    std::string_view lead() const noexcept { return lead_; }
    const std::string& detail() const noexcept { return detail_; }
    const std::string& note() const noexcept { return note_; }

private:
    std::string_view lead_;
    std::string detail_;
    std::string note_;
};

inline constexpr std::string_view kOutOfValidityLead = "Estado fora da validade da IAPWS-IF97";
inline constexpr std::string_view kOffSaturationLineLead = "Fora da linha de saturação da IAPWS-IF97";
inline constexpr std::string_view kQualityLead = "Título fora da faixa de 0 a 1";
inline constexpr std::string_view kSolverFailureLead = "IAPWS-IF97: a iteração não convergiu";

// The range of validity in words, the note of a state refused for it.
const std::string& ValidityRangeNote();

// A state outside the range of validity of IAPWS-IF97, or a NaN input.
class OutOfValidity : public Error {
public:
    using Error::Error;
};

// An iteration that did not reach its tolerance, or a non-finite result of
// an input inside the range of validity.
class SolverFailure : public Error {
public:
    explicit SolverFailure(const std::string& detail);
};

}  // namespace if97
