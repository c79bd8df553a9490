#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <ctime>
#include <iomanip>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <pmx/FilePath.h>
#include <pmx/Guid.h>
#include <pmx/Logging.h>
#include <pmx/ModuleLoader.h>
#include <pmx/TestClock.h>

namespace {
struct Tracer {
    int* evaluations;
    friend std::ostream& operator<<(std::ostream& os, const Tracer& t) {
        ++*t.evaluations;
        return os << "traced";
    }
};
} // namespace

TEST(Logging, BelowMinimumLevelNothingIsEvaluated) {
    logging::ScopedLogCapture capture;
    logging::SetMinLogLevel(2);
    int evaluations = 0;
    PMX_LOG(1) << Tracer{&evaluations};
    EXPECT_EQ(evaluations, 0);
    EXPECT_TRUE(capture.Lines().empty());
    PMX_LOG(3) << Tracer{&evaluations} << " " << 42;
    EXPECT_EQ(evaluations, 1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "traced 42");
    EXPECT_EQ(capture.Lines()[0].level, 3);
}

// A line that no sink takes is not formatted either, whatever its level; a capture or the file
// takes lines at the minimum level and above.
TEST(Logging, LinesNoSinkTakesAreNotFormatted) {
    logging::SetMinLogLevel(2);
    int evaluations = 0;
    PMX_LOG(4) << Tracer{&evaluations};
    EXPECT_FALSE(logging::IsLevelOn(4));
    EXPECT_EQ(logging::GetMinLogLevel(), 2) << "the minimum level stays as it was set";
    {
        logging::ScopedLogCapture capture;
        EXPECT_TRUE(logging::IsLevelOn(2));
        EXPECT_FALSE(logging::IsLevelOn(1));
        PMX_LOG(2) << Tracer{&evaluations};
        logging::SetMinLogLevel(3);
        EXPECT_FALSE(logging::IsLevelOn(2)) << "a new minimum holds while a sink takes lines";
        logging::SetMinLogLevel(2);
    }
    PMX_LOG(3) << Tracer{&evaluations};
    EXPECT_EQ(evaluations, 1);
    char tmpl[] = "/tmp/pmxlogXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    logging::FileLogSettings file;
    file.directory = tmpl;
    file.baseName = "taken";
    ASSERT_TRUE(logging::InitLogging(file));
    PMX_LOG(2) << Tracer{&evaluations};
    EXPECT_EQ(evaluations, 2);
    logging::FileLogSettings off;
    off.destination = 0;
    logging::InitLogging(off);
    EXPECT_FALSE(logging::IsLevelOn(4));
    std::remove((std::string(tmpl) + "/taken.log").c_str());
    rmdir(tmpl);
}

namespace {
// A value whose dump writes a line of its own while the line around it is being built.
struct Chatty {
    friend std::ostream& operator<<(std::ostream& os, const Chatty&) {
        PMX_LOG(2) << "inner " << std::hex << 255;
        return os << "chatty";
    }
};
} // namespace

// Lines reuse their thread's streams: no format state, text or half-built line of one line reaches
// another, whether the lines follow each other, nest, or come from another thread.
TEST(Logging, LinesShareNoStateBetweenThemselves) {
    logging::ScopedLogCapture capture;
    logging::SetMinLogLevel(2);
    struct Case {
        const char* name;
        void (*write)();
    } changes[] = {
        {"hex", [] { PMX_LOG(2) << std::hex << std::showbase << std::uppercase << 255; }},
        {"width and fill", [] { PMX_LOG(2) << std::setfill('*') << std::setw(9) << std::left << 7; }},
        {"fixed precision", [] { PMX_LOG(2) << std::fixed << std::setprecision(1) << 2.25; }},
        {"bool words", [] { PMX_LOG(2) << std::boolalpha << true; }},
        {"failed state", [] {
             logging::LogMessage line(__FILE__, __LINE__, 2);
             line.stream().setstate(std::ios_base::failbit);
         }},
    };
    for (const Case& c : changes) {
        capture.Clear();
        c.write();
        PMX_LOG(2) << 255 << " " << std::setw(4) << 7 << " " << 3.14159265 << " " << true;
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[1].text, "255    7 3.14159 1") << c.name;
    }

    capture.Clear();
    PMX_LOG(3) << "outer " << Chatty{} << " " << 255;
    std::thread([] { PMX_LOG(2) << "other thread " << 1; }).join();
    PMX_LOG(2) << "after " << 255;
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "inner ff");
    EXPECT_EQ(lines[1].text, "outer chatty 255");
    EXPECT_EQ(lines[1].level, 3);
    EXPECT_EQ(lines[2].text, "other thread 1");
    EXPECT_EQ(lines[3].text, "after 255");
}

namespace {
// File logging into files of 400 bytes at most in a new directory (level 2 and up); false when it cannot start.
bool StartSmallFiles(const char* baseName, int maxFiles, logging::FileLogSettings& s) {
    char tmpl[] = "/tmp/pmxlogXXXXXX";
    if (!mkdtemp(tmpl)) return false;
    s.directory = tmpl;
    s.baseName = baseName;
    s.maxFiles = maxFiles;
    s.maxFileBytes = 400;
    if (!logging::InitLogging(s)) return false;
    logging::SetMinLogLevel(2);
    return true;
}
} // namespace

TEST(Logging, FileSinkRotatesAndKeepsTheNewestFiles) {
    logging::FileLogSettings s;
    ASSERT_TRUE(StartSmallFiles("rot", 3, s));
    const std::string dir = s.directory;
    for (int i = 0; i < 40; ++i) PMX_LOG(2) << "line " << i << " " << std::string(40, 'x');
    logging::Logging_Flush();
    EXPECT_TRUE(Pmx::FilePath(dir + "/rot.log").Exists());
    EXPECT_TRUE(Pmx::FilePath(dir + "/rot.1.log").Exists());
    EXPECT_TRUE(Pmx::FilePath(dir + "/rot.2.log").Exists());
    EXPECT_FALSE(Pmx::FilePath(dir + "/rot.3.log").Exists());
    for (const char* f : {"/rot.log", "/rot.1.log", "/rot.2.log"}) { // the owner's alone, rotated or not
        struct stat st {};
        ASSERT_EQ(::stat((dir + f).c_str(), &st), 0) << f;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
    }
    std::ifstream current(dir + "/rot.log");
    const std::string content((std::istreambuf_iterator<char>(current)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("line 39"), std::string::npos);
    // Each line: the head (local time to the millisecond, process, level, file and line), the text, a newline.
    EXPECT_TRUE(std::regex_search(content, std::regex(R"((^|\n)\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \d+ INFO )"
                                                      R"(LoggingTest\.cpp:\d+\] line 39 x{40}\n$)")))
        << content;
    logging::FileLogSettings off;
    off.destination = 0;
    logging::InitLogging(off);
    for (const char* f : {"/rot.log", "/rot.1.log", "/rot.2.log"}) std::remove((dir + f).c_str());
    rmdir(dir.c_str());
}

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The file sink on "<name>.log" in a directory of its own, for the test's life; level 2 and up.
struct TempLogFile {
    explicit TempLogFile(const char* name) : base(name) {
        char tmpl[] = "/tmp/pmxlogXXXXXX";
        if (mkdtemp(tmpl)) dir = tmpl;
        logging::FileLogSettings s;
        s.directory = dir;
        s.baseName = base;
        ok = !dir.empty() && logging::InitLogging(s);
        logging::SetMinLogLevel(2);
    }
    ~TempLogFile() {
        logging::FileLogSettings off;
        off.destination = 0;
        logging::InitLogging(off);
        std::remove(path().c_str());
        rmdir(dir.c_str());
    }
    std::string path() const { return dir + "/" + base + ".log"; }
    std::string Text() const { return ReadFile(path()); }
    std::string dir, base;
    bool ok = false;
};
size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}
} // namespace

