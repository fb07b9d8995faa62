/*
 * Finds and reads data files through a list of directories, and puts saved files in place whole.
 * Reads go from readText() through readFile() to fullPathFor(), which logs a missing name, while
 * isFileExist() asks resolve() directly and stays quiet. Writes go through writeFileAtomic(),
 * which tells the observer once the file is in place. One mutex guards the settings; it is held to
 * copy or change them, not during disk work, logging or the observer's call.
 */
#include "platform/files/FileUtils.h"

#include "platform/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// An empty entry must stay empty: adding a slash would turn the current directory into the root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

// std::strerror may share one buffer between threads; this does not.
std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as false instead of
    // throwing.
    return fs::is_regular_file(path, ec);
}

// Writes all of `size` bytes, riding out signals and short writes.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    // If 10 bytes are asked for and 6 are taken, the next round writes the remaining 4. On failure
    // errno is left for the caller to read.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable. Best effort: the new file is already in
// place, so a failure here is no reason to report the write as failed.
void syncDirectoryOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part, so the directory to sync is the current one.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileUtils& FileUtils::instance() {
    // Never destroyed: objects torn down at exit may still call it.
    static FileUtils& utils = *new FileUtils();
    return utils;
}

FileUtils::FileUtils() { setWritableDirectory(""); }

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    std::vector<std::string> normalised;
    normalised.reserve(dirs.size());
    for (const auto& d : dirs) normalised.push_back(withSlash(d));
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_ = std::move(normalised);
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (front) searchPaths_.insert(searchPaths_.begin(), withSlash(dir));
    else searchPaths_.push_back(withSlash(dir));
}

std::vector<std::string> FileUtils::searchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    // Works on a copy, so the disk checks below run without the lock and another thread may change
    // the list meanwhile.
    std::vector<std::string> dirs = searchPaths();
    if (dirs.empty()) return isRegularFile(name) ? name : std::string();
    for (const auto& dir : dirs) {
        // Plain joining is enough because each stored entry is empty or ends in a slash: "res/"
        // and "a.png" give "res/a.png".
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

void FileUtils::reportMissing(const std::string& name) const {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // insert() reports false for a name already in the set, which makes the test and the
        // marking one step under the lock.
        if (!reportedMissing_.insert(name).second) return;
    }
    logError("missing data file: %s", name.c_str());
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    std::string path = resolve(name);
    if (path.empty()) reportMissing(name);
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name).empty(); }

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& name) const {
    std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logError("cannot read data file %s: %s", path.c_str(), errnoText(errno).c_str());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    struct stat st {};
    // The size is only a hint to save regrowing. The loop reads until end of file, so a file that
    // grew or reports size 0 is still read in full, and an empty one gives an empty vector, not
    // nullopt.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close() may overwrite errno.
            int err = errno;
            ::close(fd);
            logError("cannot read data file %s: %s", path.c_str(), errnoText(err).c_str());
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    auto bytes = readFile(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::writableDirectory() const {
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dir = writableDir_;
    }
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;
    fs::create_directories(dir, ec);
    if (ec && !fs::is_directory(dir)) {
        bool first;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Only the last failing directory is remembered: repeated calls for it log once, and a
            // failure for a different one logs again.
            first = reportedWritableFailure_ != dir;
            reportedWritableFailure_ = dir;
        }
        if (first) logError("cannot create writable directory %s: %s", dir.c_str(), ec.message().c_str());
    }
    return dir;
}

void FileUtils::setWritableDirectory(const std::string& dir) {
    std::string chosen = dir;
    if (chosen.empty()) {
        const char* env = std::getenv("QUINTALOO_WRITABLE");
        chosen = (env && *env) ? env : "./writable";
    }
    std::error_code ec;
    // Made absolute now, so a later change of the current directory does not move it. From
    // /home/g, "./writable" becomes "/home/g/writable/". If that fails, the path is kept as given.
    fs::path abs = fs::absolute(chosen, ec);
    std::string full = ec ? chosen : abs.lexically_normal().string();
    std::lock_guard<std::mutex> lock(mutex_);
    writableDir_ = withSlash(std::move(full));
}

bool FileUtils::writeFileAtomic(const std::string& path, std::span<const uint8_t> bytes) const {
    // Relaxed order is enough, since the counter only has to hand out distinct numbers.
    static std::atomic<unsigned> serial{0};
    // Unique per process and per call, so two threads writing the same file
    // never share a temporary; the last rename wins whole.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(serial.fetch_add(1, std::memory_order_relaxed));
    // The error code is passed in by value because unlink() may change errno before it is logged.
    // `created` is false when open() failed, so a file that this call did not make is not deleted.
    auto fail = [&](const char* what, int err, bool created) {
        if (created) ::unlink(tmp.c_str());
        logError("cannot write %s (%s): %s", path.c_str(), what, errnoText(err).c_str());
        return false;
    };

    // O_EXCL makes the open fail if the temporary name already exists, rather than writing into
    // that file.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create", errno, false);
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        int err = errno;
        ::close(fd);
        return fail("write", err, true);
    }
    // Must come before the rename; otherwise a crash could leave the final name pointing at data
    // that never reached the disk.
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("sync", err, true);
    }
    // Some file systems report a delayed write error only here, so the old file is not replaced
    // until close() has succeeded.
    if (::close(fd) != 0) return fail("close", errno, true);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", errno, true);
    syncDirectoryOf(path);
    notifyFileWritten(path);
    return true;
}

bool FileUtils::writeFileAtomic(const std::string& path, std::string_view text) const {
    return writeFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void FileUtils::setWriteObserver(WriteObserver observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeObserver_ = std::move(observer);
}

void FileUtils::notifyFileWritten(const std::string& path) const {
    WriteObserver observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Called through a copy after unlocking: the mutex is not recursive, so an observer that
        // used FileUtils under the lock would deadlock.
        observer = writeObserver_;
    }
    if (observer) observer(path);
}

} // namespace eng
