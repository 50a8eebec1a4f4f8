// quorix-cli turbine --plot FILE: the diagram as a PNG or an SVG file,
// written with no display at hand.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cliprocess.h"

namespace {

// Steam at 80 bar and 480 °C expanded to 0.07 bar at 0.85 and 1 kg/s: the case that every plot
// test draws.
const Args kReference = {"turbine", "--p1", "80", "--t1", "480", "--p2", "0.07", "--efis", "0.85",
                         "--flow", "1"};
// The pixel size expected from both the PNG header and the SVG root.
constexpr int kPlotWidth = 1200, kPlotHeight = 800;

// Four bytes from `at` are read most significant first. For bytes 00 00 04 B0 the result is 4·256
// + 176 = 1200. The cast to unsigned char keeps bytes above 0x7F from sign-extending. The caller
// must ensure the four bytes exist.
unsigned BigEndian32(const std::string& bytes, std::size_t at)
{
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

class CliPlot : public HeadlessCliTest {};

TEST_F(CliPlot, WritesTheDiagramBesideTheUnchangedReport)
{
    // The plain run's stdout is the baseline: adding --plot must not change a byte of it.
    const CliOutcome plain = RunCli(kReference);
    ASSERT_EQ(plain.status, 0) << plain.err;

    // PLOT.PNG checks that an upper-case ending is also accepted as PNG.
    for (const std::string name : {"plot.png", "plot.svg", "PLOT.PNG"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        // A file left over from an earlier run is removed, so the bytes read below are this run's.
        std::remove(path.c_str());
        const CliOutcome run = RunCli(With(kReference, {"--plot", path}));
        ASSERT_EQ(run.status, 0) << run.err;
        // The plot is written without any warning on stderr.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, plain.out);

        const std::string bytes = ReadFile(path);
        // The check is case-sensitive, so anything not containing lower-case ".svg", PLOT.PNG
        // included, is checked as a PNG.
        if (name.find(".svg") == std::string::npos) {
            // More than 24 bytes guarantees that the width and height read at 16 and 20 lie within
            // the file.
            ASSERT_GT(bytes.size(), 24u);
            // The PNG signature comes first. The IHDR chunk follows: its length occupies bytes
            // 8–11, its type bytes 12–15, then the width and the height as big-endian 32-bit
            // values.
            EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
            EXPECT_EQ(bytes.substr(12, 4), "IHDR");
            EXPECT_EQ(BigEndian32(bytes, 16), unsigned(kPlotWidth));
            EXPECT_EQ(BigEndian32(bytes, 20), unsigned(kPlotHeight));
        } else {
            // The SVG is checked as XML: its root's size and every text element's content.
            QXmlStreamReader xml(QByteArray::fromStdString(bytes));
            QStringList texts;
            int width = 0, height = 0;
            // Only start elements are looked at. The root svg gives the size, and each text
            // element is collected whole.
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"svg") {
                    // toInt gives 0 for a value that is not a bare integer, so a width such as
                    // "1200px" would fail the size check.
                    width = xml.attributes().value("width").toInt();
                    height = xml.attributes().value("height").toInt();
                } else if (xml.name() == u"text") {
                    texts << xml.readElementText();
                }
            }
            // A parse error also ends the loop above, so it is asserted before the collected texts
            // are trusted.
            ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
            EXPECT_EQ(width, kPlotWidth);
            EXPECT_EQ(height, kPlotHeight);
            // Exact texts are expected: both axis titles, the three state labels and both isobar
            // labels, in the Portuguese the run produces.
            for (const char* text : {"Entropia (kJ/kg K)", "Entalpia (kJ/kg)", "1", "2s", "2",
                                     "p1 = 80 bar", "p2 = 0.07 bar"})
                EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        }
        // Each file is removed, so the next name's run starts with none.
        std::remove(path.c_str());
    }
}

TEST_F(CliPlot, NoFileWhenTheCommandFails)
{
    // Refusals of options exit with 2 before any calculation. An unwritable folder, or a
    // calculation that fails at p2 = 0, exits with 1.
    const FailedFileCase cases[] = {
        {"unknown ending", With(kReference, {"--plot", Path("plot.txt")}), 2, "--plot takes a file ending in .png or .svg"},
        {"missing folder", With(kReference, {"--plot", Path("missing/plot.svg")}), 1, "cannot write the plot", true},
        {"missing folder for a PNG", With(kReference, {"--plot", Path("missing/plot.png")}), 1, "cannot write the plot",
         true},
        {"failed calculation",
         {"turbine", "--p1", "80", "--t1", "480", "--p2", "0", "--efis", "1", "--flow", "1", "--plot", Path("failed.svg")},
         1, "Pressão fora da faixa válida"},
        {"unknown range", With(kReference, {"--plot", Path("plot.svg"), "--plot-range", "all"}), 2,
         "--plot-range takes expansion or whole, not all"},
    };
    // Each case is handed to ExpectNoFileWritten.
    for (const FailedFileCase& c : cases)
        ExpectNoFileWritten(c);
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder)
{
    // The names are sorted because directory_iterator gives no fixed order, so two listings of the
    // same folder compare equal. "." and ".." are not listed, and a missing folder throws.
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files of at most `bytes` in the processes started while it lives, as on
// a disk that fills up: a longer write fails ("File too large"), no signal.
class FileSizeLimit {
public:
    // Only the soft limit is changed, and the hard limit is kept. The limit applies to this
    // process while the object lives, and child processes inherit it. SIGXFSZ is ignored; an
    // ignored signal stays ignored across exec, so an oversize write fails with an error instead
    // of killing the writer.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit limit{bytes, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        oldAction_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        // The old limit and the old signal action are put back when the object goes out of scope.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldAction_);
    }
    // A copy would restore the limit and the action a second time, so copying is disabled.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limit that was in force before the constructor ran.
    rlimit old_{};
    // The SIGXFSZ action that std::signal replaced.
    void (*oldAction_)(int) = nullptr;
};

// A plot or a report that cannot be written: its results printed, then one
// line naming the file and the system's reason, exit 1, and no file left,
// nor a temporary one beside it; a link to a device stays a link.
TEST_F(CliPlot, AFailedWriteSaysWhyAndLeavesNoFile)
{
    // mkdtemp overwrites the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/quorix-w-XXXXXX";  // short: messages quote 40 characters
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const CliOutcome plain = RunCli(kReference);
    ASSERT_EQ(plain.status, 0) << plain.err;

    // The option under test, the file ending it takes, and the noun the error message uses for
    // that output.
    struct Output {
        const char* option;
        const char* ending;
        const char* what;
    } outputs[] = {{"--report", ".pdf", "the report"}, {"--plot", ".svg", "the plot"}, {"--plot", ".png", "the plot"}};
    // A file name without its ending, and the system's text for why writing it fails.
    struct Target {
        const char* name;
        std::string reason;
        bool asRoot = true;  // whether root meets the failure too
        // No size limit unless a target sets one.
        rlim_t fileSize = RLIM_INFINITY;
    } targets[] = {
        {"full", "No space left on device"},  // a link to /dev/full: every write fails
        {"filling", "File too large", true, 4096},  // the first 4 kB written, then no room
        {"missing/x", "No such file or directory"},
        {"folder", "Is a directory"},
        {"read-only/x", "Permission denied", false},
    };
    // With only read and execute for the owner, creating a file inside fails for anyone except
    // root.
    std::filesystem::create_directory(folder / "read-only");
    std::filesystem::permissions(folder / "read-only", std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
    // For each ending, "full" becomes a link to /dev/full and "folder" becomes a directory, so
    // those targets exist with every ending. "filling" does not exist yet, and "missing/x" has no
    // folder.
    for (const Output& output : outputs) {
        std::filesystem::create_symlink("/dev/full", folder / (std::string("full") + output.ending));
        std::filesystem::create_directory(folder / (std::string("folder") + output.ending));
    }
    // Every failed run must leave exactly these names: no partial file, no temporary file beside
    // it, and the link not replaced.
    const std::vector<std::string> before = Names(folder);

    for (const Output& output : outputs) {
        for (const Target& target : targets) {
            // For example, the "filling" target with the PNG output becomes filling.png inside the
            // temporary folder.
            const std::string path = (folder / (target.name + std::string(output.ending))).string();
            SCOPED_TRACE(path);
            // Root can write into the read-only folder, so that failure cannot be produced.
            if (!target.asRoot && geteuid() == 0)
                continue;  // root writes into a read-only folder
            // The lambda confines the size limit to the one run. The limit is lifted before the
            // checks below run.
            const CliOutcome run = [&] {
                const FileSizeLimit limit(target.fileSize);
                return RunCli(With(kReference, {output.option, path}));
            }();
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, plain.out);
            // All of stderr must be one line: the output's noun, the path, and the system's
            // reason.
            EXPECT_EQ(run.err, "quorix-cli: cannot write " + std::string(output.what) + " " + path + ": " +
                                   target.reason + "\n");
            // The folder's listing is unchanged, and nothing was created in the read-only folder.
            EXPECT_EQ(Names(folder), before);
            EXPECT_TRUE(Names(folder / "read-only").empty());
        }
        // The link still points to /dev/full and the directory is still empty, so neither was
        // replaced by a file.
        EXPECT_EQ(std::filesystem::read_symlink(folder / (std::string("full") + output.ending)), "/dev/full");
        EXPECT_TRUE(std::filesystem::is_empty(folder / (std::string("folder") + output.ending)));
    }
    // The owner's rights are given back before the whole temporary folder is removed.
    std::filesystem::permissions(folder / "read-only", std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
}

// The texts of an SVG document, in their order.
QStringList SvgTexts(const std::string& bytes)
{
    // A parse error is reported as a non-fatal failure, and the texts read up to that point are
    // still returned.
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            texts << xml.readElementText();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

class PlotUnits : public HeadlessCliTest {};

// The reference case given in psia and °F draws its chart in those units.
TEST_F(PlotUnits, TheCommandsUnitsOnTheAxesAndInTheLegend)
{
    const std::string path = Path("plot-us.svg");
    // The reference case given in US units, with the plot written as an SVG.
    const CliOutcome run = RunCli({"turbine", "--p1", "1160.3", "--t1", "896", "--p2", "1.0153", "--efis", "0.85",
                                   "--flow", "7936.6", "--units", "us", "--plot", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const QStringList texts = SvgTexts(ReadFile(path));
    // The axis titles and the isobar labels use Btu, °R and psia, and the pressures keep the
    // digits given.
    for (const char* text : {"Entropia (Btu/lb °R)", "Entalpia (Btu/lb)", "p1 = 1160.3 psia", "p2 = 1.0153 psia"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // The SI axis titles must not appear anywhere in the chart.
    for (const char* text : {"Entalpia (kJ/kg)", "Entropia (kJ/kg K)"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(text))) << text;
    std::remove(path.c_str());
}

TEST_F(CliPlot, HelpNamesTheOption)
{
    // --help alone, checked for the plot option's usage entries and its description.
    const CliOutcome help = RunCli({"--help"});
    EXPECT_NE(help.out.find("[--plot FILE]"), std::string::npos);
    EXPECT_NE(help.out.find("--plot   also draw the expansion"), std::string::npos);
    EXPECT_NE(help.out.find("[--plot-range expansion|whole]"), std::string::npos);
}

// Zoomed to the expansion by default, with its lines of constant quality
// and temperature; the whole chart from an entropy of 0 with
// --plot-range whole.
TEST_F(CliPlot, ZoomedOrWholeByTheRange)
{
    // A run's extra range arguments, and the texts its chart must and must not contain.
    struct Case {
        const char* name;
        std::vector<std::string> range;
        std::vector<const char*> shown, absent;
    } cases[] = {
        {"default", {}, {"x = 0.90", "300 °C", "80 bar", "0.07 bar", "6.5"}, {"0", "10"}},
        {"expansion", {"--plot-range", "expansion"}, {"x = 0.90", "300 °C", "6.5"}, {"0", "10"}},
        {"whole", {"--plot-range", "whole"}, {"0", "10", "x = 0.9", "80 bar"}, {"300 °C", "6.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name is reused for every case and removed at the end of each.
        const std::string path = Path("range.svg");
        Args args = With(kReference, {"--plot", path});
        // The range arguments go after --plot; an empty range leaves the default.
        args.insert(args.end(), c.range.begin(), c.range.end());
        const CliOutcome run = RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const QStringList texts = SvgTexts(ReadFile(path));
        for (const char* text : c.shown)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        for (const char* text : c.absent)
            EXPECT_FALSE(texts.contains(QString::fromUtf8(text))) << text;
        std::remove(path.c_str());
    }
    // Without a chart to draw it is refused, before any calculation.
    const CliOutcome alone = RunCli(With(kReference, {"--plot-range", "whole"}));
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--plot-range goes with --plot or --report"), std::string::npos) << alone.err;
    EXPECT_TRUE(alone.out.empty()) << alone.out;
}

// A turbine of several sections and one at part load take the range as
// turbine does; the part load's chart draws the design's condition line
// beside its own, a range of loads' is the load chart, which has none.
TEST_F(CliPlot, SeveralSectionsAndPartLoadZoomedOrWhole)
{
    // A design of two sections at 10 kg/s, with 20 % extracted at 10 bar. Every case reads it
    // through "-".
    const std::string design =
        R"({"formulation": "IF97", "inlet": {"p_bar": 100, "t_C": 500}, "flow_kg_s": 10, "sections": [)"
        R"({"p_bar": 10, "efis": 0.85, "extraction_fraction": 0.2}, {"p_bar": 0.1, "efis": 0.85}]})";
    // The legend entry of the design's condition line, which only the part-load charts draw.
    const std::string designLegend = "Linha de expansão de projeto";
    struct Case {
        const char* name;
        Args args;
        std::vector<std::string> shown, absent;
    } cases[] = {
        {"expansion", {"expansion", "-"}, {"x = 0.90", "10 bar"}, {"0", designLegend}},
        {"expansion whole", {"expansion", "-", "--plot-range", "whole"}, {"0", "10 bar"}, {designLegend}},
        {"part load", {"offdesign", "-", "--load", "0.6"}, {designLegend, "0.1 bar"}, {"0"}},
        {"part load whole", {"offdesign", "-", "--load", "0.6", "--plot-range", "whole"}, {designLegend, "0"}, {}},
        {"load range", {"offdesign", "-", "--range", "0.5,1,0.25"}, {}, {designLegend}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("sections.svg");
        // The design text goes to RunCli together with the arguments, which name "-" as the file.
        const CliOutcome run = RunCli(With(c.args, {"--plot", path}), design);
        ASSERT_EQ(run.status, 0) << run.err;
        const QStringList texts = SvgTexts(ReadFile(path));
        for (const std::string& text : c.shown)
            EXPECT_TRUE(texts.contains(QString::fromStdString(text))) << text;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(texts.contains(QString::fromStdString(text))) << text;
        std::remove(path.c_str());
    }
    // With --range, --plot draws the load chart, so --plot-range is refused there whatever its
    // position in the arguments.
    struct Refused {
        Args args;
        std::string message;
    } refused[] = {
        {{"expansion", "-", "--plot-range", "whole"}, "--plot-range goes with --plot or --report"},
        {{"offdesign", "-", "--load", "0.6", "--plot-range", "all", "--plot", Path("x.svg")},
         "--plot-range takes expansion or whole, not all"},
        {{"offdesign", "-", "--range", "0.5,1,0.25", "--plot", Path("x.svg"), "--plot-range", "whole"},
         "--plot-range is the h–s chart's: with --range, the report's (--plot draws the load chart)"},
    };
    for (const Refused& c : refused) {
        // Each refusal exits with 2 and prints nothing on stdout.
        const CliOutcome run = RunCli(c.args, design);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

}  // namespace