// Lines reach the file in order, several to a write: an error line takes the lines before it into the
// file at once, and a head is cut at 95 characters as it always was (a very long file name).
TEST(Logging, FileGetsLinesInOrderAndAtOnceWithAnError) {
    TempLogFile file("order");
    ASSERT_TRUE(file.ok);
    const std::string big(3000, 'b');
    for (int i = 0; i < 3; ++i) PMX_LOG(2) << "big " << i << " " << big;
    const std::string longName = "/src/" + std::string(90, 'n') + ".cpp";
    logging::LogMessage(longName.c_str(), 12, 2).stream() << "long head";
    PMX_LOG(4) << "error";
    const std::string text = file.Text(); // no flush: the error line brought them
    const size_t big2 = text.find("] big 2 " + big + "\n");
    const size_t error = text.find("] error\n");
    ASSERT_NE(big2, std::string::npos);
    ASSERT_NE(error, std::string::npos);
    EXPECT_LT(text.find("] big 1 "), big2);
    EXPECT_LT(big2, error);
    const size_t longLine = text.find(" INFO nnnn");
    ASSERT_NE(longLine, std::string::npos);
    const size_t headStart = text.rfind('\n', longLine) + 1;
    const size_t textStart = text.find("long head\n", longLine);
    ASSERT_NE(textStart, std::string::npos);
    EXPECT_EQ(textStart - headStart, 95u) << text.substr(headStart, textStart - headStart);
    EXPECT_EQ(text.substr(headStart, 1), "[");
}

namespace {
// What the process writes to stderr while it lives, read from a pipe (which no file-size limit stops).
class StderrCapture {
public:
    StderrCapture() {
        std::cerr.flush();
        if (::pipe(m_pipe) != 0) return;
        ::fcntl(m_pipe[0], F_SETFL, O_NONBLOCK);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_pipe[1], STDERR_FILENO);
    }
    ~StderrCapture() {
        Take();
        std::cerr.flush();
        ::dup2(m_saved, STDERR_FILENO);
        for (int fd : {m_saved, m_pipe[0], m_pipe[1]})
            ::close(fd);
    }
    std::string Take() {
        std::cerr.flush();
        char buffer[4096];
        for (ssize_t n; (n = ::read(m_pipe[0], buffer, sizeof buffer)) > 0;)
            m_text.append(buffer, size_t(n));
        return std::exchange(m_text, {});
    }

private:
    int m_pipe[2] = {-1, -1};
    int m_saved = -1;
    std::string m_text;
};
} // namespace

namespace {
// The line on stderr that says the file stopped taking lines, naming it.
bool IsStopNotice(const std::string& line, const std::string& path) {
    static const std::regex notice(R"(\[[^\]]+ WARNING Logging\.cpp:\d+\] the log file (.+) takes no more lines: )"
                                   R"(they follow on standard error until it takes lines again)");
    std::smatch m;
    return std::regex_match(line, m, notice) && m[1] == path;
}
} // namespace

// Lines the file cannot take go to stderr: all of them, with a line that says why, when the log file cannot be
// opened (a home that cannot be written), and those a write refused when it can (a full disk); a file that can be
// opened again takes them back.
TEST(Logging, LinesTheFileCannotTakeGoToStandardError) {
    StderrCapture err;
    {
        logging::FileLogSettings none;
        none.directory = "/nonexistent-pmx-log-folder/sub";
        none.baseName = "home";
        EXPECT_FALSE(logging::InitLogging(none));
        logging::SetMinLogLevel(2);
        PMX_LOG(2) << "no file for this line";
        logging::Logging_Flush();
        const std::string text = err.Take();
        EXPECT_NE(text.find("log file /nonexistent-pmx-log-folder/sub/home.log cannot be opened"), std::string::npos)
            << text;
        EXPECT_NE(text.find("] no file for this line\n"), std::string::npos) << text;
    }
    {
        TempLogFile file("full");
        ASSERT_TRUE(file.ok);
        PMX_LOG(2) << "in the file";
        logging::Logging_Flush();
        const struct rlimit before = [] {
            struct rlimit now {};
            ::getrlimit(RLIMIT_FSIZE, &now);
            return now;
        }();
        struct rlimit full = before;
        full.rlim_cur = ReadFile(file.path()).size() + 100; // room for a line or so
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &full);
        const std::string big(300, 'x');
        for (int i = 0; i < 5; ++i)
            PMX_LOG(2) << "line " << i << " " << big;
        logging::Logging_Flush();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
        PMX_LOG(2) << "room again";
        logging::Logging_Flush();
        const std::string inFile = ReadFile(file.path()), onStderr = err.Take();
        EXPECT_NE(inFile.find("] in the file\n"), std::string::npos);
        EXPECT_NE(inFile.find("] room again\n"), std::string::npos) << "the file takes lines again";
        EXPECT_EQ(onStderr.find("room again"), std::string::npos) << onStderr;
        for (int i = 0; i < 5; ++i) {
            // Whole, in one of them only.
            const std::string start = "] line " + std::to_string(i) + " ", line = start + big + "\n";
            EXPECT_EQ(Occurrences(inFile, start) + Occurrences(onStderr, start), 1u) << "line " << i;
            EXPECT_EQ(Occurrences(inFile, line) + Occurrences(onStderr, line), 1u) << "line " << i << " cut";
        }
        // The file's first line once it takes lines again says how many it did not take, and since when: the time
        // of the first of them.
        const std::regex notice(R"(\n\[[^\]]+ WARNING Logging\.cpp:\d+\] (\d+) lines? went to standard error since )"
                                R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}): the log file could not take them\n\[[^\]]+\] room again\n)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(inFile, m, notice)) << inFile;
        EXPECT_EQ(std::stoul(m[1]), Occurrences(onStderr, "] line "));
        // First on stderr, the line that names the file which stopped taking lines; then the first line it refused.
        const size_t firstLine = onStderr.find('\n') + 1;
        EXPECT_TRUE(IsStopNotice(onStderr.substr(0, firstLine - 1), file.path())) << onStderr.substr(0, 200);
        EXPECT_EQ(onStderr.compare(firstLine, m[2].length() + 2, "[" + m[2].str() + " "), 0)
            << onStderr.substr(0, 200);
        EXPECT_EQ(Occurrences(onStderr, "takes no more lines"), 1u) << "one stop, one notice";
        EXPECT_NE(onStderr.find("] line 4 "), std::string::npos) << "a line past the disk's room is on stderr";
    }
}

