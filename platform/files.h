#pragma once
// File services of the original run-time: the program's own path, name
// helpers and whole-file reads and writes that raise EInOutError with the
// original's codes.
#include <cstdint>
#include <string>
#include <vector>

// Names are bytes, as the file system keeps them: a folder named in another
// encoding than UTF-8 is found and opened all the same.

// Absolute path of the running program file.
std::string ProgramFilePath();
// Replaces the extension (the part after the last point of the last path
// segment, the point included) by ext; appends ext when there is none.
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
// A plain file, or a link to one.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Anything under the name: a file, a folder, a pipe, a device (a link is
// followed to what it leads to).
bool NameExists(const std::string& path);
// Unicode-aware upper-casing of a UTF-8 text.
std::string AnsiUpperCase(const std::string& s);
// Absolute form of a path against the current folder ("." and ".." removed).
std::string ExpandFileName(const std::string& path);
// The same against another folder.
std::string ExpandFileNameFrom(const std::string& folder, const std::string& path);
std::string GetCurrentDir();
// The current folder as it was when the program started.
std::string StartFolder();
// The path as the original's case-blind file system would find it: each part
// that exists on disk under another case takes the case on disk; the parts
// from the first missing one on stay as given.
std::string MatchFileNameCase(const std::string& path);

// A write beyond the process's file-size limit then fails as a full disk does
// (EFBIG, "Disk full") instead of ending the program with SIGXFSZ. Run once
// at start-up.
void FailWritesBeyondTheFileSizeLimit();
// While it lives, programs started for the user get the usual file-size
// signal back: an ignored signal would pass through their exec.
class DefaultFileSizeSignalForChildren {
public:
    DefaultFileSizeSignalForChildren();
    ~DefaultFileSizeSignalForChildren();
    DefaultFileSizeSignalForChildren(const DefaultFileSizeSignalForChildren&) = delete;
    DefaultFileSizeSignalForChildren& operator=(const DefaultFileSizeSignalForChildren&) = delete;

private:
    void (*saved_)(int);
};

// Reads a whole file; EInOutError on failure.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// The same into a text, held in memory once.
std::string ReadFileText(const std::string& path);
// Creates or truncates the file and writes the bytes; EInOutError on failure,
// after which a plain file left part-written is removed.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The bytes through a ReplacementFile that replaces the file a link points
// to; EInOutError on failure.
void ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The bytes as the whole of a plain file (or of the one a link leads to), put
// in place by a ReplacementFile; where the folder takes no new file but the
// file itself may be written, written into it instead, truncated first and
// flushed. Anything else under the name (a pipe, a device, a folder) is
// refused as "File access denied" without being opened. EInOutError on failure.
void SavePlainFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A new file written beside the one it replaces and put in its place only
// when it is whole: until then, and after any failure, the older file stays
// byte for byte and the new one leaves nothing behind. The new file is made
// exclusively under a name no one can foresee, and a link is never followed
// there. A file being replaced keeps its mode; a new one gets createMode less
// the umask. Every failure raises EInOutError.
class ReplacementFile {
public:
    // ReplaceTheLink: a link found under the name is itself replaced by a
    // plain file, its target untouched. ReplaceItsTarget: the file the link
    // points to is replaced and the link stays.
    enum Links { ReplaceTheLink, ReplaceItsTarget };
    ReplacementFile(const std::string& path, Links links, unsigned createMode);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // The mode the file will have once in place.
    unsigned Mode() const { return mode_; }
    void SetMode(unsigned mode) { mode_ = mode; }
    void Write(const std::uint8_t* data, std::size_t size);
    // Puts the new file in place under the name.
    void Commit();

private:
    std::string target_, temp_;
    int fd_ = -1;
    unsigned mode_ = 0;
    bool direct_ = false;  // a device or pipe in place of a file: written as it is
    unsigned long long dev_ = 0, ino_ = 0;
};

// Removes what a ReplacementFile of that name left when its program was
// killed part-way; a new file still being written is left alone.
void RemoveLeftoverReplacements(const std::string& path, ReplacementFile::Links links);

// A binary file opened as the original's typed files are: for reading and
// writing by default. Every failure raises EInOutError.
class BinaryFile {
public:
    // PlainReadWrite: as ReadWrite, but only a plain file (or a link to one)
    // is opened; anything else is refused as "File access denied", never
    // waited on.
    enum Mode { ReadWrite, ReadOnly, CreateTruncate, PlainReadWrite };
    BinaryFile(const std::string& path, Mode mode);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    // Reads exactly n bytes; a short read raises "Read beyond end of file" (100).
    std::vector<std::uint8_t> Read(std::size_t n);
    void Write(const std::vector<std::uint8_t>& bytes);
    void Close();
    // After a failed write: closes the file, and removes it when the name
    // still holds the plain file written here (a device or a link keeps what
    // it got). Reports nothing.
    void Discard();

private:
    std::string path_;
    int fd_ = -1;
    bool plain_ = false;
    unsigned long long dev_ = 0, ino_ = 0;
};
