// Files written whole or not at all: a report, a plot, a chart, a study.
#pragma once

#include <functional>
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

// Takes a file's next bytes and writes them before it returns; throws
// FileWriteError when they cannot be written.
using ByteSink = std::function<void(std::string_view)>;

// The same for a file made as it is written: `write` hands its bytes to the
// sink piece by piece, so that a large file is never whole in memory.
// Whatever it throws leaves no file, as a failed write does.
void WriteWholeFile(const std::string& path, const std::function<void(const ByteSink&)>& write);

}  // namespace quorix