namespace {
// The lines of a text, without their newlines (a text that does not end in one: its last line as it is).
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}
} // namespace

namespace {
// What log-full-disk-child left on a 64 KiB file system of a mount namespace of its own: the file, its stderr, and
// the path the file had there.
struct FullDiskRun {
    int status = -1;
    std::string inFile, onStderr, path;
};
// `again`: the child fills the disk once more after it made room, and ends with the file taking no lines.
FullDiskRun RunOnFullDisk(bool again) {
    FullDiskRun run;
    char tmpl[] = "/tmp/pmxfullXXXXXX";
    if (!mkdtemp(tmpl)) return run;
    const std::string dir = tmpl, disk = dir + "/disk";
    if (::mkdir(disk.c_str(), 0700) != 0) return run;
    run.path = disk + "/disk.log";
    // 64 KiB, 40 of them a filler's: the file takes 24 KiB of the first 400 lines (40,000 bytes), none of the next 400,
    // and all of the last 400, written once the filler is gone.
    const char* script = R"(set -e
mount -t tmpfs -o size=64k,mode=0700 pmx-full-disk "$1"
head -c 40960 /dev/zero >"$1/filler"
status=0
"$2" "$1" "$1/filler" 400 $4 2>"$3/stderr" || status=$?
cat "$1/disk.log" >"$3/disk.log"
exit $status)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("unshare", "unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh", disk.c_str(),
                 LOG_FULL_DISK_CHILD, dir.c_str(), again ? "again" : "", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child > 0) ::waitpid(child, &run.status, 0);
    run.inFile = ReadFile(dir + "/disk.log");
    run.onStderr = ReadFile(dir + "/stderr");
    std::remove((dir + "/disk.log").c_str());
    std::remove((dir + "/stderr").c_str());
    ::rmdir(disk.c_str());
    ::rmdir(dir.c_str());
    return run;
}

// The number of a whole line of the child's (one head, the number, 99 bytes), or -1.
int FullDiskLineNumber(const std::string& line) {
    static const std::regex wholeLine(R"(\[[^\[\]]+\] disk (\d{5}) x+)");
    std::smatch m;
    return line.size() == 99 && std::regex_match(line, m, wholeLine) ? std::stoi(m[1]) : -1;
}

} // namespace

// On a file system that fills, each line goes whole to one place: the file, or stderr once the file refuses it (of a
// line the file took a part of, that part is taken back). Stderr says so, naming the file, before the first line the
// file refused; when there is room again, the file's next line says how many lines went to stderr and since when. No
// line is in both, none is lost.
TEST(Logging, AFullDiskSendsWholeLinesToStandardErrorAndTheFileSaysSo) {
    if (::geteuid() != 0 || std::system("unshare --mount true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "a file system of its own needs root and mount namespaces";
    const FullDiskRun run = RunOnFullDisk(false);
    const std::string &inFile = run.inFile, &onStderr = run.onStderr;
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status << " " << onStderr;

    std::vector<int> inFileNumbers, onStderrNumbers, all;
    std::vector<std::string> others; // lines of the file that are not numbered lines
    const std::vector<std::string> fileLines = LinesOf(inFile), stderrLines = LinesOf(onStderr);
    ASSERT_GT(fileLines.size(), 2u);
    size_t noticeAt = 0;
    for (size_t i = 2; i < fileLines.size(); ++i) { // after the two the process sized itself by
        const int number = FullDiskLineNumber(fileLines[i]);
        if (number >= 0) {
            inFileNumbers.push_back(number);
        } else {
            others.push_back(fileLines[i]);
            noticeAt = inFileNumbers.size();
        }
    }
    ASSERT_EQ(others.size(), 1u) << "no line is cut; one says where the refused ones went:\n" << inFile;
    EXPECT_EQ(inFile.substr(inFile.size() - 1), "\n");
    ASSERT_GT(stderrLines.size(), 1u);
    EXPECT_TRUE(IsStopNotice(stderrLines[0], run.path)) << "first on stderr, the file's stop: " << stderrLines[0];
    for (size_t i = 1; i < stderrLines.size(); ++i) {
        onStderrNumbers.push_back(FullDiskLineNumber(stderrLines[i]));
        EXPECT_GE(onStderrNumbers.back(), 0) << "whole: " << stderrLines[i];
    }
    static const std::regex notice(R"(\[[^\]]+ WARNING Logging\.cpp:\d+\] (\d+) lines went to standard error since )"
                                   R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}): the log file could not take them)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(others[0], m, notice)) << others[0];
    EXPECT_EQ(std::stoul(m[1]), onStderrNumbers.size()) << "the stop's notice is not among the lines counted";
    EXPECT_EQ(stderrLines[1].rfind("[" + m[2].str() + " ", 0), 0u) << "since the first of them: " << stderrLines[1];
    ASSERT_GT(noticeAt, 0u);
    ASSERT_LT(noticeAt, inFileNumbers.size());
    EXPECT_EQ(inFileNumbers[noticeAt - 1] + 1, onStderrNumbers.front()) << "the file's last line before the refusal";
    EXPECT_EQ(onStderrNumbers.back() + 1, inFileNumbers[noticeAt]) << "the file's first line after the notice";
    all = inFileNumbers;
    all.insert(all.end(), onStderrNumbers.begin(), onStderrNumbers.end());
    std::sort(all.begin(), all.end());
    std::vector<int> each(1200);
    for (int i = 0; i < 1200; ++i) each[size_t(i)] = i;
    EXPECT_EQ(all, each) << "every line once, in the file or on stderr";
    EXPECT_GT(inFileNumbers.size(), 200u + 400u) << "the file took some of the first lines and all of the last";
    EXPECT_TRUE(std::all_of(onStderrNumbers.begin(), onStderrNumbers.end(), [](int n) { return n < 800; }))
        << "the lines written after room was made are all in the file";
}

