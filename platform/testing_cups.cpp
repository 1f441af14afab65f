/*
 * Runs a CUPS server of its own on a local socket in a temporary folder and turns what is printed
 * there into pixels that a test can measure. Start brings up the server, adds a default queue and
 * points the process environment at it, so it comes before the calls that use the queue.
 * WaitForPdf then waits for the output, RenderPage rasterises it, and InkOf and LikenessToWindow
 * judge the image. The external tools go through Spawn, mostly by way of RunProgram, which adds a
 * time limit. The destructor ends the server, removes its files and restores the environment.
 */
#include "platform/testing_cups.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QImage>
#include <QWidget>

#include "platform/qt_internal.h"
#include "platform/services.h"

extern char** environ;

namespace testing_platform {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr const char* kPdfinfo = "/usr/bin/pdfinfo";
constexpr const char* kPdftoppm = "/usr/bin/pdftoppm";

// Returns the child's pid, or -1 when it cannot be started. argv[0] must be a full path, because
// posix_spawn does not search PATH. A negative outFd leaves the child with this process's own
// output.
pid_t Spawn(const std::vector<std::string>& argv, int outFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        // The duplicates on 1 and 2 lose the close-on-exec flag, so they stay open in the program
        // while the original descriptor closes at exec.
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A file that cannot be opened reads as empty text, so callers can join logs that may not exist
// yet.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

std::string Tail(const std::string& s, size_t n = 1500) { return s.size() > n ? s.substr(s.size() - n) : s; }

// Accepts only binary P6 with 8-bit samples; another format, a bad size or a truncated file gives
// nullopt.
std::optional<PageImage> ReadPpm(const fs::path& p) {
    std::string data = ReadText(p);
    std::istringstream in(data);
    std::string magic;
    PageImage img;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    if (magic != "P6" || maxval != 255 || img.width <= 0 || img.height <= 0) return std::nullopt;
    // Exactly one whitespace byte ends the header. Skipping more would swallow pixel bytes that
    // happen to have the value of a space or newline.
    in.get();
    size_t offset = size_t(in.tellg());
    size_t n = size_t(img.width) * size_t(img.height) * 3;
    if (data.size() < offset + n) return std::nullopt;
    img.rgb.assign(data.begin() + long(offset), data.begin() + long(offset + n));
    return img;
}

}  // namespace

// Collects the program's output and errors together until they close, then waits for it to exit.
// One deadline covers both phases, and a program that overruns it is killed and reaped.
RunResult RunProgram(const std::vector<std::string>& argv, std::chrono::seconds timeout) {
    RunResult r;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return r;
    pid_t pid = Spawn(argv, fds[1]);
    // While this process held a write end, read would never report the end of the output and each
    // run would last until its timeout.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        r.output = "cannot start " + argv[0];
        return r;
    }
    const auto deadline = Clock::now() + timeout;
    char buf[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            r.timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most 200 ms at a time, or less near the deadline: with 50 ms left it waits 50.
        // A wait without data just goes round to check the deadline again.
        if (poll(&p, 1, int(std::min<long long>(left, 200))) > 0) {
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            r.output.append(buf, size_t(n));
        }
    }
    close(fds[0]);
    int status = 0;
    if (r.timedOut) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return r;
    }
    // The output closed; the program may still take a moment to exit.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timedOut = true;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A program ended by a signal has no exit code and gets -1, which no normal exit (0 to 255)
    // can produce.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Tests the condition every 100 ms and once more after the deadline, so even a zero timeout tests
// it once. It is not called again after returning true, which matters where the condition reaps a
// child with waitpid.
bool WaitUntil(const std::function<bool()>& ready, std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ready();
}

// The tolerance is exclusive and applies to each channel separately: 20 around 192 accepts 173 to
// 211.
bool Rgb::Near(int red, int green, int blue, int tolerance) const {
    return std::abs(r - red) < tolerance && std::abs(g - green) < tolerance && std::abs(b - blue) < tolerance;
}

// The pixels lie row by row, three bytes each: in a page 10 wide, (3, 2) starts at byte (2 * 10 +
// 3) * 3 = 69. Coordinates must be inside the page, as they are not checked.
Rgb PageImage::At(int x, int y) const {
    const unsigned char* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    return {p[0], p[1], p[2]};
}

