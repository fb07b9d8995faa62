/*
 * Hands tests a root path ending in a slash and small helpers that join names to it, so files are
 * made, read and listed without repeating the path.
 */
#pragma once
// A fresh directory under /tmp for one test, removed with everything in it
// when the test ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quintaloo-test-XXXXXX").string();
        // mkdtemp() writes the chosen name over the six X characters, so it needs a writable copy
        // ending in a zero byte.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = std::string(buf.data()) + "/";
    }
    ~TempDir() {
        // With an error code, a failed removal is ignored instead of throwing from the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the directory while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends in '/'; empty if the directory could not be made.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

    void write(const std::string& name, const std::string& content) const {
        // Missing parents are made first, so write("a/x.png", ...) also creates a.
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Lists the top level, directories included, in no fixed order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
        return names;
    }

private:
    std::string path_;
};

} // namespace testing_support
