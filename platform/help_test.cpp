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

const char* kSample =
    "TARNWICK HELP 1\r\n"
    "; comment\n"
    "@contents Sample Help\n"
    "\n"
    "All topics.\n"
    "@topic 3 Triangles\n"
    "First line.\n"
    "\n"
    "Second paragraph.\n"
    "@topic 12   Drill chart  \n";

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
    EXPECT_EQ(c.contents.text, "All topics.");
    ASSERT_EQ(c.topics.size(), 2u);
    EXPECT_EQ(c.topics[3].title, "Triangles");
    EXPECT_EQ(c.topics[3].text, "First line.\n\nSecond paragraph.");
    EXPECT_EQ(c.topics[12].title, "Drill chart");
    EXPECT_EQ(c.topics[12].text, "");

    EXPECT_FALSE(ParseHelpFile("", c));
    EXPECT_FALSE(ParseHelpFile("?_\x03\x00 windows help", c));
    EXPECT_FALSE(ParseHelpFile("TARNWICK HELP 1\n@topic x Bad\n", c));
}

TEST(HelpFile, EngineShowsTheTopicOrTheContents) {
    TestEnvironment env;
    std::string path = TempHelpFile(kSample);
    auto help = CreateHelpService();
    EXPECT_TRUE(help->Topic(path, 3));
    EXPECT_EQ(LastHelpPage().title, "Triangles");
    EXPECT_TRUE(help->Topic(path, 99));
    EXPECT_EQ(LastHelpPage().text, "Topic 99 is not in " + ExtractFileName(path) + ".");
    EXPECT_TRUE(help->Contents(path));
    EXPECT_EQ(LastHelpPage().title, "Sample Help");
    EXPECT_NE(LastHelpPage().text.find("Drill chart"), std::string::npos);
    EXPECT_TRUE(env.messages.empty());
    std::filesystem::remove(path);
}

TEST(HelpFile, MissingOrForeignFileIsToldByName) {
    TestEnvironment env;
    auto help = CreateHelpService();
    EXPECT_FALSE(help->Contents("no-such-help-file.hlp"));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].title, "Help");
    EXPECT_NE(env.messages[0].text.find("\"no-such-help-file.hlp\""), std::string::npos);

    std::string path = TempHelpFile("not ours\n");
    EXPECT_FALSE(help->Topic(path, 1));
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_NE(env.messages[1].text.find(path), std::string::npos);
    std::filesystem::remove(path);
}

TEST(HelpFile, NameWithoutAFolderIsLookedForBesideTheProgramThenHere) {
    EXPECT_EQ(FindHelpFile(""), "");
    EXPECT_EQ(FindHelpFile("/no/such/dir/x.hlp"), "");
    std::string beside = ExtractFileDir(ProgramFilePath()) + "/tarnwick-beside-test.hlp";
    std::ofstream(beside) << "TARNWICK HELP 1\n";
    EXPECT_EQ(FindHelpFile("tarnwick-beside-test.hlp"), beside);
    std::filesystem::remove(beside);
}
