// The install sequence. On this system a path is never cut: a destination
// longer than the system takes is refused before anything is copied, and so
// is one that would copy a file onto itself (the installer's own folder, or a
// name that leads back to one of its files), so the sources stay whole.
// Paths use "/"; the root folder keeps its slash.
#include "setup/mainform.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "setup/btnbottomdlg.h"
#include "setup/btnrightdlg.h"

TForm1* Form1 = nullptr;
std::int32_t TotalBytes = 0;
std::int32_t CopiedBytes = 0;

SetupSurroundings& Surroundings() {
    static SetupSurroundings s{ProgramFilePath, [] { Application->Terminate(); }, StartFolder};
    return s;
}

namespace {

// The longest path and file name this system takes; a longer destination is
// refused rather than cut.
constexpr size_t kMaxPath = PATH_MAX - 1;
constexpr size_t kMaxName = NAME_MAX;

std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') return h;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// One trailing "/" dropped; the root folder stays itself.
std::string DropTrailingSlash(const std::string& s) {
    if (s.size() > 1 && s.back() == '/') return s.substr(0, s.size() - 1);
    return s;
}

// An empty folder is the current one: the name stays relative.
std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Sums as the 32-bit counters do, wrapping instead of overflowing.
std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}

void CheckPathFits(const std::string& folder, const std::string& fileName) {
    bool fits = folder.find('\0') == std::string::npos && JoinPath(folder, fileName).size() <= kMaxPath &&
                fileName.size() <= kMaxName;
    for (size_t start = 0; fits && start < folder.size();) {
        size_t slash = folder.find('/', start);
        size_t end = slash == std::string::npos ? folder.size() : slash;
        if (end - start > kMaxName) fits = false;
        start = end + 1;
    }
    if (!fits) throw Exception("The destination folder name is too long");
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

void ForceDirectories(const std::string& path) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) throw InOutErrorFromErrno(errno);
    }
    if (!DirectoryExists(path)) throw InOutErrorFromErrno(ENOTDIR);
}

// A file descriptor closed when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Fills the buffer as far as the file goes; -1 on a read error.
ssize_t ReadBlock(int fd, std::uint8_t* buf, size_t size) {
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, buf + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += size_t(n);
    }
    return ssize_t(got);
}

int ClampToInt(long long v) {
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return int(v);
}

}  // namespace

std::int32_t FileSizeOf(const std::string& Name) {
    struct stat st {};
    if (::stat(ExpandFileName(Name).c_str(), &st) != 0) return -1;
    if (S_ISDIR(st.st_mode)) return 0;
    return std::int32_t(std::uint32_t(std::uint64_t(st.st_size)));
}

bool FileHasAttr(const std::string& Name, int Attr) {
    int attrs;
    struct stat st {};
    if (::stat(Name.c_str(), &st) != 0) {
        attrs = -InOutCodeFromErrno(errno);
    } else {
        attrs = S_ISDIR(st.st_mode) ? faDirectory : 0x20;
        if (::access(Name.c_str(), W_OK) != 0) attrs |= 0x01;
    }
    return (attrs & Attr) == Attr;
}

// ---------------------------------------------------------------- TForm1

TForm1::TForm1() : TForm("Form1") {
    SetCaption("Setup");
    SetClientSize(396, 131);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetPosition(TFormPosition::poScreenCenter);
    SetFont(TFont{"System", -17, clWindowText, false});

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetBounds(6, 12, 70, 20);
    Label1->SetCaption("Install To:");

    Edit1 = new TEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetBounds(84, 6, 301, 29);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetBounds(30, 44, 89, 33);
    BitBtn1->SetKind(bkOK);

    BitBtn2 = new TBitBtn(this);
    BitBtn2->SetName("BitBtn2");
    BitBtn2->SetBounds(153, 44, 89, 33);
    BitBtn2->SetKind(bkCancel);

    BitBtn3 = new TBitBtn(this);
    BitBtn3->SetName("BitBtn3");
    BitBtn3->SetBounds(276, 44, 89, 33);
    BitBtn3->SetCaption("Browse");

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetBounds(16, 92, 70, 20);
    // Our stand-in for the old raster system font runs wider; a size smaller
    // keeps the label clear of the gauge, as it was.
    Label2->SetFont(TFont{"System", -15, clWindowText, false});
    Label2->SetCaption("Progress : ");

    Gauge1 = new TGauge(this);
    Gauge1->SetName("Gauge1");
    Gauge1->SetBounds(92, 92, 277, 21);
    Gauge1->SetMinValue(0);
    Gauge1->SetMaxValue(100);
    Gauge1->SetForeColor(clBlue);
    Gauge1->SetProgress(0);

    Edit1->SetTabOrder(0);
    BitBtn1->SetTabOrder(1);
    BitBtn2->SetTabOrder(2);
    BitBtn3->SetTabOrder(3);

    BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
    BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
    BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };

    DdeClientConv1 = std::make_unique<TDdeClientConv>(this);
    DdeClientConv1->SetConnectMode(ddeAutomatic);
    DdeClientConv1->SetLink("ProgMan", "ProgMan");

    Application->Dispatch([this] { FormCreate(this); });
}

