// Real start-up on an X server: how long a program takes from being started to its first window
// being mapped, for Quillet itself and for two reference windows, side by side.
//
//   xstartup RUNS NAME=COMMAND... [--json FILE]
//
// Each command is started RUNS times, the commands taking turns so that a burst of load
// elsewhere hits them alike. The time runs from just before fork() to the MapNotify of the
// first top-level window that appears on the root window (no window manager: the server maps
// at once). The program is then asked to end with SIGTERM and waited for. Prints the median per
// name; with --json also writes them. Needs $DISPLAY (bench/run starts a private Xvfb).
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTimeoutMs = 20000;

struct Command {
    std::string name;
    std::string shell; // run through /bin/sh -c
    std::vector<double> milliseconds;
};

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds from the start of `command` to its first MapNotify, or a negative number.
double timeToMap(xcb_connection_t *x, const Command &command)
{
    const double started = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        // Its own process group, so the signal below reaches whatever the shell started; the
        // program's own output is not part of the figure.
        setpgid(0, 0);
        if (FILE *null = std::freopen("/dev/null", "w", stdout); !null)
            _exit(126);
        const std::string line = "exec " + command.shell;
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    double mapped = -1;
    const int fd = xcb_get_file_descriptor(x);
    while (mapped < 0 && nowMs() - started < kTimeoutMs) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mapped < 0)
                mapped = nowMs() - started;
            std::free(event);
        }
        if (mapped >= 0 || xcb_connection_has_error(x))
            break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 20000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    kill(-child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // Drain what the closing window sent, so the next run starts clean.
    xcb_flush(x);
    usleep(50000);
    while (xcb_generic_event_t *event = xcb_poll_for_event(x))
        std::free(event);
    return mapped;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: xstartup RUNS NAME=COMMAND... [--json FILE]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Command> commands;
    const char *jsonPath = nullptr;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0 && i + 1 < argc) {
            jsonPath = argv[++i];
            continue;
        }
        const char *equals = std::strchr(argv[i], '=');
        if (!equals) {
            std::fprintf(stderr, "xstartup: expected NAME=COMMAND, got %s\n", argv[i]);
            return 2;
        }
        commands.push_back({std::string(argv[i], static_cast<std::size_t>(equals - argv[i])),
                            std::string(equals + 1), {}});
    }
    if (runs <= 0 || commands.empty())
        return 2;

    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "xstartup: cannot connect to the X server ($DISPLAY)\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    for (int run = 0; run < runs; ++run) {
        for (Command &command : commands) {
            const double ms = timeToMap(x, command);
            if (ms < 0) {
                std::fprintf(stderr, "xstartup: %s mapped no window within %d ms\n",
                             command.name.c_str(), kTimeoutMs);
                return 1;
            }
            command.milliseconds.push_back(ms);
        }
    }
    xcb_disconnect(x);

    FILE *json = jsonPath ? std::fopen(jsonPath, "w") : nullptr;
    if (json)
        std::fprintf(json, "{\"runs\": %d, \"map_ms\": {", runs);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const double ms = median(commands[i].milliseconds);
        std::printf("%-12s %8.1f ms to mapped (median of %d)\n", commands[i].name.c_str(), ms, runs);
        if (json)
            std::fprintf(json, "%s\"%s\": %.3f", i ? ", " : "", commands[i].name.c_str(), ms);
    }
    if (json) {
        std::fprintf(json, "}}\n");
        std::fclose(json);
    }
    return 0;
}
