// Our help engine: the file format, the search, and what the viewer shows.
#include "platform/helpfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/services.h"
#include "platform/testing.h"

using namespace testing_platform;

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
