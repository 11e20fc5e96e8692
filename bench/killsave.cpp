// Crash-safety harness for the preferences: starts the real program many times and kills it at
// random moments, above all during the save pass at closing, then checks the file each time.
// Once the window is open a SIGTERM runs the normal closing; the SIGKILL follows 0 to 20 ms
// later, which spans the whole save pass (the masks and 1,000 frames in one transaction, about
// 10 ms from SIGTERM to exit here: a third of the kills leave the transaction's journal behind). Some runs get their SIGTERM during start-up instead, which
// must end them with status 0. Every start follows a killed or ended copy, so a lock left behind
// would show at once.
//   killsave [runs, default 200] [seed] [program, default the build's quillet]
// Each run seeds the masks as non-canonical text ("0x81") that the save pass rewrites as decimal
// ("129"), and 1,000 frames whose current one differs from the matrix's mask, which the editor
// takes as that frame (as it does after an earlier version changed the matrix), so the save
// pass rewrites the frames too. Afterwards the file must pass PRAGMA integrity_check and hold one
// whole set: every key its old text, or every key its new one. Prints a summary; exits non-zero
// on any broken outcome.
#include "core/framestext.h"
#include "store/preferencesschema.h"

#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

namespace schema = preferencesschema;

// The keys as the file holds them: the masks, then the frames.
const std::string kKeys[] = {schema::storedKey(schema::kD1), schema::storedKey(schema::kD2),
                             schema::storedKey(schema::kMatrix), schema::storedKey(schema::kFrames)};
constexpr int kKeyCount = 4;
constexpr int kFramesKey = 3;
const std::string kCurrentFrameKey = schema::storedKey(schema::kCurrentFrame);
constexpr int kFrames = 1000;
const std::string kFormatKey = schema::storedKey(schema::kFormat);
constexpr char kFormatText[] = "1";

struct Masks {
    std::array<std::string, kKeyCount> seeded;    // what the file holds before the run
    std::array<std::string, kKeyCount> canonical; // what the save pass writes
    std::string currentFrame;                     // the current frame's number, kept as it was
};

