// Conditions under which the property evaluation refuses to go on.
#pragma once

#include <stdexcept>
#include <string_view>

namespace steam {

// Admitted pressure range of CalcState, MPa (both limits included).
inline constexpr double kPressureMin = 6.109e-4;
inline constexpr double kPressureMax = 19.0;

// A pressure outside kPressureMin..kPressureMax, refused before any computation.
class PressureOutOfRange : public std::runtime_error {
public:
    explicit PressureOutOfRange(double pressure);
    double pressure() const noexcept { return pressure_; }
    double minimum() const noexcept { return kPressureMin; }
    double maximum() const noexcept { return kPressureMax; }

private:
    double pressure_;
};

// A linear system with a row of zeros: the solver cannot go on.
class RedundantSystem : public std::runtime_error {
public:
    RedundantSystem();
};

// A solve of the evaluation stopped at its iteration limit, so that its last
// iterate is no result (see CalcConvergedState).
class NotConverged : public std::runtime_error {
public:
    NotConverged();
};

// A quality outside 0..1 given to CalcState: the fixed lead (a front end may
// translate it) and the quality; what() is "lead: quality".
class QualityOutOfRange : public std::invalid_argument {
public:
    explicit QualityOutOfRange(double quality);
    static constexpr std::string_view kLead = "Título fora da faixa de 0 a 1";
    double quality() const noexcept { return quality_; }

private:
    double quality_;
};

}  // namespace steam
