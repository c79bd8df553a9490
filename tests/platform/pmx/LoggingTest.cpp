#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>

#include <pmx/FilePath.h>
#include <pmx/Guid.h>
#include <pmx/Logging.h>
#include <pmx/ModuleLoader.h>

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

TEST(Logging, FileSinkRotatesAndKeepsTheNewestFiles) {
    char tmpl[] = "/tmp/pmxlogXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    logging::FileLogSettings s;
    s.directory = dir;
    s.baseName = "rot";
    s.maxFiles = 3;
    s.maxFileBytes = 400;
    ASSERT_TRUE(logging::InitLogging(s));
    logging::SetMinLogLevel(2);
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
