// The turbine calculation over the whole domain a user can type: every case
// either gives finite values in all twenty displayed fields or fails with one
// of the messages the window shows (a floating-point fault, a pressure out of
// range, the solver's redundant system, a solve stopped at its iteration
// limit). None may crash, hang, or show a NaN or an infinity, and none may
// return an unsolved state.
//
// The cases are a grid through the boundaries and the phase changes, then
// random cases from a fixed seed; they run on every core, since the property
// library's working state is per thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "app/core/calc/turbine.h"
#include "app/core/cases/windowmodel.h"
#include "steam/diagnostics.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"
#include "steam/firstfault.h"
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
constexpr int kRandomCases = 10'000;
#else
constexpr int kRandomCases = 100'000;
#endif
constexpr std::uint64_t kSeed = 20240501;

// What the window's fields admit (the window clamps the inlet at 190 bar and 1300 °C).
constexpr Range kPressureBar{0.006109, 190.0};
constexpr Range kTemperatureC{0.0, 1300.0};
constexpr Range kEfficiency{0.0, 1.2};
constexpr Range kFlowKgS{1e-3, 1e4};  // magnitudes of the random flows and powers
constexpr Range kPowerKW{1e-2, 1e7};

// Grid values: the range limits, values just outside them, the product's
// critical temperature and the pole of the equation's first column beside it;
// each inlet pressure also meets its own saturation temperature exactly.
constexpr double kGridInletBar[] = {0.006109, 0.01, 0.07, 1.0, 10.0, 80.0, 100.0, 165.0, 190.0};
constexpr double kGridOutletBar[] = {0.006, 0.006109, 0.01, 0.07, 1.0, 10.0, 80.0, 100.0, 165.0, 190.0, 190.01};
constexpr double kGridTemperatureC[] = {0.0,   0.01,  1.0,     25.0,      100.0, 200.0, 300.0,
                                        350.0, 370.0, 374.136, 374.13606, 400.0, 480.0, 800.0, 1300.0};
constexpr double kGridEfficiency[] = {0.0, 0.5, 0.85, 1.0, 1.2};

// The saturation temperature that CalcState computes at p bar.
double SaturationTemperature(double p)
{
    double t = steam::kSatTempStart;
    steam::TsatP(steam::kTsatLimit, t, p / kBarPerMPa, steam::kTsatTolerance);
    return t;
}

std::vector<Case> GridCases()
{
    return sweep::GridCases(kGridInletBar, kGridTemperatureC, kGridOutletBar, kGridEfficiency,
                            [](double p1) -> std::optional<double> { return SaturationTemperature(p1); });
}

// A flow or a power: mostly positive, sometimes negative or zero.
double SignedMagnitude(std::mt19937_64& gen, Range magnitude)
{
    const double u = Unit(gen);
    if (u < 0.05)
        return 0.0;
    return (u < 0.15 ? -1.0 : 1.0) * LogUniform(gen, magnitude);
}

std::vector<Case> RandomCases(int count)
{
    std::mt19937_64 gen(kSeed);
    std::vector<Case> cases;
    for (int i = 0; i < count; ++i) {
        Case c;
        c.p1 = LogUniform(gen, kPressureBar);
        c.T1 = Uniform(gen, kTemperatureC);
        c.p2 = LogUniform(gen, kPressureBar);
        c.efis = Uniform(gen, kEfficiency);
        c.given.powerGiven = Unit(gen) < 0.5;
        c.given.mvap = c.given.powerGiven ? 0.0 : SignedMagnitude(gen, kFlowKgS);
        c.given.W = c.given.powerGiven ? SignedMagnitude(gen, kPowerKW) : 0.0;
        cases.push_back(c);
    }
    return cases;
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases = GridCases();
    const std::vector<Case> random = RandomCases(kRandomCases);
    cases.insert(cases.end(), random.begin(), random.end());
    return cases;
}

// Diagnostic lines, counted on the thread that writes them.
thread_local long tDiagnosticLines = 0;
thread_local std::map<std::string, long>* tDiagnosticKinds = nullptr;

void CountDiagnostic(std::string_view line)
{
    ++tDiagnosticLines;
    if (tDiagnosticKinds)
        ++(*tDiagnosticKinds)[std::string(line)];
}