// Finds the box around all pixels that are not white and counts the dark and silver ones. Left and
// top start just past the page so that the first inked pixel replaces them.
Ink InkOf(const PageImage& page) {
    Ink ink;
    ink.left = page.width;
    ink.top = page.height;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const Rgb p = page.At(x, y);
            if (p.White()) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            if (p.Dark()) ++ink.dark;
            if (p.Near(192, 192, 192, 20)) ++ink.silver;
        }
    return ink;
}

// Lays a 48 by 36 grid over both the ink's box and the window, so their sizes need not match, and
// returns the share of cells with similar colours: 864 of 1728 gives 0.5. A blank page gives 0.
double LikenessToWindow(const PageImage& page, const Ink& ink, TForm* form) {
    if (ink.Blank()) return 0;
    const QImage window = platform_detail::FormClient(form)->grab().toImage();
    // Cell centres keep clear of most edges, where scaling blurs the lines.
    constexpr int kColumns = 48, kRows = 36;
    int alike = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // In a window 960 wide the first column samples x = 10 and the last x = 950, so the
            // samples stay inside the image.
            const double fx = (column + 0.5) / kColumns, fy = (row + 0.5) / kRows;
            const QColor w = window.pixelColor(int(fx * window.width()), int(fy * window.height()));
            const Rgb p = page.At(ink.left + int(fx * ink.Width()), ink.top + int(fy * ink.Height()));
            if (p.Near(w.red(), w.green(), w.blue(), 60)) ++alike;
        }
    return double(alike) / (kColumns * kRows);
}

PrivateCups::PrivateCups(std::chrono::seconds limit) {
    watchdog_ = std::thread([this, limit] {
        std::unique_lock lock(m_);
        // The result is false only if the limit passes with done_ still unset; the predicate also
        // covers a notification sent before this wait begins.
        if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
            fprintf(stderr, "printing test overran %llds: stopping\n", (long long)limit.count());
            // _exit runs no destructors, so the server and its files have to be cleared away here
            // first.
            Stop();
            _exit(1);
        }
    });
}

PrivateCups::~PrivateCups() {
    {
        // The lock is released before the join, since the watchdog needs it to wake and finish.
        // Joining before Stop keeps the two threads from both running Stop.
        std::lock_guard lock(m_);
        done_ = true;
    }
    cv_.notify_all();
    watchdog_.join();
    Stop();
    RestoreEnv();
}

// A reason in skipped means the server could not be brought up here; one in failed means a later
// step went wrong. In both cases the environment is still unchanged.
PrivateCups::Started PrivateCups::Start() {
    Started s;
    s.skipped = StartServer();
    if (!s.skipped.empty()) return s;
    for (const char* tool : {kPdfinfo, kPdftoppm, kLpstat})
        if (!fs::exists(tool)) {
            s.failed = std::string(tool) + " is missing (packages poppler-utils, cups-client)";
            return s;
        }
    RunResult added = AddDefaultQueue();
    if (added.timedOut || added.status != 0) {
        s.failed = "cannot add the queue: " + added.output + Logs();
        return s;
    }
    // CUPS clients take a value that begins with a slash as a local socket. Programs started later
    // inherit it through environ.
    SetEnv("CUPS_SERVER", socket_);
    SetEnv("HOME", dir_);  // no lpoptions of the user
    // These two variables can name a default printer, which would win over the default queue of
    // this server.
    SetEnv("LPDEST", std::nullopt);
    SetEnv("PRINTER", std::nullopt);
    return s;
}

