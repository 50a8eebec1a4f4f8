// The peak memory of a large study in the window: the study opened (each
// case pressed anew), shown, then saved, with the process's peak resident
// size of each step. Run with QT_QPA_PLATFORM=offscreen:
//   bench_study_memory STUDY.csv SAVED.csv
#include <QApplication>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/window/Uquorix.h"
#include "app/window/casesview.h"
#include "app/window/casetable.h"
#include "app/window/studycontroller.h"

namespace {

// A line of /proc/self/status ("VmHWM", the peak resident set so far;
// "VmRSS", the resident set now), in MiB.
long StatusMiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1)) / 1024;
    return -1;
}

void PrintMemory(const char* step)
{
    std::printf("%s: peak %ld MiB, resident %ld MiB\n", step, StatusMiB("VmHWM"), StatusMiB("VmRSS"));
    std::fflush(stdout);
}

// Starts the peak over from the resident set now, so that the next step's
// peak is its own.
// Whether the peak was reset; without it the save's peak would include the open's.
bool ResetPeak()
{
    std::ofstream refs("/proc/self/clear_refs");
    return static_cast<bool>(refs << "5" << std::flush);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_study_memory STUDY.csv SAVED.csv\n");
        return 2;
    }
    TFQuorix window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    PrintMemory("window shown");
    auto& study = *window.findChild<quorix::StudyController*>();
    if (!study.OpenStudy(QFile::decodeName(argv[1])))
        return 1;
    QTest::qWait(50);  // the table laid out and painted
    std::printf("%d cases\n", window.findChild<quorix::CasesView*>()->cases().rowCount());
    PrintMemory("opened");
    if (!ResetPeak()) {
        std::fprintf(stderr, "cannot reset the peak memory through /proc/self/clear_refs\n");
        return 1;
    }
    if (!study.SaveStudy(QFile::decodeName(argv[2])))
        return 1;
    PrintMemory("saved");
    return 0;
}
