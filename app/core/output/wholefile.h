// Files written whole or not at all: a report, a plot, a chart, a study.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorix {

// A file that could not be written; what() is the reason as the system
// words it ("No space left on device").
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a new file beside `path` and renames it over `path`
// once every write has succeeded (and reached the disk), so that a failure (a full disk, a missing
// folder) throws FileWriteError and leaves no file, and an old file at
// `path` stays as it was. A symbolic link is followed; a file replaced keeps
// its permissions, and one that may not be written is not replaced. A target that is no regular file (a device, a pipe) is
// written directly.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace quorix
