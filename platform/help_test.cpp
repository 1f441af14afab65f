// Our help engine: the file format, the search, and what the viewer shows.
#include "platform/helpfile.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QImage>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "platform/files.h"
#include "platform/qt_internal.h"
#include "platform/services.h"
#include "platform/testing.h"
#include "platform/testing_files.h"

using namespace testing_platform;
using platform_detail::HelpViewerWindow;
using platform_detail::Q;
using platform_detail::Utf8;

// What the program holds through operator new, while a test counts it: the
// most it held above what it held when counting began.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_held{0}, g_most{0};
}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (g_counting.load(std::memory_order_relaxed)) {
        long long held = g_held += static_cast<long long>(malloc_usable_size(p));
        for (long long most = g_most; held > most && !g_most.compare_exchange_weak(most, held);) {
        }
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p && g_counting.load(std::memory_order_relaxed)) g_held -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Checks the help engine from the parser up to the viewer. One sample text is parsed directly, and
// is also written to a temporary file and opened through the service, as a window would ask for
// it. What the viewer rendered is read back with LastHelpPage, and the messages shown are
// collected in the test environment.
const char* kSample =
    "TARNWICK HELP 2\r\n"
    "; comment\n"
    "@contents Sample Help\n"
    "\n"
    "- [Triangles](topic:3)\n"
    "- [Drill chart](topic:12)\n"
    "@topic 3 Triangles\n"
    "First **bold** line.\n"
    "\n"
    "; not a comment here\n"
    "\n"
    "| Box | Holds |\n"
    "|---|---|\n"
    "| a | side |\n"
    "\n"
    "See [the chart](topic:12).\n"
    "@topic 12   Drill chart  \n";

// The process id in the name keeps test programs running side by side apart. Within one process
// the path is always the same, so a second call overwrites the file, and each test removes it at
// its end. The stream is a temporary, so the file is closed before the path is returned.
std::string TempHelpFile(const std::string& text) {
    std::string path = std::filesystem::temp_directory_path() / ("tarnwick-help-" + std::to_string(getpid()) + ".hlp");
    std::ofstream(path) << text;
    return path;
}

class HelpViewerTest : public ::testing::Test {
protected:
    void TearDown() override { CloseHelpThroughDesktop(); }
    TestEnvironment env;
    std::shared_ptr<HelpService> help = CreateHelpService();
};

}  // namespace

TEST(HelpFile, ParsesContentsAndTopics) {
    HelpFileContents c;
    ASSERT_TRUE(ParseHelpFile(kSample, c));
    EXPECT_EQ(c.contents.title, "Sample Help");
    EXPECT_EQ(c.contents.text, "- [Triangles](topic:3)\n- [Drill chart](topic:12)");
    // Checked before the lookups below, because operator[] would add a missing topic and hide the
    // loss.
    ASSERT_EQ(c.topics.size(), 2u);
    EXPECT_EQ(c.topics[3].title, "Triangles");
    EXPECT_NE(c.topics[3].text.find("; not a comment here"), std::string::npos);
    EXPECT_EQ(c.topics[12].title, "Drill chart");
    // The last header has no lines after it, which gives a topic with empty text, not an error.
    EXPECT_EQ(c.topics[12].text, "");

    EXPECT_FALSE(ParseHelpFile("", c));
    EXPECT_FALSE(ParseHelpFile("?_\x03\x00 windows help", c));
    // The signature has to match whole, so another number at its end is refused even though the
    // rest is well formed.
    EXPECT_FALSE(ParseHelpFile("TARNWICK HELP 1\n@topic 3 Old\n", c));
    EXPECT_FALSE(ParseHelpFile("TARNWICK HELP 2\n@topic x Bad\n", c));
}

