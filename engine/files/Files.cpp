#include "engine/files/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

// A resource name must stay inside the search folders: no absolute path, no ".." part,
// no empty name.
bool isSafeResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The temporary file of an atomic write: the target's name, ".tmp-" and the six letters or
// digits that mkstemp puts in place of its X's.
constexpr const char* kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;

bool isTemporaryOf(const std::string& name, const std::string& target) {
    const std::string stem = target + kTemporaryInfix;
    if (name.size() != stem.size() + kTemporaryLetters || name.compare(0, stem.size(), stem) != 0) return false;
    for (std::size_t i = stem.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// An atomic write killed before its rename (the app ended mid-save) leaves its temporary file
// behind, as large as what it was writing. The next write of the same target removes such files:
// only plain files of the target's own temporary pattern, and only those no write holds (each
// write keeps a lock on its temporary file until it is closed, so a write still going on, in
// this process or another, keeps its file).
void removeStrayTemporaries(const std::string& folder, const std::string& target) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, target)) continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}   // namespace

Files& Files::instance() {
    static auto* files = new Files;
    return *files;
}

void Files::addFolder(const std::string& dir) { folders_.push_back(dir); }
void Files::setFolders(std::vector<std::string> dirs) { folders_ = std::move(dirs); }

std::string Files::resolve(const std::string& name) const {
    if (!isSafeResourceName(name)) return {};
    for (const auto& dir : folders_) {
        std::string path = dir;
        if (!path.empty() && path.back() != '/') path += '/';
        path += name;
        if (isRegularFile(path)) return path;
    }
    return {};
}

std::optional<std::vector<std::uint8_t>> Files::readResource(const std::string& name) const {
    std::string path = resolve(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

std::optional<std::vector<std::uint8_t>> Files::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole size, not a character at a time: pictures are read while a
    // screen is built.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

// Temporary file in the target's folder (so the rename stays on one file system), flushed to
// disk before it replaces the target; the folder is flushed too so the rename itself lasts.
bool Files::writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (path.empty() || path.back() == '/') return false;
    const std::string folder = folderOf(path);
    removeStrayTemporaries(folder, path.substr(path.find_last_of('/') + 1));
    std::string temp = path + kTemporaryInfix + std::string(kTemporaryLetters, 'X');
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    ::flock(fd, LOCK_EX);   // this write's own: no other write's clean-up takes it meanwhile
    ::fchmod(fd, 0644);   // an ordinary file once renamed, not mkstemp's private mode
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}   // namespace engine
