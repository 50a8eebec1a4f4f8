/*
 * Writes a study's cases as CSV and reads a study CSV back into rows of input texts. StudyCsv
 * chooses the header's formulation and then writes one row per case. A calculated case is written
 * from its inputs re-expressed in the units; a failed one is written from its stored input texts
 * and error. WriteWholeFile writes into a temporary file beside the resolved target, copies the
 * old file's permissions, syncs it and renames it over the target. ReadStudy locates the input
 * columns and an optional formulation column from the header, then reads every later record.
 */
#include "app/core/cases/studyfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "app/core/cases/csv.h"
#include "app/core/cases/statefigures.h"
#include "app/core/cases/turbinecsv.h"
#include "app/core/text/shortestnumber.h"

namespace quorix {

namespace {

// The inputs as the press read them (after the inlet limits), in the units,
// the flow or the power blank as the batch wants it: read back, they give the same case.
std::array<std::string, 6> InputTexts(const TurbineInputs& in, const UnitSystem& units)
{
    // Converts a base value into the chosen units and writes its shortest round-trip text.
    const auto text = [&](Quantity quantity, double value) { return ShortestNumber(units.FromBase(quantity, value)); };
    // Column order is p1, T1, p2, efficiency, flow, power. The efficiency is not a unit quantity,
    // so it is written as it stands. Only one of flow and power has text: a power-given case
    // leaves the flow blank.
    return {text(Quantity::Pressure, in.p1),
            text(Quantity::Temperature, in.T1),
            text(Quantity::Pressure, in.p2),
            ShortestNumber(in.efis),
            in.powerGiven ? std::string() : text(Quantity::MassFlow, in.mvap),
            in.powerGiven ? text(Quantity::Power, in.W) : std::string()};
}

CaseTexts Views(const std::array<std::string, 6>& texts)
{
    // Filled element by element from the six texts, keeping their order.
    CaseTexts views;
    std::copy(texts.begin(), texts.end(), views.begin());
    return views;
}

// The message is the system's text for the errno value.
[[noreturn]] void ThrowSystemError(int error) { throw StudyError(std::strerror(error)); }

// A study written over a symbolic link goes where the link points.
std::string ResolvedPath(const std::string& path)
{
    std::error_code error;
    // canonical fails when the path cannot be resolved, for example a file not written yet, and
    // the path is then used unchanged.
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

// A new file in the same folder, so that renaming it is atomic; the umask
// gives its permissions.
int OpenTemporaryBeside(const std::string& path, std::string& temporary)
{
    // Names are path.~pid-attempt. O_EXCL makes an existing name fail with EEXIST, which moves on
    // to the next attempt. Any other error, or the 101st failed attempt, throws.
    for (int attempt = 0;; ++attempt) {
        temporary = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // Mode 0666 is narrowed by the umask.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST || attempt == 100)
            ThrowSystemError(errno);
    }
}

bool WriteAll(int fd, std::string_view bytes)
{
    // Loops over partial writes and retries a write interrupted by EINTR; any other error returns
    // false.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The bytes on the disk under `path` at once or not at all; a file over
// an old one keeps its permissions.
void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string target = ResolvedPath(path);
    struct stat old {};
    // The old file is examined before the temporary one exists; replacing decides whether its mode
    // is copied.
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    std::string temporary;
    const int fd = OpenTemporaryBeside(target, temporary);
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        ThrowSystemError(error);
    };
    // The data, the permissions and the fsync all come before the rename, so the name is never
    // given to incomplete contents.
    if (!WriteAll(fd, bytes) || (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) || ::fsync(fd) != 0) {
        // errno is saved before close can change it.
        const int error = errno;
        ::close(fd);
        fail(error);
    }
    if (::close(fd) != 0)
        fail(errno);
    // The rename stays within one folder and replaces the target in one step; if it fails, the
    // temporary file is removed.
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
        fail(errno);
}

}  // namespace

std::string StudyCsv(std::span<const StudyCase> cases, const UnitSystem& units)
{
    // Both formulations take IF97's columns, whose formulation column names each row's.
    const Formulation first = cases.empty() ? Formulation::Kkh1969 : cases.front().formulation;
    const bool mixed = std::ranges::any_of(cases, [&](const StudyCase& c) { return c.formulation != first; });
    const Formulation formulation = mixed ? Formulation::If97 : first;
    std::string csv = TurbineCsvHeader(formulation, CaseUnitsOf(units), units);
    for (const StudyCase& study : cases) {
        // A calculated case is written from its own inputs and result; the run's first member is
        // left default.
        if (study.outcome) {
            const std::array<std::string, 6> texts = InputTexts(study.outcome->inputs, units);
            AppendTurbineCsvRow(csv, Views(texts), TurbineRun{{}, study.outcome->result}, units, formulation);
        } else {
            // A file error, when there is one, is reported in place of the calculation error.
            AppendFailedCsvRow(csv, Views(study.inputTexts), study.fileError.empty() ? study.error : study.fileError,
                               study.formulation, formulation);
        }
    }
    return csv;
}

void WriteStudyFile(const std::string& path, std::span<const StudyCase> cases, const UnitSystem& units)
{
    WriteWholeFile(path, StudyCsv(cases, units));
}

std::vector<StudyRow> ReadStudy(std::istream& in)
{
    CsvReader reader(in);
    CsvRecord record;
    CaseHeader header;
    std::optional<std::size_t> formulationColumn;
    // Header problems, from a faulty record or a CsvError, come out as StudyError. An empty file
    // gives an empty list of names.
    try {
        const bool read = reader.Read(record);
        if (read && record.Fault() != CsvFault::None)
            throw StudyError(CsvFaultMessage(record));
        const std::vector<std::string_view> names = read ? record.Fields() : std::vector<std::string_view>{};
        header = CaseHeaderOf(names);
        // The formulation column is optional, and its index is kept only when the header names it.
        if (const auto found = std::ranges::find(names, kFormulationKey); found != names.end())
            formulationColumn = static_cast<std::size_t>(found - names.begin());
    } catch (const CsvError& e) {
        throw StudyError(e.what());
    }

    std::vector<StudyRow> rows;
    while (reader.Read(record)) {
        // One faulty record ends the whole read with a StudyError.
        if (record.Fault() != CsvFault::None)
            throw StudyError(CsvFaultMessage(record));
        const auto field = [&](std::size_t column) {
            // A short record gives empty texts for the columns it lacks.
            return column < record.size() ? std::string(record[column]) : std::string();
        };
        StudyRow row;
        row.units = header.units;
        for (std::size_t k = 0; k < row.inputs.size(); ++k)
            row.inputs[k] = field(header.positions[k]);
        if (formulationColumn)
            row.formulation = FormulationNamed(field(*formulationColumn)).value_or(Formulation::Kkh1969);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StudyRow> ReadStudyFile(const std::string& path)
{
    // Opened in binary mode, so the CSV reader sees line endings as they are.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        ThrowSystemError(errno);
    // Only badbit throws. Reaching the end sets eof and fail, which simply stop Read.
    file.exceptions(std::ios::badbit);
    try {
        return ReadStudy(file);
    } catch (const std::ios_base::failure& e) {
        throw StudyError(e.code().message());
    }
}

}  // namespace quorix
