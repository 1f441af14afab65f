// File services on POSIX, with the original's I/O result codes.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/files.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

void FailWritesBeyondTheFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

// The signal setting belongs to the whole process, so this program's own writes are also under the
// default while the object lives. The earlier handler is kept for the destructor to put back.
DefaultFileSizeSignalForChildren::DefaultFileSizeSignalForChildren() : saved_(::signal(SIGXFSZ, SIG_DFL)) {}
DefaultFileSizeSignalForChildren::~DefaultFileSizeSignalForChildren() { ::signal(SIGXFSZ, saved_); }

std::string ProgramFilePath() {
    char buf[4096];
    // readlink adds no terminating zero, so one byte of the buffer is kept free for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return buf;
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A point counts only after the last slash: with ".x", "/a.b/c" becomes "/a.b/c.x" and not
    // "/a.x".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path.substr(0, dot) + ext;
    return path + ext;
}

std::string ExtractFileDir(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    // A file directly under the root keeps the slash as its folder: "/x" gives "/", while "a/b"
    // gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ExtractFileName(const std::string& path) {
    // Backslashes separate here as well, unlike in ExtractFileDir, so "d\x.txt" gives "x.txt".
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

bool StatOf(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// "." and ".." worked out and doubled slashes dropped; no trailing slash but the root's.
std::string CleanPath(const std::string& path) {
    const bool absolute = path.starts_with('/');
    std::vector<std::string> parts;
    for (size_t start = 0; start <= path.size();) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." && !parts.empty() && parts.back() != "..") parts.pop_back();
        else if (part != ".." || !absolute) parts.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out.empty() ? "." : out;
}

// Taken before main runs, so no later move of the current folder changes it.
const std::string g_start_folder = GetCurrentDir();

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return StatOf(path, st) && S_ISREG(st.st_mode);
}
bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return StatOf(path, st) && S_ISDIR(st.st_mode);
}
bool NameExists(const std::string& path) {
    struct stat st {};
    return StatOf(path, st);
}
std::string AnsiUpperCase(const std::string& s) { return S(Q(s).toUpper()); }
std::string ExpandFileName(const std::string& path) { return ExpandFileNameFrom(GetCurrentDir(), path); }
std::string ExpandFileNameFrom(const std::string& folder, const std::string& path) {
    if (path.starts_with('/')) return CleanPath(path);
    return CleanPath(path.empty() ? folder : folder + "/" + path);
}
std::string GetCurrentDir() {
    std::string buf(256, '\0');
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
    return buf.c_str();
}
std::string StartFolder() { return g_start_folder; }

// Walks the path part by part, with dir as the folder reached on disk and out as the result. For
// "/Data/x.TXT" with "/data/X.txt" on disk, the empty first part yields the leading slash, then
// "Data" becomes "data" and the name is looked up in there.
std::string MatchFileNameCase(const std::string& path) {
    const QStringList parts = Q(path).split('/');
    QString out;  // what is returned: relative stays relative
    QString dir = path.starts_with('/') ? QString("/") : QString(".");
    bool missing = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        // An exact match wins over a case-blind one, and once a part is missing nothing below it
        // is looked up.
        if (!missing && !part.isEmpty() && part != "." && part != ".." && !QFileInfo::exists(dir + "/" + part)) {
            // Sorted, so that among names differing only in case the choice does not depend on the
            // order in the folder.
            QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
            QString found;
            for (const QString& n : names)
                if (n.compare(part, Qt::CaseInsensitive) == 0) {
                    found = n;
                    break;
                }
            if (found.isEmpty()) missing = true;
            else part = found;
        }
        if (i > 0) out += '/';
        out += part;
        if (!part.isEmpty()) dir += "/" + part;
    }
    return S(out);
}

namespace {

// The whole file in one buffer of its size (a file that grows while it is
// read grows the buffer).
template <class Bytes>
Bytes ReadWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw InOutErrorFromErrno(errno);
    Bytes out;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(std::size_t(st.st_size) + 1);
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            int e = errno;
            if (e == EINTR) continue;
            ::close(fd);
            throw InOutErrorFromErrno(e);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) { return ReadWhole<std::vector<std::uint8_t>>(path); }

