// The CSV row of a turbine case: the inputs as typed, then the results. Rows
// are built on the stack unless the inputs are long or need quotes; every
// way gives the same text.
#include <gtest/gtest.h>

#include <string>

#include "app/core/cases/turbinecase.h"
#include "app/core/cases/turbinecsv.h"

namespace quorix {
namespace {

const CaseTexts kTexts = {"80", "480", "0.07", "0.85", "", "1000"};

TurbineRun Calculated() { return RunTurbine(ReadTurbineInputs(kTexts, true)); }

TEST(TurbineCsvRow, LongOrQuotedInputsLeaveTheResultsAsShortOnesDo)
{
    const TurbineRun run = Calculated();
    std::string plain = "kept\n";
    AppendTurbineCsvRow(plain, kTexts, run);
    ASSERT_EQ(plain.substr(0, 22), "kept\n80,480,0.07,0.85,");
    ASSERT_EQ(plain.back(), '\n');
    const std::string results = plain.substr(plain.find(",1000,") + 6);

    const std::string longText = "80." + std::string(300, '0');
    struct Case {
        CaseTexts texts;
        std::string inputs;  // as the row shows them
    } cases[] = {
        {{longText, "480", "0.07", "0.85", "", "1000"}, longText + ",480,0.07,0.85,,1000,"},
        {{"8\"0", "480", "0.07", "0.85", "", "1000"}, "\"8\"\"0\",480,0.07,0.85,,1000,"},
        {{"80", "480", "0.07", "0.85", "", "1,000"}, "80,480,0.07,0.85,,\"1,000\","},
    };
    for (const Case& c : cases) {
        std::string row;
        AppendTurbineCsvRow(row, c.texts, run);
        EXPECT_EQ(row, c.inputs + results);
    }
}

}  // namespace
}  // namespace quorix
