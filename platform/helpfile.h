#pragma once
// Our help files: a plain text format read by the help engine of services.h.
//
//   TARNWICK HELP 1                  first line, always
//   ; a comment
//   @contents <title>                the contents page; its text follows
//   @topic <number> <title>          a topic; its text follows, up to the next @ line
#include <map>
#include <memory>
#include <string>

class HelpService;

struct HelpTopic {
    std::string title;
    std::string text;
};

struct HelpFileContents {
    HelpTopic contents;
    std::map<int, HelpTopic> topics;
};

// Reads the text of a help file; false when it is not one of ours.
bool ParseHelpFile(const std::string& text, HelpFileContents& out);
// Where a help file name is looked for: as given when it has a folder,
// otherwise beside the program, then in the current folder. Empty when not found.
std::string FindHelpFile(const std::string& name);

// The engine installed at start: shows the pages in a viewer window of ours.
std::shared_ptr<HelpService> CreateHelpService();
// The page the viewer shows last (title and text), for tests.
HelpTopic LastHelpPage();