std::string hex(unsigned value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

Masks randomMasks(std::mt19937 &rng)
{
    std::uniform_int_distribution<unsigned> byte(0, 255), word(0, 32767);
    Masks m; // hex seeds are never canonical, so old and new texts always differ
    const unsigned d1 = byte(rng), d2 = word(rng);
    m.seeded[0] = hex(d1, 2);
    m.canonical[0] = std::to_string(d1);
    m.seeded[1] = hex(d2, 4);
    m.canonical[1] = std::to_string(d2);
    quillet::MatrixRows matrix{};
    for (int r = 0; r < 8; ++r) {
        const unsigned row = byte(rng);
        matrix[r] = static_cast<std::uint8_t>(row);
        m.seeded[2] += (r ? ", " : "") + hex(row, 2);
        m.canonical[2] += (r ? ", " : "") + std::to_string(row);
    }
    // The frames, their current one unlike the matrix: the editor takes the matrix as that frame.
    std::vector<quillet::Frame> frames(kFrames);
    std::uniform_int_distribution<int> delay(quillet::kShortestFrameDelayMs,
                                             quillet::kLongestFrameDelayMs);
    for (quillet::Frame &frame : frames) {
        for (std::uint8_t &row : frame.rows)
            row = static_cast<std::uint8_t>(byte(rng));
        frame.delay = static_cast<std::uint16_t>(delay(rng));
    }
    const std::size_t current = std::uniform_int_distribution<std::size_t>(0, kFrames - 1)(rng);
    frames[current].rows = matrix;
    frames[current].rows[0] ^= 1;
    m.seeded[kFramesKey] = quillet::storedFramesText(frames);
    frames[current].rows = matrix;
    m.canonical[kFramesKey] = quillet::storedFramesText(frames);
    m.currentFrame = std::to_string(current + 1);
    return m;
}

class Database {
public:
    explicit Database(const std::string &path)
    {
        // Read-write, as the program opens it: a journal left by a killed writer is rolled back.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~Database() { sqlite3_close(db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool exec(const std::string &sql)
    {
        if (!db)
            return false;
        char *message = nullptr;
        const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
        if (!ok)
            error = message ? message : "unknown error";
        sqlite3_free(message);
        return ok;
    }

    // Every value of the first column, as text.
    std::vector<std::string> column(const std::string &sql)
    {
        return values(sql.c_str(), {}, nullptr);
    }

    // The value column of every row the editor's own query finds for the key.
    std::vector<std::string> storedValues(const std::string &key)
    {
        return values(schema::kSelect, key, schema::kValueColumn);
    }

    bool setValue(const std::string &key, const std::string &value)
    {
        return run(schema::kUpdate, value, key);
    }

    bool insert(const std::string &key, const std::string &value)
    {
        return run(schema::kInsert, key, value);
    }

    bool isOpen() const { return db != nullptr; }
    std::string error;

private:
    // The named column (the first without a name) of every row, as text.
    std::vector<std::string> values(const char *sql, const std::string &parameter,
                                    const char *columnName)
    {
        std::vector<std::string> values;
        sqlite3_stmt *stmt = nullptr;
        if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            error = db ? sqlite3_errmsg(db) : error;
            return values;
        }
        int column = 0;
        for (int i = 0; columnName && i < sqlite3_column_count(stmt); ++i)
            if (std::string_view(sqlite3_column_name(stmt, i)) == columnName)
                column = i;
        if (!parameter.empty())
            sqlite3_bind_text(stmt, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
        int code = SQLITE_OK;
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
            values.emplace_back(text ? text : "");
        }
        if (code != SQLITE_DONE)
            error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return values;
    }

    // A statement with two text parameters, run to its end.
    bool run(const char *sql, const std::string &first, const std::string &second)
    {
        sqlite3_stmt *stmt = nullptr;
        if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        sqlite3_bind_text(stmt, 1, first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, second.c_str(), -1, SQLITE_TRANSIENT);
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
        return done;
    }

    sqlite3 *db = nullptr;
};

bool createFile(const std::string &path)
{
    Database db(path);
    if (!db.exec(schema::kCreateTable) || !db.insert(kFormatKey, kFormatText) ||
        !db.insert(kCurrentFrameKey, "1"))
        return false;
    for (const std::string &key : kKeys)
        if (!db.insert(key, "0"))
            return false;
    return true;
}

bool seed(const std::string &path, const Masks &masks)
{
    Database db(path);
    for (int k = 0; k < kKeyCount; ++k)
        if (!db.setValue(kKeys[k], masks.seeded[k]))
            return false;
    return db.setValue(kCurrentFrameKey, masks.currentFrame);
}

// True once the process has its own handler for the signal (the SigCgt mask in /proc).
bool catchesSignal(pid_t pid, int signalNumber)
{
    std::FILE *status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return false;
    unsigned long long caught = 0;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "SigCgt: %llx", &caught) == 1)
            break;
    std::fclose(status);
    return (caught >> (signalNumber - 1)) & 1;
}

// The inodes of the sockets the process holds open ("socket:[<inode>]" links in /proc).
std::vector<std::string> socketInodes(pid_t pid)
{
    std::vector<std::string> inodes;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return inodes;
    while (const dirent *entry = readdir(dir)) {
        std::error_code ec;
        const std::string link = fs::read_symlink(folder + "/" + entry->d_name, ec).string();
        if (link.rfind("socket:[", 0) == 0)
            inodes.push_back(link.substr(8, link.size() - 9));
    }
    closedir(dir);
    return inodes;
}