struct Tally {
    long cases = 0;
    long finite = 0;
    std::map<std::string, long> failures;  // by the message the window shows
    long withDiagnostics = 0;
    std::map<std::string, long> diagnosticLines;  // by line
    double slowestSeconds = 0.0;
    long violationCount = 0;
    std::vector<std::string> violations;  // the first few

    void Merge(const Tally& t)
    {
        cases += t.cases;
        finite += t.finite;
        withDiagnostics += t.withDiagnostics;
        violationCount += t.violationCount;
        for (const auto& [message, n] : t.failures)
            failures[message] += n;
        for (const auto& [line, n] : t.diagnosticLines)
            diagnosticLines[line] += n;
        slowestSeconds = std::max(slowestSeconds, t.slowestSeconds);
        violations.insert(violations.end(), t.violations.begin(), t.violations.end());
    }
};

constexpr std::size_t kViolationsKept = 20;

std::string Describe(const Case& c)
{
    std::ostringstream text;
    text.precision(17);
    text << "CalcTurbine(" << c.p1 << ", " << c.T1 << ", " << c.p2 << ", " << c.efis << ", " << c.given.mvap << ", "
         << c.given.W << ", " << (c.given.powerGiven ? "true" : "false") << ")";
    return text.str();
}

void Violation(Tally& t, const Case& c, const std::string& what)
{
    ++t.violationCount;
    if (t.violations.size() < kViolationsKept)
        t.violations.push_back(Describe(c) + ": " + what);
}

// A result is a solved one: its states lie at the pressures and the entropy
// and enthalpy that the calculation asked for.
constexpr double kPressureTolerance = 1e-4;  // relative; the wet mixture's lies within 4e-5
constexpr double kPropertyTolerance = 1e-6;  // kJ/kg and kJ/(kg K)

std::string Unsolved(const Case& c, const TTurbineResult& r)
{
    const auto offPressure = [](double mpa, double bar) {
        return !(std::fabs(mpa * kBarPerMPa / bar - 1.0) <= kPressureTolerance);
    };
    if (offPressure(r.Estado1.p(), c.p1))
        return "inlet pressure " + std::to_string(r.Estado1.p() * kBarPerMPa);
    if (offPressure(r.Estado2s.p(), c.p2) || !(std::fabs(r.Estado2s.s() - r.Estado1.s()) <= kPropertyTolerance))
        return "isentropic outlet not at p2 and s1";
    if (offPressure(r.Estado2.p(), c.p2) ||
        !(std::fabs(r.Estado2.h() - (r.Estado1.h() - r.Wesp)) <= kPropertyTolerance))
        return "outlet not at p2 and h1 - Wesp";
    return {};
}

void RunCase(const Case& c, Tally& t)
{
    ++t.cases;
    const long linesBefore = tDiagnosticLines;
    try {
        const TTurbineResult r = CalcTurbine(c.p1, c.T1, c.p2, c.efis, c.given.mvap, c.given.W, c.given.powerGiven);
        // The twenty values that the window writes back.
        const ReadInputs read{c.T1, c.efis};
        const auto bad = std::find_if(kWindowFields.begin(), kWindowFields.end(), [&](const WindowField& f) {
            return !std::isfinite(ShownValue(f, r, read));
        });
        const std::string unsolved = Unsolved(c, r);
        if (bad != kWindowFields.end())
            Violation(t, c, std::string(bad->name) + " = " + std::to_string(ShownValue(*bad, r, read)));
        else if (!unsolved.empty())
            Violation(t, c, "a result, yet " + unsolved);
        else
            ++t.finite;
    } catch (const steam::FloatingPointFault& e) {
        ++t.failures[e.what()];
    } catch (const steam::PressureOutOfRange&) {
        ++t.failures[PressureRangeMessage('.')];
    } catch (const steam::RedundantSystem& e) {
        // The solver's halt on a zero row, shown as a message instead.
        ++t.failures[e.what()];
    } catch (const steam::NotConverged& e) {
        ++t.failures[e.what()];
        if (tDiagnosticLines == linesBefore)
            Violation(t, c, "not converged, yet no iteration limit's line");
    } catch (const std::exception& e) {
        Violation(t, c, std::string("unexpected failure: ") + e.what());
    }
    if (tDiagnosticLines != linesBefore)
        ++t.withDiagnostics;
}