// A file that stops taking lines a second time and takes none again before the process ends: stderr names the file at
// each stop, before the first line refused there, and the lines of the second stop, to the last of the run, follow
// the second notice. They had been marked nowhere.
TEST(Logging, AFileThatStopsForGoodIsNamedOnStandardErrorAtEachStop) {
    if (::geteuid() != 0 || std::system("unshare --mount true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "a file system of its own needs root and mount namespaces";
    const FullDiskRun run = RunOnFullDisk(true);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status << " " << run.onStderr;

    std::vector<int> inFile, onStderr;
    std::vector<size_t> stops; // where in the stderr lines each notice stands (counted in numbered lines before it)
    size_t warnings = 0;
    for (const std::string& line : LinesOf(run.inFile)) {
        const int number = FullDiskLineNumber(line);
        if (number >= 0)
            inFile.push_back(number);
        else if (line.find(" lines went to standard error since ") != std::string::npos)
            ++warnings;
    }
    for (const std::string& line : LinesOf(run.onStderr)) {
        if (IsStopNotice(line, run.path)) {
            stops.push_back(onStderr.size());
            continue;
        }
        onStderr.push_back(FullDiskLineNumber(line));
        EXPECT_GE(onStderr.back(), 0) << "whole: " << line;
    }
    EXPECT_EQ(warnings, 1u) << "the file took lines again once";
    ASSERT_EQ(stops.size(), 2u) << "one notice each time the file stopped:\n" << run.onStderr.substr(0, 2000);
    EXPECT_EQ(stops[0], 0u) << "the first stop's notice comes before the lines it refused";
    ASSERT_LT(stops[1], onStderr.size()) << "the second stop refused lines";
    ASSERT_GT(stops[1], 0u);
    // The second stop's lines are the run's last ones: none of them reached the file, nor any line after them.
    const int firstRefused = onStderr[stops[1]];
    EXPECT_GE(firstRefused, 1200) << "the second stop came after room was made";
    EXPECT_EQ(onStderr.back(), 1599) << "the run's last line is on stderr";
    EXPECT_TRUE(std::all_of(inFile.begin(), inFile.end(), [&](int n) { return n < firstRefused; }));
    EXPECT_LT(onStderr[stops[1] - 1], 800) << "the first stop's lines all came before room was made";
    std::vector<int> all = inFile;
    all.insert(all.end(), onStderr.begin(), onStderr.end());
    std::sort(all.begin(), all.end());
    std::vector<int> each(1600);
    for (int i = 0; i < 1600; ++i) each[size_t(i)] = i;
    EXPECT_EQ(all, each) << "every line once, in the file or on stderr";
}

// A flood from one statement costs the file 2,000 lines per 10 s and one line that counts the rest;
// other statements, the in-memory captures and a statement after its window lose nothing.
TEST(Logging, RepeatedLinesOfOneStatementAreSummarisedInTheFile) {
    TempLogFile file("flood");
    ASSERT_TRUE(file.ok);
    Pmx::TestClock clock;
    logging::ScopedLogCapture capture;
    const auto flood = [](int i) { PMX_LOG(3) << "flood " << i; };

    for (int i = 0; i < 2500; ++i) flood(i);
    PMX_LOG(2) << "another statement";
    clock.Advance(Pmx::TimeDelta::FromSeconds(9));
    flood(2500); // the same window: held
    clock.Advance(Pmx::TimeDelta::FromSeconds(1));
    PMX_LOG(2) << "window over"; // any line brings the summary of a window that has passed
    for (int i = 0; i < 2010; ++i) flood(10000 + i);
    logging::Logging_Flush(); // and a flush that of the window under way
    logging::SetRepeatSummary(false);
    for (int i = 0; i < 2100; ++i) flood(20000 + i);
    logging::SetRepeatSummary(true);
    logging::Logging_Flush();

    const std::string text = file.Text();
    EXPECT_EQ(Occurrences(text, "] flood "), 2000u + 2000u + 2100u);
    EXPECT_NE(text.find("] flood 1999\n"), std::string::npos);
    EXPECT_EQ(text.find("] flood 2000\n"), std::string::npos);
    EXPECT_NE(text.find("] flood 20099\n"), std::string::npos);
    // The summary carries the level and place of the lines it stands for, before the line that brought it.
    const std::regex summary(R"(WARNING LoggingTest\.cpp:(\d+)\] … and 501 more like it in 10 s\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, summary)) << text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
    EXPECT_LT(text.find("more like it"), text.find("window over"));
    EXPECT_NE(text.find("] flood 0\n"), std::string::npos);
    EXPECT_NE(text.find(":" + m[1].str() + "] flood 0\n"), std::string::npos);
    EXPECT_EQ(Occurrences(text, "] another statement\n"), 1u);
    EXPECT_EQ(Occurrences(text, "… and 10 more like it in 10 s\n"), 1u);
    EXPECT_EQ(capture.Count("flood "), 2501u + 2010u + 2100u) << "captures get every line";
}

// A statement with a budget of its own writes that many lines in a window, the summary standing for the rest; the
// next window starts again, and captures still get every line.
TEST(Logging, AStatementWithABudgetOfItsOwnIsSummarisedAtIt) {
    TempLogFile file("budget");
    ASSERT_TRUE(file.ok);
    Pmx::TestClock clock;
    logging::ScopedLogCapture capture;
    const auto item = [](int i) { PMX_LOG_BUDGET(3, 20) << "item " << i; };
    for (int i = 0; i < 100; ++i) item(i);
    clock.Advance(Pmx::TimeDelta::FromSeconds(10));
    for (int i = 100; i < 105; ++i) item(i);
    logging::Logging_Flush();

    const std::string text = file.Text();
    EXPECT_EQ(Occurrences(text, "] item "), 20u + 5u);
    EXPECT_NE(text.find("] item 19\n"), std::string::npos);
    EXPECT_EQ(text.find("] item 20\n"), std::string::npos);
    EXPECT_NE(text.find("] item 104\n"), std::string::npos);
    EXPECT_EQ(Occurrences(text, "WARNING LoggingTest.cpp"), 25u + 1u);
    EXPECT_EQ(Occurrences(text, "… and 80 more like it in 10 s\n"), 1u);
    EXPECT_LT(text.find("… and 80 more"), text.find("] item 100\n"));
    EXPECT_EQ(capture.Count("item "), 105u);
}

// The lines a summary stands for cost no formatting: their fields are not even evaluated.
TEST(Logging, LinesASummaryStandsForAreNotFormatted) {
    TempLogFile file("quiet");
    ASSERT_TRUE(file.ok);
    Pmx::TestClock clock;
    int evaluations = 0;
    const auto flood = [&] { PMX_LOG(2) << Tracer{&evaluations}; };
    for (int i = 0; i < 2500; ++i) flood();
    EXPECT_EQ(evaluations, 2001) << "the budget, and the line that found it spent";
    clock.Advance(Pmx::TimeDelta::FromSeconds(10));
    flood(); // a new window: written, after the summary of the last
    EXPECT_EQ(evaluations, 2002);
    logging::Logging_Flush();
    const std::string text = file.Text();
    EXPECT_EQ(Occurrences(text, "] traced\n"), 2001u);
    EXPECT_EQ(Occurrences(text, "… and 500 more like it in 10 s\n"), 1u);
}

namespace {
// A line made from copied values; the format state it sets stays with its own text.
struct NumberedLine {
    int thread = 0;
    int number = 0;
    std::string tail;
    static void Write(std::ostream& os, const NumberedLine& l) {
        os << "record " << l.thread << " " << std::hex << l.number << " " << l.tail;
    }
};
// A line of plain values only, which travels by value instead of in a slot.
struct SmallLine {
    int thread = 0;
    int number = 0;
    const char* word = "";
    static void Write(std::ostream& os, const SmallLine& l) { os << "small " << l.thread << " " << l.number << l.word; }
};
static_assert(logging::detail::kTravelsInline<SmallLine> && !logging::detail::kTravelsInline<NumberedLine>);
// The numbers of "<kind> <thread> <number>" lines of each thread, in the file's order (records in hex).
std::vector<std::vector<int>> NumbersByThread(const std::string& text, int threads) {
    std::vector<std::vector<int>> numbers(static_cast<size_t>(threads) + 1);
    static const std::regex line(R"(\] (plain|record|small) (\d) ([0-9a-f]+) ?(x*)\n)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        const int number = std::stoi((*it)[3].str(), nullptr, (*it)[1] == "record" ? 16 : 10);
        if ((*it)[1] == "record" && (*it)[4].length() != static_cast<long>(number % 50)) continue; // a wrong text
        numbers[std::stoul((*it)[2].str())].push_back(number);
    }
    return numbers;
}
} // namespace

// Lines whose text the logging thread makes from copies reach the file as the statement's stream would
// have written them, each thread's lines in their order among its other lines; an error line takes every
// line before it to the file at once.
TEST(Logging, LinesMadeFromCopiesKeepTheirTextAndOrder) {
    TempLogFile file("copies");
    ASSERT_TRUE(file.ok);
    EXPECT_TRUE(logging::detail::DefersLines()) << "a file alone takes the lines: the logging thread makes them";
    constexpr int kLines = 1800; // each statement stays within the budget of repeated lines
    const auto writer = [](int thread) {
        for (int i = 0; i < kLines; ++i) {
            if (i % 4 == 1) {
                PMX_LOG(2) << "plain " << thread << " " << i;
                continue;
            }
            if (i % 4 == 3) {
                PMX_LOG_RECORD(2, SmallLine, [&](SmallLine& l) {
                    l.thread = thread;
                    l.number = i;
                    l.word = " ";
                });
                continue;
            }
            PMX_LOG_RECORD(2, NumberedLine, [&](NumberedLine& l) {
                l.thread = thread;
                l.number = i;
                l.tail.assign(static_cast<size_t>(i % 50), 'x');
            });
        }
    };
    // The second thread gathers its lines in batches (one inside another), several times the size
    // at which a batch hands them over.
    std::thread a(writer, 1), b([&] {
        logging::LineBatch batch;
        logging::LineBatch inner;
        writer(2);
    });
    a.join();
    b.join();
    PMX_LOG(4) << "error";
    const std::string text = file.Text(); // no flush: the error line brought them
    const auto numbers = NumbersByThread(text, 2);
    for (int thread : {1, 2}) {
        std::vector<int> expected(kLines);
        for (int i = 0; i < kLines; ++i) expected[static_cast<size_t>(i)] = i;
        EXPECT_EQ(numbers[static_cast<size_t>(thread)], expected) << "thread " << thread;
    }
    EXPECT_NE(text.find("] record 1 6 xxxxxx\n"), std::string::npos);
    EXPECT_NE(text.find("] small 2 7 \n"), std::string::npos);
    EXPECT_EQ(text.rfind("] error\n") + 8, text.size()) << "the error line comes last";
}

namespace {
// The texts of the file's INFO lines written from this file, after their heads.
std::vector<std::string> LineTexts(const std::string& text) {
    static const std::regex line(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \d+ INFO LoggingTest\.cpp:\d+\] ([^\n]*)\n)");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1].str());
    return texts;
}
// The texts of the lines a capture takes while write() runs.
std::vector<std::string> CapturedTexts(const std::function<void()>& write) {
    logging::ScopedLogCapture capture;
    write();
    std::vector<std::string> texts;
    for (const auto& line : capture.Lines()) texts.push_back(line.text);
    return texts;
}
// A record standing for several lines of one statement, all made from one copy.
struct PartsLine {
    int record = 0;
    int parts = 0;
    static size_t Count(const PartsLine& l) { return static_cast<size_t>(l.parts); }
    static void Write(std::ostream& os, const PartsLine& l, size_t i) {
        os << "part " << l.record << "." << i << " of " << l.parts;
    }
};
static_assert(logging::detail::kIsLines<PartsLine> && !logging::detail::kIsLines<NumberedLine>);
} // namespace

// A record of several lines writes each of them with its own head, in the record's place among the lines
// around it, whether the logging thread makes them or a capture takes them at once; one of none writes
// nothing; the budget of repeated lines counts its lines one by one.
TEST(Logging, ARecordOfSeveralLinesWritesEachInItsPlace) {
    TempLogFile file("parts");
    ASSERT_TRUE(file.ok);
    Pmx::TestClock clock; // one window throughout
    const auto record = [](int number, int parts) {
        PMX_LOG_RECORD(2, PartsLine, [&](PartsLine& l) {
            l.record = number;
            l.parts = parts;
        });
    };
    const auto writeAll = [&] {
        PMX_LOG(2) << "before";
        record(1, 3);
        record(2, 0);
        {
            logging::LineBatch batch;
            PMX_LOG_RECORD(2, SmallLine, [&](SmallLine& l) { l.number = 5; });
            record(3, 2);
        }
        PMX_LOG(2) << "after";
    };
    const std::vector<std::string> expected = {"before",         "part 1.0 of 3", "part 1.1 of 3", "part 1.2 of 3",
                                               "small 0 5",      "part 3.0 of 2", "part 3.1 of 2", "after"};
    EXPECT_EQ(CapturedTexts(writeAll), expected);
    ASSERT_TRUE(logging::detail::DefersLines());
    writeAll();
    for (int i = 0; i < 700; ++i) record(10, 3); // 2,100 lines of one statement
    logging::Logging_Flush();
    const std::string text = file.Text();
    const std::vector<std::string> texts = LineTexts(text);
    ASSERT_GE(texts.size(), expected.size() * 2);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(expected.size()),
                                       texts.begin() + static_cast<long>(2 * expected.size())),
              expected)
        << "the file has every line the capture had, in its order";
    // Two rounds of five lines of the statement, then the rest of its budget: 1,990 lines, the last record cut
    // short after its first line.
    EXPECT_EQ(Occurrences(text, "] part 10."), 2000u - 8u - 2u);
    EXPECT_EQ(Occurrences(text, "] part 10.0 of 3\n"), 664u);
    EXPECT_EQ(Occurrences(text, "] part 10.2 of 3\n"), 663u);
    EXPECT_EQ(Occurrences(text, "… and 110 more like it in 10 s\n"), 1u);
}

