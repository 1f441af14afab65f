/*
 * Runs test code in a forked child under resource limits, and lets tests run a file system out of
 * space. The child's outcome comes back only as an exit status, so what it changes in memory is
 * lost to the caller. A failed mount is recorded rather than thrown, so a test has to ask
 * Mounted() before it relies on the size limit.
 */
#include "platform/testing_files.h"

#include "platform/testing_programs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <stdexcept>

namespace testing_platform {

int RunInChild(const std::function<int()>& fn, ChildOptions options) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Setup failures leave with 90, 91 or 92, so fn should return other values to stay
        // distinguishable.
        if (options.unprivileged && !BecomeOrdinaryUser()) _exit(90);
        if (options.fileSizeLimit != RLIM_INFINITY) {
            rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
        }
        // RLIMIT_DATA caps the total, so what the child inherited is added first. VmData is in kB:
        // 2000 becomes 2048000 bytes plus the headroom.
        if (options.dataHeadroom != RLIM_INFINITY) {
            rlim_t held = 0;
            std::ifstream status("/proc/self/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("VmData:", 0) == 0) held = rlim_t(std::stoull(line.substr(7))) * 1024;
            rlimit limit{held + options.dataHeadroom, held + options.dataHeadroom};
            if (held == 0 || setrlimit(RLIMIT_DATA, &limit) != 0) _exit(92);
        }
        if (options.seconds) alarm(options.seconds);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written twice.
        _exit(fn());
    }
    int status = 0;
    // A signal caught by the parent can interrupt the wait, which then starts again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SmallFileSystem::SmallFileSystem(std::size_t bytes) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarnwick-fs-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder to mount on");
    path_ = tmpl;
    std::string data = "size=" + std::to_string(bytes) + ",mode=1777";
    if (mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, data.c_str()) == 0) {
        mounted_ = true;
    } else {
        why_ = "a small tmpfs cannot be mounted here (" + std::string(std::strerror(errno)) + ")";
    }
}

SmallFileSystem::~SmallFileSystem() {
    // The detaching unmount works even while files are open, and must precede rmdir, which cannot
    // remove a mount point.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    rmdir(path_.c_str());
}

void SmallFileSystem::FillLeaving(std::size_t bytes) {
    const std::string filler = path_ + "/.filler";
    int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot fill the file system");
    static const char page[4096] = {};
    off_t size = 0;
    for (;;) {
        ssize_t n = write(fd, page, sizeof page);
        // A full file system ends the loop, by an error or a zero count; short writes still count
        // towards size.
        if (n <= 0) break;
        size += n;
    }
    // Rounds up to whole pages: for 5000 bytes, 8192 are cut, so a 65536-byte filler keeps 57344.
    // Asking for more than was written empties it.
    const off_t keep = std::max<off_t>(0, size - off_t((bytes + 4095) / 4096 * 4096));
    if (ftruncate(fd, keep) != 0) {
        close(fd);
        throw std::runtime_error("cannot make room on the file system");
    }
    close(fd);
}

std::vector<std::string> FolderEntries(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) out.push_back(e->d_name);
        closedir(d);
    }
    // readdir gives no fixed order. A folder that cannot be opened yields an empty list.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testing_platform