TEST(HelpFile, EngineRendersTheMarkdownOfTheTopicOrTheContents) {
    TestEnvironment env;
    std::string path = TempHelpFile(kSample);
    auto help = CreateHelpService();
    EXPECT_TRUE(help->Topic(path, 3));
    HelpPage page = LastHelpPage();
    EXPECT_EQ(page.title, "Triangles");
    EXPECT_EQ(page.text.rfind("Triangles\n", 0), 0u) << page.text;
    EXPECT_NE(page.text.find("First bold line."), std::string::npos) << "no Markdown left over: " << page.text;
    EXPECT_TRUE(page.hasTable);
    // The first link is the one the viewer puts above each topic; the second comes from the
    // topic's own text.
    EXPECT_EQ(page.links, (std::vector<std::string>{"contents:", "topic:12"}));

    // An unknown topic still counts as shown: the file was good, and the page itself tells what is
    // missing.
    EXPECT_TRUE(help->Topic(path, 99));
    EXPECT_NE(LastHelpPage().text.find("Topic 99 is not in " + ExtractFileName(path) + "."), std::string::npos);
    EXPECT_TRUE(help->Contents(path));
    EXPECT_EQ(LastHelpPage().title, "Sample Help");
    // The contents page gets no link to itself, so only the links of its own list remain.
    EXPECT_EQ(LastHelpPage().links, (std::vector<std::string>{"topic:3", "topic:12"}));

    // The links lead where they say, clicked as the desktop delivers a click.
    ASSERT_TRUE(ClickHelpLink("topic:12"));
    EXPECT_EQ(LastHelpPage().title, "Drill chart");
    ASSERT_TRUE(ClickHelpLink("contents:"));
    EXPECT_EQ(LastHelpPage().title, "Sample Help");
    // The contents page is showing, and it has no link to topic 77.
    EXPECT_FALSE(ClickHelpLink("topic:77"));
    // Not even topic 99 raised a message box; those are kept for files that cannot be used.
    EXPECT_TRUE(env.messages.empty());
    CloseHelpThroughDesktop();
    EXPECT_FALSE(HelpViewerShown());
    std::filesystem::remove(path);
}

TEST(HelpFile, MissingOrForeignFileIsToldByName) {
    TestEnvironment env;
    auto help = CreateHelpService();
    EXPECT_FALSE(help->Contents("no-such-help-file.hlp"));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].title, "Help");
    EXPECT_NE(env.messages[0].text.find("\"no-such-help-file.hlp\""), std::string::npos);

    // This file exists and can be read but lacks the signature, so it gets past the search and is
    // refused by the parser.
    std::string path = TempHelpFile("not ours\n");
    EXPECT_FALSE(help->Topic(path, 1));
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_NE(env.messages[1].text.find(path), std::string::npos);
    std::filesystem::remove(path);
}

TEST(HelpFile, NameWithoutAFolderIsLookedForBesideTheProgramThenHere) {
    EXPECT_EQ(FindHelpFile(""), "");
    EXPECT_EQ(FindHelpFile("/no/such/dir/x.hlp"), "");
    // Built just as the search builds it, folder, slash and name, so the result can be compared as
    // text.
    std::string beside = ExtractFileDir(ProgramFilePath()) + "/tarnwick-beside-test.hlp";
    std::ofstream(beside) << "TARNWICK HELP 2\n";
    EXPECT_EQ(FindHelpFile("tarnwick-beside-test.hlp"), beside);
    std::filesystem::remove(beside);
}

// Back and Forward go over the pages read, by the buttons, Alt+Left and
// Alt+Right, Backspace and the mouse's side buttons; a page asked for anew
// drops the pages ahead.
TEST_F(HelpViewerTest, BackAndForwardGoOverThePagesRead) {
    std::string path = TempHelpFile(kSample);
    auto shown = [] { return LastHelpPage().title; };
    ASSERT_TRUE(help->Contents(path));
    EXPECT_FALSE(LastHelpPage().canGoBack);
    EXPECT_FALSE(ClickHelpButton("Back"));
    ASSERT_TRUE(ClickHelpLink("topic:3"));
    ASSERT_TRUE(ClickHelpLink("topic:12"));
    EXPECT_TRUE(LastHelpPage().canGoBack);
    EXPECT_FALSE(LastHelpPage().canGoForward);

    ASSERT_TRUE(ClickHelpButton("Back"));
    EXPECT_EQ(shown(), "Triangles");
    EXPECT_TRUE(LastHelpPage().canGoForward);
    PressKeyInHelp(VK_LEFT, ssAlt);
    EXPECT_EQ(shown(), "Sample Help");
    EXPECT_FALSE(LastHelpPage().canGoBack);
    PressKeyInHelp(VK_BACK);
    EXPECT_EQ(shown(), "Sample Help") << "nothing before the first page";
    PressKeyInHelp(VK_RIGHT, ssAlt);
    EXPECT_EQ(shown(), "Triangles");
    ASSERT_TRUE(ClickHelpButton("Forward"));
    EXPECT_EQ(shown(), "Drill chart");
    EXPECT_FALSE(ClickHelpButton("Forward"));
    PressKeyInHelp(VK_BACK);
    EXPECT_EQ(shown(), "Triangles");
    ClickMouseSideButtonInHelp(false);
    EXPECT_EQ(shown(), "Sample Help");
    ClickMouseSideButtonInHelp(true);
    EXPECT_EQ(shown(), "Triangles");

    // F1 in a window while the reader is back on a page: that page comes next,
    // the one that was ahead is gone, and the same page twice counts once.
    PressKeyInHelp(VK_LEFT, ssAlt);
    ASSERT_TRUE(help->Topic(path, 12));
    ASSERT_TRUE(help->Topic(path, 12));
    EXPECT_FALSE(LastHelpPage().canGoForward);
    ASSERT_TRUE(ClickHelpButton("Back"));
    EXPECT_EQ(shown(), "Sample Help");
    PressKeyInHelp(VK_RIGHT, ssAlt);
    EXPECT_EQ(shown(), "Drill chart");
    EXPECT_TRUE(env.messages.empty());
    std::filesystem::remove(path);
}

