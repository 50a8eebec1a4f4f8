// The PDF report of one of docs/' cases N times (content, h–s scene, PDF),
// the case calculated once:
//   callgrind_report [N [reference|test|reheat]]
// Run under valgrind --tool=callgrind with two values of N and divide the
// difference in instructions by the difference in N (Qt's start-up cancels).
#include <QGuiApplication>

#include <cstdio>
#include <string>

#include "bench/callgrindargs.h"
#include "bench/reportcases.h"

int main(int argc, char** argv)
{
    using namespace quorix;
    const int count = bench::CountArgument(argc, argv, 10);
    const std::string name = argc > 2 ? argv[2] : "reference";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const bench::ReportCase report(bench::ReportCaseNamed(name));
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += report.Pdf().size();
    std::printf("%d %s reports, %zu bytes\n", count, name.c_str(), bytes);
}