Tally RunAll(const std::vector<Case>& cases, unsigned threads)
{
    std::atomic<std::size_t> next{0};
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            Tally& t = tallies[w];
            tDiagnosticKinds = &t.diagnosticLines;
            for (std::size_t i; (i = next.fetch_add(1)) < cases.size();) {
                const auto start = std::chrono::steady_clock::now();
                RunCase(cases[i], t);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                t.slowestSeconds = std::max(t.slowestSeconds, took.count());
            }
            tDiagnosticKinds = nullptr;
        });
    for (std::thread& w : workers)
        w.join();
    Tally total;
    for (const Tally& t : tallies)
        total.Merge(t);
    return total;
}

std::string SummaryLine(const Tally& t, double seconds, unsigned threads)
{
    std::ostringstream line;
    line << "domain sweep: " << t.cases << " cases in " << seconds << " s on " << threads << " threads: " << t.finite
         << " finite";
    for (const auto& [message, n] : t.failures)
        line << "; " << n << " \"" << message << "\"";
    line << "; " << t.violationCount << " violations; " << t.withDiagnostics
         << " cases wrote diagnostic lines; slowest case " << t.slowestSeconds * 1e3 << " ms";
    return line.str();
}

TEST(DomainSweep, EveryCaseGivesFiniteFieldsOrADocumentedMessage)
{
    const std::vector<Case> cases = AllCases();
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());

    steam::SetDiagnosticSink(&CountDiagnostic);
    const auto start = std::chrono::steady_clock::now();
    const Tally t = RunAll(cases, threads);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    steam::SetDiagnosticSink(nullptr);

    std::printf("%s\n", SummaryLine(t, took.count(), threads).c_str());
    for (const auto& [line, n] : t.diagnosticLines)
        std::printf("  %ld x %s\n", n, line.c_str());

    EXPECT_EQ(t.cases, static_cast<long>(cases.size()));
    for (const std::string& v : t.violations)
        ADD_FAILURE() << v;
    // Not a sweep of refusals only: most expansions with a positive flow or
    // power give results, and they make up more than a third of the cases.
    EXPECT_GT(t.finite, t.cases / 3);
    EXPECT_GT(t.failures.size(), 1u);
}

// ---- The fast pass against the step-by-step run ----

// Runs every case on every core; each call gets the case's index.
template <class Run>
void ForEachCase(const std::vector<Case>& cases, Run run)
{
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < std::max(1u, std::thread::hardware_concurrency()); ++w)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next.fetch_add(1)) < cases.size();)
                run(i, cases[i]);
        });
    for (std::thread& w : workers)
        w.join();
}

// What a case did, bit for bit: its failure or its result, and its lines.
struct Outcome {
    std::string failure;  // the exception's type and message; empty on success
    TTurbineResult result{};
    std::string lines;
};

thread_local std::string* tLines = nullptr;

void CaptureDiagnostic(std::string_view line)
{
    if (tLines) {
        tLines->append(line);
        *tLines += '\n';
    }
}

Outcome Calculate(const Case& c)
{
    Outcome o;
    tLines = &o.lines;
    try {
        o.result = CalcTurbine(c.p1, c.T1, c.p2, c.efis, c.given.mvap, c.given.W, c.given.powerGiven);
    } catch (const std::exception& e) {
        o.failure = std::string(typeid(e).name()) + ": " + e.what();
    }
    tLines = nullptr;
    return o;
}

// Doubles and records of doubles, which hold no padding.
template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameOutcome(const Outcome& a, const Outcome& b)
{
    const TTurbineResult& x = a.result;
    const TTurbineResult& y = b.result;
    return a.failure == b.failure && a.lines == b.lines && SameBits(x.Estado1, y.Estado1) &&
           SameBits(x.Estado2s, y.Estado2s) && SameBits(x.Estado2, y.Estado2) && SameBits(x.Wesp, y.Wesp) &&
           SameBits(x.mvap, y.mvap) && SameBits(x.W, y.W) && SameBits(x.Irr, y.Irr) && SameBits(x.ef2L, y.ef2L) &&
           x.Region1 == y.Region1 && x.Region2s == y.Region2s && x.Region2 == y.Region2;
}