// Returns empty text once the socket exists, otherwise the reason. It also sets dir_, queue_ and
// socket_, which the other methods build on.
std::string PrivateCups::StartServer() {
    for (const char* p : {kCupsd, kLpadmin, kBackend, kPpd, "/usr/bin/timeout"})
        if (!fs::exists(p)) return std::string(p) + " is missing (packages cups, printer-driver-cups-pdf)";
    // The cups-pdf backend runs only as root and reads its settings from /etc/cups.
    if (geteuid() != 0) return "the cups-pdf backend needs root";

    // A local socket's path is short: a long temporary folder falls back to /tmp.
    fs::path base = fs::temp_directory_path();
    // Linux allows 108 bytes for a socket path. A base of 60, plus 21 for the folder and 10 for
    // the socket's name, makes 91.
    if (base.string().size() > 60) base = "/tmp";
    std::string tmpl = (base / "tarnwick-cups-XXXXXX").string();
    // mkdtemp writes the final name into tmpl. dir_ is set only afterwards, so Stop never deletes
    // a folder that was not made here.
    if (!mkdtemp(tmpl.data())) return "cannot make a temporary folder";
    dir_ = tmpl;
    const fs::path dir = dir_;
    // mkdtemp creates the folder with mode 0700, which would keep other users out.
    chmod(dir_.c_str(), 0755);  // the filters run as the lp user
    for (const char* d : {"spool", "tmp", "cache", "state", "log", "out", "cpspool"}) fs::create_directory(dir / d);
    chmod((dir / "tmp").c_str(), 01777);
    // The process id keeps queues, and the settings files named after them, apart when several
    // tests run at once.
    queue_ = "TarnwickTest" + std::to_string(getpid());
    socket_ = (dir / "cups.sock").string();

    const std::string& d = dir_;
    WriteText(dir / "cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d +
                                           "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                                           "/state\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                           "ErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                           "/log/access_log\nPageLog " + d + "/log/page_log\nPrintcap " + d +
                                           "/printcap\nSystemGroup root\n");
    // The socket is the only Listen address, so no port can clash with a print server already
    // running on the machine.
    WriteText(dir / "cupsd.conf", "Listen " + socket_ +
                                      "\nLogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                      "  </Limit>\n</Policy>\n");
    // cups-pdf takes the settings of a queue whose device is cups-pdf:/NAME from this file.
    queueConf_ = (fs::path("/etc/cups") / ("cups-pdf-" + queue_ + ".conf")).string();
    // The file's name must match the device that AddDefaultQueue gives the queue, and Out must be
    // the folder that Pdfs searches. queueConf_ is set before the write, so Stop also removes a
    // half-written file.
    if (!WriteText(queueConf_, "Out " + d + "/out\nAnonDirName " + d + "/out\nSpool " + d + "/cpspool\nLog " + d +
                                   "/log\nGrp root\nLabel 0\n"))
        return "cannot write " + queueConf_;

    int log = open((dir / "log" / "cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Under timeout, a server left behind by a killed test still ends by itself.
    pid_ = Spawn({"/usr/bin/timeout", "300", kCupsd, "-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"}, log);
    if (log >= 0) close(log);
    if (pid_ < 0) return "cannot start cupsd";
    // Noticing an early exit ends the wait at once instead of after the full 20 seconds.
    bool exited = false;
    bool up = WaitUntil(
        [&] {
            int status;
            if (waitpid(pid_, &status, WNOHANG) == pid_) exited = true;
            return exited || fs::exists(socket_);
        },
        std::chrono::seconds(20));
    if (exited || !up) {
        // The process is already reaped and its id may be reused, so Stop must not signal it. A
        // server that is merely slow keeps its pid_ and is ended by Stop.
        if (exited) pid_ = -1;
        return "cupsd did not start: " + Tail(ReadText(dir / "log" / "cupsd.out") + ReadText(dir / "log" / "error_log"));
    }
    return {};
}

RunResult PrivateCups::AddDefaultQueue() {
    // lpadmin reads -E after -p as "enable the queue and accept jobs"; before -p it would ask for
    // encryption instead.
    RunResult r = RunProgram({kLpadmin, "-h", socket_, "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", kPpd},
                             std::chrono::seconds(30));
    if (r.timedOut || r.status != 0) return r;
    return RunProgram({kLpadmin, "-h", socket_, "-d", queue_}, std::chrono::seconds(30));
}

RunResult PrivateCups::RemoveQueue() {
    return RunProgram({kLpadmin, "-h", socket_, "-x", queue_}, std::chrono::seconds(30));
}

// With no jobs pending lpstat prints nothing. A failed or overlong call counts as busy, so
// WaitForPdf keeps trying.
bool PrivateCups::Idle() {
    RunResult r = RunProgram({kLpstat, "-h", socket_, "-o"}, std::chrono::seconds(10));
    return !r.timedOut && r.status == 0 && r.output.find_first_not_of(" \n") == std::string::npos;
}

// The order is whatever the file system gives, and a missing folder yields an empty list.
std::vector<std::string> PrivateCups::Pdfs() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(dir_) / "out", ec))
        if (e.path().extension() == ".pdf") out.push_back(e.path().string());
    return out;
}

