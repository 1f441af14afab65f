// Starts a program, times it from exec to the mapping of its window whose
// title starts with the given text, stops it, and reports the time and the peak memory.
//
//   mapwait RUNS TITLE PROGRAM [ARGS...]
//
// Prints one line per run ("ms kB") and then "median_ms median_peak_kB".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

template <class T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS TITLE PROGRAM [ARGS...]\n", argv[0]);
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
        double mapped = -1;
        while (mapped < 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && HasTitle(d, e.xmap.window, title)) mapped = Now();
        }
        kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        XCloseDisplay(d);
        times.push_back(mapped - start);
        peaks.push_back(usage.ru_maxrss);
        std::printf("%.1f %ld\n", mapped - start, usage.ru_maxrss);
    }
    std::printf("%.1f %ld\n", Median(times), Median(peaks));
    return 0;
}
