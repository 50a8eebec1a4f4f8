// Range of validity: refused inputs throw OutOfValidity naming the range,
// NaN included; the ends of the range are accepted.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "if97/constants.h"
#include "if97/if97.h"

namespace {

// Quiet NaN used as an input. Every comparison with NaN is false, so these cases show that a range
// check refuses it instead of letting it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Positive infinity, tried as a pressure.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One refused call: a label for failure messages, and the call itself, whose result is discarded.
struct Refused {
    const char* what;
    std::function<void()> call;
};

// Each case must throw OutOfValidity whose message starts with its lead followed by a colon and a
// space.
TEST(Validity, RefusedWithTheRangeNamed)
{
    const Refused cases[] = {
        {"p below 611.213 Pa", [] { if97::FromPT(0.0006, 300.0); }},
        {"p above 100 MPa", [] { if97::FromPT(100.1, 500.0); }},
        {"p above 50 MPa above 1073.15 K", [] { if97::FromPT(60.0, 1200.0); }},
        {"T below 273.15 K", [] { if97::FromPT(1.0, 273.0); }},
        {"T above 2273.15 K", [] { if97::FromPT(1.0, 2300.0); }},
        {"p NaN", [] { if97::FromPT(kNaN, 500.0); }},
        {"T NaN", [] { if97::FromPT(1.0, kNaN); }},
        {"p infinite", [] { if97::FromPT(kInf, 500.0); }},
        {"(p, h): h NaN", [] { if97::FromPH(1.0, kNaN); }},
        {"(p, h): p NaN", [] { if97::FromPH(kNaN, 2000.0); }},
        {"(p, h): p above 100 MPa", [] { if97::FromPH(120.0, 2000.0); }},
        {"(p, h): T below 273.15 K", [] { if97::FromPH(1.0, -10.0); }},
        {"(p, h): T above 2273.15 K", [] { if97::FromPH(1.0, 9000.0); }},
        {"(p, h): T above 1073.15 K at 60 MPa", [] { if97::FromPH(60.0, 4500.0); }},
        {"(p, s): s NaN", [] { if97::FromPS(1.0, kNaN); }},
        {"(p, s): T below 273.15 K", [] { if97::FromPS(1.0, -0.1); }},
        {"(p, s): T above 2273.15 K", [] { if97::FromPS(1.0, 12.0); }},
        {"(p, x): p above 22.064 MPa", [] { if97::FromPX(23.0, 0.5); }},
        {"(p, x): p below 611.213 Pa", [] { if97::FromPX(0.0005, 0.5); }},
        {"(p, x): x above 1", [] { if97::FromPX(1.0, 1.5); }},
        {"(p, x): x NaN", [] { if97::FromPX(1.0, kNaN); }},
        {"saturation temperature above pc", [] { if97::SaturationTemperature(23.0); }},
        {"saturation pressure above Tc", [] { if97::SaturationPressure(700.0); }},
        {"saturation pressure below 273.15 K", [] { if97::SaturationPressure(270.0); }},
        {"saturated pair above pc", [] { if97::SaturatedAt(22.1); }},
    };
    // The loop goes on after a failed case, so one run reports every case that is accepted or
    // badly worded.
    for (const Refused& c : cases) {
        try {
            c.call();
            // Reached only when the call returns. ADD_FAILURE records the failure without leaving
            // the loop. An exception of any other type propagates out of the loop and ends the
            // test.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const if97::OutOfValidity& e) {
            const std::string message = e.what();
            // rfind with start 0 can only match at position 0, so comparing its result with 0
            // tests that the message begins with the lead and then ': '.
            EXPECT_EQ(message.rfind(std::string(e.lead()) + ": ", 0), 0u) << c.what << ": " << message;
            // Every refusal but the quality's names the range it left.
            if (e.lead() != if97::kQualityLead) {
                // note() carries the range text. An empty note would mean the message names only
                // the refused state.
                EXPECT_FALSE(e.note().empty()) << c.what << ": " << message;
            }
        }
    }
}

// Checks the whole text of one refusal exactly, including how p and T are printed.
TEST(Validity, MessageNamesTheWholeRange)
{
    try {
        if97::FromPT(100.1, 500.0);
        // FAIL returns from the test, so an accepted call stops here.
        FAIL() << "accepted";
    } catch (const if97::OutOfValidity& e) {
        EXPECT_STREQ(e.what(),
                     "Estado fora da validade da IAPWS-IF97: p = 100.1 MPa, T = 500 K; admitidos "
                     "0.000611213 MPa <= p <= 100 MPa para 273.15 K <= T <= 1073.15 K, e p <= 50 MPa "
                     "para 1073.15 K < T <= 2273.15 K");
    }
}

// Each corner of the admitted range must be accepted, land in the stated region and give finite
// properties.
TEST(Validity, EndsOfTheRangeAccepted)
{
    struct Corner {
        double p, T;
        int region;
    };
    const Corner corners[] = {
        {if97::kPMin, if97::kTMin, 1},    {if97::kPMax, if97::kTMin, 1},    {if97::kPMax, if97::kTMax, 2},
        {if97::kPMin, if97::kTMax, 2},    {if97::kPMaxHot, if97::kTMaxHot, 5}, {if97::kPMin, if97::kTMaxHot, 5},
        {if97::kPMax, if97::kT13, 1},     {if97::kPMax, if97::kT23Max, 2},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(::testing::Message() << "p = " << c.p << " MPa, T = " << c.T << " K");
        // If a corner is refused, the exception leaves the test uncaught, and the test fails.
        const if97::State s = if97::FromPT(c.p, c.T);
        EXPECT_EQ(s.region, c.region);
        EXPECT_TRUE(std::isfinite(s.v) && std::isfinite(s.u) && std::isfinite(s.h) && std::isfinite(s.s));
        // The same corner from (p, h) and (p, s).
        EXPECT_NEAR(if97::FromPH(c.p, s.h).T, c.T, 1e-6);
        // Like the (p, h) check above, the (p, s) path must come back within 1e-6 K of the corner
        // temperature, so neither backward path refuses an end of the range.
        EXPECT_NEAR(if97::FromPS(c.p, s.s).T, c.T, 1e-6);
    }
    // Saturated ends must be accepted: liquid at the lowest pressure, vapour at the critical
    // pressure, and the saturation pressure at the critical temperature, just inside the cases
    // refused above.
    EXPECT_NO_THROW(if97::FromPX(if97::kPMin, 0.0));
    EXPECT_NO_THROW(if97::FromPX(if97::kPc, 1.0));
    EXPECT_NO_THROW(if97::SaturationPressure(if97::kTc));
}

}  // namespace