// The program listens on its socket in the runtime folder once its window is open: from then on
// a SIGTERM runs the normal closing, save pass included (before, it ends at once, saving nothing).
bool windowIsOpen(pid_t pid, const std::string &runtimeFolder)
{
    const std::vector<std::string> inodes = socketInodes(pid);
    if (inodes.empty())
        return false;
    std::FILE *table = std::fopen("/proc/net/unix", "r");
    if (!table)
        return false;
    bool found = false;
    char line[512];
    while (!found && std::fgets(line, sizeof line, table)) {
        // Num RefCount Protocol Flags Type St Inode Path; flag 0x10000 marks a listening socket.
        unsigned long flags = 0;
        char inode[32] = {}, path[400] = {};
        if (std::sscanf(line, "%*s %*s %*s %lx %*s %*s %31s %399s", &flags, inode, path) != 3)
            continue;
        found = (flags & 0x10000) && std::string(path).rfind(runtimeFolder + "/", 0) == 0 &&
                std::find(inodes.begin(), inodes.end(), inode) != inodes.end();
    }
    std::fclose(table);
    return found;
}

pid_t start(const std::string &program, const std::vector<std::string> &environment,
            const std::string &log)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    std::vector<char *> env;
    for (const std::string &entry : environment)
        env.push_back(const_cast<char *>(entry.c_str()));
    env.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};
    execve(program.c_str(), argv, env.data());
    _exit(127);
}

