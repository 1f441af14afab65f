// The sprocket window: solving on Execute, its two button states, Clear,
// Lookup and the output file dialog.
#include <gtest/gtest.h>

#include "calculators/sprocket/test_support.h"

using namespace testing_platform;
using sprocket_test::Window;

namespace {

// The parameters follow the tab order, with the roller diameter before the tooth count, and not
// the numbers of the boxes.
void Fill(Tsprokmain& w, const std::string& pitch, const std::string& roller, const std::string& teeth) {
    Type(w.Edit1, pitch);
    Type(w.Edit3, roller);
    Type(w.Edit2, teeth);
}

// The pitch diameter is pitch / sin(180 / teeth): 0.5 / sin(9) = 3.1962266 for 20 teeth and 0.5 /
// sin(90) = 0.5 for two.
TEST(SprocketWindow, ExecuteShowsBothDiametersAndStaysExecuteWithoutAFile) {
    TestEnvironment env;
    Tsprokmain& w = Window();
    struct Case {
        const char* teeth;
        const char* pitchDia;
        const char* outsideDia;
    };
    // Chain 40; with two teeth the pitch circle passes through both rollers.
    for (const Case& c : {Case{"20", "3.1962266", "3.5149166"}, Case{"2", "0.5000000", "0.3612472"}}) {
        Fill(w, "0.5", "0.312", c.teeth);
        for (int i = 0; i < 2; ++i) {
            // Emptied before each click, so the second round shows that Execute calculated again
            // and did not just leave the old text.
            w.Edit5->SetText("");
            Click(w.Button2);
            EXPECT_EQ(w.Edit5->Text(), c.pitchDia) << c.teeth;
            EXPECT_EQ(w.Edit6->Text(), c.outsideDia) << c.teeth;
            EXPECT_EQ(w.Button2->Caption(), "Execute");
            EXPECT_TRUE(w.Button2->Enabled());
        }
    }
    EXPECT_TRUE(env.messages.empty());
}

// The "old" texts reveal any write to the results. The roller diameter "abc" would raise an error
// box if it were parsed, so the empty message list proves that the tooth count is checked first.
TEST(SprocketWindow, ToothCountsThatAreNoCountAndEmptyBoxesDoNothing) {
    TestEnvironment env;
    Tsprokmain& w = Window();
    w.Edit5->SetText("old 5");
    w.Edit6->SetText("old 6");
    // A roller diameter that is no number is not even read.
    for (const char* teeth : {"20.5", "1", "0", "-3", "1.9999"}) {
        Fill(w, "0.5", "abc", teeth);
        Click(w.Button2);
    }
    // From here each of the three inputs is left empty in turn, with the other two valid.
    Fill(w, "", "0.312", "20");
    Click(w.Button2);
    Fill(w, "0.5", "", "20");
    Click(w.Button2);
    Fill(w, "0.5", "0.312", "");
    Click(w.Button2);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(w.Edit5->Text(), "old 5");
    EXPECT_EQ(w.Edit6->Text(), "old 6");
}

// Two kinds of failure are covered. The first three cases fail in parsing, among them a single
// space, which is not empty and so gets past the check for empty boxes. The last two are valid
// numbers with no possible tooth form: a roller of zero, and one ten times the pitch.
TEST(SprocketWindow, BadNumbersAndImpossibleFormsShowTheErrorBoxAndKeepTheResults) {
    TestEnvironment env;
    Tsprokmain& w = Window();
    w.Edit5->SetText("old 5");
    w.Edit6->SetText("old 6");
    struct Case {
        const char* pitch;
        const char* roller;
        const char* teeth;
        const char* message;
    };
    for (const Case& c : {Case{"x", "0.312", "20", "'x' is not a valid floating point value."},
                          Case{"0.5", "0.312", "2O", "'2O' is not a valid floating point value."},
                          Case{"0.5", " ", "20", "' ' is not a valid floating point value."},
                          Case{"0.5", "0", "20", "Invalid floating point operation."},
                          Case{"0.5", "5", "20", "Invalid floating point operation."}}) {
        // Clears the messages of the case before, so that exactly one is expected each time.
        env.ClearRecords();
        Fill(w, c.pitch, c.roller, c.teeth);
        Click(w.Button2);
        // Stops the test here if no message came, since the next lines read the first one.
        ASSERT_EQ(env.messages.size(), 1u) << c.roller;
        EXPECT_EQ(env.messages[0].text, c.message);
        EXPECT_EQ(env.messages[0].title, "Tarnwick");
        EXPECT_EQ(w.Edit5->Text(), "old 5");
        EXPECT_EQ(w.Edit6->Text(), "old 6");
    }
}

TEST(SprocketWindow, WrittenFileMakesItCompleteAcrossReopeningUntilClear) {
    TestEnvironment env;
    // The name typed below has no folder, so the file lands in the current directory, which this
    // scratch directory becomes.
    ScratchDir dir{ScratchDir::Enter};
    Tsprokmain& w = Window();
    Fill(w, "0.5", "0.312", "20");
    Type(w.Edit4, "tooth");
    Click(w.Button2);
    // The text after the check is evaluated only on failure, when there is a first message to
    // read.
    ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;
    EXPECT_EQ(w.Edit4->Text(), "TOOTH.DXF");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/TOOTH.DXF"));
    EXPECT_EQ(w.Button2->Caption(), "Complete");
    EXPECT_FALSE(w.Button2->Enabled());
    // Enter on the disabled button that the click focused writes nothing again.
    std::filesystem::remove(dir.Path() + "/TOOTH.DXF");
    PressEnter(&w);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/TOOTH.DXF"));

    // Runs inside the ShowModal below and sees the window as it reopens: the button state and the
    // results are kept, and only the focus is set anew.
    env.AnswerModal(&w, [](TForm& f) {
        auto& s = static_cast<Tsprokmain&>(f);
        EXPECT_EQ(s.Button2->Caption(), "Complete");
        EXPECT_FALSE(s.Button2->Enabled());
        EXPECT_EQ(s.Edit5->Text(), "3.1962266");
        EXPECT_EQ(Focused(&f), s.Edit1);  // each activation
        f.Close();
    });
    // Closing the window without a button counts as a cancel.
    EXPECT_EQ(w.ShowModal(), mrCancel);

    Click(w.Button1);
    for (TEdit* e : {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6}) EXPECT_EQ(e->Text(), "") << e->Name();
    EXPECT_EQ(w.Button2->Caption(), "Execute");
    EXPECT_TRUE(w.Button2->Enabled());
    // Clear leads back to Output File, the first step of a new drawing.
    EXPECT_EQ(Focused(&w), w.Button4);
}

TEST(SprocketWindow, EnterAndTabStepThroughTheFourInputBoxesOnly) {
    TestEnvironment env;
    Tsprokmain& w = Window();
    Focus(w.Edit1);
    // Four steps make a full round and end on Edit1 again, so the Tab check starts where the Enter
    // check did. Buttons and the read-only results are passed over.
    const std::vector<TWinControl*> expected = {w.Edit3, w.Edit2, w.Edit4, w.Edit1};
    EXPECT_EQ(FocusAfterEachEnter(&w, 4), expected);
    EXPECT_EQ(FocusAfterEachTab(&w, 4), expected);
}

// Row 7 holds chain 80, so its pitch and roller diameter arrive as the texts 1.000 and 0.625. The
// table knows nothing of tooth counts, and the 17 must stay.
TEST(SprocketWindow, LookupCopiesTheChosenChainAndCancelChangesNothing) {
    TestEnvironment env;
    Tsprokmain& w = Window();
    w.Show();  // so that it is active again when the table closes
    Type(w.Edit2, "17");
    env.AnswerModal(Lookupform1, [](TForm&) {
        Lookupform1->StringGrid1->ClickCell(1, 7);  // chain 80
        Click(Lookupform1->PlovikButton1);
    });
    Click(w.Button3);
    EXPECT_EQ(w.Edit1->Text(), "1.000");
    EXPECT_EQ(w.Edit3->Text(), "0.625");
    EXPECT_EQ(w.Edit2->Text(), "17");
    EXPECT_EQ(Focused(&w), w.Edit2);

    // Cancel, Escape and the system menu's Close all leave the boxes alone,
    // though another chain was picked meanwhile.
    for (int how = 0; how < 3; ++how) {
        // Starts away from the pitch box, so that finding the focus there afterwards means
        // something moved it.
        Focus(w.Edit2);
        env.AnswerModal(Lookupform1, [how](TForm& f) {
            // Row 2 is chain 35 with 0.375 and 0.200, values that would show up in the boxes if a
            // cancel copied them.
            Lookupform1->StringGrid1->ClickCell(1, 2);
            if (how == 0) Click(Lookupform1->BitBtn1);
            if (how == 1) PressEscape(&f);
            if (how == 2) f.Close();
        });
        Click(w.Button3);
        EXPECT_EQ(w.Edit1->Text(), "1.000") << how;
        EXPECT_EQ(w.Edit3->Text(), "0.625") << how;
        EXPECT_EQ(Focused(&w), w.Edit1) << how;  // by the window's activation
    }
    // The table is a global that outlives this test and remembers its row, so the selection goes
    // back to the first chain.
    Lookupform1->StringGrid1->SetRow(1);
    w.Hide();
}

TEST(SprocketWindow, OutputFileKeepsTheLastAcceptedName) {
    TestEnvironment env;
    Tsprokmain& w = Window();
    // Only one answer is supplied, so the second opening of the dialog below ends as a cancel.
    env.saveAnswers = {"/tmp/cad/first.dxf"};
    Click(w.Button4);
    ASSERT_EQ(env.saveDialogs.size(), 1u);
    EXPECT_EQ(env.saveDialogs[0].defaultExt, "dxf");
    EXPECT_EQ(env.saveDialogs[0].filter, "DXF (*.DXF)|*.dxf");
    EXPECT_TRUE(env.saveDialogs[0].overwritePrompt);
    EXPECT_EQ(w.Edit4->Text(), "/tmp/cad/first.dxf");
    EXPECT_EQ(Focused(&w), w.Button3);

    // Clear empties the box but not the dialog's own file name, which is why the cancelled dialog
    // brings the same name back.
    Click(w.Button1);
    Click(w.Button4);  // Cancel
    EXPECT_EQ(w.Edit4->Text(), "/tmp/cad/first.dxf");
    EXPECT_EQ(Focused(&w), w.Button3);
    EXPECT_EQ(env.saveDialogs.back().fileName, "/tmp/cad/first.dxf");
}

}  // namespace
