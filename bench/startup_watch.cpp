// startup-watch: starts a windowed program on the current X display and
// reports what a user of it sees, timed from just before the program starts:
//   mapped-ms       its main window appears on the screen
//   first-paint-ms  the first drawing into the main window
//   settled-ms      the last drawing, mapping or resizing of any of its
//                   windows before a quiet spell (--quiet, 500 ms)
//   resident-kib    its resident memory at the end of that quiet spell
// The main window is the largest of its top-level windows that is not a
// splash screen (the window type the program gives it) and not a pop-up.
// Drawing is seen through the X Damage extension, so the program needs no
// help of its own. Run it on a display of its own (the bench script starts
// one): every top-level window there is taken to be the program's.
//   startup-watch [--quiet MS] [--timeout SECONDS] -- PROGRAM [ARGUMENT...]
// Prints one line "mapped-ms N first-paint-ms N settled-ms N resident-kib N",
// or "failed REASON" and exits 1.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double NowMs()
{
    // The monotonic clock is not moved by changes to the system's date and time, so the difference
    // of two readings is a true elapsed time.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Scans the kernel's status text for the process, which is there only while the process exists.
// The result is 0 when the file cannot be opened or has no such line.
long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number starts after the 6 characters of the label. strtol skips the blanks before it
        // and stops at the unit, so "VmRSS:   10240 kB" gives 10240.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// What is known of one top-level window. Times are milliseconds since the start, with -1 for not
// yet, and each is set once. The flag shown follows every map and unmap, and area is width times
// height in pixels.
struct Window {
    double mapped = -1;
    double firstPaint = -1;
    bool splash = false;
    bool shown = false;
    int area = 0;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create the atom if it does not exist yet. The reply is allocated by
    // xcb and must be freed here.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply != nullptr)
        atom = reply->atom;
    std::free(reply);
    return atom;
}

bool IsSplash(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type, xcb_atom_t splash)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, type, XCB_ATOM_ATOM, 0, 16),
                               nullptr);
    bool found = false;
    // A window without the property gives a reply of format 0, so it counts as no splash screen.
    // The value's length is in bytes and an atom takes 4, so 8 bytes are two atoms.
    if (reply != nullptr && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, splash) != atoms + count;
    }
    std::free(reply);
    return found;
}