TEST(DomainSweep, FastPassGivesTheOutcomeOfTheStepByStepRun)
{
    const std::vector<Case> cases = AllCases();
    std::atomic<long> failed{0}, withLines{0}, differing{0};
    std::mutex mutex;
    std::vector<std::string> differences;  // the first few

    steam::SetDiagnosticSink(&CaptureDiagnostic);
    ForEachCase(cases, [&](std::size_t, const Case& c) {
        const Outcome fast = Calculate(c);
        Outcome stepwise;
        {
            steam::StepByStepOnly reference;
            stepwise = Calculate(c);
        }
        failed += !fast.failure.empty();
        withLines += !fast.lines.empty();
        if (!SameOutcome(fast, stepwise)) {
            ++differing;
            const std::lock_guard lock(mutex);
            if (differences.size() < kViolationsKept)
                differences.push_back(Describe(c) + ": fast \"" + fast.failure + fast.lines + "\", step by step \"" +
                                      stepwise.failure + stepwise.lines + "\"");
        }
    });
    steam::SetDiagnosticSink(nullptr);

    std::printf("fast pass against the step-by-step run: %zu cases, %ld failed, %ld wrote lines, %ld differ\n",
                cases.size(), failed.load(), withLines.load(), differing.load());
    EXPECT_EQ(differing, 0);
    for (const std::string& d : differences)
        ADD_FAILURE() << d;
}

// ---- Results found without a halved step, against those recorded ----

// The results of the cases that succeed without a halved Newton step and
// without an iteration limit, recorded before steps were halved: a case
// whose evaluations never fault gives every bit as it did then.
struct RecordedResults {
    long count;
    std::uint64_t digest;  // sum of CaseDigest over those cases
};
#ifdef QUORIX_SANITIZE
constexpr RecordedResults kRecorded{20'280, 10352934468305296178ull};
#else
constexpr RecordedResults kRecorded{97'838, 13585033788776403841ull};
#endif

const std::string kLimitLines[] = {"ATINGIDO O MAXIMO DE ITERACOES", "SISTEMA INFORMA: NUMERO MAXIMO DE ITERACOES"};

bool ReachedALimit(const std::string& lines)
{
    return std::any_of(std::begin(kLimitLines), std::end(kLimitLines),
                       [&](const std::string& line) { return lines.find(line) != std::string::npos; });
}

// FNV-1a over the case's index and every bit of its result.
std::uint64_t CaseDigest(std::uint64_t index, const TTurbineResult& r)
{
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&h](const void* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            h ^= static_cast<const unsigned char*>(data)[i];
            h *= 1099511628211ull;
        }
    };
    add(&index, sizeof index);
    for (const TSteamState* s : {&r.Estado1, &r.Estado2s, &r.Estado2})
        add(s->data(), s->size() * sizeof(double));
    for (double v : {r.Wesp, r.mvap, r.W, r.Irr, r.ef2L})
        add(&v, sizeof v);
    for (int region : {r.Region1, r.Region2s, r.Region2})
        add(&region, sizeof region);
    return h;
}

TEST(DomainSweep, ResultsFoundWithoutAHalvedStepAreAsRecorded)
{
    const std::vector<Case> cases = AllCases();
    std::atomic<long> count{0}, rescued{0};
    std::atomic<std::uint64_t> digest{0};

    steam::SetDiagnosticSink(&CaptureDiagnostic);
    ForEachCase(cases, [&](std::size_t index, const Case& c) {
        const unsigned long halvedBefore = steam::CurrentSolveCounts().halvedSteps;
        const Outcome o = Calculate(c);
        const bool halved = steam::CurrentSolveCounts().halvedSteps != halvedBefore;
        if (!o.failure.empty())
            return;
        if (halved) {
            ++rescued;
        } else if (!ReachedALimit(o.lines)) {
            ++count;
            digest += CaseDigest(index, o.result);
        }
    });
    steam::SetDiagnosticSink(nullptr);

    std::printf("results without a halved step or an iteration limit: %ld, digest %llu; %ld found with halved steps\n",
                count.load(), static_cast<unsigned long long>(digest.load()), rescued.load());
    EXPECT_EQ(count, kRecorded.count);
    EXPECT_EQ(digest, kRecorded.digest);
}

}  // namespace
}  // namespace quorix