PrintedPdf PrivateCups::WaitForPdf(std::chrono::seconds timeout) {
    PrintedPdf pdf;
    // A PDF may appear while it is still being written, so the queue must be empty too. Checking
    // for the file first avoids starting lpstat before there is one.
    if (!WaitUntil([&] { return !Pdfs().empty() && Idle(); }, timeout)) {
        pdf.problem = "no PDF arrived\n" + Logs();
        return pdf;
    }
    const auto pdfs = Pdfs();
    // Earlier PDFs stay in the folder, so a second job on the same server is reported here as two.
    if (pdfs.size() != 1) {
        pdf.problem = std::to_string(pdfs.size()) + " PDFs arrived, not one";
        return pdf;
    }
    pdf.path = pdfs[0];
    RunResult info = RunProgram({kPdfinfo, pdf.path}, std::chrono::seconds(30));
    pdf.info = info.output;
    const size_t pages = info.output.find("Pages:");
    if (info.status != 0 || pages == std::string::npos) {
        pdf.problem = "pdfinfo cannot read it: " + info.output;
        return pdf;
    }
    // Skips the six characters of "Pages:"; atoi then passes over the padding, so "Pages:   2"
    // gives 2.
    pdf.pages = std::atoi(info.output.c_str() + pages + 6);
    return pdf;
}

// The problem text stays empty only for a single page with ink on it. For a blank page the image
// is still filled in, so it can be looked at.
PrivateCups::OnePage PrivateCups::WaitForOnePage(std::chrono::seconds timeout, int dpi) {
    OnePage out;
    const PrintedPdf pdf = WaitForPdf(timeout);
    if (!pdf.problem.empty()) {
        out.problem = pdf.problem;
    } else if (pdf.pages != 1) {
        out.problem = std::to_string(pdf.pages) + " pages, not one\n" + pdf.info;
    } else if (auto image = RenderPage(pdf, 1, dpi)) {
        out.image = std::move(*image);
        out.ink = InkOf(out.image);
        if (out.ink.Blank()) out.problem = "the page is blank";
    } else {
        out.problem = "the page cannot be rendered";
    }
    return out;
}

// Pages count from 1. With -singlefile the tool adds no page number of its own, so the result is
// exactly the prefix plus .ppm.
std::optional<PageImage> PrivateCups::RenderPage(const PrintedPdf& pdf, int page, int dpi) {
    const std::string prefix = (fs::path(dir_) / ("page" + std::to_string(page))).string();
    const std::string k = std::to_string(page);
    RunResult raster = RunProgram(
        {kPdftoppm, "-r", std::to_string(dpi), "-f", k, "-l", k, "-singlefile", pdf.path, prefix},
        std::chrono::seconds(30));
    if (raster.timedOut || raster.status != 0) {
        fprintf(stderr, "pdftoppm failed: %s\n", raster.output.c_str());
        return std::nullopt;
    }
    return ReadPpm(prefix + ".ppm");
}

std::string PrivateCups::Logs() const {
    return dir_.empty() ? std::string() : Tail(ReadText(fs::path(dir_) / "log" / "error_log"), 3000);
}

// Each step clears its field when done, so a repeated call, or one after a partial start, does
// only what is left.
void PrivateCups::Stop() {
    if (pid_ > 0) {
        // pid_ is the timeout wrapper, which passes SIGTERM on to cupsd.
        kill(pid_, SIGTERM);
        int status;
        if (!WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::seconds(10))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    // The error code overloads do not throw on a failed removal; an exception leaving the
    // destructor would end the program.
    std::error_code ec;
    if (!queueConf_.empty()) fs::remove(queueConf_, ec);
    queueConf_.clear();
    if (!dir_.empty()) fs::remove_all(dir_, ec);
    dir_.clear();
}

void PrivateCups::SetEnv(const char* name, const std::optional<std::string>& value) {
    const char* old = getenv(name);
    // Copies the old value before changing the variable, because getenv's pointer may not survive
    // setenv. nullopt records that it was unset.
    savedEnv_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
}

void PrivateCups::RestoreEnv() {
    // Goes backwards so that a variable set twice ends at its first value: A changed to B and then
    // C is restored to B, then A.
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
        else unsetenv(it->first.c_str());
    }
    savedEnv_.clear();
}

// Installing the real services replaces the whole set, so the doubles are copied first and put
// back with only the printer exchanged. Call it while the doubles are installed.
void UseRealPrinter() {
    Services doubles = CurrentServices();
    InstallRealServices();
    auto realPrinter = CurrentServices().printer;
    CurrentServices() = doubles;
    CurrentServices().printer = realPrinter;
}

}  // namespace testing_platform