std::string ReadFileText(const std::string& path) { return ReadWhole<std::string>(path); }

namespace {

// write may take only part of the data, so the loop goes on from the first byte not yet taken.
void WriteAll(int fd, const std::uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            // A signal came before any byte was written; the same piece is tried again.
            if (errno == EINTR) continue;
            throw InOutErrorFromErrno(errno);
        }
        // No progress and no error would loop forever, so it is reported as a full disk.
        if (n == 0) throw EInOutError(101);
        done += size_t(n);
    }
}

// Device and inode together identify a file whatever name it has; an inode number alone is unique
// only within one file system.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Unlinks the name only while it still holds that very plain file.
void RemoveIfSame(const std::string& path, const struct stat& file) {
    struct stat named {};
    // lstat does not follow links, so a link put under the name is left alone even when it leads
    // to the same file.
    if (::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) && SameFile(named, file))
        ::unlink(path.c_str());
}

// The folder part with its closing slash (empty for the current folder), and the name.
std::pair<std::string, std::string> SplitName(const std::string& path) {
    // The slash stays with the folder so that joining both parts gives the path back: "a/b" splits
    // into "a/" and "b".
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The file a chain of links ends at; the name itself when it is no link.
std::string FinalTarget(std::string path) {
    // The limit ends a circle of links, which is then reported as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A name that does not exist is returned too, so a dangling link leads to the file that is
        // to be created.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string link(PATH_MAX, '\0');
        ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) throw InOutErrorFromErrno(errno);
        link.resize(size_t(n));
        // A relative link counts from the folder it lies in: "d/l" holding "../x" leads to
        // "d/../x".
        path = !link.empty() && link[0] == '/' ? link : SplitName(path).first + link;
    }
    throw InOutErrorFromErrno(ELOOP);
}

// umask can only be read by setting it, which other threads would notice for a moment. The value
// is therefore taken from /proc where possible, and the set-and-restore pair is the fallback.
unsigned CurrentUmask() {
    unsigned mask = 0;
    bool found = false;
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (!found && std::fgets(line, sizeof line, f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
    }
    if (!found) {
        mode_t m = ::umask(022);
        ::umask(m);
        mask = m;
    }
    return mask;
}

// A new file is named ".NAME." with twelve random letters and digits and a
// "~": hidden beside the file, and told by its shape from any name of the user's.
constexpr size_t kRandomChars = 12;

// The name is cut so that the result fits NAME_MAX: two points, twelve random characters and the
// "~" take 15 bytes, which leaves 240 of 255 for the name.
std::string TempPrefix(const std::string& name) { return "." + name.substr(0, NAME_MAX - kRandomChars - 3) + "."; }

bool IsTempName(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kRandomChars + 1 || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.back() != '~')
        return false;
    for (size_t i = prefix.size(); i + 1 < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

std::string RandomChars() {
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device device;
    // sizeof counts the terminating zero: 62 characters make it 63, so the last valid index is 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
    std::string out;
    for (size_t i = 0; i < kRandomChars; ++i) out += kAlphabet[pick(device)];
    return out;
}

// Every writer holds its new file locked until it is in place or gone, so a
// file of that shape, ours and held by nobody, was left by a killed program.
void RemoveLeftoversOf(const std::string& target) {
    auto [folder, name] = SplitName(target);
    const std::string prefix = TempPrefix(name);
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string entry = e->d_name;
        if (!IsTempName(entry, prefix)) continue;
        const std::string path = folder + entry;
        struct stat named {}, held {};
        // Only plain files of the current user go on to be opened; links, pipes and other users'
        // files are passed over.
        if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) continue;
        // The name may have changed hands since lstat: O_NOFOLLOW refuses a link, and O_NONBLOCK
        // keeps a pipe from blocking the open.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // The opened file must be the one just examined, and the lock must be free at once. A
        // writer still at work holds it, so its file stays. The removal happens before close gives
        // the lock up.
        if (::fstat(fd, &held) == 0 && SameFile(held, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            RemoveIfSame(path, held);
        ::close(fd);
    }
    ::closedir(d);
}

}  // namespace

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    BinaryFile f(path, BinaryFile::CreateTruncate);
    try {
        f.Write(bytes);
        // Closed inside the try block, because a write error may show only at close and must also
        // lead to Discard.
        f.Close();
    } catch (const EInOutError&) {
        f.Discard();
        throw;
    }
}

void ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ReplacementFile f(path, ReplacementFile::ReplaceItsTarget, 0644);
    f.Write(bytes.data(), bytes.size());
    f.Commit();
}

namespace {

// A pipe would wait for a reader, a device answer as it likes, a folder never
// hold the record: anything but a plain file is a file that may not be used.
void RefuseAllButPlainFiles(const std::string& path) {
    struct stat st {};
    if (StatOf(path, st) && !S_ISREG(st.st_mode)) throw InOutErrorFromErrno(EACCES);
}

// Opened without waiting, and kept only when it is a plain file.
int OpenPlainFile(const std::string& path, int flags) {
    RefuseAllButPlainFiles(path);
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw InOutErrorFromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw InOutErrorFromErrno(EACCES);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void WriteInPlace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    int fd = OpenPlainFile(path, O_WRONLY);
    try {
        // Truncated first: a write that stops part-way leaves a short file,
        // never an old record patched with pieces of the new one.
        if (::ftruncate(fd, 0) != 0) throw InOutErrorFromErrno(errno);
        WriteAll(fd, bytes.data(), bytes.size());
        if (::fsync(fd) != 0) throw InOutErrorFromErrno(errno);
    } catch (const EInOutError&) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw InOutErrorFromErrno(errno);
}

}  // namespace

void SavePlainFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    RefuseAllButPlainFiles(path);
    try {
        ReplacementFile f(path, ReplacementFile::ReplaceItsTarget, 0644);
        f.Write(bytes.data(), bytes.size());
        f.Commit();
    } catch (const EInOutError& e) {
        // A folder that takes no new file, or lets none take the name: the
        // file itself may still be writable.
        if (e.ErrorCode != 5 || !FileExists(path) || ::access(path.c_str(), W_OK) != 0) throw;
        WriteInPlace(path, bytes);
    }
}

// On success fd_ is either a device opened directly or a locked temporary file beside the target.
// The destructor does not run when a constructor throws, so each failing path here has to leave no
// open descriptor or file itself.
ReplacementFile::ReplacementFile(const std::string& path, Links links, unsigned createMode)
    : target_(links == ReplaceItsTarget ? FinalTarget(path) : path) {
    // lstat, so that with ReplaceTheLink the link itself is seen and not what it points to.
    struct stat st {};
    const bool exists = ::lstat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) throw InOutErrorFromErrno(EISDIR);
    // An older file that may not be written is refused, as writing into it would be.
    if (exists && !S_ISLNK(st.st_mode) && ::access(target_.c_str(), W_OK) != 0) throw InOutErrorFromErrno(errno);
    if (exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) && links == ReplaceItsTarget) {
        // A device or a pipe takes the bytes itself: there is no file to replace.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) throw InOutErrorFromErrno(errno);
        direct_ = true;
        return;
    }
    // An existing file's permission bits are carried over without set-user-ID and the like. For a
    // new file, 0644 under a umask of 027 gives 0640.
    mode_ = exists && S_ISREG(st.st_mode) ? (st.st_mode & 0777) : (createMode & ~CurrentUmask() & 0777);
    RemoveLeftoversOf(target_);
    const auto [folder, name] = SplitName(target_);
    for (int attempt = 0;; ++attempt) {
        // In the target's own folder, because rename cannot move a file to another file system.
        temp_ = folder + TempPrefix(name) + RandomChars() + "~";
        // O_EXCL refuses a name that is already there. The mode stays 0600 until Commit, so other
        // users cannot read the file while it is being written.
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            int e = errno;
            temp_.clear();
            // Only a name already taken is worth another try; other errors would come back with
            // any name.
            if (e == EEXIST && attempt < 100) continue;
            throw InOutErrorFromErrno(e);
        }
        // Held while it is written. Where the file system keeps no such locks
        // nobody can take it for a leftover either.
        int locked;
        while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat mine {}, named {};
        ::fstat(fd_, &mine);
        // Remembered so that the destructor removes this very file and not a later one under the
        // same name.
        dev_ = mine.st_dev;
        ino_ = mine.st_ino;
        // Between open and flock, RemoveLeftoversOf in another process may have locked and
        // unlinked the file. The name must therefore still lead to it, unless locking failed
        // altogether.
        if (locked != 0 || (::lstat(temp_.c_str(), &named) == 0 && SameFile(mine, named))) return;
        // Taken for a leftover in the moment before it was held: start afresh.
        ::close(fd_);
        fd_ = -1;
        temp_.clear();
        if (attempt >= 100) throw InOutErrorFromErrno(EEXIST);
    }
}

