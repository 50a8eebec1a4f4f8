/*
 * Computes a water state from its pressure and one more property (temperature, enthalpy, entropy
 * or quality). It finds the saturation temperature at the pressure by Newton's method on PsatT,
 * solves the saturated liquid and vapour volumes, picks the region from where the second property
 * lies between them, then mixes the saturated states or solves the equation of state for v and t.
 * The steps share the working variables Mode, Target, SatTemp, SatLiquid, SatVapour, WorkState and
 * Region, and ResidualsStep reads Mode and Target, so each solve needs them set first. Per-thread
 * counts of reached iteration limits let CalcConvergedState refuse an unconverged result.
 */
#include "dtvp03.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "dTH2O_1.h"
#include "diagnostics.h"
#include "faults.h"
#include "firstfault.h"
#include "fpfault.h"
#include "steps.h"

namespace steam {

namespace {

constexpr double kTsatRelativeStep = 5e-6;
constexpr double kSmallCoefficient = 1e-10;

// The routines without the flag clearing of their public entry, in both
// forms: testing the flags after every step, or leaving the test to the end
// of the evaluation (see firstfault.h).
template <Checks C>
void PsatResidualStep(double t, double p, double& f);
template <Checks C>
void TsatPStep(int limit, double& t, double p, double tolerance);
template <Checks C>
void JacobianStep(int n, const Vector2& x, Matrix2x3& A, double step, ResidualFunction residuals);
template <Checks C>
void GaussStep(int n, const Matrix2x3& A, Vector2& dx);
template <Checks C>
void SistemaStep(int n, int limit, Vector2& x, double step, double tolerance, ResidualFunction residuals,
                 int halvings);
template <Checks C>
void ResidualsStep(int n, Vector2 x, Vector2& F);

// Per-thread counts of limits reached and halved steps; WorkingVariables saves and restores them
// so that a replay does not count twice.
thread_local constinit SolveCounts tSolveCounts{};

// A solve of the evaluation, on the equations of the current Mode.
template <Checks C>
void Solve(int n, Vector2& z)
{
    // n is 1 when only v is unknown and 2 for v and t; with n = 1 the solver never changes z[1],
    // which keeps the temperature that EvaluateInto reads.
    SistemaStep<C>(n, kSistemaLimit, z, kSistemaStep, kSistemaTolerance, &ResidualsStep<C>, kStepHalvings);
}

void RejectInvalidRequest(int mode, const TSteamState& state)
{
    if (mode < kModeTemperature || mode > kModeQuality)
        throw std::invalid_argument("Modo de cálculo inválido: " + std::to_string(mode) +
                                    " (admitidos 1 a 4)");
    const double quality = state.x();
    // The negated test also refuses a NaN; a quality in 0..1 is returned as D by PhaseIndicator,
    // so mode 4 always takes the wet branch.
    if (mode == kModeQuality && !(quality >= 0.0 && quality <= 1.0))
        throw QualityOutOfRange(quality);
}

// Stores the solved vector and the state's properties into the record.
template <Checks C>
void EvaluateInto(TSteamState& record, const Vector2& z)
{
    record.v() = z[0];
    record.t() = z[1];
    step::PropsVT<C>(z[0], z[1], record.p(), record.u(), record.h(), record.s());
    record.ex() = step::FlowExergy<C>(record.h(), kDeadH0, kDeadT0, record.s(), kDeadS0);
}

template <Checks C>
void SolveSaturated(TSteamState& record, Vector2 z, int mode, double quality)
{
    // ResidualsStep chooses its equations from Mode, so the saturated pressure equation at SatTemp
    // is selected for this one-unknown solve and the caller's mode is put back after it.
    Mode = kModeSaturated;
    Solve<C>(1, z);
    Mode = mode;
    EvaluateInto<C>(record, z);
    record.x() = quality;
}

// Start of an ideal-gas specific volume at temperature t (°C) and pressure p (MPa), cm3/g.
template <Checks C>
double IdealGasVolume(double t, double p)
{
    // e.g. t = 100 °C, p = 0.1 MPa gives 373.15 · 0.46151 / 0.1 ≈ 1722 cm3/g.
    return CheckedStep<C>([](double t, double p) { return (t + kKelvinAtZeroCelsius) * kGasConstant / p; }, t, p);
}

template <Checks C>
double PhaseIndicator(int mode, double target, const TSteamState& liquid, const TSteamState& vapour,
                      double satTemp)
{
    return CheckedStep<C>(
        [mode](double target, double hf, double hg, double sf, double sg, double satTemp) {
            // For enthalpy and entropy D is the fraction of the way from the saturated liquid's
            // value to the vapour's: hf = 800, hg = 2800, h = 1300 give D = 0.25. For mode 1 it is
            // a ratio of °C temperatures.
            switch (mode) {
            case kModeTemperature: return target / satTemp;
            case kModeEnthalpy: return (target - hf) / (hg - hf);
            case kModeEntropy: return (target - sf) / (sg - sf);
            default: return target;
            }
        },
        target, liquid.h(), vapour.h(), liquid.s(), vapour.s(), satTemp);
}

template <Checks C>
void MixSaturated(double D)
{
    CheckedStep<C>(
        [](double D) -> const TSteamState& {
            const double w = 1.0 - D;
            for (int i = 0; i < 10; ++i)
                WorkState[i] = w * SatLiquid[i] + D * SatVapour[i];
            return WorkState;
        },
        D);
    // w·T + D·T can round away from SatTemp, so the temperature is set back exactly and the
    // quality to D.
    WorkState.t() = SatTemp;
    WorkState.x() = D;
}

template <Checks C>
void SolveVapour(int mode, double D)
{
    if (mode == kModeTemperature) {
        Vector2 z{IdealGasVolume<C>(Target[1], Target[0]), Target[1]};
        Solve<C>(1, z);
        EvaluateInto<C>(WorkState, z);
        return;
    }
    // D > 1 here: vg = 100 cm3/g, tg = 180 °C and D = 1.2 start the solve at (120, 216).
    Vector2 z = CheckedStep<C>([](double vg, double tg, double D) { return Vector2{vg * D, tg * D}; },
                               SatVapour.v(), SatVapour.t(), D);
    Solve<C>(2, z);
    EvaluateInto<C>(WorkState, z);
}

template <Checks C>
void SolveLiquid(int mode)
{
    if (mode == kModeTemperature) {
        Vector2 z{kLiquidStartVolume, Target[1]};
        Solve<C>(1, z);
        EvaluateInto<C>(WorkState, z);
        return;
    }
    // Scale the saturation temperature by how far the target lies below the saturated liquid.
    Vector2 z = CheckedStep<C>(
        [](double f, double target, double satTemp) {
            // Equal to satTemp·target/f: hf = 800, target 400 and SatTemp 180 start at 90 °C.
            return Vector2{kLiquidStartVolume, satTemp - satTemp * (f - target) / f};
        },
        mode == kModeEnthalpy ? SatLiquid.h() : SatLiquid.s(), Target[1], SatTemp);
    Solve<C>(2, z);
    EvaluateInto<C>(WorkState, z);
}

void RequireAdmittedPressure(double p)
{
    if (!(p >= kPressureMin && p <= kPressureMax))
        throw PressureOutOfRange(p);
}

// The saturation found by the last fast pass on this thread that raised no
// fault and wrote no line while finding it. It depends on the pressure
// alone, and a turbine's two outlet states share theirs.
struct SaturationMemo {
    double p = 0.0;  // MPa; 0 is never an admitted pressure
    double temp = 0.0;
    TSteamState liquid{};
    TSteamState vapour{};
};

thread_local constinit SaturationMemo tSaturationMemo{};

// The slots that SolveSaturated writes; the reserved ones keep their value.
void CopySolvedSlots(TSteamState& to, const TSteamState& from)
{
    for (std::size_t i = TSteamState::iv; i <= TSteamState::iex; ++i)
        to[i] = from[i];
    to.x() = from.x();
}

// SatTemp, SatLiquid and SatVapour at the target pressure; Mode returns to mode.
template <Checks C>
void FindSaturation(int mode)
{
    SaturationMemo& memo = tSaturationMemo;
    // Only the fast pass reads the memo, and only an identical pressure hits; a step-by-step
    // replay always solves afresh.
    if constexpr (C == Checks::AtEnd) {
        if (Target[0] == memo.p) {
            SatTemp = memo.temp;
            CopySolvedSlots(SatLiquid, memo.liquid);
            CopySolvedSlots(SatVapour, memo.vapour);
            return;
        }
    }
    // Lines written earlier are not this solve's; comparing the count afterwards tells whether the
    // solve wrote any.
    const std::size_t lines = DiagnosticLineCount();
    SatTemp = kSatTempStart;
    TsatPStep<C>(kTsatLimit, SatTemp, Target[0], kTsatTolerance);
    SolveSaturated<C>(SatLiquid, {kLiquidStartVolume, SatTemp}, mode, 0.0);
    SolveSaturated<C>(SatVapour, {IdealGasVolume<C>(SatTemp, Target[0]), SatTemp}, mode, 1.0);
    if constexpr (C == Checks::AtEnd) {
        // A solve that wrote a line may have reached an iteration limit; keeping it out of the
        // memo keeps a later hit from hiding a limit that CalcConvergedState would see.
        if (!FpFaultRaised() && DiagnosticLineCount() == lines)
            memo = {Target[0], SatTemp, SatLiquid, SatVapour};
    }
}

template <Checks C>
double QualityValue(double h, double hf, double hg)
{
    return CheckedStep<C>([](double h, double hf, double hg) { return (h - hf) / (hg - hf); }, h, hf, hg);
}

template <Checks C>
void PsatResidualStep(double t, double p, double& f)
{
    // PsatT gives a fraction of the critical pressure, so this residual in MPa is zero at the
    // saturation temperature.
    f = CheckedStep<C>([](double ratio, double p) { return kCriticalPressure * ratio - p; }, step::PsatT<C>(t), p);
}

template <Checks C>
void TsatPStep(int limit, double& t, double p, double tolerance)
{
    // d starts at 0, so the first pass always runs; the loop ends once |delta| < |tolerance·next|
    // makes d negative, after limit passes, or on a NaN d, which writes no line.
    int counter = 1;
    double d = 0.0;
    double estimate = t;
    while (counter <= limit && d >= 0.0) {
        double f0, f1;
        PsatResidualStep<C>(estimate, p, f0);
        // The probe step is relative to t in °C: t = 200 probes 200.001.
        const double t1 = CheckedStep<C>([](double t) { return t * (1.0 + kTsatRelativeStep); }, estimate);
        PsatResidualStep<C>(t1, p, f1);
        const auto [next, distance] = CheckedStep<C>(
            [](double t, double f0, double f1, double tolerance) {
                const double slope = (f1 - f0) / (t * kTsatRelativeStep);
                const double delta = f0 / slope;
                const double next = t - delta;
                // e.g. tolerance 1e-6 and next = 200 stop once |delta| < 2e-4.
                return std::array{next, std::fabs(delta) - std::fabs(tolerance * next)};
            },
            estimate, f0, f1, tolerance);
        estimate = next;
        d = distance;
        ++counter;
    }
    t = estimate;
    if (counter > limit && d >= 0.0) {
        ++tSolveCounts.limitsReached;
        WriteDiagnostic(std::string(kIterationLimitLead) + " = " + std::to_string(limit));
    }
}

template <Checks C>
void JacobianStep(int n, const Vector2& x, Matrix2x3& A, double step, ResidualFunction residuals)
{
    // Forward differences: column j is (F(x + step·e_j) − F(x))/step, and column n holds −F(x), so
    // GaussStep solves J·dx = −F.
    Vector2 F0{};
    residuals(n, x, F0);
    for (int j = 0; j < n; ++j) {
        const Vector2 w = CheckedStep<C>(
            [j](Vector2 w, double step) {
                w[j] = w[j] + step;
                return w;
            },
            x, step);
        Vector2 F{};
        residuals(n, w, F);
        CheckedStep<C>(
            [n, j, &A](Vector2 F, Vector2 F0, double step) -> const Matrix2x3& {
                for (int i = 0; i < n; ++i)
                    A[i][j] = (F[i] - F0[i]) / step;
                return A;
            },
            F, F0, step);
    }
    for (int i = 0; i < n; ++i)
        A[i][n] = -F0[i];
}

template <Checks C>
[[gnu::always_inline]] inline void GaussStep(int n, const Matrix2x3& A, Vector2& dx)
{
    dx = CheckedStep<C>(
        [n, &dx](Matrix2x3 a) {
            // L is the row order; only indices are swapped, never rows.
            std::array<int, 2> L{0, 1};
            std::array<double, 2> scale{};
            Vector2 result = dx;
            for (int k = 0; k < n - 1; ++k) {
                // A row's scale is |a[r][k]| over its largest coefficient in columns k..n−1, and
                // the row with the largest scale becomes the pivot. With n = 1 this pass never
                // runs and no redundancy test is made.
                for (int i = k; i < n; ++i) {
                    const int r = L[i];
                    double s = 0.0;
                    for (int j = k; j < n; ++j)
                        if (std::fabs(a[r][j]) > s)
                            s = std::fabs(a[r][j]);
                    if (s < kSmallCoefficient)
                        WriteDiagnostic(kSmallCoefficientsLine);
                    if (s == 0.0) {
                        WriteDiagnostic(kRedundantSystemLine);
                        throw RedundantSystem();
                    }
                    scale[r] = std::fabs(a[r][k]) / s;
                }
                int pivot = k;
                for (int i = k + 1; i < n; ++i)
                    if (scale[L[i]] > scale[L[pivot]])
                        pivot = i;
                std::swap(L[k], L[pivot]);
                for (int i = k + 1; i < n; ++i) {
                    const double multiplier = a[L[i]][k] / a[L[k]][k];
                    for (int j = k; j <= n; ++j)
                        a[L[i]][j] = a[L[i]][j] - multiplier * a[L[k]][j];
                }
            }
            result[n - 1] = a[L[n - 1]][n] / a[L[n - 1]][n - 1];
            // Back substitution in pivot order; result starts as dx, so for n = 1 result[1] keeps
            // dx's value.
            for (int i = n - 2; i >= 0; --i) {
                double sum = 0.0;
                for (int j = n - 1; j > i; --j)
                    sum = sum - result[j] * a[L[i]][j];
                result[i] = (sum + a[L[i]][n]) / a[L[i]][i];
            }
            return result;
        },
        A);
}

// Linearises at the iterate x that the step dx from previous led to. When
// its equations fault, x goes back to half the step, at most halvings
// times; the fault at the last of them stands. Only the run step by step
// sees the fault: a fast pass leaves it to its replay.
void LinearizeAtNewIterate(int n, Vector2& x, const Vector2& previous, Vector2 dx, Matrix2x3& A, double step,
                           ResidualFunction residuals, int halvings)
{
    constexpr Checks C = Checks::EachStep;
    // With halvings = 2 the Jacobian is tried at previous + dx, then previous + dx/2, then
    // unguarded at previous + dx/4. Flags are cleared after each caught fault so that the next try
    // starts clean.
    for (int halved = 0; halved < halvings; ++halved) {
        try {
            JacobianStep<C>(n, x, A, step, residuals);
            return;
        } catch (const FloatingPointFault&) {
            ClearFpFaults();
        }
        const auto [closer, half] = CheckedStep<C>(
            [n](Vector2 x, Vector2 previous, Vector2 dx) {
                for (int i = 0; i < n; ++i) {
                    dx[i] = dx[i] * 0.5;
                    x[i] = previous[i] + dx[i];
                }
                return std::array{x, dx};
            },
            x, previous, dx);
        x = closer;
        dx = half;
        ++tSolveCounts.halvedSteps;
    }
    JacobianStep<C>(n, x, A, step, residuals);
}

template <Checks C>
void SistemaStep(int n, int limit, Vector2& x, double step, double tolerance, ResidualFunction residuals,
                 int halvings)
{
    Vector2 previous{};
    Vector2 taken{};
    for (int k = 1; k <= limit; ++k) {
        Matrix2x3 A{};
        Vector2 dx{};
        // A fast pass sees no fault until it ends, so it never halves; the first iteration has no
        // previous step to halve.
        if (C == Checks::AtEnd || k == 1)
            JacobianStep<C>(n, x, A, step, residuals);
        else
            LinearizeAtNewIterate(n, x, previous, taken, A, step, residuals, halvings);
        GaussStep<C>(n, A, dx);
        if constexpr (C == Checks::EachStep) {
            previous = x;
            taken = dx;
        }
        const auto [mean, next] = CheckedStep<C>(
            [n, &x](Vector2 dx) {
                double sum = 0.0;
                for (int i = 0; i < n; ++i)
                    sum = sum + std::fabs(dx[i]);
                for (int i = 0; i < n; ++i)
                    x[i] = x[i] + dx[i];
                // Convergence is judged on the mean absolute step, with x already advanced by it:
                // steps 2e-6 and 4e-6 give a mean of 3e-6.
                return std::tuple<double, const Vector2&>(sum / n, x);
            },
            dx);
        if (mean < tolerance)
            return;
    }
    // Only when no iteration met the tolerance; x keeps the last iterate and the caller goes on
    // with it.
    ++tSolveCounts.limitsReached;
    WriteDiagnostic(kIterationsExceededLine);
}

template <Checks C>
void ResidualsStep(int /*n*/, Vector2 x, Vector2& F)
{
    double first = 0.0;
    double second = 0.0;
    // Mode 1 and the saturated mode solve only v at a fixed temperature, so their second residual
    // is 0; enthalpy and entropy modes solve v and t against p and h or s.
    switch (Mode) {
    case kModeTemperature:
        first = step::PressureVT<C>(x[0], Target[1]);
        break;
    case kModeSaturated:
        first = step::PressureVT<C>(x[0], SatTemp);
        break;
    case kModeEnthalpy:
    case kModeEntropy: {
        double p, u, h, s;
        step::PropsVT<C>(x[0], x[1], p, u, h, s);
        first = p;
        second = Mode == kModeEnthalpy ? h : s;
        break;
    }
    default:
        throw std::logic_error("Residuals: no equations for mode " + std::to_string(Mode));
    }
    const bool both = Mode == kModeEnthalpy || Mode == kModeEntropy;
    F = CheckedStep<C>(
        [both](double first, double second, double target1, double target2) {
            return Vector2{first - target1, both ? second - target2 : 0.0};
        },
        first, second, Target[0], Target[1]);
}

// Out of line, so that all of a fast pass's arithmetic is done before the
// flag test that follows it.
template <Checks C>
[[gnu::noinline]] double TsatPValue(int limit, double t, double p, double tolerance)
{
    TsatPStep<C>(limit, t, p, tolerance);
    return t;
}

template <Checks C>
[[gnu::noinline]] SaturatedStates SaturationAtStep(double p)
{
    RequireAdmittedPressure(p);
    Mode = kModeSaturated;
    Target = {p, 0.0};
    FindSaturation<C>(kModeSaturated);
    return {SatLiquid, SatVapour};
}

struct Evaluated {
    int region;
    TSteamState state;
};

template <Checks C>
[[gnu::noinline]] Evaluated CalcStateStep(int mode, const TSteamState& given)
{
    RejectInvalidRequest(mode, given);
    Mode = mode;
    // Target[1] is the given state's slot for the mode's property; Mode is set before any solve,
    // since ResidualsStep reads it.
    Target = {given.p(), given[SlotOfMode(mode)]};
    RequireAdmittedPressure(Target[0]);
    FindSaturation<C>(mode);

    const double D = PhaseIndicator<C>(mode, Target[1], SatLiquid, SatVapour, SatTemp);
    // Mode 1's D is no phase fraction, so it is kept out of the wet branch; comparing its
    // temperature with SatTemp picks liquid or vapour.
    if (D >= 0.0 && D <= 1.0 && mode != kModeTemperature) {
        Region = kWetMixture;
        MixSaturated<C>(D);
    } else if (D < 0.0 || (mode == kModeTemperature && Target[1] < SatTemp)) {
        Region = kCompressedLiquid;
        SolveLiquid<C>(mode);
    } else if (D > 1.0 || mode == kModeTemperature) {
        // Mode 1 at exactly the saturation temperature yields the saturated vapour.
        Region = kSuperheatedVapour;
        SolveVapour<C>(mode, D);
    } else {
        // Only a NaN second property gets here; no region can be chosen for it.
        throw FloatingPointFault(FpFaultKind::InvalidOperation);
    }

    // x is recomputed from the enthalpies in every region, replacing the D that MixSaturated
    // stored.
    WorkState.x() = QualityValue<C>(WorkState.h(), SatLiquid.h(), SatVapour.h());
    // At or above the critical temperature, any branch's result is reported as supercritical.
    if (WorkState.t() >= kCriticalTemperature)
        Region = kSupercritical;
    return {Region, WorkState};
}

// The working variables as an evaluation found them: a replay starts from
// them, so that a failed evaluation leaves them as a run step by step does.
struct WorkingVariables {
    int region, mode;
    std::array<double, 2> target;
    TSteamState work, liquid, vapour;
    double satTemp;
    SolveCounts counts;