namespace {
// Lines that two statements add to one record while nothing else is written between them.
struct AddedLines {
    static constexpr size_t kMaxLines = 4;
    static logging::detail::Site& Site() {
        static logging::detail::Site site{__FILE__, __LINE__, {0}, {0}, nullptr, 2};
        return site;
    }
    std::vector<std::pair<char, int>> lines;
    static size_t Count(const AddedLines& l) { return l.lines.size(); }
    static void Clear(AddedLines& l) { l.lines.clear(); }
    static void Write(std::ostream& os, const AddedLines& l, size_t i) {
        os << "added " << l.lines[i].first << " " << l.lines[i].second;
    }
};
int g_addedLinesMade = 0;
void AddLine(char statement, int number) {
    PMX_LOG_ADD(2, AddedLines, [&](AddedLines& l) {
        ++g_addedLinesMade;
        l.lines.emplace_back(statement, number);
    });
}
} // namespace

// Lines added to a record while it is the last line its thread gathered go out in their places: a line
// written at once, a flush, another kind of record, a full record and the batch's end each close it, and
// outside a batch each line goes alone. The statements share a budget of repeated lines as large as theirs
// together.
TEST(Logging, LinesAddedToARecordKeepTheirPlaceAndShareTheirStatementsBudget) {
    TempLogFile file("added");
    ASSERT_TRUE(file.ok);
    Pmx::TestClock clock; // one window throughout
    const auto writeAll = [] {
        AddLine('a', 0);
        logging::LineBatch batch;
        AddLine('a', 1);
        AddLine('b', 2);
        PMX_LOG(2) << "plain";
        for (int i = 3; i < 9; ++i) AddLine(i % 2 ? 'a' : 'b', i); // past a full record
        PMX_LOG_RECORD(2, SmallLine, [](SmallLine& l) { l.number = 9; });
        AddLine('b', 10);
        logging::Logging_Flush();
        AddLine('a', 11);
    };
    const std::vector<std::string> expected = {"added a 0", "added a 1", "added b 2", "plain",     "added a 3",
                                               "added b 4", "added a 5", "added b 6", "added a 7", "added b 8",
                                               "small 0 9", "added b 10", "added a 11"};
    EXPECT_EQ(CapturedTexts(writeAll), expected);
    ASSERT_TRUE(logging::detail::DefersLines());
    writeAll();
    logging::Logging_Flush();
    std::vector<std::string> twice = expected; // written at once while captured, then by the logging thread
    twice.insert(twice.end(), expected.begin(), expected.end());
    EXPECT_EQ(LineTexts(file.Text()), twice) << "the file has the lines the capture had, in their order";

    // 4,100 lines of the two statements: their budget of 4,000 (less the 22 above), then the summary. The
    // round whose record went past the budget starts the summary's window: the next round's lines are
    // counted without being made.
    g_addedLinesMade = 0;
    for (int round = 0; round < 41; ++round) {
        logging::LineBatch batch;
        for (int i = 0; i < 100; ++i) AddLine(i % 2 ? 'a' : 'b', 100);
    }
    EXPECT_EQ(g_addedLinesMade, 4000);
    logging::Logging_Flush();
    const std::string text = file.Text();
    EXPECT_EQ(Occurrences(text, "] added a 100\n") + Occurrences(text, "] added b 100\n"), 4000u - 22u);
    EXPECT_EQ(Occurrences(text, "… and 122 more like it in 10 s\n"), 1u);
}

