#pragma once
// Test seams for files: a child process under limits, a small file system of
// its own that can be filled up, and what a folder holds.
#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_platform {

struct ChildOptions {
    rlim_t fileSizeLimit = RLIM_INFINITY;  // bytes, as `ulimit -f` sets it in blocks
    bool unprivileged = false;             // as an ordinary user (BecomeOrdinaryUser)
    rlim_t dataHeadroom = RLIM_INFINITY;   // bytes of data it may take on beyond what it holds at the start
    unsigned seconds = 0;                  // ended by SIGALRM (142) when it runs longer
};

// Runs fn in a forked child and returns its exit status, or 128 plus the
// signal that ended it, as a shell reports it (153 for SIGXFSZ).
int RunInChild(const std::function<int()>& fn, ChildOptions options = {});

// A tmpfs of the given size mounted at a fresh folder while it lives. Mounting
// takes the super-user; Mounted() tells whether it worked and Why() why not.
class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes = 64 * 1024);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::string& Path() const { return path_; }
    // Fills it with a file of its own until at most `bytes` are free (in whole pages).
    void FillLeaving(std::size_t bytes);

private:
    std::string path_, why_;
    bool mounted_ = false;
};

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& dir);

}  // namespace testing_platform
