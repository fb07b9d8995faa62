#pragma once
// Where the game's files are: the read-only data files (pictures, fonts,
// sounds, particle and animation descriptions) found through an ordered list
// of search directories, and the one writable directory that holds what the
// game stores (settings, the saved invitation card).
//
// A data file that is not found is never fatal: the lookup logs
// "missing data file: NAME" once per name at the error level and the caller
// gets an empty result, so a scene with a missing picture still runs.
//
// Every member is safe to call from any thread: the stored settings are
// written from the host's threads, and they go through the writable directory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& instance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The data directories, searched in order. Each entry is kept with a
    // trailing '/'; an empty entry stands for the current directory. With no
    // entries at all, relative names are looked up in the current directory.
    void setSearchPaths(const std::vector<std::string>& dirs);
    // Appends a directory, or puts it first when `front` is true.
    void addSearchPath(const std::string& dir, bool front = false);
    std::vector<std::string> searchPaths() const;

    // The path of the first regular file called `name` in the search
    // directories, or empty (logged once per name) when there is none. An
    // absolute name is not searched: it comes back as it is if the file exists.
    std::string fullPathFor(const std::string& name) const;
    // As fullPathFor, but silent: absence is an answer here, not a fault.
    bool isFileExist(const std::string& name) const;

    // The whole content of a data file (looked up as by fullPathFor), or
    // nothing when it is missing or cannot be read; both cases are logged.
    std::optional<std::vector<uint8_t>> readFile(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;

    // The absolute writable directory, always ending in '/'. It is created
    // (with its parents) when asked for and not there; a failure to create it
    // is logged and the path still comes back, so the writes that follow fail
    // truthfully instead of landing somewhere else.
    std::string writableDirectory() const;
    // Empty restores the default: $QUINTALOO_WRITABLE when set, else "./writable"
    // (taken relative to the current directory at the time of the call).
    void setWritableDirectory(const std::string& dir);

    // Replaces the file at `path` (as given, not searched) so that a reader
    // sees either the old content or the new, never a part: the bytes go to a
    // temporary file beside it, are synced to disk and renamed over it. On any
    // failure the temporary file is removed, the old file is left untouched,
    // the cause is logged and false comes back.
    bool writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes) const;
    bool writeFileAtomic(const std::string& path, std::string_view text) const;

    // Sees the path of every file the game has finished saving: each
    // successful writeFileAtomic, and the other writers that report through
    // notifyFileWritten (Image::savePng). Called on the writing thread with
    // no lock held; an empty observer turns it off. The runner traces saved
    // files from here.
    using WriteObserver = std::function<void(const std::string& path)>;
    void setWriteObserver(WriteObserver observer);
    void notifyFileWritten(const std::string& path) const;

private:
    FileUtils();

    std::string resolve(const std::string& name) const;
    void reportMissing(const std::string& name) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writableDir_;
    // Names already reported missing, so a scene that asks every frame logs once.
    mutable std::unordered_set<std::string> reportedMissing_;
    mutable std::string reportedWritableFailure_;
    WriteObserver writeObserver_;
};

} // namespace eng