// Lines the logging thread makes rotate the file as lines written at once do: every file holds whole lines
// within its bound, and the lines follow each other in order from file to file.
TEST(Logging, LinesMadeFromCopiesRotateTheFileByWholeLines) {
    logging::FileLogSettings s;
    ASSERT_TRUE(StartSmallFiles("rotmade", 20, s)); // every file kept
    const std::string dir = s.directory;
    ASSERT_TRUE(logging::detail::DefersLines());
    for (int i = 0; i < 40; ++i) {
        if (i % 2)
            PMX_LOG_RECORD(2, SmallLine, [&](SmallLine& l) {
                l.thread = 3;
                l.number = i;
                l.word = " xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
            });
        else
            PMX_LOG_RECORD(2, NumberedLine, [&](NumberedLine& l) {
                l.thread = 3;
                l.number = i;
                l.tail.assign(static_cast<size_t>(i % 50), 'x');
            });
    }
    logging::Logging_Flush();
    logging::FileLogSettings off;
    off.destination = 0;
    logging::InitLogging(off);
    std::vector<int> numbers;
    static const std::regex whole(R"((\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \d+ INFO LoggingTest\.cpp:\d+\] )"
                                  R"((small|record) 3 ([0-9a-f]+) x*\n)+)");
    int files = 0;
    for (int index = s.maxFiles - 1; index >= 0; --index) {
        const std::string f = index ? "/rotmade." + std::to_string(index) + ".log" : "/rotmade.log";
        if (!Pmx::FilePath(dir + f).Exists()) continue;
        ++files;
        const std::string text = ReadFile(dir + f);
        EXPECT_LE(text.size(), 400u) << f;
        EXPECT_TRUE(std::regex_match(text, whole)) << f << ":\n" << text;
        const auto byThread = NumbersByThread(text, 3);
        numbers.insert(numbers.end(), byThread[3].begin(), byThread[3].end());
        std::remove((dir + f).c_str());
    }
    rmdir(dir.c_str());
    EXPECT_GT(files, 3);
    EXPECT_EQ(numbers.size(), 40u);
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers.back(), 39);
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[i - 1] + 1);
}

