#include "dtvp03.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "dTH2O_1.h"
#include "diagnostics.h"
#include "faults.h"
#include "fpfault.h"
#include "steps.h"

namespace steam {

namespace {

constexpr double kTsatRelativeStep = 5e-6;
constexpr double kSmallCoefficient = 1e-10;

// The routines without the flag clearing of their public entry: inside an
// evaluation every step has already tested the flags.
void PsatResidualStep(double t, double p, double& f);
void TsatPStep(int limit, double& t, double p, double tolerance);
void JacobianStep(int n, const Vector2& x, Matrix2x3& A, double step, ResidualFunction residuals);
void GaussStep(int n, const Matrix2x3& A, Vector2& dx);
void SistemaStep(int n, int limit, Vector2& x, double step, double tolerance,
                 ResidualFunction residuals);
void ResidualsStep(int n, Vector2 x, Vector2& F);

// A solve of the evaluation, on the equations of the current Mode.
void Solve(int n, Vector2& z)
{
    SistemaStep(n, kSistemaLimit, z, kSistemaStep, kSistemaTolerance, &ResidualsStep);
}

std::string NumberText(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void RejectInvalidRequest(int mode, const TSteamState& state)
{
    if (mode < kModeTemperature || mode > kModeQuality)
        throw std::invalid_argument("Modo de cálculo inválido: " + std::to_string(mode) +
                                    " (admitidos 1 a 4)");
    const double quality = state.x();
    if (mode == kModeQuality && !(quality >= 0.0 && quality <= 1.0))
        throw std::invalid_argument("Título fora da faixa de 0 a 1: " + NumberText(quality));
}

// Stores the solved vector and the state's properties into the record.
void EvaluateInto(TSteamState& record, const Vector2& z)
{
    record.v() = z[0];
    record.t() = z[1];
    step::PropsVT(z[0], z[1], record.p(), record.u(), record.h(), record.s());
    record.ex() = step::FlowExergy(record.h(), kDeadH0, kDeadT0, record.s(), kDeadS0);
}

void SolveSaturated(TSteamState& record, Vector2 z, int mode, double quality)
{
    Mode = kModeSaturated;
    Solve(1, z);
    Mode = mode;
    EvaluateInto(record, z);
    record.x() = quality;
}

// Start of an ideal-gas specific volume at temperature t (°C) and pressure p (MPa), cm3/g.
double IdealGasVolume(double t, double p)
{
    BeginFpStep(t, p);
    const double v = (t + kKelvinAtZeroCelsius) * kGasConstant / p;
    EndFpStep(v);
    return v;
}

double PhaseIndicator(int mode, double target, const TSteamState& liquid, const TSteamState& vapour,
                      double satTemp)
{
    double hf = liquid.h(), hg = vapour.h(), sf = liquid.s(), sg = vapour.s();
    BeginFpStep(target, hf, hg, sf, sg, satTemp);
    double D;
    switch (mode) {
    case kModeTemperature: D = target / satTemp; break;
    case kModeEnthalpy: D = (target - hf) / (hg - hf); break;
    case kModeEntropy: D = (target - sf) / (sg - sf); break;
    default: D = target; break;
    }
    EndFpStep(D);
    return D;
}

void MixSaturated(double D)
{
    BeginFpStep(D);
    const double w = 1.0 - D;
    for (int i = 0; i < 10; ++i)
        WorkState[i] = w * SatLiquid[i] + D * SatVapour[i];
    EndFpStep(WorkState);
    WorkState.t() = SatTemp;
    WorkState.x() = D;
}

void SolveVapour(int mode, double D)
{
    if (mode == kModeTemperature) {
        Vector2 z{IdealGasVolume(Target[1], Target[0]), Target[1]};
        Solve(1, z);
        EvaluateInto(WorkState, z);
        return;
    }
    double vg = SatVapour.v(), tg = SatVapour.t();
    BeginFpStep(vg, tg, D);
    Vector2 z{vg * D, tg * D};
    EndFpStep(z);
    Solve(2, z);
    EvaluateInto(WorkState, z);
}

void SolveLiquid(int mode)
{
    if (mode == kModeTemperature) {
        Vector2 z{kLiquidStartVolume, Target[1]};
        Solve(1, z);
        EvaluateInto(WorkState, z);
        return;
    }
    // Scale the saturation temperature by how far the target lies below the saturated liquid.
    double f = mode == kModeEnthalpy ? SatLiquid.h() : SatLiquid.s();
    double target = Target[1], satTemp = SatTemp;
    BeginFpStep(f, target, satTemp);
    Vector2 z{kLiquidStartVolume, satTemp - satTemp * (f - target) / f};
    EndFpStep(z);
    Solve(2, z);
    EvaluateInto(WorkState, z);
}

void RequireAdmittedPressure(double p)
{
    if (!(p >= kPressureMin && p <= kPressureMax))
        throw PressureOutOfRange(p);
}

// SatTemp, SatLiquid and SatVapour at the target pressure; Mode returns to mode.
void FindSaturation(int mode)
{
    SatTemp = kSatTempStart;
    TsatPStep(kTsatLimit, SatTemp, Target[0], kTsatTolerance);
    SolveSaturated(SatLiquid, {kLiquidStartVolume, SatTemp}, mode, 0.0);
    SolveSaturated(SatVapour, {IdealGasVolume(SatTemp, Target[0]), SatTemp}, mode, 1.0);
}

double QualityValue(double h, double hf, double hg)
{
    BeginFpStep(h, hf, hg);
    const double x = (h - hf) / (hg - hf);
    EndFpStep(x);
    return x;
}

void PsatResidualStep(double t, double p, double& f)
{
    double ratio = step::PsatT(t);
    BeginFpStep(ratio, p);
    const double value = kCriticalPressure * ratio - p;
    EndFpStep(value);
    f = value;
}

void TsatPStep(int limit, double& t, double p, double tolerance)
{
    int counter = 1;
    double d = 0.0;
    double estimate = t;
    while (counter <= limit && d >= 0.0) {
        double f0, f1;
        PsatResidualStep(estimate, p, f0);
        BeginFpStep(estimate);
        const double t1 = estimate * (1.0 + kTsatRelativeStep);
        EndFpStep(t1);
        PsatResidualStep(t1, p, f1);
        BeginFpStep(estimate, f0, f1, tolerance);
        const double slope = (f1 - f0) / (estimate * kTsatRelativeStep);
        const double delta = f0 / slope;
        estimate = estimate - delta;
        d = std::fabs(delta) - std::fabs(tolerance * estimate);
        EndFpStep(estimate, d);
        ++counter;
    }
    t = estimate;
    if (counter > limit && d >= 0.0)
        WriteDiagnostic("ATINGIDO O MAXIMO DE ITERACOES = " + std::to_string(limit));
}

void JacobianStep(int n, const Vector2& x, Matrix2x3& A, double step, ResidualFunction residuals)
{
    Vector2 F0{};
    residuals(n, x, F0);
    for (int j = 0; j < n; ++j) {
        Vector2 w = x;
        BeginFpStep(w, step);
        w[j] = x[j] + step;
        EndFpStep(w);
        Vector2 F{};
        residuals(n, w, F);
        BeginFpStep(F, F0, step);
        for (int i = 0; i < n; ++i)
            A[i][j] = (F[i] - F0[i]) / step;
        EndFpStep(A);
    }
    for (int i = 0; i < n; ++i)
        A[i][n] = -F0[i];
}

void GaussStep(int n, const Matrix2x3& A, Vector2& dx)
{
    Matrix2x3 a = A;
    std::array<int, 2> L{0, 1};
    std::array<double, 2> scale{};
    Vector2 result = dx;
    BeginFpStep(a);
    for (int k = 0; k < n - 1; ++k) {
        for (int i = k; i < n; ++i) {
            const int r = L[i];
            double s = 0.0;
            for (int j = k; j < n; ++j)
                if (std::fabs(a[r][j]) > s)
                    s = std::fabs(a[r][j]);
            if (s < kSmallCoefficient)
                WriteDiagnostic("GAUSS INFORMA: COEFICIENTES MUITO PEQUENOS");
            if (s == 0.0) {
                WriteDiagnostic("GAUSS INFORMA: SISTEMA DE EQUACOES APRESENTA REDUNDANCIA > HALT");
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
    for (int i = n - 2; i >= 0; --i) {
        double sum = 0.0;
        for (int j = n - 1; j > i; --j)
            sum = sum - result[j] * a[L[i]][j];
        result[i] = (sum + a[L[i]][n]) / a[L[i]][i];
    }
    EndFpStep(result);
    dx = result;
}

void SistemaStep(int n, int limit, Vector2& x, double step, double tolerance,
                 ResidualFunction residuals)
{
    for (int k = 1; k <= limit; ++k) {
        Matrix2x3 A{};
        Vector2 dx{};
        JacobianStep(n, x, A, step, residuals);
        GaussStep(n, A, dx);
        BeginFpStep(dx, x);
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum = sum + std::fabs(dx[i]);
        const double mean = sum / n;
        for (int i = 0; i < n; ++i)
            x[i] = x[i] + dx[i];
        EndFpStep(mean, x);
        if (mean < tolerance)
            return;
    }
    WriteDiagnostic("SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO");
}

void ResidualsStep(int /*n*/, Vector2 x, Vector2& F)
{
    double first = 0.0;
    double second = 0.0;
    double target1 = Target[0];
    double target2 = Target[1];
    switch (Mode) {
    case kModeTemperature:
        first = step::PressureVT(x[0], target2);
        break;
    case kModeSaturated:
        first = step::PressureVT(x[0], SatTemp);
        break;
    case kModeEnthalpy:
    case kModeEntropy: {
        double p, u, h, s;
        step::PropsVT(x[0], x[1], p, u, h, s);
        first = p;
        second = Mode == kModeEnthalpy ? h : s;
        break;
    }
    default:
        throw std::logic_error("Residuals: no equations for mode " + std::to_string(Mode));
    }
    BeginFpStep(first, second, target1, target2);
    const double f1 = first - target1;
    const double f2 = (Mode == kModeEnthalpy || Mode == kModeEntropy) ? second - target2 : 0.0;
    EndFpStep(f1, f2);
    F[0] = f1;
    F[1] = f2;
}

}  // namespace

void PsatResidual(double t, double p, double& f)
{
    ClearFpFaults();
    PsatResidualStep(t, p, f);
}

void TsatP(int limit, double& t, double p, double tolerance)
{
    ClearFpFaults();
    TsatPStep(limit, t, p, tolerance);
}

void Jacobian(int n, const Vector2& x, Matrix2x3& A, double step, ResidualFunction residuals)
{
    ClearFpFaults();
    JacobianStep(n, x, A, step, residuals);
}

void Gauss(int n, const Matrix2x3& A, Vector2& dx)
{
    ClearFpFaults();
    GaussStep(n, A, dx);
}

void Sistema(int n, int limit, Vector2& x, double step, double tolerance, ResidualFunction residuals)
{
    ClearFpFaults();
    SistemaStep(n, limit, x, step, tolerance, residuals);
}

void Residuals(int n, Vector2 x, Vector2& F)
{
    ClearFpFaults();
    ResidualsStep(n, x, F);
}

SaturatedStates SaturationAt(double p)
{
    ClearFpFaults();
    RequireAdmittedPressure(p);
    Mode = kModeSaturated;
    Target = {p, 0.0};
    FindSaturation(kModeSaturated);
    return {SatLiquid, SatVapour};
}

void CalcState(int mode, int& region, TSteamState& state)
{
    ClearFpFaults();
    RejectInvalidRequest(mode, state);
    Mode = mode;
    Target = {state.p(), state[SlotOfMode(mode)]};
    RequireAdmittedPressure(Target[0]);
    FindSaturation(mode);

    const double D = PhaseIndicator(mode, Target[1], SatLiquid, SatVapour, SatTemp);
    if (D >= 0.0 && D <= 1.0 && mode != kModeTemperature) {
        Region = kWetMixture;
        MixSaturated(D);
    } else if (D < 0.0 || (mode == kModeTemperature && Target[1] < SatTemp)) {
        Region = kCompressedLiquid;
        SolveLiquid(mode);
    } else if (D > 1.0 || mode == kModeTemperature) {
        // Mode 1 at exactly the saturation temperature yields the saturated vapour.
        Region = kSuperheatedVapour;
        SolveVapour(mode, D);
    } else {
        // Only a NaN second property gets here; no region can be chosen for it.
        throw FloatingPointFault(FpFaultKind::InvalidOperation);
    }

    WorkState.x() = QualityValue(WorkState.h(), SatLiquid.h(), SatVapour.h());
    if (WorkState.t() >= kCriticalTemperature)
        Region = kSupercritical;
    state = WorkState;
    region = Region;
}

}  // namespace steam
