#pragma once
// File services of the original run-time: the program's own path, name
// helpers and whole-file reads and writes that raise EInOutError with the
// original's codes.
#include <cstdint>
#include <string>
#include <vector>

// Absolute path of the running program file.
std::string ProgramFilePath();
// Replaces the extension (the part after the last point of the last path
// segment, the point included) by ext; appends ext when there is none.
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Unicode-aware upper-casing of a UTF-8 text.
std::string AnsiUpperCase(const std::string& s);
std::string AnsiLowerCase(const std::string& s);
// Absolute form of a path against the current folder ("." and ".." removed).
std::string ExpandFileName(const std::string& path);
std::string GetCurrentDir();
// The path as the original's case-blind file system would find it: each part
// that exists on disk under another case takes the case on disk; the parts
// from the first missing one on stay as given.
std::string MatchFileNameCase(const std::string& path);

// Reads a whole file; EInOutError on failure.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// Creates or truncates the file and writes the bytes; EInOutError on failure.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Writes beside the file and renames over it, so a failed write leaves the old
// file whole; EInOutError on failure.
void ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A binary file opened as the original's typed files are: for reading and
// writing by default. Every failure raises EInOutError.
class BinaryFile {
public:
    enum Mode { ReadWrite, ReadOnly, CreateTruncate };
    BinaryFile(const std::string& path, Mode mode);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    // Reads exactly n bytes; a short read raises "Read beyond end of file" (100).
    std::vector<std::uint8_t> Read(std::size_t n);
    void Write(const std::vector<std::uint8_t>& bytes);
    void Close();

private:
    int fd_ = -1;
};