// Lines gathered in a batch reach the file at a flush, or when the batch ends, in their order among the
// thread's lines written at once; an error line takes them there at once.
TEST(Logging, ABatchHandsItsLinesOverInTheirOrder) {
    TempLogFile file("batch");
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(logging::detail::DefersLines());
    const auto record = [](int i) {
        PMX_LOG_RECORD(2, NumberedLine, [&](NumberedLine& l) {
            l.thread = 1;
            l.number = i;
            l.tail.assign(static_cast<size_t>(i % 50), 'x');
        });
    };
    {
        logging::LineBatch batch;
        record(0);
        PMX_LOG(2) << "plain 1 1";
        PMX_LOG_RECORD(2, SmallLine, [](SmallLine& l) {
            l.thread = 1;
            l.number = 2;
        });
        logging::Logging_Flush();
        EXPECT_EQ(NumbersByThread(file.Text(), 1)[1], (std::vector<int>{0, 1, 2})) << "a flush writes them";
        record(3);
        PMX_LOG(4) << "error";
        EXPECT_EQ(NumbersByThread(file.Text(), 1)[1], (std::vector<int>{0, 1, 2, 3})) << "so does an error line";
        record(4);
    }
    logging::Logging_Flush();
    EXPECT_EQ(NumbersByThread(file.Text(), 1)[1], (std::vector<int>{0, 1, 2, 3, 4}));
}

namespace {
// The time in the head of each "small 1 <number>" line, in ms since the epoch, by number.
std::map<int, int64_t> SmallLineTimes(const std::string& text) {
    static const std::regex line(R"(\[(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\.(\d{3}) [^\]]*\] small 1 (\d+)\n)");
    std::map<int, int64_t> times;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        std::tm tm{};
        tm.tm_year = std::stoi((*it)[1].str()) - 1900;
        tm.tm_mon = std::stoi((*it)[2].str()) - 1;
        tm.tm_mday = std::stoi((*it)[3].str());
        tm.tm_hour = std::stoi((*it)[4].str());
        tm.tm_min = std::stoi((*it)[5].str());
        tm.tm_sec = std::stoi((*it)[6].str());
        tm.tm_isdst = -1;
        times[std::stoi((*it)[8].str())] = int64_t(std::mktime(&tm)) * 1000 + std::stoi((*it)[7].str());
    }
    return times;
}
int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
} // namespace