TForm1::~TForm1() { FormDestroy(this); }

void TForm1::FormCreate(TObject*) {
    AppName = "Tarnwick v4.2";
    DefaultDir = JoinPath(HomeFolder(), "TARNWICK");
    InstallFiles = {"tarnwick", "tarnwick.hlp", "Readme.txt"};
    ItemCaptions = {AppName, AppName + " Help", "Readme"};
    SetCaption(AppName + " Setup");
    Edit1->SetText(DefaultDir);
}

void TForm1::FormDestroy(TObject*) {
    InstallFiles.clear();
    ItemCaptions.clear();
}

void TForm1::BitBtn1Click(TObject*) {
    // A typed relative folder is read from where Setup was started, as any
    // program reads one, not from the folder the chooser opened last; the box
    // shows it in full before anything is written.
    if (!Edit1->Text().starts_with('/')) {
        Edit1->SetText(ExpandFileNameFrom(Surroundings().startFolder(), Edit1->Text()));
        Edit1->Repaint();
    }
    InstallApp(AppName, Edit1->Text(), InstallFiles, ItemCaptions);
}

void TForm1::BitBtn2Click(TObject*) { Surroundings().quit(); }

void TForm1::BitBtn3Click(TObject*) {
    if (BtnRightDlg->ShowModal() == mrOk) Edit1->SetText(BtnRightDlg->DirectoryListBox1->Directory());
}

void TForm1::InstallApp(const std::string& Group, const std::string& DestDir, const std::vector<std::string>& Files,
                        const std::vector<std::string>& Captions) {
    std::string source = JoinPath(ExtractFileDir(Surroundings().programPath()), "");
    std::string folder = DropTrailingSlash(DestDir);

    // Refused before anything is copied: a destination this system cannot
    // take, and one that would copy a file onto itself.
    std::string dest = ExpandFileName(folder);
    for (const std::string& f : Files) CheckPathFits(dest, f);
    if (SameFile(dest, DropTrailingSlash(source))) throw Exception("The destination is the folder Setup runs from");
    for (const std::string& f : Files) {
        if (SameFile(dest, source + f) || SameFile(JoinPath(dest, f), source + f))
            throw Exception("Cannot copy " + source + f + " onto itself");
    }

    TotalBytes = 0;
    CopiedBytes = 0;
    for (const std::string& f : Files) TotalBytes = Add32(TotalBytes, FileSizeOf(source + f));
    for (const std::string& f : Files) SCopyFile(source + f, folder);

    if (BtnBottomDlg->ShowModal() == mrYes) {
        std::vector<std::string> commands = {"[CreateGroup(" + Group + ")]", "[ShowGroup(" + Group + ",1)]"};
        for (size_t i = 0; i < Captions.size() && i < Files.size(); ++i)
            commands.push_back("[AddItem(" + JoinPath(folder, Files[i]) + "," + Captions[i] + ")]");
        for (const std::string& command : commands) {
            DdeClientConv1->ExecuteMacro(command.c_str(), false);
            while (DdeClientConv1->WaitStat()) Application->ProcessMessages();
        }
    }
    Surroundings().quit();
}

void TForm1::SCopyFile(const std::string& Src, const std::string& DestDir) {
    std::string dest = DropTrailingSlash(ExpandFileName(DestDir));
    CheckPathFits(dest, ExtractFileName(Src));
    if (!DirectoryExists(dest)) ForceDirectories(dest);
    if (FileHasAttr(dest, faDirectory)) dest = JoinPath(dest, ExtractFileName(Src));
    if (SameFile(Src, dest)) throw Exception("Cannot copy " + Src + " onto itself");

    // Released in the reverse order: destination, source, buffer.
    std::vector<std::uint8_t> buffer(CopyBufferSize);
    FileHandle src(::open(Src.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (src.fd() < 0 || ::fstat(src.fd(), &st) != 0 || S_ISDIR(st.st_mode))
        throw EFOpenError("Cannot open file " + Src);
    // The copy lands in the destination itself, under its name only once it
    // is whole: a link found there is replaced, never written through, and a
    // failed copy leaves the older file as it was.
    const bool program = (st.st_mode & 0111) != 0;
    std::unique_ptr<ReplacementFile> out;
    try {
        out = std::make_unique<ReplacementFile>(dest, ReplacementFile::ReplaceTheLink, program ? 0777 : 0666);
    } catch (const EInOutError&) {
        throw EFCreateError("Cannot create file " + dest);
    }
    // The program must stay a program: its execute permission goes along.
    if (program) out->SetMode(out->Mode() | ((out->Mode() & 0444) >> 2));

    ssize_t n;
    do {
        n = ReadBlock(src.fd(), buffer.data(), buffer.size());
        if (n < 0) throw InOutErrorFromErrno(errno);
        if (n > 0) {
            out->Write(buffer.data(), size_t(n));
            CopiedBytes = Add32(CopiedBytes, std::int32_t(n));
            long double percent = Checked((long double)CopiedBytes / (long double)TotalBytes * 100.0L);
            Gauge1->SetProgress(ClampToInt(std::llrint(percent)));
        }
    } while (n == CopyBufferSize);
    out->Commit();
}
