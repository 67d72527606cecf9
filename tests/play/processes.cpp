/*
 * Starts the helper programs of the play tests and reads what they leave behind. Every launch goes
 * through spawnOwned, which forks into a new process group, sets a parent-death SIGKILL and
 * reports a failed exec back through a close-on-exec pipe, so a start returns only once the
 * program runs or has failed. Child and XServer each hold the pid of one such program and end its
 * whole group in their destructors. Child::wait and eventually poll every 10 ms against a
 * steady-clock deadline. WindowPixels decodes an xwd dump into 0xRRGGBB values, which at and count
 * then query.
 */
#include "processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace play_test {

namespace {

// Copies this process's environment without the variables named in changes, then appends those
// changes that carry a value, so a change with no value removes the variable. With A=0 and B=2
// set, the changes {A: "1", B: none} give A=1 and no B.
std::vector<std::string> environmentWith(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // An entry without '=' gives npos, so its whole text is taken as the name.
        const std::string name = text.substr(0, text.find('='));
        if (changes.count(name) == 0) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

// The pointers point into texts, so texts must outlive the result and must not grow. The trailing
// nullptr ends the array, as execvpe expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// A death by signal maps to 128 + signal, as shells report it: SIGKILL (9) gives 137. Any other
// status gives -1.
int exitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Most significant byte first: 00 00 01 02 gives 258.
std::uint32_t bigEndian32(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// The 8-bit value of a colour channel from a pixel by its mask.
std::uint32_t channelOf(std::uint32_t pixel, std::uint32_t mask) {
    // A zero mask would never end the shift loop below. The shift is the position of the mask's
    // lowest set bit. A mask of 0x7C00 gives shift 10 and bits 0x1F, so a field of 16 becomes 16 *
    // 255 / 31 = 131. An 8-bit mask such as 0xFF0000 is returned unscaled.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t bits = mask >> shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    return bits == 0xFF ? value : value * 255 / bits;
}

// A file the started program finds open at a descriptor.
struct OpenedAt {
    // fd is the descriptor number the program sees, and path is opened onto it with flags. A
    // created file gets mode 0644.
    int fd;
    const char* path;
    int flags;
};

// Starts a program that ends with this process however this process ends: in
// a process group of its own (the destructors end the whole group, whatever
// it started in turn) and with SIGKILL as its parent-death signal (a test
// killed at its timeout or crashed runs no destructor). The signal follows
// the thread that starts the program: the tests start them from their main
// thread. Between fork and exec only async-signal-safe calls, as the test may
// have threads. The pid, or -1 with errno's text in error.
pid_t spawnOwned(std::vector<std::string> argv, std::vector<std::string> env,
                 const std::vector<OpenedAt>& files, int keepOpen, std::string& error) {
    // Built before fork so that the child allocates nothing. argv and env are taken by value, so
    // they live until the exec.
    std::vector<char*> argPointers = pointers(argv);
    std::vector<char*> envPointers = pointers(env);
    int report[2];  // the child's errno when exec fails; closed by a successful exec
    // Both ends are close-on-exec, so a successful exec closes the child's write end and the
    // parent's read returns end of file.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Taken before fork so that the child can compare getppid against it.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);  // the parent ended before the signal was set
        for (const OpenedAt& file : files) {
            const int fd = ::open(file.path, file.flags, 0644);
            if (fd < 0 || ::dup2(fd, file.fd) < 0) break;
            ::close(fd);
        }
        // Clears close-on-exec only in the child, so this one descriptor survives exec while the
        // parent's copy keeps its flag.
        if (keepOpen >= 0) ::fcntl(keepOpen, F_SETFD, 0);
        ::execvpe(argPointers[0], argPointers.data(), envPointers.data());
        // Saved at once, before write can change errno.
        const int failed = errno;
        (void)!::write(report[1], &failed, sizeof failed);
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        error = std::strerror(errno);
        ::close(report[0]);
        return -1;
    }
    // Blocks until the child either writes its errno or execs. After an exec the read returns 0,
    // so only a full int means the exec failed.
    int failed = 0;
    const bool execFailed = ::read(report[0], &failed, sizeof failed) == sizeof failed;
    ::close(report[0]);
    // The failed child has already called _exit, so waitpid reaps it at once and leaves no zombie.
    if (execFailed) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        error = std::strerror(failed);
        return -1;
    }
    return pid;
}

}  // namespace