// Lines gathered in a batch carry the time each was written at, not the time the batch handed them over.
TEST(Logging, ABatchsLinesKeepTheTimeTheyWereWrittenAt) {
    TempLogFile file("times");
    ASSERT_TRUE(file.ok);
    const auto small = [](int number) {
        PMX_LOG_RECORD(2, SmallLine, [&](SmallLine& l) {
            l.thread = 1;
            l.number = number;
        });
    };
    { // the thread's clock is read once before
        logging::LineBatch batch;
        small(0);
    }
    const int64_t before = NowMillis();
    {
        logging::LineBatch batch;
        small(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        small(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const int64_t after = NowMillis();
    logging::Logging_Flush();
    const auto times = SmallLineTimes(file.Text());
    ASSERT_EQ(times.size(), 3u) << file.Text();
    EXPECT_GE(times.at(1), before - 1);
    EXPECT_LE(times.at(1), times.at(2) - 190) << "two lines 200 ms apart";
    EXPECT_LE(times.at(2), after - 190) << "a line written 200 ms before the batch ended";
    EXPECT_LE(times.at(0), times.at(1));
}

namespace {
// A line whose text waits for the gate: the logging thread is held while making it.
struct GatedLine {
    int number = 0;
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& Opened() {
        static std::condition_variable cv;
        return cv;
    }
    static bool& Open() {
        static bool open = false;
        return open;
    }
    static void SetOpen(bool open) {
        std::lock_guard<std::mutex> lock(Mutex());
        Open() = open;
        Opened().notify_all();
    }
    static void Write(std::ostream& os, const GatedLine& l) {
        std::unique_lock<std::mutex> lock(Mutex());
        Opened().wait(lock, [] { return Open(); });
        os << "gated " << l.number;
    }
};
} // namespace

// While the logging thread is held, a flood fills 2,048 lines and its writer then waits: memory does not
// grow with the flood, and once the thread goes on, every line reaches the file in order.
TEST(Logging, AFullQueueHoldsItsWriterBackAndLosesNoLine) {
    TempLogFile file("bounded");
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(logging::detail::DefersLines());
    logging::SetRepeatSummary(false);
    GatedLine::SetOpen(false);
    std::atomic<int> filled{0};
    constexpr int kLines = 5000;
    std::thread flood([&] {
        for (int i = 0; i < kLines; ++i)
            PMX_LOG_RECORD(2, GatedLine, [&](GatedLine& l) {
                l.number = i;
                filled.fetch_add(1);
            });
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (logging::detail::WritersWaitingForRoom() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(logging::detail::WritersWaitingForRoom(), 1u);
    EXPECT_EQ(filled.load(), 2049) << "2,048 lines on their way and the one whose writer waits";
    GatedLine::SetOpen(true);
    flood.join();
    logging::Logging_Flush();
    logging::SetRepeatSummary(true);
    const std::string text = file.Text();
    static const std::regex gated(R"(\] gated (\d+)\n)");
    int next = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gated); it != std::sregex_iterator(); ++it, ++next)
        ASSERT_EQ(std::stoi((*it)[1].str()), next);
    EXPECT_EQ(next, kLines);
}

// The logging thread is woken for the first line while it sleeps, and then takes the lines that come within its
// gathering time together: a lone line reaches the file with no flush, and a burst from two threads is taken a
// thousand lines or more at a time (or once per gathering time, on a slow machine), every line in its order.
TEST(Logging, TheLoggingThreadTakesABurstInFewWakeUps) {
    TempLogFile file("wakes");
    ASSERT_TRUE(file.ok);
    ASSERT_TRUE(logging::detail::DefersLines());
    logging::SetRepeatSummary(false);
    const auto small = [](int thread, int number) {
        PMX_LOG_RECORD(2, SmallLine, [&](SmallLine &l) {
            l.thread = thread;
            l.number = number;
        });
    };
    small(3, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (NumbersByThread(file.Text(), 3)[3].empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(NumbersByThread(file.Text(), 3)[3], std::vector<int>{0}) << "a lone line is written without a flush";

    constexpr int kLines = 4000;
    const size_t takesBefore = logging::detail::LoggingThreadTakes();
    const auto start = std::chrono::steady_clock::now();
    std::thread a([&] {
        for (int i = 0; i < kLines; ++i)
            small(1, i);
    });
    std::thread b([&] {
        for (int i = 0; i < kLines; ++i)
            small(2, i);
    });
    a.join();
    b.join();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    logging::Logging_Flush();
    const size_t takes = logging::detail::LoggingThreadTakes() - takesBefore;
    logging::SetRepeatSummary(true);
    EXPECT_LE(takes, 2 + 2 * kLines / 1024 + static_cast<size_t>(elapsed / 50))
        << "taken " << takes << " times in " << elapsed << " ms";
    const auto numbers = NumbersByThread(file.Text(), 3);
    std::vector<int> expected(kLines);
    for (int i = 0; i < kLines; ++i)
        expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(numbers[1], expected);
    EXPECT_EQ(numbers[2], expected);
}

// Each statement's head names its own file and line, at its first line and at every one after it (the end of a
// statement's head is made once and kept), a long name cut at 95 characters as a head always is.
TEST(Logging, EachStatementsHeadNamesItsOwnPlace) {
    TempLogFile file("places");
    ASSERT_TRUE(file.ok);
    const std::string longName = "/src/" + std::string(90, 'n') + ".cpp";
    static logging::detail::Site longSite{nullptr, 0};
    longSite.file = longName.c_str(); // before its first line
    longSite.line = 7;
    int lines[2] = {};
    for (int i = 0; i < 3; ++i) {
        lines[0] = __LINE__ + 1;
        PMX_LOG(2) << "first " << i;
        lines[1] = __LINE__ + 1;
        PMX_LOG_RECORD(2, SmallLine, [&](SmallLine &l) { l.number = i; });
        logging::LogMessage(longSite, 2).stream() << "long " << i;
    }
    logging::Logging_Flush();
    const std::string text = file.Text();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_NE(text.find(" INFO LoggingTest.cpp:" + std::to_string(lines[0]) + "] first " + n + "\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(" INFO LoggingTest.cpp:" + std::to_string(lines[1]) + "] small 0 " + n + "\n"),
                  std::string::npos)
            << text;
        const size_t longLine = text.find("long " + n + "\n");
        ASSERT_NE(longLine, std::string::npos);
        const size_t headStart = text.rfind('\n', longLine) + 1;
        EXPECT_EQ(longLine - headStart, 95u) << text.substr(headStart, longLine - headStart);
        EXPECT_NE(text.find(" INFO nnnn", headStart), std::string::npos);
    }
}

namespace {

// Whether the address checks' runtime is in the process (and so in the crash child, linked as this program is): the
// tests' own units are compiled without the checks even when the product's are, so the compiler cannot say.
bool UnderAddressSanitizer() { return dlsym(RTLD_DEFAULT, "__asan_init") != nullptr; }

// Runs the crash child: it logs `lines` numbered lines and 8 more gathered in a batch, then dies `way`. The
// numbers of its "burst" lines in its file, in their order, and how it ended.
struct ChildEnd {
    std::vector<int> numbers;
    int status = 0;
};
ChildEnd RunCrashChild(const std::string& way, int lines) {
    ChildEnd end;
    char tmpl[] = "/tmp/pmxcrashXXXXXX";
    if (!mkdtemp(tmpl)) return end;
    const std::string dir = tmpl, count = std::to_string(lines);
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit noCore = {0, 0}; // the crash leaves no core behind
        ::setrlimit(RLIMIT_CORE, &noCore);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) ::dup2(devNull, STDERR_FILENO); // the library's own "terminate called" and reports
        ::execl(LOG_CRASH_CHILD, LOG_CRASH_CHILD, dir.c_str(), way.c_str(), count.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child > 0) ::waitpid(child, &end.status, 0);
    const std::string text = ReadFile(dir + "/crash.log");
    // Whole lines only: a process killed in the middle of the file's write can leave its last line cut short.
    static const std::string burst = "] burst ";
    for (size_t at = text.find(burst); at != std::string::npos; at = text.find(burst, at + burst.size()))
        if (text.find('\n', at) != std::string::npos) end.numbers.push_back(std::atoi(text.c_str() + at + burst.size()));
    std::remove((dir + "/crash.log").c_str());
    std::remove((dir + "/empty").c_str());
    rmdir(dir.c_str());
    return end;
}

bool InOrderFromZero(const std::vector<int>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != static_cast<int>(i)) return false;
    return true;
}

} // namespace

// A process that dies of a fatal signal or std::terminate has every line written before it on disk, those the
// logging thread had not taken and those its thread still gathered included, and still dies of that signal
// (which the default action, or a handler installed before the log's, gets with its own details).
TEST(Logging, AProcessThatCrashesHasEveryLineBeforeTheCrashOnDisk) {
    struct Way {
        const char* way;
        int signal;
    };
    const Way ways[] = {{"segv", SIGSEGV}, {"bus", SIGBUS}, {"fpe", SIGFPE},
                        {"ill", SIGILL},   {"abort", SIGABRT}, {"terminate", SIGABRT}};
    for (const Way& w : ways) {
        for (const int lines : {1000, 30000}) {
            SCOPED_TRACE(::testing::Message() << w.way << " after " << lines << " lines");
            const ChildEnd end = RunCrashChild(w.way, lines);
            ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
            // Under the address checks a fault reaches their own handler, which reports it and aborts.
            if (UnderAddressSanitizer() && WTERMSIG(end.status) == SIGABRT)
                EXPECT_TRUE(w.signal == SIGABRT || w.signal == SIGSEGV || w.signal == SIGBUS || w.signal == SIGFPE);
            else
                EXPECT_EQ(WTERMSIG(end.status), w.signal);
            EXPECT_EQ(end.numbers.size(), static_cast<size_t>(lines + 8));
            EXPECT_TRUE(InOrderFromZero(end.numbers));
        }
    }
}

// kill -9 cannot be caught: a process killed loses at most the lines on their way to the file, which the queue
// bounds (2,048; writers wait beyond it), and the lines its threads still gather (8 here), never a larger part
// of a burst that the file's own buffer held.
TEST(Logging, AProcessKilledLosesAtMostTheLinesOnTheirWay) {
    int worst = 0;
    for (const int lines : {1000, 30000, 100000}) {
        SCOPED_TRACE(::testing::Message() << "killed after " << lines << " lines");
        const ChildEnd end = RunCrashChild("kill", lines);
        ASSERT_TRUE(WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGKILL) << "status " << end.status;
        EXPECT_TRUE(InOrderFromZero(end.numbers));
        const int lost = lines + 8 - static_cast<int>(end.numbers.size());
        EXPECT_LE(lost, 2048 + 8);
        worst = std::max(worst, lost);
        std::cout << "[ FIGURE   ] killed after " << lines + 8 << " lines: " << lost << " lost\n";
    }
    RecordProperty("lines_lost_at_kill", worst);
}

TEST(Guid, IsVersionFourUpperCase) {
    const std::string a = Pmx::GenerateGUID();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89AB").find(a[19]), std::string::npos);
    for (char c : a) {
        EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    }
    EXPECT_NE(a, Pmx::GenerateGUID());
}

TEST(ModuleLoader, RefusesPathsOutsideItsDirectory) {
    std::string error;
    for (const char* name : {"../evil", "/tmp/x", "", "a/b"}) {
        EXPECT_EQ(Pmx::ModuleLoader::Load(name, &error), nullptr) << name;
        EXPECT_EQ(error, "module name must be a bare name");
    }
    EXPECT_EQ(Pmx::ModuleLoader::Load("no_such_module_here", &error), nullptr);
    EXPECT_FALSE(Pmx::ModuleLoader::OwnDirectory().empty());
}
