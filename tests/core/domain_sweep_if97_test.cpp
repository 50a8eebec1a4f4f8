// The turbine calculation with IF97 over the whole domain a user can type:
// every case either gives finite values in all twenty displayed fields, with
// its states solved and its region codes consistent, or fails with one of
// the product's messages (a floating-point fault, a pressure out of range, a
// state outside IF97's validity). The cases are a grid through the range
// limits, IF97's critical temperature and the inlet's saturation, then random
// cases from a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/calc/turbine.h"
#include "app/core/cases/windowmodel.h"
#include "if97/constants.h"
#include "if97/if97.h"
#include "steam/dTH2O_1.h"
#include "steam/faults.h"
#include "steam/fpfault.h"
#include "sweepcases.h"

namespace quorix {
namespace {

using sweep::Case;
using sweep::LogUniform;
using sweep::Range;
using sweep::Uniform;
using sweep::Unit;

#ifdef QUORIX_SANITIZE
constexpr int kRandomCases = 20'000;
#else
constexpr int kRandomCases = 200'000;
#endif
constexpr std::uint64_t kSeed = 20261214;

// What the window's fields admit, a little beyond.
constexpr Range kPressureBar{0.006, 190.0};
constexpr Range kTemperatureC{-1.0, 1300.0};
constexpr Range kEfficiency{0.0, 1.2};

// Grid values: the admitted pressures' limits and values just outside them,
// IF97's lowest pressure (0.00611213 bar) and values about it, its critical
// temperature, 0 °C and below.
constexpr double kGridInletBar[] = {0.006109, 0.0061122, 0.01, 0.07, 1.0, 10.0, 80.0, 165.0, 165.3, 190.0};
constexpr double kGridOutletBar[] = {0.006,   0.006109, 0.00611, 0.0061122, 0.01,  0.07,
                                     1.0,     10.0,     80.0,    165.3,     190.0, 190.01};
constexpr double kGridTemperatureC[] = {-0.5,  0.0,   0.01,    1.0,   25.0,  100.0, 200.0, 300.0,
                                        350.0, 370.0, 373.946, 374.0, 400.0, 480.0, 800.0, 1300.0};
constexpr double kGridEfficiency[] = {0.0, 0.5, 0.85, 1.0, 1.2};

std::vector<Case> GridCases()
{
    return sweep::GridCases(kGridInletBar, kGridTemperatureC, kGridOutletBar, kGridEfficiency,
                            [](double p1) -> std::optional<double> {
                                const double p = p1 / kBarPerMPa;
                                if (p < if97::kPMin)
                                    return std::nullopt;
                                return if97::SaturationTemperature(p) - steam::kKelvinAtZeroCelsius;
                            });
}

// Outlets below the inlet mostly, as a turbine has them.
std::vector<Case> RandomCases(int count)
{
    std::mt19937_64 gen(kSeed);
    std::vector<Case> cases;
    for (int i = 0; i < count; ++i) {
        Case c;
        c.p1 = LogUniform(gen, kPressureBar);
        c.T1 = Uniform(gen, kTemperatureC);
        c.p2 = Unit(gen) < 0.9 ? LogUniform(gen, {kPressureBar.lo, c.p1}) : LogUniform(gen, kPressureBar);
        c.efis = Uniform(gen, kEfficiency);
        c.given.powerGiven = Unit(gen) < 0.5;
        const double magnitude = LogUniform(gen, {1e-3, 1e6}) * (Unit(gen) < 0.1 ? -1.0 : 1.0);
        c.given.mvap = c.given.powerGiven ? 0.0 : magnitude;
        c.given.W = c.given.powerGiven ? magnitude : 0.0;
        cases.push_back(c);
    }
    return cases;
}

std::string Describe(const Case& c)
{
    std::ostringstream text;
    text.precision(17);
    text << "CalcTurbine(" << c.p1 << ", " << c.T1 << ", " << c.p2 << ", " << c.efis << ", " << c.given.mvap << ", "
         << c.given.W << ", " << (c.given.powerGiven ? "true" : "false") << ", If97)";
    return text.str();
}

// On s2s = s1 and h2 = h1 - Wesp: relative, or absolute in kJ/kg and
// kJ/(kg K) below 1 (the liquid's entropy near 0.01 °C is about 0).
constexpr double kPropertyTolerance = 1e-9;

// What is wrong with a result; empty when nothing is.
std::string Fault(const Case& c, const TTurbineResult& r)
{
    const ReadInputs read{c.T1, c.efis};
    for (const WindowField& field : kWindowFields)
        if (!std::isfinite(ShownValue(field, r, read)))
            return std::string(field.name) + " = " + std::to_string(ShownValue(field, r, read));
    const auto close = [](double a, double b) { return std::fabs(a - b) <= kPropertyTolerance * std::fmax(1.0, std::fabs(b)); };
    if (r.Estado1.p() != c.p1 / kBarPerMPa || r.Estado2s.p() != c.p2 / kBarPerMPa || r.Estado2.p() != r.Estado2s.p())
        return "a state off its pressure";
    if (!close(r.Estado2s.s(), r.Estado1.s()))
        return "isentropic outlet not at s1";
    if (!close(r.Estado2.h(), r.Estado1.h() - r.Wesp))
        return "outlet not at h1 - Wesp";
    const TSteamState* states[] = {&r.Estado1, &r.Estado2s, &r.Estado2};
    const int regions[] = {r.Region1, r.Region2s, r.Region2};
    const int if97Regions[] = {r.If97Region1, r.If97Region2s, r.If97Region2};
    for (int k = 0; k < 3; ++k) {
        // Above IF97's critical temperature 4, else the mixture 2, else liquid 1 or vapour 3.
        const bool wet = if97Regions[k] == 4;
        const bool hot = states[k]->t() + steam::kKelvinAtZeroCelsius >= if97::kTc;
        const bool consistent = hot   ? regions[k] == steam::kSupercritical
                                : wet ? regions[k] == steam::kWetMixture
                                      : regions[k] == steam::kCompressedLiquid || regions[k] == steam::kSuperheatedVapour;
        if (if97Regions[k] < 1 || if97Regions[k] > 5 || !consistent)
            return "state " + std::to_string(k) + ": region " + std::to_string(regions[k]) + ", IF97 region " +
                   std::to_string(if97Regions[k]);
        if (wet && !(states[k]->x() >= -1e-12 && states[k]->x() <= 1.0 + 1e-12))
            return "a wet state of quality " + std::to_string(states[k]->x());
        // A single phase lies on its side of the dome, but for a state at the
        // saturation temperature of its pressure (the grid's inlets): there
        // IF97's region 3 and its saturation line differ by up to 1e-4 in x.
        const double p = states[k]->p();
        const bool onTheLine = p <= if97::kPc &&
                               std::fabs(states[k]->t() + steam::kKelvinAtZeroCelsius - if97::SaturationTemperature(p)) < 1e-9;
        const double slack = onTheLine ? 1e-3 : 1e-9;
        if (regions[k] == steam::kCompressedLiquid && !(states[k]->x() < slack))
            return "a liquid of quality " + std::to_string(states[k]->x());
        if (regions[k] == steam::kSuperheatedVapour && !(states[k]->x() > 1.0 - slack))
            return "a vapour of quality " + std::to_string(states[k]->x());
    }
    return {};
}

TEST(DomainSweepIf97, EveryCaseGivesFiniteSolvedFieldsOrAProductMessage)
{
    std::vector<Case> cases = GridCases();
    const std::vector<Case> random = RandomCases(kRandomCases);
    cases.insert(cases.end(), random.begin(), random.end());

    long finite = 0;
    std::map<std::string, long> failures;  // by kind
    long violationCount = 0;
    std::vector<std::string> violations;  // the first few
    for (const Case& c : cases) {
        std::string wrong;
        try {
            const TTurbineResult r = CalcTurbine(c.p1, c.T1, c.p2, c.efis, c.given.mvap, c.given.W,
                                                 c.given.powerGiven, Formulation::If97);
            wrong = Fault(c, r);
            finite += wrong.empty();
        } catch (const steam::FloatingPointFault& e) {
            ++failures[e.what()];
        } catch (const steam::PressureOutOfRange&) {
            ++failures[PressureRangeMessage('.')];
        } catch (const if97::OutOfValidity& e) {
            // The state that IF97 does not give: T or p below its range.
            ++failures[std::string(e.what()).substr(0, std::string(e.what()).find(':'))];
        } catch (const std::exception& e) {
            wrong = std::string("unexpected failure: ") + e.what();
        }
        if (!wrong.empty() && ++violationCount <= 20)
            violations.push_back(Describe(c) + ": " + wrong);
    }
    std::printf("IF97 domain sweep: %zu cases, %ld finite", cases.size(), finite);
    for (const auto& [message, n] : failures)
        std::printf("; %ld \"%s\"", n, message.c_str());
    std::printf("; %ld violations\n", violationCount);
    for (const std::string& v : violations)
        ADD_FAILURE() << v;
    EXPECT_GT(finite, static_cast<long>(cases.size()) / 2);
    // Division by zero, invalid operation, the pressure range and IF97's validity.
    EXPECT_EQ(failures.size(), 4u);
}

}  // namespace
}  // namespace quorix
