// Property evaluation by mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "steam/diagnostics.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace steam {
namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Pairs the region code that CalcState writes with the record it completes, so a test can check
// both from one call.
struct Evaluated {
    int region;
    TSteamState state;
};

// Bitwise, so that records holding NaN compare equal to themselves.
bool SameBits(const TSteamState& a, const TSteamState& b)
{
    // Compares a.size() doubles byte for byte, so a NaN matches only a NaN with the same bits, and
    // +0.0 and -0.0 count as different.
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

// GivenState builds the input record and CalcState then classifies and completes it in place, with
// region starting at 0. Any exception from CalcState passes straight out of this helper.
Evaluated Evaluate(int mode, double p, double value)
{
    Evaluated e{0, GivenState(mode, p, value)};
    CalcState(mode, e.region, e.state);
    return e;
}

TEST(CalcState, ReferenceInletStateLiesAboveTheCriticalTemperature)
{
    // The temperature is compared exactly because the given value must come back untouched, while
    // x() above 1 shows that quality is extended past the dome.
    const Evaluated e = Evaluate(kModeTemperature, 8.0, 480.0);
    EXPECT_EQ(e.region, kSupercritical);
    EXPECT_NEAR(e.state.h(), 3348.35, 0.05);
    EXPECT_NEAR(e.state.s(), 6.6585, 1e-4);
    EXPECT_NEAR(e.state.x(), 1.41, 0.005);
    EXPECT_NEAR(e.state.p(), 8.0, 1e-4);
    EXPECT_EQ(e.state.t(), 480.0);
}

TEST(CalcState, DeadStateHasNoExergy)
{
    // 25 °C at 0.101325 MPa is the state that defines kDeadH0, so its exergy must come out as
    // zero.
    const Evaluated e = Evaluate(kModeTemperature, 0.101325, 25.0);
    EXPECT_EQ(e.region, kCompressedLiquid);
    EXPECT_NEAR(e.state.ex(), 0.0, 1e-6);
    EXPECT_NEAR(e.state.h(), kDeadH0, 1e-6);
}

TEST(CalcState, RegionsByMode)
{
    // Each row gives the mode, the pressure, the given value and the region CalcState must report.
    // For example, -5 °C at atmospheric pressure still counts as compressed liquid.
    struct Case {
        int mode;
        double p, value;
        int region;
    } cases[] = {
        {kModeTemperature, 0.101325, 25.0, kCompressedLiquid},
        {kModeTemperature, 0.101325, -5.0, kCompressedLiquid},
        {kModeTemperature, 0.101325, 150.0, kSuperheatedVapour},
        {kModeTemperature, 19.0, 374.136, kSupercritical},
        {kModeTemperature, 8.0, 480.0, kSupercritical},
        {kModeEnthalpy, 0.007, 2400.0, kWetMixture},
        {kModeEnthalpy, 0.007, 100.0, kCompressedLiquid},
        {kModeEnthalpy, 0.007, 2700.0, kSuperheatedVapour},
        {kModeEnthalpy, 0.007, 3348.0, kSupercritical},
        {kModeEntropy, 0.007, 6.6585, kWetMixture},
        {kModeEntropy, 0.007, 0.3, kCompressedLiquid},
        {kModeEntropy, 1.0, 6.9, kSuperheatedVapour},
        {kModeQuality, 1.0, 0.5, kWetMixture},
    };
    // The streamed mode, pressure and value name the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(Evaluate(c.mode, c.p, c.value).region, c.region)
            << "mode " << c.mode << " p=" << c.p << " value=" << c.value;
}

TEST(CalcState, SaturatedEndsOfTheWetRegion)
{
    const double p = 0.5;
    // Called only for its effect: it leaves SatLiquid, SatVapour and SatTemp holding the
    // saturation at 0.5 MPa, and they are copied before later calls can change them.
    Evaluate(kModeTemperature, p, 20.0);
    const TSteamState liquid = SatLiquid, vapour = SatVapour;
    const double satTemp = SatTemp;
    // Each row feeds one end of the dome in enthalpy, entropy or quality mode and expects the wet
    // region, exactly SatTemp, and a quality of 0 or 1.
    struct Case {
        int mode;
        double value, quality;
    } cases[] = {
        {kModeEnthalpy, liquid.h(), 0.0}, {kModeEnthalpy, vapour.h(), 1.0}, {kModeEntropy, liquid.s(), 0.0},
        {kModeEntropy, vapour.s(), 1.0}, {kModeQuality, 0.0, 0.0},        {kModeQuality, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        const Evaluated e = Evaluate(c.mode, p, c.value);
        EXPECT_EQ(e.region, kWetMixture) << "mode " << c.mode;
        EXPECT_EQ(e.state.t(), satTemp) << "mode " << c.mode;
        EXPECT_NEAR(e.state.x(), c.quality, 1e-12) << "mode " << c.mode;
    }
}

TEST(CalcState, WetMixtureMixesThePressuresOfBothSaturatedStates)
{
    // The exact comparison requires p to be formed as 0.75 times the liquid pressure plus 0.25
    // times the vapour pressure, while the next check shows the mix still lands on the given
    // 0.007.
    const Evaluated e = Evaluate(kModeQuality, 0.007, 0.25);
    EXPECT_EQ(e.state.p(), 0.75 * SatLiquid.p() + 0.25 * SatVapour.p());
    EXPECT_NEAR(e.state.p(), 0.007, 1e-6);
    EXPECT_NEAR(e.state.x(), 0.25, 1e-12);
}

TEST(CalcState, SuperheatedQualityComesFromEnthalpyNotEntropy)
{
    // At 1 MPa an entropy of 7.5 lies past the saturated vapour. SatLiquid and SatVapour read here
    // are the 1 MPa saturation that this call left behind.
    const Evaluated e = Evaluate(kModeEntropy, 1.0, 7.5);
    const double byEntropy = (7.5 - SatLiquid.s()) / (SatVapour.s() - SatLiquid.s());
    const double byEnthalpy = (e.state.h() - SatLiquid.h()) / (SatVapour.h() - SatLiquid.h());
    EXPECT_EQ(e.state.x(), byEnthalpy);
    // The two quality formulas differ by more than 1e-3 here, so the test can tell which one the
    // code used.
    EXPECT_GT(std::fabs(e.state.x() - byEntropy), 1e-3);
}

TEST(CalcState, EveryPositionOfTheRecordIsReplaced)
{
    // Every position starts at -999 except p and h, so any position CalcState failed to write
    // would keep that value.
    TSteamState s;
    s.fill(-999.0);
    s.p() = 0.007;
    s.h() = 2400.0;
    int region = 0;
    CalcState(kModeEnthalpy, region, s);
    // For this wet state at 0.007 MPa, positions 7 to 9 must be reset to zero.
    for (std::size_t i = 7; i <= 9; ++i)
        EXPECT_EQ(s[i], 0.0) << "position " << i;
    EXPECT_NEAR(s.s(), 7.6, 0.2);
    EXPECT_GT(s.v(), 1000.0);
}

TEST(CalcState, AtTheSaturationTemperatureModeOneGivesTheSaturatedVapour)
{
    const double p = 0.101325;
    Evaluate(kModeTemperature, p, 20.0);
    // SatTemp and SatVapour at 1 atm are copied before the 19 MPa call overwrites the working
    // variables.
    const double satTemp = SatTemp;
    const TSteamState vapour = SatVapour;
    Evaluate(kModeTemperature, 19.0, 480.0);  // leave other values in the working state
    // Given exactly the saturation temperature, temperature mode must choose the vapour side, and
    // quality must come out as 1.
    const Evaluated e = Evaluate(kModeTemperature, p, satTemp);
    EXPECT_EQ(e.region, kSuperheatedVapour);
    EXPECT_NEAR(e.state.v(), vapour.v(), 1e-6 * vapour.v());
    EXPECT_NEAR(e.state.h(), vapour.h(), 1e-6);
    EXPECT_NEAR(e.state.x(), 1.0, 1e-6);
}

TEST(CalcState, PressureLimitsAreInclusive)
{
    // Both limits themselves are accepted.
    EXPECT_NO_THROW(Evaluate(kModeTemperature, kPressureMax, 400.0));
    EXPECT_NO_THROW(Evaluate(kModeTemperature, kPressureMin, 10.0));
    // The next double beyond each limit, zero, a negative value and NaN must each be refused.
    for (double p : {std::nextafter(kPressureMax, 100.0), std::nextafter(kPressureMin, 0.0), 0.0, -1.0,
                     std::nan("")}) {
        TSteamState s = GivenState(kModeTemperature, p, 100.0);
        const TSteamState before = s;
        int region = -7;
        try {
            CalcState(kModeTemperature, region, s);
            ADD_FAILURE() << "accepted p=" << p;
        } catch (const PressureOutOfRange& e) {
            // NaN never compares equal to itself, so the reported pressure is checked only for the
            // other inputs.
            EXPECT_TRUE(std::isnan(p) || e.pressure() == p);
            EXPECT_EQ(e.minimum(), 6.109e-4);
            EXPECT_EQ(e.maximum(), 19.0);
        }
        // A refusal leaves the record bitwise unchanged and keeps the sentinel -7 in region.
        EXPECT_TRUE(SameBits(s, before));
        EXPECT_EQ(region, -7);
    }
    // The message is compared exactly, including how 25 MPa and both limits are formatted.
    EXPECT_STREQ(PressureOutOfRange(25.0).what(),
                 "Pressão fora da faixa válida: 25 MPa (admitida de 0.0006109 a 19 MPa)");
}

TEST(CalcState, InvalidRequestsAreRefusedBeforeAnyComputation)
{
    struct Case {
        int mode;
        double value;
    } cases[] = {{0, 1.0}, {5, 1.0}, {12, 1.0}, {-1, 1.0}, {kModeQuality, 1.5}, {kModeQuality, -0.01}, {kModeQuality, std::nan("")}};
    for (const auto& c : cases) {
        // Records for bad modes are built in temperature mode, so that only CalcState sees the bad
        // mode.
        TSteamState s = GivenState(c.mode == kModeQuality ? kModeQuality : kModeTemperature, 1.0, c.value);
        const TSteamState before = s;
        int region = -7;
        EXPECT_THROW(CalcState(c.mode, region, s), std::invalid_argument) << "mode " << c.mode;
        EXPECT_TRUE(SameBits(s, before));
    }
}

TEST(CalcState, FaultsLeaveTheRecordUnchanged)
{
    struct Case {
        int mode;
        double p, value;
        FpFaultKind kind;
    } cases[] = {
        // Solves driven to a non-positive specific volume or temperature.
        {kModeEnthalpy, 0.1, -1e4, FpFaultKind::InvalidOperation},
        {kModeEntropy, 0.1, -5.0, FpFaultKind::InvalidOperation},
        {kModeTemperature, 0.1, -300.0, FpFaultKind::InvalidOperation},
        {kModeEnthalpy, 0.1, 1e300, FpFaultKind::DivisionByZero},
    };
    // Each row must fail with the listed fault kind and leave both the record and region as they
    // were.
    for (const auto& c : cases) {
        TSteamState s = GivenState(c.mode, c.p, c.value);
        const TSteamState before = s;
        int region = -7;
        try {
            CalcState(c.mode, region, s);
            ADD_FAILURE() << "no fault for mode " << c.mode << " value " << c.value;
        } catch (const FloatingPointFault& fault) {
            EXPECT_EQ(fault.kind(), c.kind) << "mode " << c.mode << " value " << c.value;
        }
        EXPECT_TRUE(SameBits(s, before));
        EXPECT_EQ(region, -7);
    }
}

TEST(CalcState, AStepToANegativeVolumeIsHalvedUntilTheEquationsHold)
{
    // The vapour solve's third Newton step once led to -783 cm3/g, where the
    // entropy's logarithm of the density failed.
    const unsigned long halvedBefore = CurrentSolveCounts().halvedSteps;
    const Evaluated e = Evaluate(kModeEntropy, 2.79394, 8.474289287523572);
    EXPECT_GT(CurrentSolveCounts().halvedSteps, halvedBefore);
    EXPECT_EQ(e.region, kSupercritical);
    EXPECT_NEAR(e.state.p(), 2.79394, 1e-7);
    EXPECT_NEAR(e.state.s(), 8.474289287523572, 1e-9);
    EXPECT_NEAR(e.state.t(), 1020.649, 1e-3);
}

// Collects every line sent to the diagnostic sink, each ended by a newline.
std::string gLines;

void CaptureLine(std::string_view line)
{
    gLines.append(line);
    gLines += '\n';
}

// The exact line expected when a Sistema solve uses up its iteration limit.
const std::string kSistemaLimitLine = "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO\n";

TEST(CalcConvergedState, AStateWhoseSolveStoppedAtItsLimitIsNoResult)
{
    // The three ways a case can end: a result, a NotConverged exception or a FloatingPointFault.
    enum Outcome { kResult, kNotConverged, kFault };
    // Each row names its inputs, the expected outcome and the exact diagnostic text.
    struct Case {
        const char* name;
        int mode;
        double p, value;
        Outcome outcome;
        std::string lines;
    } cases[] = {
        {"reference inlet", kModeTemperature, 8.0, 480.0, kResult, ""},
        {"wet outlet", kModeEnthalpy, 0.007, 2400.0, kResult, ""},
        {"enthalpy far above the vapour's", kModeEnthalpy, 10.0, 10000.0, kNotConverged, kSistemaLimitLine},
        {"entropy far above the vapour's", kModeEntropy, 10.0, 10.0, kNotConverged, kSistemaLimitLine},
        // Once a fault at a negative volume; halved steps then wander until the limit.
        {"unreachable entropy", kModeEntropy, 0.1, 1000.0, kNotConverged, kSistemaLimitLine},
        // The limit first, then a fault: the fault is what the evaluation reports.
        {"limit, then a fault", kModeEnthalpy, 0.10897131800572667, 8955.9961364325882, kFault, kSistemaLimitLine},
        {"fault", kModeEnthalpy, 0.1, -1e4, kFault, ""},
    };
    // Routes diagnostic lines into gLines for the whole loop, and the sink is reset after it.
    SetDiagnosticSink(&CaptureLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLines.clear();
        // Takes a snapshot of the counters so the limit count can be checked per case.
        const SolveCounts before = CurrentSolveCounts();
        TSteamState s = GivenState(c.mode, c.p, c.value);
        const TSteamState given = s;
        int region = -7;
        Outcome outcome = kResult;
        try {
            CalcConvergedState(c.mode, region, s);
        } catch (const NotConverged& e) {
            outcome = kNotConverged;
            EXPECT_STREQ(e.what(), "O cálculo não convergiu");
        } catch (const FloatingPointFault&) {
            outcome = kFault;
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(gLines, c.lines);
        // One limit per line, even where a fast pass that reached it was replayed.
        EXPECT_EQ(CurrentSolveCounts().limitsReached - before.limitsReached, c.lines.empty() ? 0u : 1u);
        // A converged result must equal what plain CalcState gives for the same input, bit for bit
        // and in region.
        if (outcome == kResult) {
            const Evaluated plain = Evaluate(c.mode, c.p, c.value);
            EXPECT_TRUE(SameBits(s, plain.state));
            EXPECT_EQ(region, plain.region);
        } else {
            // Both NotConverged and a fault leave the record and region as given.
            EXPECT_TRUE(SameBits(s, given));
            EXPECT_EQ(region, -7);
        }
    }
    // Removes the sink so later tests do not write into gLines.
    SetDiagnosticSink(nullptr);
}

TEST(TsatP, ReachingTheLimitIsCounted)
{
    const unsigned long before = CurrentSolveCounts().limitsReached;
    double t = kSatTempStart;
    CaptureStdout();
    // Two steps are too few at 1 atm, so the limit is reached once. The captured stdout only
    // swallows its line.
    TsatP(2, t, 0.101325, kTsatTolerance);
    GetCapturedStdout();
    EXPECT_EQ(CurrentSolveCounts().limitsReached, before + 1);
    // Continuing from the last estimate with the full limit converges and adds nothing to the
    // limit count.
    TsatP(kTsatLimit, t, 0.101325, kTsatTolerance);
    EXPECT_EQ(CurrentSolveCounts().limitsReached, before + 1);
}

TEST(CalcState, ThreadsDoNotShareWorkingState)
{
    // Temperature-mode inputs are evaluated at 8 MPa and the others at 0.007 MPa.
    const std::vector<std::pair<int, double>> inputs = {
        {kModeTemperature, 480.0}, {kModeEnthalpy, 2400.0}, {kModeEntropy, 6.6}, {kModeTemperature, 25.0}};
    std::vector<TSteamState> expected;
    // The expected records are computed on this thread before any worker starts.
    for (const auto& [mode, value] : inputs)
        expected.push_back(Evaluate(mode, mode == kModeTemperature ? 8.0 : 0.007, value).state);

    std::vector<std::thread> threads;
    std::vector<int> mismatches(inputs.size(), 0);
    for (std::size_t k = 0; k < inputs.size(); ++k)
        threads.emplace_back([&, k] {
            const auto [mode, value] = inputs[k];
            for (int i = 0; i < 300; ++i)
                if (Evaluate(mode, mode == kModeTemperature ? 8.0 : 0.007, value).state != expected[k])
                    ++mismatches[k];
        });
    // Every thread is joined before the counts are read.
    for (auto& t : threads)
        t.join();
    for (std::size_t k = 0; k < inputs.size(); ++k)
        EXPECT_EQ(mismatches[k], 0) << "input " << k;
}

}  // namespace
}  // namespace steam
