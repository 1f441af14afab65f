// Printing end to end: a CUPS server of the test's own, with a cups-pdf
// queue as its default printer, receives the window pressed Print on; the
// PDF that arrives must hold one page with the window's image on it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/dialogs.h"
#include "calculators/bhc/bhc.h"
#include "calculators/bhc/holecirerr.h"
#include "calculators/bhc/holecirerr2.h"
#include "platform/testing.h"

extern char** environ;

using namespace testing_platform;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct RunResult {
    bool timedOut = false;
    int status = -1;  // exit code, or -1 when it did not exit normally
    std::string output;
};

pid_t Spawn(const std::vector<std::string>& argv, int outFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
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

// Runs a program to its end or its deadline (then it is killed), with its output.
RunResult RunProgram(const std::vector<std::string>& argv, std::chrono::seconds timeout) {
    RunResult r;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return r;
    pid_t pid = Spawn(argv, fds[1]);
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
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

template <class Pred>
bool WaitFor(Pred ready, std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ready();
}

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

// A cupsd of our own in a temporary folder, listening on a local socket,
// with one cups-pdf queue as its default. Stopped and removed on destruction.
class PrivateCups {
public:
    ~PrivateCups() { Stop(); }

    // Empty when the server runs; otherwise why it cannot start.
    std::string Start() {
        for (const char* p : {kCupsd, kLpadmin, kBackend, kPpd, "/usr/bin/timeout"})
            if (!fs::exists(p)) return std::string(p) + " is missing (packages cups, printer-driver-cups-pdf)";
        // The cups-pdf backend runs only as root and reads its settings from /etc/cups.
        if (geteuid() != 0) return "the cups-pdf backend needs root";

        // A local socket's path is short: a long temporary folder falls back to /tmp.
        fs::path base = fs::temp_directory_path();
        if (base.string().size() > 60) base = "/tmp";
        std::string tmpl = (base / "tarnwick-cups-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return "cannot make a temporary folder";
        dir_ = tmpl;
        chmod(dir_.c_str(), 0755);  // the filters run as the lp user
        for (const char* d : {"spool", "tmp", "cache", "state", "log", "out", "cpspool"}) fs::create_directory(dir_ / d);
        chmod((dir_ / "tmp").c_str(), 01777);
        queue_ = "TarnwickTest" + std::to_string(getpid());
        socket_ = (dir_ / "cups.sock").string();

        const std::string d = dir_.string();
        WriteText(dir_ / "cups-files.conf", "ServerRoot " + d + "\nRequestRoot " + d + "/spool\nTempDir " + d +
                                                 "/tmp\nCacheDir " + d + "/cache\nStateDir " + d +
                                                 "/state\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                                 "ErrorLog " + d + "/log/error_log\nAccessLog " + d +
                                                 "/log/access_log\nPageLog " + d + "/log/page_log\nPrintcap " + d +
                                                 "/printcap\nSystemGroup root\n");
        WriteText(dir_ / "cupsd.conf", "Listen " + socket_ +
                                           "\nLogLevel info\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                           "  </Limit>\n</Policy>\n");
        // cups-pdf takes the settings of a queue whose device is cups-pdf:/NAME from this file.
        queueConf_ = fs::path("/etc/cups") / ("cups-pdf-" + queue_ + ".conf");
        if (!WriteText(queueConf_, "Out " + d + "/out\nAnonDirName " + d + "/out\nSpool " + d + "/cpspool\nLog " +
                                       d + "/log\nGrp root\nLabel 0\n"))
            return "cannot write " + queueConf_.string();

        int log = open((dir_ / "log" / "cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // Under timeout, a server left behind by a killed test still ends by itself.
        pid_ = Spawn({"/usr/bin/timeout", "300", kCupsd, "-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"}, log);
        if (log >= 0) close(log);
        if (pid_ < 0) return "cannot start cupsd";
        bool exited = false;
        bool up = WaitFor(
            [&] {
                int status;
                if (waitpid(pid_, &status, WNOHANG) == pid_) exited = true;
                return exited || fs::exists(socket_);
            },
            std::chrono::seconds(20));
        if (exited || !up) {
            if (exited) pid_ = -1;
            return "cupsd did not start: " + Tail(ReadText(dir_ / "log" / "cupsd.out") + ReadText(dir_ / "log" / "error_log"));
        }
        return {};
    }

    // Adds the cups-pdf queue and makes it the server's default.
    RunResult AddDefaultQueue() {
        RunResult r = RunProgram({kLpadmin, "-h", socket_, "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", kPpd},
                          std::chrono::seconds(30));
        if (r.timedOut || r.status != 0) return r;
        return RunProgram({kLpadmin, "-h", socket_, "-d", queue_}, std::chrono::seconds(30));
    }
    RunResult RemoveQueue() { return RunProgram({kLpadmin, "-h", socket_, "-x", queue_}, std::chrono::seconds(30)); }

    // True once no job is waiting or printing.
    bool Idle() {
        RunResult r = RunProgram({"/usr/bin/lpstat", "-h", socket_, "-o"}, std::chrono::seconds(10));
        return !r.timedOut && r.status == 0 && r.output.find_first_not_of(" \n") == std::string::npos;
    }

    std::vector<fs::path> Pdfs() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_ / "out", ec))
            if (e.path().extension() == ".pdf") out.push_back(e.path());
        return out;
    }
    std::string Logs() const { return Tail(ReadText(dir_ / "log" / "error_log"), 3000); }
    const std::string& Socket() const { return socket_; }
    const fs::path& Dir() const { return dir_; }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status;
            if (!WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::seconds(10))) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
            pid_ = -1;
        }
        std::error_code ec;
        if (!queueConf_.empty()) fs::remove(queueConf_, ec);
        queueConf_.clear();
        if (!dir_.empty()) fs::remove_all(dir_, ec);
        dir_.clear();
    }

    static constexpr const char* kCupsd = "/usr/sbin/cupsd";
    static constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
    static constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
    static constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

private:
    fs::path dir_, queueConf_;
    std::string queue_, socket_;
    pid_t pid_ = -1;
};

