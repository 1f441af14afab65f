// File services on POSIX, with the original's I/O result codes.
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/files.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

std::string ProgramFilePath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return buf;
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path.substr(0, dot) + ext;
    return path + ext;
}

std::string ExtractFileDir(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ExtractFileName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& path) { return QFileInfo(Q(path)).isFile(); }
bool DirectoryExists(const std::string& path) { return QFileInfo(Q(path)).isDir(); }
std::string AnsiUpperCase(const std::string& s) { return S(Q(s).toUpper()); }
std::string AnsiLowerCase(const std::string& s) { return S(Q(s).toLower()); }
std::string ExpandFileName(const std::string& path) {
    if (path.empty()) return GetCurrentDir();
    return S(QDir::cleanPath(QDir::current().absoluteFilePath(Q(path))));
}
std::string GetCurrentDir() { return S(QDir::currentPath()); }

std::string MatchFileNameCase(const std::string& path) {
    const QStringList parts = Q(path).split('/');
    QString out;  // what is returned: relative stays relative
    QString dir = path.starts_with('/') ? QString("/") : QString(".");
    bool missing = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        if (!missing && !part.isEmpty() && part != "." && part != ".." && !QFileInfo::exists(dir + "/" + part)) {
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

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw InOutErrorFromErrno(errno);
    std::vector<std::uint8_t> out;
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            int e = errno;
            ::close(fd);
            throw InOutErrorFromErrno(e);
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

static void WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw InOutErrorFromErrno(errno);
        }
        if (n == 0) throw EInOutError(101);
        done += size_t(n);
    }
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    BinaryFile f(path, BinaryFile::CreateTruncate);
    f.Write(bytes);
    f.Close();
}

void ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // An existing file that may not be written is refused as the direct write would be.
    if (FileExists(path) && ::access(path.c_str(), W_OK) != 0) throw InOutErrorFromErrno(errno);
    std::string tmp = path + ".new~";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw InOutErrorFromErrno(errno);
    try {
        WriteAll(fd, bytes);
        if (::fsync(fd) != 0) throw InOutErrorFromErrno(errno);
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        throw InOutErrorFromErrno(e);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        throw InOutErrorFromErrno(e);
    }
}

BinaryFile::BinaryFile(const std::string& path, Mode mode) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case ReadWrite: flags |= O_RDWR; break;
        case ReadOnly: flags |= O_RDONLY; break;
        case CreateTruncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    }
    fd_ = ::open(path.c_str(), flags, 0644);
    if (fd_ < 0) throw InOutErrorFromErrno(errno);
}

BinaryFile::~BinaryFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<std::uint8_t> BinaryFile::Read(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    size_t done = 0;
    while (done < n) {
        ssize_t r = ::read(fd_, out.data() + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            throw InOutErrorFromErrno(errno);
        }
        if (r == 0) throw EInOutError(100);
        done += size_t(r);
    }
    return out;
}

void BinaryFile::Write(const std::vector<std::uint8_t>& bytes) { WriteAll(fd_, bytes); }

void BinaryFile::Close() {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw InOutErrorFromErrno(errno);
}
