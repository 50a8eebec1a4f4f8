// A sweep's values between its ends, linear or logarithmic, and the inputs
// of its cases: the swept one, and the flow or the power held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/core/cases/studytable.h"
#include "app/core/text/refusal.h"
#include "app/core/text/texts.h"

namespace quorix {
namespace {

struct Spaced {
    const char* name;
    SweepSpacing spacing;
    double from;
    double to;
    int count;
    int toFifthOfABar;  // values up to 0.2 (bar, for an outlet pressure)
};

// The outlet pressure over two decades: linear spacing leaves its lowest
// decade two cases, logarithmic half of them.
const Spaced kSpaced[] = {
    {"linear over two decades", SweepSpacing::Linear, 0.05, 5.0, 34, 2},
    {"logarithmic over two decades", SweepSpacing::Logarithmic, 0.05, 5.0, 34, 10},
    {"logarithmic downwards", SweepSpacing::Logarithmic, 5.0, 0.05, 34, 10},
    {"logarithmic in decades", SweepSpacing::Logarithmic, 1.0, 1000.0, 4, 0},
    {"logarithmic with two cases", SweepSpacing::Logarithmic, 0.07, 0.09, 2, 2},
};

TEST(SweepValues, EvenlySpacedWithBothEndsExact)
{
    for (const Spaced& c : kSpaced) {
        SCOPED_TRACE(c.name);
        const std::vector<double> values = SweepValues(c.from, c.to, c.count, c.spacing);
        ASSERT_EQ(values.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(values.front(), c.from);
        EXPECT_EQ(values.back(), c.to);
        // Equal steps in the spacing's own measure: differences, or differences of logarithms.
        const auto measure = [&](double v) { return c.spacing == SweepSpacing::Logarithmic ? std::log(v) : v; };
        const double step = (measure(c.to) - measure(c.from)) / (c.count - 1);
        for (std::size_t i = 1; i < values.size(); ++i)
            EXPECT_NEAR(measure(values[i]) - measure(values[i - 1]), step, 1e-13 * std::abs(step)) << i;
        EXPECT_EQ(std::ranges::count_if(values, [](double v) { return v <= 0.2 + 1e-12; }), c.toFifthOfABar);
    }
    // In decades exactly where printed: 1, 10, 100, 1000.
    const std::vector<double> decades = SweepValues(1.0, 1000.0, 4, SweepSpacing::Logarithmic);
    EXPECT_DOUBLE_EQ(decades[1], 10.0);
    EXPECT_DOUBLE_EQ(decades[2], 100.0);
}

TEST(SweepValues, LogarithmicNeedsBothEndsAboveZero)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, double> refused[] = {{0.0, 5.0}, {0.05, 0.0}, {-0.05, 5.0}, {0.05, -5.0}, {kNaN, 5.0}};
    for (const auto& [from, to] : refused) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        try {
            SweepValues(from, to, 34, SweepSpacing::Logarithmic);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal& e) {
            EXPECT_EQ(std::string(e.what()), Text(TextId::SweepLogBounds));
        }
        // A linear range may cross zero (the count's own refusal aside).
        if (!std::isnan(from)) {
            EXPECT_NO_THROW(SweepValues(from, to, 34));
        }
    }
}

struct HeldCase {
    const char* name;
    Field swept;
    std::optional<SweepHeld> held;
    std::string flow;   // the cases' flow text; blank when the power is given
    std::string power;  // and the power's
};

// The fields after a press given the flow: the power field holds the power calculated.
const StudyInputTexts kPressedFields = {"80", "480", "0.07", "0.85", "1.0000E+000", "1.0887E+003"};

const HeldCase kHeld[] = {
    {"without a held input, as a press of the fields reads them", Field::EP2, std::nullopt, "", "1.0887E+003"},
    {"the flow held", Field::EP2, SweepHeld{Field::Emvap, 12.5}, "12.5", ""},
    {"the power held", Field::EP2, SweepHeld{Field::EW, 900.0}, "", "900"},
    {"sweeping the flow gives it, whatever is held", Field::Emvap, SweepHeld{Field::EW, 900.0}, "<swept>", ""},
    {"sweeping the power gives it, whatever is held", Field::EW, SweepHeld{Field::Emvap, 12.5}, "", "<swept>"},
};

TEST(SweepInputTexts, TheFlowOrThePowerHeld)
{
    const std::vector<double> values = {2.0, 3.0};
    for (const HeldCase& c : kHeld) {
        SCOPED_TRACE(c.name);
        const std::vector<StudyInputTexts> rows = SweepInputTexts(kPressedFields, '.', c.swept, values, c.held);
        ASSERT_EQ(rows.size(), values.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string swept = i == 0 ? "2" : "3";
            const auto expected = [&](const std::string& text) { return text == "<swept>" ? swept : text; };
            EXPECT_EQ(rows[i][kFlowColumn], expected(c.flow));
            EXPECT_EQ(rows[i][kPowerColumn], expected(c.power));
            EXPECT_EQ(rows[i][kP1Column], "80");
            if (c.swept == Field::EP2) {
                EXPECT_EQ(rows[i][kP2Column], swept);
            }
        }
    }
}

TEST(SweepInputTexts, GivenOfAPressInTheUnits)
{
    TurbineInputs flow;
    flow.mvap = 1.0;
    TurbineInputs power;
    power.W = 1000.0;
    power.powerGiven = true;
    const UnitSystem us = *UnitPresetNamed("us");
    EXPECT_EQ(GivenOf(flow).field, Field::Emvap);
    EXPECT_EQ(GivenOf(flow).value, 1.0);
    EXPECT_EQ(GivenOf(power).field, Field::EW);
    EXPECT_DOUBLE_EQ(GivenOf(flow, us).value, us.FromBase(Quantity::MassFlow, 1.0));
    EXPECT_DOUBLE_EQ(GivenOf(power, us).value, us.FromBase(Quantity::Power, 1000.0));
}

}  // namespace
}  // namespace quorix