void sleepMicros(long micros)
{
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

enum class Ending { ExitedCleanly, KilledStarting, KilledClosing, DiedOtherwise, EndedStarting };

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned seedValue = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 20240612u;
    const std::string program = argc > 3 ? argv[3] : QUILLET_BINARY;
    if (runs <= 0 || access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "usage: killsave [runs > 0] [seed] [program]\n");
        return 2;
    }

    // Never the user's preferences or desktop.
    char scratchTemplate[] = "/tmp/quillet-killsave-XXXXXX";
    const char *scratch = mkdtemp(scratchTemplate);
    if (!scratch) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path root(scratch);
    fs::create_directories(root / "data" / "Tovarin");
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    const std::string path = (root / "data" / "Tovarin" / "Quillet.preferences").string();
    const std::string log = (root / "program.log").string();
    const std::string runtimeFolder = (root / "runtime").string();
    const std::vector<std::string> environment{
        "PATH=/usr/bin:/bin",
        "QT_QPA_PLATFORM=offscreen",
        "XDG_DATA_HOME=" + (root / "data").string(),
        "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
        "XDG_CONFIG_HOME=" + (root / "config").string(),
        "XDG_CACHE_HOME=" + (root / "cache").string(),
    };
    if (!createFile(path)) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        return 2;
    }

    std::mt19937 rng(seedValue);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<long> startingDelay(0, 60000), settleDelay(0, 20000),
        closingDelay(0, 20000);
    int endings[5] = {};
    int allOld = 0, allNew = 0, journalsLeft = 0, broken = 0;
    long closingDelaySum = 0;

    for (int run = 0; run < runs; ++run) {
        const Masks masks = randomMasks(rng);
        if (!seed(path, masks)) {
            std::fprintf(stderr, "run %d: cannot seed the file\n", run);
            ++broken;
            break;
        }
        const pid_t pid = start(program, environment, log);
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }

        // A fifth of the runs die somewhere in start-up, and a tenth are asked to end there
        // (which they must do at once, with status 0); the rest are asked to close once the
        // window is open and then killed 0 to 20 ms later: before, during or after the save pass.
        bool killedStarting = false;
        bool terminatedStarting = false;
        bool reaped = false;
        int status = 0;
        const int choice = percent(rng);
        if (choice < 20) {
            sleepMicros(startingDelay(rng));
            kill(pid, SIGKILL);
            killedStarting = true;
        } else if (choice < 30) {
            // No program can answer a signal before it has a handler for it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!catchesSignal(pid, SIGTERM) && std::chrono::steady_clock::now() < deadline)
                sleepMicros(100);
            sleepMicros(startingDelay(rng));
            kill(pid, SIGTERM);
            terminatedStarting = true;
        } else {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!windowIsOpen(pid, runtimeFolder) &&
                   std::chrono::steady_clock::now() < deadline) {
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    reaped = true; // ended by itself: reported below as ended otherwise
                    break;
                }
                sleepMicros(200);
            }
            if (!reaped) {
                sleepMicros(settleDelay(rng));
                kill(pid, SIGTERM);
                const long delay = closingDelay(rng);
                closingDelaySum += delay;
                sleepMicros(delay);
                kill(pid, SIGKILL);
            }
        }
        if (!reaped)
            waitpid(pid, &status, 0);
        Ending ending = Ending::DiedOtherwise;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            ending = terminatedStarting ? Ending::EndedStarting : Ending::ExitedCleanly;
        else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            ending = killedStarting ? Ending::KilledStarting : Ending::KilledClosing;
        ++endings[static_cast<int>(ending)];

        if (fs::exists(path + "-journal"))
            ++journalsLeft;

        // The check opens the file as the next start of the program would.
        std::string problem;
        int newKeys = 0;
        {
            Database db(path);
            const std::vector<std::string> integrity = db.column("PRAGMA integrity_check");
            if (!db.isOpen() || integrity != std::vector<std::string>{"ok"}) {
                problem =
                    "integrity check failed: " + (integrity.empty() ? db.error : integrity.front());
            }
            for (int k = 0; k < kKeyCount && problem.empty(); ++k) {
                const auto values = db.storedValues(kKeys[k]);
                if (values.size() != 1)
                    problem =
                        std::string(kKeys[k]) + " has " + std::to_string(values.size()) + " rows";
                else if (values[0] == masks.canonical[k])
                    ++newKeys;
                else if (values[0] != masks.seeded[k])
                    problem = std::string(kKeys[k]) + " holds \"" + values[0] + "\", neither \"" +
                              masks.seeded[k] + "\" nor \"" + masks.canonical[k] + "\"";
            }
            if (problem.empty() &&
                db.storedValues(kFormatKey) != std::vector<std::string>{kFormatText})
                problem = "the format key changed";
            if (problem.empty() &&
                db.storedValues(kCurrentFrameKey) != std::vector<std::string>{masks.currentFrame})
                problem = "the current frame's number changed";
            // One whole set: the frames and masks of the last save, or of this one, never some
            // of each.
            if (problem.empty() && newKeys != 0 && newKeys != kKeyCount)
                problem = std::to_string(newKeys) + " of " + std::to_string(kKeyCount) +
                          " keys new, the others old: no whole set";
            if (problem.empty() && ending == Ending::ExitedCleanly && newKeys != kKeyCount)
                problem = "a clean exit without all masks saved";
            if (problem.empty() && ending == Ending::DiedOtherwise)
                problem = "the program ended otherwise (status " + std::to_string(status) + ")";
        }
        if (!problem.empty()) {
            std::printf("run %d: BROKEN: %s\n", run, problem.c_str());
            ++broken;
            continue;
        }
        if (newKeys == 0)
            ++allOld;
        else
            ++allNew; // all of them: a mixed set is broken, above
    }

    const int closing = endings[int(Ending::KilledClosing)] + endings[int(Ending::ExitedCleanly)];
    std::printf("runs                                  %d (seed %u)\n", runs, seedValue);
    std::printf("killed during start-up                %d\n", endings[int(Ending::KilledStarting)]);
    std::printf("SIGTERM, then SIGKILL 0-20 ms later   %d (mean delay %.1f ms)\n", closing,
                closing ? closingDelaySum / 1000.0 / closing : 0.0);
    std::printf("  of which killed before exiting      %d\n", endings[int(Ending::KilledClosing)]);
    std::printf("  of which saved and exited 0         %d\n", endings[int(Ending::ExitedCleanly)]);
    std::printf("SIGTERM during start-up, exited 0     %d\n", endings[int(Ending::EndedStarting)]);
    std::printf("ended otherwise                       %d\n", endings[int(Ending::DiedOtherwise)]);
    std::printf("hot journal left by the kill          %d\n", journalsLeft);
    std::printf("frames saved each time                %d\n", kFrames);
    std::printf("file afterwards: the old set whole    %d\n", allOld);
    std::printf("                 the new set whole    %d\n", allNew);
    std::printf("broken outcomes                       %d\n", broken);
    std::printf("%s\n", broken == 0 ? "kill-save passed" : "kill-save FAILED");
    if (broken == 0)
        fs::remove_all(root);
    else
        std::printf("files kept in %s\n", scratch);
    return broken == 0 ? 0 : 1;
}