// Ends the whole test program if the test overruns, so nothing hangs.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, PrivateCups& cups) {
        thread_ = std::thread([this, limit, &cups] {
            std::unique_lock lock(m_);
            if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
                fprintf(stderr, "printing test overran %llds: stopping\n", (long long)limit.count());
                cups.Stop();
                _exit(1);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

// The client side of CUPS looks at these; the test points them at its own server.
class ScopedEnv {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct Ppm {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

std::optional<Ppm> ReadPpm(const fs::path& p) {
    std::string data = ReadText(p);
    std::istringstream in(data);
    std::string magic;
    Ppm img;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    if (magic != "P6" || maxval != 255 || img.width <= 0 || img.height <= 0) return std::nullopt;
    in.get();
    size_t offset = size_t(in.tellg());
    size_t n = size_t(img.width) * size_t(img.height) * 3;
    if (data.size() < offset + n) return std::nullopt;
    img.rgb.assign(data.begin() + long(offset), data.begin() + long(offset + n));
    return img;
}

TEST(BhcPrinting, PrintReachesTheDefaultCupsPrinterAsOnePageWithTheWindow) {
    PrivateCups cups;
    Watchdog watchdog(std::chrono::seconds(150), cups);
    const std::string why = cups.Start();
    if (!why.empty()) GTEST_SKIP() << "CUPS cannot start here, printing not checked: " << why;
    for (const char* tool : {"/usr/bin/pdfinfo", "/usr/bin/pdftoppm", "/usr/bin/lpstat"})
        ASSERT_TRUE(fs::exists(tool)) << tool << " is missing (packages poppler-utils, cups-client)";
    RunResult added = cups.AddDefaultQueue();
    ASSERT_TRUE(!added.timedOut && added.status == 0) << added.output << cups.Logs();

    ScopedEnv env_vars;
    env_vars.Set("CUPS_SERVER", cups.Socket());
    env_vars.Set("HOME", cups.Dir().string());  // no lpoptions of the user
    env_vars.Set("LPDEST", std::nullopt);
    env_vars.Set("PRINTER", std::nullopt);

    TestEnvironment env;
    // The real printer service instead of the recording one.
    Services doubles = CurrentServices();
    InstallRealServices();
    auto realPrinter = CurrentServices().printer;
    CurrentServices() = doubles;
    CurrentServices().printer = realPrinter;

    if (!HoleCirErr1) HoleCirErr1 = new THoleCirErr1;
    if (!HoleCirErr2) HoleCirErr2 = new THoleCirErr2;
    if (!DlgOptions) DlgOptions = new TDlgOptions;
    TFormBHC form;
    FormBHC = &form;
    form.Show();
    for (auto [box, text] : {std::pair{form.Edit1, "8"}, {form.Edit3, "2"}, {form.Edit6, "0.5"}}) Enter(box, text);
    Click(form.Button1);
    ASSERT_EQ(form.Edit7->Text().empty(), false);
    Click(form.Button7);
    EXPECT_TRUE(env.messages.empty()) << env.messages[0].text;

    ASSERT_TRUE(WaitFor([&] { return !cups.Pdfs().empty() && cups.Idle(); }, std::chrono::seconds(90)))
        << "no PDF arrived\n" << cups.Logs();
    const auto pdfs = cups.Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    RunResult info = RunProgram({"/usr/bin/pdfinfo", pdfs[0].string()}, std::chrono::seconds(30));
    ASSERT_EQ(info.status, 0) << info.output;
    const size_t pages = info.output.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.output;
    EXPECT_EQ(std::atoi(info.output.c_str() + pages + 6), 1) << info.output;

    const fs::path prefix = cups.Dir() / "page";
    RunResult raster = RunProgram({"/usr/bin/pdftoppm", "-r", "50", "-singlefile", pdfs[0].string(), prefix.string()},
                           std::chrono::seconds(30));
    ASSERT_EQ(raster.status, 0) << raster.output;
    auto img = ReadPpm(prefix.string() + ".ppm");
    ASSERT_TRUE(img.has_value());

    // The image: not blank, the window's proportions, fitted to the page's
    // width, with the silver panel and the black pattern in it.
    int left = img->width, right = -1, top = img->height, bottom = -1;
    long silver = 0, dark = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const unsigned char* p = &img->rgb[(size_t(y) * size_t(img->width) + size_t(x)) * 3];
            if (p[0] > 245 && p[1] > 245 && p[2] > 245) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            if (p[0] < 100 && p[1] < 100 && p[2] < 100) ++dark;
            if (std::abs(p[0] - 192) < 20 && std::abs(p[1] - 192) < 20 && std::abs(p[2] - 192) < 20) ++silver;
        }
    ASSERT_GE(right, 0) << "the page is blank";
    const double w = right - left + 1, h = bottom - top + 1;
    EXPECT_NEAR(w / h, 626.0 / 406.0, 0.1) << w << " x " << h;
    EXPECT_GT(w, 0.85 * img->width) << "not fitted to the page";
    EXPECT_GT(double(silver), 0.2 * w * h);
    EXPECT_GT(dark, 50);

    // Without a default printer, Print tells so in the error box.
    RunResult removed = cups.RemoveQueue();
    ASSERT_EQ(removed.status, 0) << removed.output;
    Click(form.Button7);
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"There is no default printer currently selected."}));
    FormBHC = nullptr;
}

}  // namespace