    static WorkingVariables Save()
    {
        return {Region, Mode, Target, WorkState, SatLiquid, SatVapour, SatTemp, tSolveCounts};
    }

    void Restore() const
    {
        tSolveCounts = counts;
        Region = region;
        Mode = mode;
        Target = target;
        WorkState = work;
        SatLiquid = liquid;
        SatVapour = vapour;
        SatTemp = satTemp;
    }
};

// An evaluation through FirstFaultEntry, its replay starting from the
// working variables as they were.
template <class Routine>
auto Evaluation(Routine routine)
{
    // Saved before the routine runs, so that a replay restores the working variables and counts as
    // they were on entry.
    const WorkingVariables before = WorkingVariables::Save();
    return FirstFaultEntry(routine, [&before] { before.Restore(); });
}

}  // namespace

SolveCounts CurrentSolveCounts() noexcept
{
    return tSolveCounts;
}

void PsatResidual(double t, double p, double& f)
{
    PublicEntry(PsatResidualStep<Checks::EachStep>, t, p, f);
}

void TsatP(int limit, double& t, double p, double tolerance)
{
    // Only the counts need restoring, since TsatP changes no other working variable, and t is
    // captured by value, so a replay starts from the caller's estimate.
    const SolveCounts before = tSolveCounts;
    t = FirstFaultEntry([=]<Checks C>() { return TsatPValue<C>(limit, t, p, tolerance); },
                        [&before] { tSolveCounts = before; });
}

void Jacobian(int n, const Vector2& x, Matrix2x3& A, double step, ResidualFunction residuals)
{
    PublicEntry(JacobianStep<Checks::EachStep>, n, x, A, step, residuals);
}

void Gauss(int n, const Matrix2x3& A, Vector2& dx)
{
    PublicEntry(GaussStep<Checks::EachStep>, n, A, dx);
}

void Sistema(int n, int limit, Vector2& x, double step, double tolerance, ResidualFunction residuals)
{
    PublicEntry(SistemaStep<Checks::EachStep>, n, limit, x, step, tolerance, residuals, 0);
}

void Residuals(int n, Vector2 x, Vector2& F)
{
    PublicEntry(ResidualsStep<Checks::EachStep>, n, x, F);
}

SaturatedStates SaturationAt(double p)
{
    return Evaluation([p]<Checks C>() { return SaturationAtStep<C>(p); });
}

void CalcState(int mode, int& region, TSteamState& state)
{
    const Evaluated e = Evaluation([mode, &state]<Checks C>() { return CalcStateStep<C>(mode, state); });
    state = e.state;
    region = e.region;
}

void CalcConvergedState(int mode, int& region, TSteamState& state)
{
    // A limit reached in TsatP or in any solve raises NotConverged; the result is built on copies,
    // so state and region change only on success.
    const unsigned long limitsBefore = tSolveCounts.limitsReached;
    TSteamState result = state;
    int resultRegion = region;
    CalcState(mode, resultRegion, result);
    if (tSolveCounts.limitsReached != limitsBefore)
        throw NotConverged();
    state = result;
    region = resultRegion;
}

}  // namespace steam
