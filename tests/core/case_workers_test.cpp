// Cases shared among threads: each calculated once, exceptions brought back
// to the caller, and a study's cases the same, in order, on any number of
// threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/cases/caseworkers.h"
#include "app/core/cases/studytable.h"

namespace {

using quorix::CalculateCases;

// A failed case's message for its file, or nothing.
std::string FileError(const quorix::StudyCase& study)
{
    return study.failure ? study.failure->fileError : std::string();
}

TEST(CaseWorkers, EveryCaseOnceForAnyCountAndThreads)
{
    // Around the runs of 16 that threads claim, and more threads than runs.
    for (const std::size_t count : {0, 1, 15, 16, 17, 1000}) {
        for (const unsigned threads : {1u, 2u, 8u}) {
            std::vector<std::atomic<int>> calls(count);
            CalculateCases(count, threads, [&](std::size_t first, std::size_t end) {
                for (std::size_t i = first; i < end; ++i)
                    ++calls[i];
            });
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(calls[i], 1) << "case " << i << " of " << count << ", " << threads << " threads";
        }
    }
}

TEST(CaseWorkers, AnEscapedExceptionIsRethrownOnceAllHaveStopped)
{
    std::atomic<std::size_t> done{0};
    const auto work = [&](std::size_t first, std::size_t end) {
        if (first <= 500 && 500 < end)
            throw std::runtime_error("case 500");
        done += end - first;
    };
    EXPECT_THROW(CalculateCases(1000, 4, work), std::runtime_error);
    // The other threads went on: every run but the failed one was calculated.
    EXPECT_EQ(done.load(), 1000u - 16u);
}

TEST(CaseWorkers, StudyCasesAreTheSameOnOneThreadAndOnSeveral)
{
    // Flow and power given, the inlet limits, failures of each kind.
    const std::vector<quorix::StudyInputTexts> rows = {
        {"80", "480", "0.07", "0.85", "1", ""},     {"80", "480", "0.07", "0.7", "", "1234.5"},
        {"250", "1400", "0.07", "0.7", "3.25", ""}, {"80", "480", "90", "0.85", "1", ""},
        {"80", "480", "0.001", "0.85", "1", ""},    {"x", "480", "0.07", "0.85", "1", ""},
        {"80", "480", "0.07", "0.85", "1", "1000"},
    };
    std::vector<quorix::StudyInputTexts> many;
    for (int copy = 0; copy < 40; ++copy)
        many.insert(many.end(), rows.begin(), rows.end());
    const auto press = [&](unsigned threads) {
        std::vector<quorix::StudyCase> cases(many.size());
        CalculateCases(many.size(), threads, [&](std::size_t first, std::size_t end) {
            for (std::size_t i = first; i < end; ++i)
                cases[i] = quorix::PressStudyCase(many[i], quorix::Formulation::If97, ',');
        });
        return cases;
    };
    const std::vector<quorix::StudyCase> one = press(1);
    const std::vector<quorix::StudyCase> several = press(4);
    for (std::size_t i = 0; i < many.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quorix::StudyTexts(several[i], ',', {}), quorix::StudyTexts(one[i], ',', {}));
        EXPECT_EQ(several[i].error, one[i].error);
        EXPECT_EQ(FileError(several[i]), FileError(one[i]));
        EXPECT_EQ(several[i].outcome.has_value(), one[i].outcome.has_value());
    }
    // In input order: the rows' own failures where they stand.
    EXPECT_TRUE(one[0].outcome && one[7].outcome);
    EXPECT_FALSE(one[3].outcome || one[4].outcome || one[5].outcome || one[6].outcome);
    EXPECT_EQ(FileError(one[6]), "preencha exatamente um de flow_kg_s e power_kW");
    EXPECT_EQ(FileError(one[4]), "Pressão fora da faixa válida: 0.006109 a 190 bar");
    EXPECT_EQ(one[4].error, "Pressão fora da faixa válida: 0,006109 a 190 bar.");
}

}  // namespace
