#pragma once
// Our help files: pages of Markdown under one-line headers, read by the help
// engine of services.h.
//
//   TARNWICK HELP 2                  first line, always
//   ; a comment                      only before the first page
//   @contents <title>                the contents page; its Markdown follows
//   @topic <number> <title>          a topic; its Markdown follows, up to the next @ line
//
// Links between pages: [text](contents:) and [text](topic:<number>).
#include <map>
#include <memory>
#include <string>
#include <vector>

class HelpService;

struct HelpTopic {
    std::string title;
    std::string text;  // Markdown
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

// The page the viewer shows last, as the reader sees it.
struct HelpPage {
    std::string title;
    std::string text;                // plain text of the rendered page, title first
    std::vector<std::string> links;  // the targets of its links, in order
    bool hasTable = false;
    bool canGoBack = false, canGoForward = false;  // the viewer's Back and Forward
};
HelpPage LastHelpPage();