// Prints the failure line and returns the exit code for main to pass on. A child of 0 means there
// is no process to end; otherwise it is killed and then reaped.
int Fail(const char* reason, pid_t child)
{
    std::printf("failed %s\n", reason);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    double quietMs = 500;
    double timeoutMs = 60000;
    int first = 1;
    // Options end at "--" or at the first word that is not an option with a value after it. From
    // then on, first is the index of the program's name.
    for (; first < argc; ++first) {
        const std::string option = argv[first];
        if (option == "--") {
            ++first;
            break;
        }
        if (option == "--quiet" && first + 1 < argc)
            quietMs = std::atof(argv[++first]);
        else if (option == "--timeout" && first + 1 < argc)
            timeoutMs = std::atof(argv[++first]) * 1000.0;
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: startup-watch [--quiet MS] [--timeout SECONDS] -- PROGRAM [ARGUMENT...]\n");
        return 2;
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0)
        return Fail("no-display", 0);
    // The program started below must not inherit the socket of this connection.
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0)
        return Fail("no-damage-extension", 0);
    // The extension expects a client to agree on a version before its other requests. The answer
    // itself is not needed.
    std::free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_atom_t typeAtom = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t splashAtom = Atom(connection, "_NET_WM_WINDOW_TYPE_SPLASH");
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Asks for map, unmap and configure events of the root's children. This is flushed before the
    // fork so that even the program's earliest window is reported.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // Taken before the fork, so the cost of starting the process is in every figure.
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        // Reached only if the exec failed. _exit leaves the parent's copied output buffers and
        // exit handlers alone, and the parent then reports program-ended.
        _exit(127);
    }
    if (child < 0)
        return Fail("fork", 0);

    std::map<xcb_window_t, Window> windows;
    std::map<uint32_t, xcb_window_t> damages;
    double lastActivity = -1;
    const auto seen = [&lastActivity, start] { lastActivity = NowMs() - start; };
    // Picks the largest window that is shown, painted and no splash screen, or null if there is
    // none. Since it must have been painted, its times are never -1. Entries are never erased, so
    // the pointer stays good.
    const auto mainWindow = [&windows]() -> const Window* {
        const Window* best = nullptr;
        for (const auto& [id, window] : windows) {
            if (window.shown && !window.splash && window.firstPaint >= 0
                && (best == nullptr || window.area > best->area))
                best = &window;
        }
        return best;
    };

    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The top bit only marks an event sent by another client. Errors of unchecked requests
            // also arrive here, with type 0, match no branch and are just freed.
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->override_redirect == 0 && map->event == root) {
                    Window& window = windows[map->window];
                    window.shown = true;
                    // Set up once per window: a window hidden and mapped again keeps its first
                    // times and its damage object.
                    if (window.mapped < 0) {
                        window.mapped = NowMs() - start;
                        window.splash = IsSplash(connection, map->window, typeAtom, splashAtom);
                        const xcb_damage_damage_t id = xcb_generate_id(connection);
                        // At this level every drawing is reported; the other levels hold back
                        // reports until the damage is subtracted.
                        xcb_damage_create(connection, id, map->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                        damages[id] = map->window;
                        xcb_get_geometry_reply_t* geometry =
                            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, map->window), nullptr);
                        if (geometry != nullptr)
                            window.area = geometry->width * geometry->height;
                        std::free(geometry);
                        xcb_flush(connection);
                    }
                    seen();
                }
            } else if (type == XCB_UNMAP_NOTIFY) {
                const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
                // Pop-ups were never entered in the map, so their events do not count as activity.
                if (auto found = windows.find(unmap->window); found != windows.end()) {
                    found->second.shown = false;
                    seen();
                }
            } else if (type == XCB_CONFIGURE_NOTIFY) {
                const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                if (auto found = windows.find(configure->window); found != windows.end()) {
                    found->second.area = configure->width * configure->height;
                    seen();
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (auto found = damages.find(notify->damage); found != damages.end()) {
                    Window& window = windows[found->second];
                    if (window.firstPaint < 0)
                        window.firstPaint = NowMs() - start;
                    seen();
                }
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection) != 0)
            return Fail("display-lost", child);
        const double now = NowMs() - start;
        // With the last activity at 820 and a quiet time of 500, the loop ends once now reaches
        // 1320. This comes before the timeout test, so a program that has settled is not failed
        // for being late.
        if (mainWindow() != nullptr && now - lastActivity >= quietMs)
            break;
        if (now > timeoutMs)
            return Fail("timeout", child);
        // A child that has ended is reaped by this call, so Fail gets 0 and does not signal a
        // process id that may be in use again.
        if (waitpid(child, nullptr, WNOHANG) == child)
            return Fail("program-ended", 0);
        const double wait = mainWindow() != nullptr ? lastActivity + quietMs - now : 50;
        // With 30.4 ms of quiet left the poll waits 31, the 1 making up for the fraction cut off.
        // The cap of 50 matters because neither the child's end nor the timeout wakes the poll.
        poll(&watch, 1, std::max(1, std::min(50, static_cast<int>(wait) + 1)));
    }
    // Read before the kill, while the process still has memory to report.
    const long resident = ResidentKiB(child);
    // No event was handled since the loop's last test, so this finds the same window and is not
    // null.
    const Window* main = mainWindow();
    std::printf("mapped-ms %.0f first-paint-ms %.0f settled-ms %.0f resident-kib %ld\n", main->mapped, main->firstPaint,
                lastActivity, resident);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return 0;
}
