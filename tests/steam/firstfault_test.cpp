// The fast pass (one flag test per evaluation) against the step-by-step
// run, and the holding back of diagnostic lines that it relies on.
#include "steam/firstfault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "steam/diagnostics.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace steam {
namespace {

// Lines received by the sink, each ended by a newline.
std::string gLines;

void Capture(std::string_view line)
{
    gLines.append(line);
    gLines += '\n';
}

// Captures the diagnostic lines for the life of a test.
class CapturedLines {
public:
    // Clears the buffer and installs the sink for the life of the object, and the destructor
    // removes the sink. Take returns the lines and empties the buffer.
    CapturedLines() { gLines.clear(), SetDiagnosticSink(&Capture); }
    ~CapturedLines() { SetDiagnosticSink(nullptr); }
    std::string Take() { return std::exchange(gLines, {}); }
};

TEST(HeldDiagnostics, ReleasedLinesKeepTheirOrderAndDroppedOnesVanish)
{
    CapturedLines captured;
    WriteDiagnostic("before");
    {
        HeldDiagnostics outer;
        WriteDiagnostic("a");
        {
            HeldDiagnostics inner;
            WriteDiagnostic("b");
            WriteDiagnostic("c");
            // The existing check shows the sink still holds only "before" after this release.
            inner.Release();  // to the outer holder, not to the sink
            EXPECT_EQ(gLines, "before\n");
            // Written after the release but still inside the inner scope, "d" comes out after "c".
            WriteDiagnostic("d");
        }
        {
            // Destroyed without Release, this holder discards its line.
            HeldDiagnostics dropped;
            WriteDiagnostic("never written");
        }
        outer.Release();
    }
    WriteDiagnostic("after");
    EXPECT_EQ(captured.Take(), "before\na\nb\nc\nd\nafter\n");
}

TEST(HeldDiagnostics, EveryLineIsCountedOnce)
{
    CapturedLines captured;
    // The count rises by 2, so lines are not counted both when held and again when released.
    const std::size_t start = DiagnosticLineCount();
    {
        HeldDiagnostics held;
        WriteDiagnostic("x");
        WriteDiagnostic("y");
        held.Release();
    }
    EXPECT_EQ(DiagnosticLineCount(), start + 2);
}

// What an evaluation did: its result or its failure, its lines, and the
// working variables it left.
struct Outcome {
    std::string failure;  // exception type and message; empty on success
    std::vector<double> numbers;
    std::string lines;
    std::vector<double> working;
};

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    // Equal sizes and identical bytes. The empty case returns true without calling memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

std::vector<double> WorkingVariables()
{
    // Flattens the shared working variables in a fixed order: Region, Mode, both Target values,
    // SatTemp, then WorkState, SatLiquid and SatVapour.
    std::vector<double> w{static_cast<double>(Region), static_cast<double>(Mode), Target[0], Target[1], SatTemp};
    for (const TSteamState* s : {&WorkState, &SatLiquid, &SatVapour})
        w.insert(w.end(), s->begin(), s->end());
    return w;
}

void ClearWorkingVariables()
{
    // Resets them so both runs start from the same working state.
    Region = Mode = 0;
    Target = {};
    SatTemp = 0.0;
    WorkState = SatLiquid = SatVapour = {};
}

using Evaluation = std::function<std::vector<double>()>;

Outcome Evaluate(const Evaluation& evaluate, CapturedLines& captured)
{
    // Any std::exception is recorded by its dynamic type name and message. The lines and working
    // variables are taken even after a failure.
    Outcome o;
    try {
        o.numbers = evaluate();
    } catch (const std::exception& e) {
        o.failure = std::string(typeid(e).name()) + ": " + e.what();
    }
    o.lines = captured.Take();
    o.working = WorkingVariables();
    return o;
}

Evaluation State(int mode, double p, double value)
{
    // mode, p and value are captured by copy. region starts at -1 and is appended after the
    // record.
    return [=] {
        TSteamState s = GivenState(mode, p, value);
        int region = -1;
        CalcState(mode, region, s);
        std::vector<double> numbers(s.begin(), s.end());
        numbers.push_back(region);
        return numbers;
    };
}

Evaluation Saturation(double p)
{
    return [=] {
        // The liquid record is followed by the vapour record.
        const SaturatedStates sat = SaturationAt(p);
        std::vector<double> numbers(sat.liquid.begin(), sat.liquid.end());
        numbers.insert(numbers.end(), sat.vapour.begin(), sat.vapour.end());
        return numbers;
    };
}

Evaluation Tsat(int limit, double p)
{
    return [=] {
        double t = kSatTempStart;
        TsatP(limit, t, p, kTsatTolerance);
        return std::vector<double>{t};
    };
}

// Successes, every fault kind, a redundant system, iteration limits, NaN
// inputs and refusals; consecutive evaluations share pressures, so that the
// fast pass reuses a saturation it found.
std::vector<std::pair<std::string, Evaluation>> Evaluations()
{
    // NaN inputs reach every mode.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::pair<std::string, Evaluation>> list;
    const auto add = [&](std::string name, Evaluation e) { list.emplace_back(std::move(name), std::move(e)); };
    // Six pressures from kPressureMin to 19, each with states across all four modes, a saturation
    // and three TsatP limits.
    for (double p : {kPressureMin, 0.007, 0.101325, 1.0, 8.0, 19.0}) {
        const std::string at = " at " + std::to_string(p) + " MPa";
        for (double t : {-300.0, -5.0, 25.0, 150.0, 374.136, 480.0, 1300.0, 1e6, nan})
            add("t " + std::to_string(t) + at, State(kModeTemperature, p, t));
        for (double h : {-1e4, 100.0, 2400.0, 2700.0, 3348.0, 10000.0, 1e300, nan})
            add("h " + std::to_string(h) + at, State(kModeEnthalpy, p, h));
        for (double s : {0.3, 6.6585, 6.9, 1000.0, nan})
            add("s " + std::to_string(s) + at, State(kModeEntropy, p, s));
        for (double x : {0.0, 0.25, 1.0, 1.5})
            add("x " + std::to_string(x) + at, State(kModeQuality, p, x));
        add("saturation" + at, Saturation(p));
        for (int limit : {1, 3, kTsatLimit})
            add("Tsat limit " + std::to_string(limit) + at, Tsat(limit, p));
    }
    // Out-of-range pressures and an invalid mode add refusals to the table.
    add("pressure above the range", State(kModeTemperature, 19.5, 400.0));
    add("saturation below the range", Saturation(1e-4));
    add("Tsat at a negative pressure", Tsat(kTsatLimit, -1.0));
    add("invalid mode", State(7, 1.0, 1.0));
    return list;
}

TEST(FirstFault, FastPassGivesTheOutcomeOfTheStepByStepRun)
{
    CapturedLines captured;
    const auto evaluations = Evaluations();
    std::vector<Outcome> fast;
    // Working variables are cleared before each run, because evaluations share them and both runs
    // must start alike.
    ClearWorkingVariables();
    for (const auto& [name, evaluate] : evaluations)
        fast.push_back(Evaluate(evaluate, captured));
    std::vector<Outcome> stepwise;
    {
        // The second run goes step by step while this object is alive.
        StepByStepOnly reference;
        ClearWorkingVariables();
        for (const auto& [name, evaluate] : evaluations)
            stepwise.push_back(Evaluate(evaluate, captured));
    }
    int failures = 0, withLines = 0;
    for (std::size_t i = 0; i < evaluations.size(); ++i) {
        const std::string& name = evaluations[i].first;
        // Each evaluation is compared on failure text, result bits, lines and the working
        // variables it left.
        EXPECT_EQ(fast[i].failure, stepwise[i].failure) << name;
        EXPECT_TRUE(SameBits(fast[i].numbers, stepwise[i].numbers)) << name;
        EXPECT_EQ(fast[i].lines, stepwise[i].lines) << name;
        EXPECT_TRUE(SameBits(fast[i].working, stepwise[i].working)) << name;
        failures += !fast[i].failure.empty();
        withLines += !fast[i].lines.empty();
    }
    // The table reaches the paths that matter.
    EXPECT_GT(failures, 20);
    // More than 10 evaluations must write diagnostic lines.
    EXPECT_GT(withLines, 10);
}

TEST(FirstFault, LinesOfAFailedFastPassAreWrittenOnceByTheReplay)
{
    // The vapour solve stops at its iteration limit and the evaluation then
    // faults: the fast pass's line is dropped and the replay writes it.
    const Evaluation evaluate = State(kModeEnthalpy, 0.10897131800572667, 8955.9961364325882);
    CapturedLines captured;
    const Outcome fast = Evaluate(evaluate, captured);
    // The fast pass still reports the Sistema line once, as the replay writes it.
    EXPECT_EQ(fast.lines, "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES EXCEDIDO\n");
    EXPECT_NE(fast.failure, "");
    StepByStepOnly reference;
    const Outcome stepwise = Evaluate(evaluate, captured);
    EXPECT_EQ(fast.lines, stepwise.lines);
    // The failure matches as well, so the reported fault is the replay's.
    EXPECT_EQ(fast.failure, stepwise.failure);
}

}  // namespace
}  // namespace steam
