// The window model's twenty fields against quorix-cli's fields format: the
// same names, in the order in which a press writes them, with the texts that
// the press writes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/cases/press.h"
#include "app/core/cases/turbinecase.h"
#include "app/core/cases/windowmodel.h"
#include "app/core/output/formats.h"

namespace quorix {
namespace {

struct Case {
    const char* name;
    CaseTexts inputs;  // p1, T1, p2, efis, flow, power: flow or power empty
};

const Case kCases[] = {
    {"flow given", {"80", "480", "0.07", "0.85", "1", ""}},
    {"power given", {"80", "480", "0.07", "0.85", "", "1000"}},
    {"inlet above its limits", {"250", "1500", "0.07", "1", "2", ""}},
};

TEST(WindowModel, FieldsFormatWritesWhatAPressWrites)
{
    for (const Case& c : kCases) {
        const bool powerGiven = !c.inputs[kPowerColumn].empty();
        std::map<Field, std::string> texts = {
            {Field::EP1, std::string(c.inputs[kP1Column])},
            {Field::ET1, std::string(c.inputs[kT1Column])},
            {Field::EP2, std::string(c.inputs[kP2Column])},
            {Field::Eefis, std::string(c.inputs[kEfisColumn])},
            {Field::Emvap, powerGiven ? "0" : std::string(c.inputs[kFlowColumn])},
            {Field::EW, powerGiven ? std::string(c.inputs[kPowerColumn]) : "0"},
        };
        std::vector<Field> writes;
        Press({[&](Field f) { return texts[f]; },
               [&](Field f, const std::string& text) {
                   texts[f] = text;
                   writes.push_back(f);
               }},
              '.');

        std::ostringstream report;
        WriteTurbineReport(report, OutputFormat::Fields, c.inputs,
                           RunTurbine(ReadTurbineInputs(c.inputs, powerGiven)));

        // The press's last twenty writes are the model's list, in its order.
        ASSERT_GE(writes.size(), kWindowFields.size()) << c.name;
        std::string expected;
        for (std::size_t i = 0; i < kWindowFields.size(); ++i) {
            const WindowField& field = kWindowFields[i];
            EXPECT_EQ(writes[writes.size() - kWindowFields.size() + i], field.field) << c.name;
            expected.append(field.name).append("=").append(texts[field.field]).append("\n");
        }
        EXPECT_EQ(report.str(), expected) << c.name;
    }
}

}  // namespace
}  // namespace quorix