// The negative pid addresses the process group set up by setpgid(0, 0), so whatever the program
// started dies with it. waitpid then reaps the leader. A pid_ of -1 (never started, or already
// reaped) does nothing.
Child::~Child() {
    if (pid_ > 0) {
        ::kill(-pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

// stdin reads /dev/null, and stdout and stderr go to the given files, truncated first. A failed
// fork or exec leaves pid_ at -1 and returns false.
bool Child::start(const std::vector<std::string>& argv, const EnvironmentChanges& changes,
                  const std::string& stdoutPath, const std::string& stderrPath) {
    std::string error;
    pid_ = spawnOwned(argv, environmentWith(changes),
                      {{0, "/dev/null", O_RDONLY},
                       {1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC},
                       {2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC}},
                      -1, error);
    return pid_ > 0;
}

// Once the program is reaped, pid_ becomes -1, so the destructor sends no signal. On timeout pid_
// stays set and the program keeps running. A Child with no program returns nothing at once.
std::optional<int> Child::wait(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return exitStatus(status);
        }
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

// Output goes to run.out and run.err in scratch, replacing any earlier run. A failed start leaves
// status at -1 with empty output. A program still running after 120 seconds also gives -1 and is
// killed when child leaves scope.
Finished runProgram(const std::vector<std::string>& argv, const EnvironmentChanges& changes,
                    const std::string& scratch) {
    Finished finished;
    const std::string out = scratch + "/run.out", err = scratch + "/run.err";
    Child child;
    if (!child.start(argv, changes, out, err)) return finished;
    finished.status = child.wait(std::chrono::seconds(120)).value_or(-1);
    finished.out = readFile(out);
    finished.err = readFile(err);
    return finished;
}

// A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A condition that already holds returns true at once, without sleeping.
bool eventually(const std::function<bool()>& holds, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// SIGTERM goes to the server's whole process group, then the server is waited for.
XServer::~XServer() {
    if (pid_ > 0) {
        ::kill(-pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

bool XServer::start(std::string& error) {
    // Xvfb writes the display number it took to -displayfd once it accepts
    // clients.
    int ready[2];
    if (::pipe(ready) != 0) {
        error = "pipe failed";
        return false;
    }
    // -displayfd gets the write end's number, and the child keeps that descriptor through
    // keepOpen. -nolisten tcp keeps clients local, and -noreset keeps the server up when its last
    // client leaves.
    const std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                           "-screen",   "0",          "1920x1080x24",
                                           "-nolisten", "tcp",        "-noreset"};
    std::string failure;
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(ready[1], F_SETFD, FD_CLOEXEC);
    // Only stdout and stderr are redirected. The parent closes its own write end right after this
    // call, so the read loop below ends when Xvfb writes its newline or exits.
    pid_ = spawnOwned(args, environmentWith({}), {{1, "/dev/null", O_WRONLY}, {2, "/dev/null", O_WRONLY}},
                      ready[1], failure);
    ::close(ready[1]);
    if (pid_ <= 0) {
        pid_ = -1;
        ::close(ready[0]);
        error = "cannot start Xvfb (install xvfb): " + failure;
        return false;
    }
    // Bytes are read until a newline, so "1\n" gives the display ":1". If Xvfb exits before
    // writing, read returns 0 and number stays empty.
    std::string number;
    char c = 0;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    display_ = ":" + number;
    return true;
}

bool askToClose(const std::string& display, const std::string& window) {
    Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) return false;
    // window is a decimal window id in text form.
    const Window target = std::strtoul(window.c_str(), nullptr, 10);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Sends WM_PROTOCOLS with WM_DELETE_WINDOW in data.l[0]. true means only that the event was
    // sent, not that the window closed.
    XSendEvent(connection, target, False, NoEventMask, &event);
    XFlush(connection);
    XCloseDisplay(connection);
    return true;
}

bool WindowPixels::read(const std::string& path, std::string& error) {
    const std::string data = readFile(path);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    constexpr std::size_t headerFields = 25;
    if (data.size() < headerFields * 4) {
        error = path + " is no xwd file";
        return false;
    }
    std::uint32_t field[headerFields];
    // The header is read as 25 big-endian 32-bit fields. Only the fields picked out below are
    // used.
    for (std::size_t i = 0; i < headerFields; ++i) field[i] = bigEndian32(bytes + 4 * i);
    const std::uint32_t headerSize = field[0], format = field[2], width = field[4], height = field[5];
    const std::uint32_t byteOrder = field[7], bitsPerPixel = field[11], bytesPerLine = field[12];
    const std::uint32_t redMask = field[14], greenMask = field[15], blueMask = field[16];
    const std::uint32_t colours = field[19];
    constexpr std::uint32_t zPixmap = 2;
    // Only ZPixmap at 32 bits a pixel gets past this check.
    if (format != zPixmap || bitsPerPixel != 32) {
        error = "xwd file of format " + std::to_string(format) + ", " + std::to_string(bitsPerPixel) +
                " bits a pixel: only 32-bit ZPixmap is read";
        return false;
    }
    // Pixel data starts after the header and 12 bytes per colormap entry. For example, headerSize
    // 104 with 256 colours gives a start of 3176.
    const std::size_t start = headerSize + std::size_t(colours) * 12;
    // Rows are addressed by bytesPerLine, which may exceed width * 4 through padding, so the size
    // check uses it too.
    if (data.size() < start + std::size_t(bytesPerLine) * height) {
        error = path + " is cut short";
        return false;
    }
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    pixels_.resize(std::size_t(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = bytes + start + std::size_t(y) * bytesPerLine + 4 * x;
            // A byteOrder of 0 means least significant byte first, so the bytes 11 22 33 44 read
            // as 0x44332211.
            const std::uint32_t pixel = byteOrder == 0
                                            ? (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 |
                                               std::uint32_t(p[1]) << 8 | p[0])
                                            : bigEndian32(p);
            // Each channel is rescaled through its mask and packed as 0xRRGGBB, and bits outside
            // the three masks are dropped.
            pixels_[std::size_t(y) * width + x] = channelOf(pixel, redMask) << 16 |
                                                  channelOf(pixel, greenMask) << 8 |
                                                  channelOf(pixel, blueMask);
        }
    }
    return true;
}

// Requires 0 <= x < width and 0 <= y < height.
std::uint32_t WindowPixels::at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

// x1 and y1 are clipped to the image, while x0 and y0 must be at least 0. An empty or reversed
// range counts 0.
int WindowPixels::count(int x0, int y0, int x1, int y1, std::uint32_t rgb) const {
    int n = 0;
    for (int y = y0; y < y1 && y < height_; ++y) {
        for (int x = x0; x < x1 && x < width_; ++x) n += at(x, y) == rgb ? 1 : 0;
    }
    return n;
}

}  // namespace play_test