ReplacementFile::~ReplacementFile() {
    // A name is still set only when Commit did not complete, so after a success or a direct write
    // just the descriptor is left to close.
    if (!temp_.empty()) {
        struct stat mine {};
        mine.st_dev = dev_t(dev_);
        mine.st_ino = ino_t(ino_);
        RemoveIfSame(temp_, mine);  // while still held, so no one else takes the name meanwhile
    }
    if (fd_ >= 0) ::close(fd_);
}

void ReplacementFile::Write(const std::uint8_t* data, std::size_t size) { WriteAll(fd_, data, size); }

// To be called once, after the last Write. When it throws before the rename, temp_ stays set, so
// the destructor removes the new file and the older one remains.
void ReplacementFile::Commit() {
    if (direct_) {
        int fd = fd_;
        // Forgotten before close, because even a failed close may have freed the number and the
        // destructor must not close it again.
        fd_ = -1;
        if (::close(fd) != 0) throw InOutErrorFromErrno(errno);
        return;
    }
    // On the disk in full before it takes the name, so the name never holds less.
    if (::fsync(fd_) != 0 || ::fchmod(fd_, mode_t(mode_)) != 0) throw InOutErrorFromErrno(errno);
    // rename swaps the name over in one step, so a reader finds either the older file or the
    // complete new one. The mode was set beforehand, so the target never shows the temporary 0600.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) throw InOutErrorFromErrno(errno);
    // The file now belongs to the target name; an empty temp_ tells the destructor there is
    // nothing to remove.
    temp_.clear();
    ::close(fd_);  // synced already: nothing is left to fail
    fd_ = -1;
}

void RemoveLeftoverReplacements(const std::string& path, ReplacementFile::Links links) {
    try {
        RemoveLeftoversOf(links == ReplacementFile::ReplaceItsTarget ? FinalTarget(path) : path);
    } catch (const EInOutError&) {
    }
}

BinaryFile::BinaryFile(const std::string& path, Mode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case ReadWrite: flags |= O_RDWR; break;
        case ReadOnly: flags |= O_RDONLY; break;
        case CreateTruncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case PlainReadWrite: break;
    }
    fd_ = mode == PlainReadWrite ? OpenPlainFile(path, O_RDWR) : ::open(path.c_str(), flags, 0644);
    if (fd_ < 0) throw InOutErrorFromErrno(errno);
    path_ = path;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
        plain_ = true;
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
}

BinaryFile::~BinaryFile() {
    if (fd_ >= 0) ::close(fd_);
}

// read may return less than asked, so it is repeated until n bytes are there; n of zero gives an
// empty result without reading.
std::vector<std::uint8_t> BinaryFile::Read(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    size_t done = 0;
    while (done < n) {
        ssize_t r = ::read(fd_, out.data() + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw InOutErrorFromErrno(errno);
        }
        // The end came too early: with 10 bytes wanted and 6 left, those 6 are dropped, yet the
        // file position has moved past them.
        if (r == 0) throw EInOutError(100);
        done += size_t(r);
    }
    return out;
}

void BinaryFile::Write(const std::vector<std::uint8_t>& bytes) { WriteAll(fd_, bytes.data(), bytes.size()); }

void BinaryFile::Close() {
    // A second Close does nothing.
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw InOutErrorFromErrno(errno);
}

void BinaryFile::Discard() {
    // After a failed Close the descriptor is already given up, so only the removal below is left
    // to do.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!plain_) return;
    struct stat mine {};
    mine.st_dev = dev_t(dev_);
    mine.st_ino = ino_t(ino_);
    RemoveIfSame(path_, mine);
}
