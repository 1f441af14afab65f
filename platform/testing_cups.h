#pragma once
// Printing end to end in tests: a CUPS server of the test's own, in a
// temporary folder on a local socket, with a cups-pdf queue as its default
// printer. What the window printed arrives as a PDF to look at page by page.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

class TForm;

namespace testing_platform {

struct RunResult {
    bool timedOut = false;
    int status = -1;  // exit code, or -1 when it did not exit normally
    std::string output;
};

// Runs a program (full path) to its end or its deadline (then it is killed).
RunResult RunProgram(const std::vector<std::string>& argv, std::chrono::seconds timeout);

// Polls until ready() holds or the time is up; the last answer of ready().
bool WaitUntil(const std::function<bool()>& ready, std::chrono::seconds timeout);

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool White() const { return r > 245 && g > 245 && b > 245; }
    bool Dark() const { return r < 100 && g < 100 && b < 100; }
    bool Near(int red, int green, int blue, int tolerance) const;
};

// One rendered page.
struct PageImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // row by row, 3 bytes a pixel
    Rgb At(int x, int y) const;
};

// What is printed on a page: the box around everything not white, and how
// many pixels are silver (the window's face) and dark (lines and text).
struct Ink {
    int left = 0, top = 0, right = -1, bottom = -1;  // right < 0: a blank page
    long silver = 0, dark = 0;
    bool Blank() const { return right < 0; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};
Ink InkOf(const PageImage& page);

// How far the ink box shows the window's own image: the share of points on
// a grid over it whose colour agrees with the window's at the same place.
double LikenessToWindow(const PageImage& page, const Ink& ink, TForm* form);

// The PDF of a finished job.
struct PrintedPdf {
    std::string path;
    int pages = 0;
    std::string info;     // what pdfinfo said
    std::string problem;  // empty when one PDF arrived and could be read
};

class PrivateCups {
public:
    // Past the time limit the whole test program stops, so nothing hangs.
    explicit PrivateCups(std::chrono::seconds limit = std::chrono::seconds(150));
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    struct Started {
        std::string skipped;  // why CUPS cannot run here (skip the test)
        std::string failed;   // what went wrong once it ran (fail the test)
    };
    // Starts the server, adds the default queue and points this process's
    // CUPS clients at it (restored on destruction).
    Started Start();

    // Waits until a job left the queue as a PDF.
    PrintedPdf WaitForPdf(std::chrono::seconds timeout);
    // Page `page` (from 1) at `dpi` pixels per inch.
    std::optional<PageImage> RenderPage(const PrintedPdf& pdf, int page, int dpi);
    // Waits for one job of exactly one page and renders it; `problem` says
    // what went wrong otherwise.
    struct OnePage {
        std::string problem;
        PageImage image;
        Ink ink;
    };
    OnePage WaitForOnePage(std::chrono::seconds timeout, int dpi);

    // Takes the queue away: then there is no default printer.
    RunResult RemoveQueue();
    // The tail of the server's error log.
    std::string Logs() const;
    void Stop();

private:
    std::string StartServer();
    RunResult AddDefaultQueue();
    bool Idle();
    std::vector<std::string> Pdfs() const;
    void SetEnv(const char* name, const std::optional<std::string>& value);
    void RestoreEnv();

    std::string dir_, queueConf_, queue_, socket_;
    pid_t pid_ = -1;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;

    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread watchdog_;
};

// Puts the real printer service in place of the recording one (after a
// TestEnvironment is set up); the other doubles stay.
void UseRealPrinter();

}  // namespace testing_platform
