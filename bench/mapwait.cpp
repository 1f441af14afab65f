// Starts a program, times it from exec to the mapping of its window whose
// title starts with the given text, stops it, and reports the time and the peak memory.
//
//   mapwait [--click X,Y TITLE2] RUNS TITLE PROGRAM [ARGS...]
//
// Prints one line per run ("ms kB") and then "median_ms median_peak_kB".
// With --click, once the window has mapped and settled, a left click at X,Y
// in it (a negative Y counts from its bottom edge) is timed to the mapping of
// the window titled TITLE2; then the program's CPU time over one idle second
// is taken. Each line is then "ms kB click_ms idle_cpu_ms", the peak memory
// being that after the second window opened.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/X.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double Now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The title may still change as the window comes up, so its start is enough.
bool HasTitle(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    bool match = XFetchName(d, w, &name) && name && std::string(name).rfind(title, 0) == 0;
    if (name) XFree(name);
    return match;
}

// Waits for the mapping of a window whose title starts with the text; returns its id.
Window WaitForMap(Display* d, const std::string& title) {
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && HasTitle(d, e.xmap.window, title)) return e.xmap.window;
    }
}

// A left click as the X server delivers one, at x,y in the window.
void ClickAt(Display* d, Window w, int x, int y) {
    Window root = DefaultRootWindow(d), child;
    int rx = 0, ry = 0;
    XTranslateCoordinates(d, w, root, x, y, &rx, &ry, &child);
    for (int type : {ButtonPress, ButtonRelease}) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = d;
        e.xbutton.window = w;
        e.xbutton.root = root;
        e.xbutton.subwindow = None;
        e.xbutton.time = CurrentTime;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.x_root = rx;
        e.xbutton.y_root = ry;
        e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        XFlush(d);
    }
}

// User and system CPU time of a process so far, in ms.
double CpuMs(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // Fields 14 and 15 follow the command name in parentheses.
    const char* p = std::strrchr(buf, ')');
    if (!p) return -1;
    unsigned long utime = 0, stime = 0;
    std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
    return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

template <class T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool click = argc > 3 && std::strcmp(argv[1], "--click") == 0;
    int clickX = 0, clickY = 0;
    std::string title2;
    if (click) {
        if (std::sscanf(argv[2], "%d,%d", &clickX, &clickY) != 2) argc = 0;
        title2 = argv[3];
        argv += 3;
        argc -= 3;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s [--click X,Y TITLE2] RUNS TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    int runs = std::atoi(argv[1]);
    std::string title = argv[2];
    std::vector<double> times;
    std::vector<long> peaks;
    for (int run = 0; run < runs; ++run) {
        Display* d = XOpenDisplay(nullptr);
        if (!d) {
            std::fprintf(stderr, "cannot open the display\n");
            return 1;
        }
        Window root = DefaultRootWindow(d);
        XSelectInput(d, root, SubstructureNotifyMask);
        XSync(d, False);
        double start = Now();
        pid_t pid = fork();
        if (pid == 0) {
            execv(argv[3], argv + 3);
            _exit(127);
        }
        Window window = WaitForMap(d, title);
        double mapped = Now();
        double opened = 0, idle = 0;
        if (click) {
            SleepMs(500);  // the launcher paints and settles first
            XWindowAttributes a;
            XGetWindowAttributes(d, window, &a);
            double clicked = Now();
            ClickAt(d, window, clickX, clickY < 0 ? a.height + clickY : clickY);
            WaitForMap(d, title2);
            opened = Now() - clicked;
            SleepMs(500);
            double before = CpuMs(pid);
            SleepMs(1000);
            idle = CpuMs(pid) - before;
        }
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        XCloseDisplay(d);
        times.push_back(mapped - start);
        peaks.push_back(usage.ru_maxrss);
        if (click)
            std::printf("%.1f %ld %.1f %.0f\n", mapped - start, usage.ru_maxrss, opened, idle);
        else
            std::printf("%.1f %ld\n", mapped - start, usage.ru_maxrss);
    }
    std::printf("%.1f %ld\n", Median(times), Median(peaks));
    return 0;
}
