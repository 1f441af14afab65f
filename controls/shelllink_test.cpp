// The link label: its hover font and its click.
#include "controls/shelllink.h"

#include <gtest/gtest.h>

#include "platform/testing.h"

using namespace testing_platform;

namespace {

// Drives a link label through simulated hovers and clicks and checks its font, its events and what
// reaches the opener. The environment is created before the window in each test and so outlives
// it. The Window constructor gives the label two fonts that differ in height and colour, so a test
// can tell which one is showing. Clicks are judged by the paths collected in env.opened.
const TFont kOwn{"System", -16, clBlue, false, false, true};
const TFont kFocus{"System", -13, clMaroon, false, false, true};

struct Window : TForm {
    Window() : TForm("Window") {
        SetClientSize(200, 100);
        // The window owns the label through the parent pointer and deletes it with its children,
        // so Link needs no delete.
        Link = new TShellLink(this);
        Link->SetFont(kOwn);
        Link->SetFocusFont(kFocus);
        Link->SetCaption("Readme.txt");
        Link->SetLink("/opt/tarnwick/Readme.txt");
    }
    TShellLink* Link;
};

}  // namespace

TEST(ShellLink, HoverShowsTheFocusFontAndLeavingRestoresTheOwnEachTime) {
    TestEnvironment env;
    Window w;
    std::vector<std::string> events;
    w.Link->OnMouseEnter = [&](TObject* s) {
        EXPECT_EQ(s, w.Link);
        // Reading the height inside the handler proves the order: -13 on entering means the font
        // was switched before the event ran.
        events.push_back("enter " + std::to_string(w.Link->Font().Height));
    };
    w.Link->OnMouseLeave = [&](TObject* s) {
        EXPECT_EQ(s, w.Link);
        events.push_back("leave " + std::to_string(w.Link->Font().Height));
    };
    for (int i = 0; i < 2; ++i) {
        Hover(w.Link);
        EXPECT_EQ(w.Link->Font(), kFocus);
        Unhover(w.Link);
        EXPECT_EQ(w.Link->Font(), kOwn);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"enter -13", "leave -16", "enter -13", "leave -16"}));
}

TEST(ShellLink, AFontChangeWhileHoveredIsLostOnLeave) {
    TestEnvironment env;
    Window w;
    Hover(w.Link);
    // This font replaces the hover font only, so leaving still puts back the one kept on entering.
    w.Link->SetFont(TFont{"Courier", -20, clGreen});
    Unhover(w.Link);
    EXPECT_EQ(w.Link->Font(), kOwn);
}

TEST(ShellLink, FocusFontIsCopiedNotShared) {
    TestEnvironment env;
    Window w;
    TFont f = kFocus;
    w.Link->SetFocusFont(f);
    f.Color = clRed;
    EXPECT_EQ(w.Link->FocusFont(), kFocus);
}

TEST(ShellLink, ClickOpensTheLinkWithTheDesktopsOpener) {
    TestEnvironment env;
    Window w;
    Click(w.Link);
    Hover(w.Link);
    Click(w.Link);
    EXPECT_EQ(env.opened, (std::vector<std::string>{"/opt/tarnwick/Readme.txt", "/opt/tarnwick/Readme.txt"}));
    EXPECT_TRUE(env.started.empty());
}

TEST(ShellLink, EmptyLinkOrAReplacedClickHandlerOpensNothing) {
    TestEnvironment env;
    Window w;
    w.Link->SetLink("");
    Click(w.Link);
    EXPECT_TRUE(env.opened.empty());

    w.Link->SetLink("/opt/tarnwick/Readme.txt");
    int clicks = 0;
    // Assigning OnClick replaces the handler the label starts with, so the click is counted and
    // the opener is not reached.
    w.Link->OnClick = [&](TObject*) { ++clicks; };
    Click(w.Link);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(env.opened.empty());
    EXPECT_TRUE(env.messages.empty());
}
