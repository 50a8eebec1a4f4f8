// Each failure of a case: its kind and its message in each front end's
// wording, language and units; and a programming error that is no case's.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/core/calc/if97state.h"
#include "app/core/calc/inputlimits.h"
#include "app/core/cases/casefailure.h"
#include "app/core/cases/studytable.h"
#include "app/core/text/language.h"
#include "if97/if97.h"
#include "paramname.h"
#include "steam/dtvp03.h"
#include "steam/faults.h"
#include "steam/fpfault.h"

namespace quorix {
namespace {

// Default units, whose pressures the expected messages give in bar.
const UnitSystem kBar{};
// Dereferences the preset without a check, so the table needs the "us" preset to exist.
const UnitSystem kUs = *UnitPresetNamed("us");

// One classified failure: a callable that throws, and the kind and exact message expected under
// the given language, units and wording.
struct Classified {
    const char* name;
    std::function<void()> fail;
    FailureKind kind;
    Language language;
    UnitSystem units;
    FailureWording wording;
    std::string message;
};

// The rows vary one thing at a time. Batch wording writes decimals with a point and ends with no
// full stop, while WindowWording uses its separator and adds a stop (0.006109 against 0,006109
// bar.). Units change both numbers and unit names, as in flow_lb_h and 2755.7 psia. The text of
// some failures, such as unreadable numbers and floating point faults, does not follow the
// language.
const Classified kClassified[] = {
    {"number text", [] { ReadNumber("x1", '.'); }, FailureKind::MalformedInput, Language::Portuguese, kBar,
     kBatchWording, "'x1' is not a valid floating point value"},
    {"number text in the window", [] { ReadNumber("x1", ','); }, FailureKind::MalformedInput,
     Language::English, kBar, WindowWording(','), "'x1' is not a valid floating point value."},
    {"a row's fields", [] { throw CaseError("expected 7 fields and found 6"); }, FailureKind::MalformedInput,
     Language::Portuguese, kBar, kBatchWording, "expected 7 fields and found 6"},
    {"flow and power, the batch's", [] { CheckOneOfFlowAndPower(true, true, CaseUnitsOf(kUs)); },
     FailureKind::MalformedInput, Language::English, kUs, kBatchWording,
     "fill exactly one of flow_lb_h and power_hp"},
    {"flow and power, the batch's in Portuguese", [] { CheckOneOfFlowAndPower(false, false); },
     FailureKind::MalformedInput, Language::Portuguese, kBar, kBatchWording,
     "preencha exatamente um de flow_kg_s e power_kW"},
    {"flow and power, the window's", [] { CheckOneOfFlowAndPower(false, false, CaseUnitsOf(kUs)); },
     FailureKind::MalformedInput, Language::Portuguese, kUs, WindowWording(','),
     "Preencha exatamente um de flow_kg_s e power_kW."},
    {"flow and power, the window's in English", [] { CheckOneOfFlowAndPower(false, false); },
     FailureKind::MalformedInput, Language::English, kBar, WindowWording('.'),
     "Fill in exactly one of flow_kg_s and power_kW."},
    {"not an expansion", [] { CheckExpansion(80.0, 90.0); }, FailureKind::RefusedInput, Language::Portuguese,
     kBar, WindowWording(','), "A pressão de saída deve ser menor que a de entrada."},
    {"not an expansion in English", [] { CheckExpansion(80.0, 90.0); }, FailureKind::RefusedInput,
     Language::English, kBar, kBatchWording, "The outlet pressure must be lower than the inlet pressure"},
    {"temperature in °C", [] { CheckTemperature(1400.0); }, FailureKind::RefusedInput, Language::Portuguese,
     kBar, kBatchWording, "Temperatura fora da faixa válida: 0.01 a 1300 °C"},
    {"temperature in °F, the window's", [] { CheckTemperature(1400.0); }, FailureKind::RefusedInput,
     Language::Portuguese, kUs, WindowWording(','), "Temperatura fora da faixa válida: 32,018 a 2372 °F."},
    {"temperature in °F in English", [] { CheckTemperature(1400.0); }, FailureKind::RefusedInput,
     Language::English, kUs, kBatchWording, "Temperature outside the valid range: 32.018 to 2372 °F"},
    {"quality", [] { throw steam::QualityOutOfRange(1.5); }, FailureKind::RefusedInput, Language::English, kBar,
     kBatchWording, "Quality outside the range 0 to 1: 1.5"},
    {"sweep count", [] { SweepValues(0.0, 1.0, 1); }, FailureKind::RefusedInput, Language::Portuguese, kBar,
     WindowWording('.'), "Informe de 2 a 1000 casos."},
    {"pressure in bar", [] { throw steam::PressureOutOfRange(25.0); }, FailureKind::PressureOutOfRange,
     Language::Portuguese, kBar, kBatchWording, "Pressão fora da faixa válida: 0.006109 a 190 bar"},
    {"pressure in bar, the window's", [] { throw steam::PressureOutOfRange(25.0); },
     FailureKind::PressureOutOfRange, Language::Portuguese, kBar, WindowWording(','),
     "Pressão fora da faixa válida: 0,006109 a 190 bar."},
    {"pressure in psia in English", [] { throw steam::PressureOutOfRange(25.0); },
     FailureKind::PressureOutOfRange, Language::English, kUs, kBatchWording,
     "Pressure outside the valid range: 0.088604 to 2755.7 psia"},
    {"outside IF97", [] { if97::SaturationTemperature(23.0); }, FailureKind::OutsideValidity, Language::English,
     kBar, kBatchWording,
     "Off the saturation line of IAPWS-IF97: p = 23 MPa; 0.000611213 MPa <= p <= 22.064 MPa"},
    {"an IF97 iteration", [] { throw if97::SolverFailure("p = 1 MPa"); }, FailureKind::NotConverged,
     Language::Portuguese, kBar, WindowWording(','), "IAPWS-IF97: a iteração não convergiu: p = 1 MPa."},
    {"a 1969 solve", [] { throw steam::NotConverged(); }, FailureKind::NotConverged, Language::English, kBar,
     kBatchWording, "The calculation did not converge"},
    {"redundant system", [] { throw steam::RedundantSystem(); }, FailureKind::RedundantSystem,
     Language::Portuguese, kBar, kBatchWording, "Sistema de equações redundante: linha de coeficientes nulos"},
    {"floating point", [] { throw steam::FloatingPointFault(steam::FpFaultKind::DivisionByZero); },
     FailureKind::FloatingPointFault, Language::Portuguese, kBar, WindowWording('.'),
     "Floating point division by zero."},
    {"a number beyond the doubles", [] { ReadNumber("1e400", '.'); }, FailureKind::FloatingPointFault,
     Language::Portuguese, kBar, kBatchWording, "Floating point overflow"},
};

// Each kClassified row becomes its own test instance.
class ClassifyFailureOf : public testing::TestWithParam<Classified> {};

TEST_P(ClassifyFailureOf, KindAndMessage)
{
    const Classified& c = GetParam();
    // The expected messages depend on the language set here for the rest of the test.
    const LanguageScope language(c.language);
    try {
        c.fail();
        // Reached only when fail returns normally, which counts as a failed row.
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& e) {
        // ClassifyFailure returns nothing for an exception that is no case's failure, so
        // ASSERT_TRUE stops the row before failure is dereferenced.
        const std::optional<CaseFailure> failure = ClassifyFailure(e, c.units, c.wording);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, c.kind);
        EXPECT_EQ(failure->message, c.message);
    }
}

// ParamName() supplies each instance's name.
INSTANTIATE_TEST_SUITE_P(Failures, ClassifyFailureOf, testing::ValuesIn(kClassified), ParamName());

// A mode that no caller may give is the program's fault: it must not read
// as a refused case, whose message a user would take for the inputs'.
TEST(ClassifyFailure, ProgrammingErrorsAreNoCasesFailure)
{
    // Four faults: mode 7 given to the IF97 state, mode 0 given to the 1969 CalcState, a bare
    // logic_error, and a runtime_error about writing the output.
    const std::function<void()> faults[] = {
        [] { CalcStateIf97(7, 1.0, 100.0); },
        [] {
            steam::TSteamState state;
            int region = 0;
            steam::CalcState(0, region, state);
        },
        [] { throw std::logic_error("no equations for mode 5"); },
        [] { throw std::runtime_error("cannot write the standard output"); },
    };
    for (const auto& fault : faults) {
        try {
            fault();
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::exception& e) {
            // Checked with default units and batch wording and again with the window's, so no
            // wording makes them a case's failure.
            EXPECT_FALSE(ClassifyFailure(e)) << e.what();
            EXPECT_FALSE(ClassifyFailure(e, {}, WindowWording(','))) << e.what();
        }
    }
}

// The window shows every failure and carries on: a case's as classified, a
// programming error's own text (escaping a Qt slot, it would end the program).
TEST(AnyFailureMessage, ACasesOrAnInternalErrorsText)
{
    const NotAnExpansion refused;
    // A case's failure gives exactly the classified message.
    EXPECT_EQ(AnyFailureMessage(refused, {}, WindowWording(',')), ClassifyFailure(refused, {}, WindowWording(','))->message);
    const std::logic_error internal("no equations for mode 5");
    // An exception that is no case's gives its own what() text, with the window's final stop added
    // and none in batch wording.
    EXPECT_EQ(AnyFailureMessage(internal, {}, WindowWording(',')), "no equations for mode 5.");
    EXPECT_EQ(AnyFailureMessage(internal, {}, kBatchWording), "no equations for mode 5");
}

// A study's failed case holds the window's message and the batch's for its file.
TEST(ClassifyFailure, AStudyCaseInBothWordings)
{
    // The outlet pressure of 90 is above the inlet's 80, so the case is refused before any state
    // is calculated.
    const StudyCase failed = PressStudyCase({"80", "500", "90", "0.8", "10", ""}, Formulation::Kkh1969, ',');
    EXPECT_FALSE(failed.outcome);
    EXPECT_EQ(failed.error, "A pressão de saída deve ser menor que a de entrada.");
    ASSERT_TRUE(failed.failure);
    // Same text as error, but without the final stop of the window's wording.
    EXPECT_EQ(failed.failure->fileError, "A pressão de saída deve ser menor que a de entrada");
}

}  // namespace
}  // namespace quorix
