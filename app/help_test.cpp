// The shipped help file as the reader meets it: F1 in every window, the
// Help button of the drill chart and Help > Contents, and the viewer working
// beside the modal calculators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "app/app_test_support.h"
#include "settings/dialogs.h"
#include "calculators/arcs/arcs.h"
#include "calculators/bend/bendallw.h"
#include "calculators/bhc/bhc.h"
#include "calculators/compound/compound.h"
#include "calculators/csink/csink.h"
#include "calculators/dovetail/exdove.h"
#include "calculators/dovetail/indove.h"
#include "calculators/drillchart/drillchart.h"
#include "calculators/feeds/feedsped.h"
#include "calculators/material/materialcalc.h"
#include "calculators/shdata/shdata.h"
#include "calculators/sinebar/sinebar.h"
#include "calculators/sprocket/sprokmain.h"
#include "calculators/taper/taper.h"
#include "calculators/trig/trig.h"
#include "platform/helpfile.h"
#include "platform/services.h"

using namespace testing_platform;

namespace {

const std::string kHelpFile = std::string(TARNWICK_DIST_DIR) + "/tarnwick.hlp";

HelpFileContents ShippedHelp() {
    std::ifstream in(kHelpFile);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    HelpFileContents help;
    EXPECT_TRUE(ParseHelpFile(text, help));
    return help;
}

// Names of our code that must never reach the reader.
bool ShowsCodeNames(const std::string& s) {
    static const std::set<std::string> names = {
        "Toolbar",  "TToolbar",  "FormTrig", "FormArcs",     "FormSine",      "Formtaper", "FormInDove", "FormExDove",
        "FormBHC",  "Bendallw",  "feedsped", "sprokmain",    "Lookupform1",   "Drillchart", "MaterialCalc",
        "SHData",   "CSink",     "TCompound", "MatCalcOptDlg", "DlgOptions",  "Options1",  "AboutBox1",
        "HoleCirErr1", "HoleCirErr2", "Calculate1", "Whichone", "Whichone1", "PlovikButton", "TShellLink"};
    static const char* numbered[] = {"Edit",  "Button", "Label", "Panel", "ComboBox", "CheckBox", "RadioButton",
                                     "SpeedButton", "Image", "GroupBox", "StringGrid", "Boxes"};
    static const char* handlers[] = {"Click", "Exit", "Change"};
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = 0; i < s.size();) {
        if (!word(s[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && word(s[j])) ++j;
        const std::string t = s.substr(i, j - i);
        i = j;
        if (names.count(t)) return true;
        for (const char* p : numbered) {
            std::string prefix = p;
            if (t.size() > prefix.size() && t.compare(0, prefix.size(), prefix) == 0 &&
                std::all_of(t.begin() + prefix.size(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                return true;
        }
        for (const char* h : handlers) {
            std::string suffix = h;
            if (t.size() > suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
        }
    }
    return false;
}

// The topic a link leads to, or -1 when it is no topic link.
int TopicOf(const std::string& link) {
    const std::string head = "topic:";
    if (link.compare(0, head.size(), head) != 0 || link.size() == head.size()) return -1;
    for (size_t i = head.size(); i < link.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(link[i]))) return -1;
    return std::stoi(link.substr(head.size()));
}

size_t Words(const std::string& s) {
    std::istringstream in(s);
    size_t n = 0;
    for (std::string w; in >> w;) ++n;
    return n;
}

// A real page: a plain title, a screen or more of rendered text, and links
// that lead to pages of the file, the contents among them.
void ExpectRealPage(const HelpPage& page, const HelpFileContents& help, const std::string& where) {
    SCOPED_TRACE(where + ": " + page.title);
    EXPECT_FALSE(page.title.empty());
    EXPECT_NE(page.title, "Help");
    EXPECT_FALSE(ShowsCodeNames(page.title));
    EXPECT_FALSE(ShowsCodeNames(page.text)) << page.text;
    EXPECT_GT(Words(page.text), 250u);
    EXPECT_GT(std::count(page.text.begin(), page.text.end(), '\n'), 12);
    for (const char* raw : {"**", "](", "|---", "\n#"}) EXPECT_EQ(page.text.find(raw), std::string::npos) << raw;
    for (const std::string& link : page.links) {
        if (link == "contents:") continue;
        EXPECT_TRUE(help.topics.count(TopicOf(link))) << link;
    }
}

bool LinksTo(const HelpPage& page, const std::string& target) {
    return std::find(page.links.begin(), page.links.end(), target) != page.links.end();
}

class HelpPages : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        CurrentServices().help = CreateHelpService();
        UnitsText = "Inch";
    }
    void TearDown() override {
        CloseHelpThroughDesktop();
        WindowTest::TearDown();
    }
    // F1 as the reader presses it, the launcher having named the file.
    HelpPage F1In(TForm* form) {
        Application->SetHelpFile(kHelpFile);
        PressF1(form);
        return LastHelpPage();
    }
};

}  // namespace

TEST_F(HelpPages, EveryWindowOpensARealPageAndTheContentsLeadToEveryPage) {
    const HelpFileContents help = ShippedHelp();
    struct Case {
        TForm* form;
        int topic;
    };
    const Case cases[] = {{Toolbar, 1},   {FormTrig, 3},      {Compound, 4},   {FormBHC, 5},    {FormSine, 6},
                          {FormArcs, 7},  {Formtaper, 8},     {FormInDove, 9}, {FormExDove, 9}, {Bendallw, 10},
                          {feedsped, 11}, {Drillchart, 12},   {sprokmain, 13}, {SHData, 14},    {CSink, 15},
                          {MaterialCalc, 16}};
    for (const Case& c : cases) {
        c.form->Show();
        HelpPage page = F1In(c.form);
        ASSERT_TRUE(help.topics.count(c.topic)) << c.topic;
        EXPECT_EQ(page.title, help.topics.at(c.topic).title);
        ExpectRealPage(page, help, c.form->Caption());
        EXPECT_TRUE(LinksTo(page, "contents:"));
        c.form->Hide();
    }

    // The drill chart's Help button, and the two pages of the triangles window.
    Drillchart->Show();
    Application->SetHelpFile(kHelpFile);
    Click(Drillchart->Button5);
    HelpPage thread = LastHelpPage();
    EXPECT_EQ(thread.title, help.topics.at(18).title);
    ExpectRealPage(thread, help, "drill chart's Help button");
    EXPECT_TRUE(LinksTo(thread, "topic:12"));
    EXPECT_TRUE(LinksTo(F1In(Drillchart), "topic:18"));
    Drillchart->Hide();

    // The triangles window's page and the page of its oblique triangles lead to each other.
    FormTrig->Show();
    EXPECT_TRUE(LinksTo(F1In(FormTrig), "topic:2"));
    Application->Dispatch([] { FormTrig->TabSet1->ClickTab(1); });
    EXPECT_EQ(F1In(FormTrig).title, help.topics.at(3).title);
    ASSERT_TRUE(ClickHelpLink("topic:2"));
    ExpectRealPage(LastHelpPage(), help, "oblique page");
    EXPECT_TRUE(LinksTo(LastHelpPage(), "topic:3"));
    Application->Dispatch([] { FormTrig->TabSet1->ClickTab(0); });
    FormTrig->Hide();

    // Help > Contents names every page, and every page opens from it.
    Application->SetHelpFile(kHelpFile);
    Application->HelpCommand(THelpCommand::HELP_CONTENTS, 0);
    HelpPage contents = LastHelpPage();
    EXPECT_EQ(contents.title, help.contents.title);
    EXPECT_FALSE(ShowsCodeNames(contents.text));
    std::set<int> linked;
    for (const std::string& l : contents.links) linked.insert(TopicOf(l));
    for (const auto& [n, t] : help.topics) {
        EXPECT_TRUE(linked.count(n)) << "the contents leave out " << n << " " << t.title;
        ASSERT_TRUE(ClickHelpLink("topic:" + std::to_string(n))) << n;
        EXPECT_EQ(LastHelpPage().title, t.title);
        ASSERT_TRUE(ClickHelpLink("contents:")) << n;
    }
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(HelpPages, TheViewerTakesClicksAndKeysWhileAModalCalculatorIsOpen) {
    const HelpFileContents help = ShippedHelp();
    Toolbar->Show();
    int launcherClicks = 0;
    auto savedClick = Toolbar->SpeedButton2->OnClick;
    Toolbar->SpeedButton2->OnClick = [&](TObject*) { ++launcherClicks; };

    bool arcsShown = false;
    env.AnswerModal(FormArcs, [&](TForm& f) {
        arcsShown = true;
        EXPECT_EQ(F1In(&f).title, help.topics.at(7).title);
        ASSERT_TRUE(HelpViewerShown());
        // Its links, Escape and its close box, all delivered as the desktop delivers them.
        ASSERT_TRUE(ClickHelpLink("contents:"));
        EXPECT_EQ(LastHelpPage().title, help.contents.title);
        ASSERT_TRUE(ClickHelpLink("topic:3"));
        EXPECT_EQ(LastHelpPage().title, help.topics.at(3).title);
        ASSERT_TRUE(ClickHelpButton("Back"));
        EXPECT_EQ(LastHelpPage().title, help.contents.title);
        PressKeyInHelp(VK_RIGHT, ssAlt);
        EXPECT_EQ(LastHelpPage().title, help.topics.at(3).title);
        PressEscapeInHelp();
        EXPECT_FALSE(HelpViewerShown());
        F1In(&f);
        ASSERT_TRUE(HelpViewerShown());
        CloseHelpThroughDesktop();
        EXPECT_FALSE(HelpViewerShown());
        EXPECT_TRUE(f.Modal()) << "closing the help closed the calculator";
        F1In(&f);  // left open when the calculator closes
        // The launcher still takes no input while the calculator is open.
        ClickThroughDesktop(Toolbar->SpeedButton2);
        f.Close();
    });
    Click(Toolbar->SpeedButton5);
    ASSERT_TRUE(arcsShown);
    EXPECT_EQ(launcherClicks, 0);
    EXPECT_TRUE(HelpViewerShown());
    ASSERT_TRUE(ClickHelpLink("contents:")) << "beside no modal window at all";
    EXPECT_EQ(LastHelpPage().title, help.contents.title);

    // F1 in the next calculator shows its page in the open viewer, which
    // still works while that calculator's own dialog is open over it, and after.
    bool optionsShown = false;
    env.AnswerModal(FormBHC, [&](TForm& f) {
        EXPECT_EQ(F1In(&f).title, help.topics.at(5).title);
        env.AnswerModal(DlgOptions, [&](TForm& d) {
            optionsShown = true;
            EXPECT_TRUE(ClickHelpLink("contents:"));
            EXPECT_EQ(LastHelpPage().title, help.contents.title);
            d.Close();
        });
        Click(FormBHC->Button6);
        Pump();
        EXPECT_TRUE(ClickHelpLink("topic:5"));
        EXPECT_EQ(LastHelpPage().title, help.topics.at(5).title);
        ClickThroughDesktop(Toolbar->SpeedButton2);
        f.Close();
    });
    Click(Toolbar->SpeedButton3);
    EXPECT_TRUE(optionsShown);
    EXPECT_EQ(launcherClicks, 0);
    Toolbar->SpeedButton2->OnClick = savedClick;
    Toolbar->Hide();
}