// A page that names pictures, style sheets and links on disk, a file of
// endless zeros among them, reads none of them and shows no picture (HTML
// stays words); its only links are those to its own file's topics and the
// contents. In a process of its own, so that a read of the zeros would end it
// rather than the machine.
TEST_F(HelpViewerTest, APageLoadsNothingFromOutsideTheFile) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.File("help"));
    std::filesystem::create_directories(dir.File("pics"));
    const std::string picture = dir.File("pics/pic.png");
    QImage(16, 16, QImage::Format_RGB32).save(Q(picture));
    const std::string page =
        "TARNWICK HELP 2\n@contents Outside\n[Own](topic:3)\n@topic 3 Outside\nWords before.\n\n"
        "![local](" + picture + ") ![up](../pics/pic.png) ![file](file://" + picture + ") ![zero](/dev/zero) "
        "![passwd](/etc/passwd)\n\n"
        "<img src=\"/dev/zero\" width=\"100000\" height=\"100000\"> <img src=\"../pics/pic.png\">\n\n"
        "<link rel=\"stylesheet\" href=\"/dev/zero\">\n\n"
        "[passwd](/etc/passwd) [up](../help.hlp) [file](file:///etc/passwd) [web](http://localhost/) [zero](/dev/zero) "
        "[gone](topic:77) [own](topic:12) <a href=\"/dev/zero\">raw</a> <a href=\"topic:12\">raw own</a>\n\n"
        "Words after.\n@topic 12 Own\nText.\n";
    const std::string path = dir.File("help/outside.hlp");
    std::ofstream(path) << page;

    const int status = RunInChild(
        [&] {
            int watch = inotify_init1(IN_NONBLOCK);
            if (watch < 0 || inotify_add_watch(watch, dir.File("pics").c_str(), IN_OPEN | IN_ACCESS) < 0) return 2;
            if (!help->Topic(path, 3)) return 3;
            HelpViewerWindow()->grab();  // laid out and painted, as the reader sees it
            Pump();
            const HelpPage shown = LastHelpPage();
            char events[4096];
            if (read(watch, events, sizeof events) > 0) return 4;
            if (shown.links != std::vector<std::string>{"contents:", "topic:12"}) return 5;
            if (shown.text.find(Utf8(QString(QChar::ObjectReplacementCharacter))) != std::string::npos) return 6;
            if (shown.text.find("Words after.") == std::string::npos || shown.text.find("passwd") == std::string::npos)
                return 7;
            if (ClickHelpLink("/etc/passwd") || ClickHelpLink("topic:77")) return 8;
            if (!ClickHelpLink("topic:12") || LastHelpPage().title != "Own") return 9;
            return 0;
        },
        {.dataHeadroom = 512u << 20, .seconds = 60});
    EXPECT_EQ(status, 0);
}

// The engine holds the file once while it reads it and once as its pages:
// never more than three times the file's size, however large.
TEST_F(HelpViewerTest, TheFileIsReadInMemoryOfItsSize) {
    std::string text = "TARNWICK HELP 2\n@contents Large\n- [One](topic:1)\n";
    const std::string words(2000, 'w');
    for (int n = 1; n <= 4000; ++n) text += "@topic " + std::to_string(n) + " Page " + std::to_string(n) + "\r\n" + words + "\r\n";
    const std::string path = TempHelpFile(text);
    const long long size = static_cast<long long>(text.size());
    text = {};
    g_held = 0;
    g_most = 0;
    g_counting = true;
    const bool shown = help->Topic(path, 2000);
    g_counting = false;
    ASSERT_TRUE(shown);
    EXPECT_EQ(LastHelpPage().title, "Page 2000");
    EXPECT_LT(g_most.load(), 3 * size) << "held at most " << g_most.load() << " for a file of " << size;
    EXPECT_GT(g_most.load(), size) << "the counting saw the file";
    std::filesystem::remove(path);
}
