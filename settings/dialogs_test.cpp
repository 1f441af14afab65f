// The dialogs that change the settings.
#include "settings/dialogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/testing.h"
#include "platform/testing_files.h"
#include "settings/settings.h"

using namespace testing_platform;

namespace {

// The three dialogs, created once as start-up creates them, with the settings
// file in a folder of the test's own.
class Dialogs : public ::testing::Test {
protected:
    // The forms outlive a single test, but the record and its file are reset for each one, so no
    // test sees what another one stored.
    void SetUp() override {
        if (!DlgOptions) {
            Application->CreateForm(DlgOptions);
            Application->CreateForm(MatCalcOptDlg);
            Application->CreateForm(Options1);
        }
        // Must come before SaveSettings, or the record would be written beside the test program
        // itself.
        SetSettingsProgramPath(scratch.Path() + "/tarnwick");
        ini = scratch.Path() + "/tarnwick.INI";
        Settings = TSettings{};
        Settings.ListAccuracy = 4;
        Settings.DefaultKerfIn = 0.04L;
        Settings.DefaultKerfMM = 1;
        Settings.BarLengthFt[0] = 10, Settings.BarLengthFt[1] = 12, Settings.BarLengthFt[2] = 20;
        Settings.BarLengthM[0] = 3, Settings.BarLengthM[1] = 4, Settings.BarLengthM[2] = 6;
        SaveSettings();
        // The file's bytes before the test acts, for the checks that a refused or failed save left
        // it alone.
        saved = IniBytes();
    }
    // The path override is global, so it is cleared before a later test can resolve to this test's
    // folder.
    void TearDown() override { SetSettingsProgramPath(""); }
    // Reads whatever path ini holds at the time of the call, so a test may point it at another
    // disk; a file that cannot be opened gives an empty vector.
    std::vector<std::uint8_t> IniBytes() const {
        std::ifstream in(ini, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    TestEnvironment env;
    ScratchDir scratch;
    std::string ini;
    std::vector<std::uint8_t> saved;
};

// Lists the boxes in tab order: inch kerf, three lengths in feet, millimetre kerf, three lengths
// in metres.
std::vector<std::string> Texts(const TMatCalcOptDlg& d) {
    std::vector<std::string> t;
    for (TEdit* e : {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5, d.Edit6, d.Edit7, d.Edit8}) t.push_back(e->Text());
    return t;
}

}  // namespace

TEST_F(Dialogs, ListAccuracyShowsTheSettingAndStoresTheChoiceOnOK) {
    TDlgOptions* d = DlgOptions;
    // ItemIndex gives -1 for no selection, so -2 left here means the callback did not run.
    int shownIndex = -2;
    // The answer is set up first because ShowModal does not return until the dialog closes; the
    // callback acts on the form while it is open.
    env.AnswerModal(d, [&](TForm&) {
        shownIndex = d->RadioGroup1->ItemIndex();
        Click(d->RadioGroup1->Button(3));
        Click(d->OKBtn);
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    // The fixture's accuracy of 4 minus 3.
    EXPECT_EQ(shownIndex, 1);
    EXPECT_EQ(d->RadioGroup1->Items()[1], "0.0000");
    EXPECT_EQ(Settings.ListAccuracy, 6);
    // Byte 0 is the low byte of ListAccuracy, the first field of the record.
    EXPECT_EQ(IniBytes().at(0), 6);

    // The second showing must start from the stored 6, index 3. The first item is then picked and
    // cancelled; had it been stored, the accuracy would be 3.
    env.AnswerModal(d, [&](TForm&) {
        shownIndex = d->RadioGroup1->ItemIndex();
        Click(d->RadioGroup1->Button(0));
        Click(d->PlovikButton1);
    });
    EXPECT_EQ(d->ShowModal(), mrCancel);
    EXPECT_EQ(shownIndex, 3);
    EXPECT_EQ(Settings.ListAccuracy, 6);
    EXPECT_EQ(IniBytes().at(0), 6);
}

TEST_F(Dialogs, EnterPressesOKAndEscapeCancelInEachDialog) {
    struct Case {
        TForm* dialog;
        int key;
        int result;
    };
    for (Case c : {Case{DlgOptions, VK_RETURN, mrOk}, Case{DlgOptions, VK_ESCAPE, mrCancel},
                   Case{MatCalcOptDlg, VK_RETURN, mrOk}, Case{MatCalcOptDlg, VK_ESCAPE, mrCancel},
                   Case{Options1, VK_RETURN, mrOk}, Case{Options1, VK_ESCAPE, mrCancel}}) {
        // Capturing c by reference works because the callback runs inside the ShowModal call of
        // the same pass.
        env.AnswerModal(c.dialog, [&](TForm& f) {
            if (&f == MatCalcOptDlg) Type(MatCalcOptDlg->Edit3, "15");
            c.key == VK_RETURN ? PressEnter(&f) : PressEscape(&f);
        });
        EXPECT_EQ(c.dialog->ShowModal(), c.result) << c.dialog->Name() << " " << c.key;
    }
    // The material dialog's Enter stored its boxes on the way out; Escape did not.
    EXPECT_EQ(Settings.BarLengthFt[1], 15);
    // A box that failed to parse would have put up a message.
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(Dialogs, MaterialOptionsShowTheSettingsWithFocusOnTheFirstBox) {
    TMatCalcOptDlg* d = MatCalcOptDlg;
    std::vector<std::string> shown;
    TWinControl* focused = nullptr;
    env.AnswerModal(d, [&](TForm& f) {
        // The texts are copied while the form is open, and Close then ends the modal loop without
        // going through OK.
        shown = Texts(*d);
        focused = Focused(&f);
        f.Close();
    });
    d->ShowModal();
    EXPECT_EQ(shown, (std::vector<std::string>{"0.040", "10", "12", "20", "1.000", "3", "4", "6"}));
    EXPECT_EQ(focused, d->Edit1);
}

TEST_F(Dialogs, EachDialogHasItsOwnFont) {
    // Only the two "MS Sans Serif" dialogs are bold.
    EXPECT_EQ(DlgOptions->Font(), (TFont{"MS Sans Serif", -14, clBlack, true}));
    // Without the fourth value the font is not bold.
    EXPECT_EQ(MatCalcOptDlg->Font(), (TFont{"System", -14, clBlack}));
    EXPECT_EQ(Options1->Font(), (TFont{"MS Sans Serif", -11, clBlack, true}));
}

TEST_F(Dialogs, MaterialOptionsTabOrder) {
    TMatCalcOptDlg* d = MatCalcOptDlg;
    std::vector<TWinControl*> order;
    env.AnswerModal(d, [&](TForm& f) {
        // Eight boxes and two buttons make ten stops; the eleventh entry, taken after the loop,
        // shows that Tab wraps round to the first box.
        for (int i = 0; i < 10; ++i) {
            order.push_back(Focused(&f));
            PressTab(&f);
        }
        order.push_back(Focused(&f));
        f.Close();
    });
    d->ShowModal();
    EXPECT_EQ(order, (std::vector<TWinControl*>{d->Edit1, d->Edit2, d->Edit3, d->Edit4, d->Edit5, d->Edit6, d->Edit7,
                                                d->Edit8, d->CancelBtn, d->OKBtn, d->Edit1}));
}

TEST_F(Dialogs, MaterialOptionsStoreTheFilledBoxesAndSave) {
    TMatCalcOptDlg* d = MatCalcOptDlg;
    env.AnswerModal(d, [&](TForm&) {
        Type(d->Edit1, "0.0625");
        Type(d->Edit2, "");   // kept
        Type(d->Edit4, "0");  // zero is taken
        // A negative kerf goes through, since the handler checks no range.
        Type(d->Edit5, "-1.5");
        Type(d->Edit8, "");
        Click(d->OKBtn);
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(Settings.DefaultKerfIn, ParseNumber("0.0625"));
    EXPECT_EQ(Settings.BarLengthFt[0], 10);
    EXPECT_EQ(Settings.BarLengthFt[2], 0);
    EXPECT_EQ(Settings.DefaultKerfMM, -1.5L);
    EXPECT_EQ(Settings.BarLengthM[2], 6);
    auto file = IniBytes();
    // Two 16-bit fields and eight ten-byte reals: 2 + 80 + 2. This has to hold before the copy
    // below, which would overrun the array with a longer file.
    ASSERT_EQ(file.size(), 84u);
    // Decodes the file itself, so the check does not depend on the record in memory.
    EXPECT_EQ(SettingsFromBytes([&] {
                  std::array<std::uint8_t, 84> a{};
                  std::copy(file.begin(), file.end(), a.begin());
                  return a;
              }())
                  .DefaultKerfMM,
              -1.5L);
}

TEST_F(Dialogs, MaterialOptionsBadNumberStopsAtThatBoxUnsaved) {
    TMatCalcOptDlg* d = MatCalcOptDlg;
    env.AnswerModal(d, [&](TForm&) {
        Type(d->Edit1, "0.05");
        Type(d->Edit2, "11");
        // The boxes are read in the order Edit1 to Edit8, so this one ends the run: the two before
        // it are stored, and the valid numbers after it are not looked at.
        Type(d->Edit3, "12x");
        Type(d->Edit4, "30");
        Type(d->Edit5, "2");
        Click(d->OKBtn);
    });
    EXPECT_EQ(d->ShowModal(), mrOk);  // closes as confirmed all the same
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"'12x' is not a valid floating point value."}));
    EXPECT_EQ(env.messages.at(0).title, "Tarnwick");
    EXPECT_EQ(Settings.DefaultKerfIn, ParseNumber("0.05"));
    EXPECT_EQ(Settings.BarLengthFt[0], 11);
    EXPECT_EQ(Settings.BarLengthFt[1], 12);
    EXPECT_EQ(Settings.BarLengthFt[2], 20);
    EXPECT_EQ(Settings.DefaultKerfMM, 1);
    // Memory and file now differ, because the exception skipped SaveSettings.
    EXPECT_EQ(IniBytes(), saved);
}

TEST_F(Dialogs, DefaultUnitsDialogLooksAsTheStandardButtonsMakeIt) {
    // A form of the test's own, so the shared one keeps its state.
    auto d = std::make_unique<TOptions1>();
    EXPECT_EQ(d->RadioGroup1->Items(), (std::vector<std::string>{"Inch", "MM"}));
    EXPECT_EQ(d->OKBtn->Caption(), "OK");
    EXPECT_TRUE(d->OKBtn->Default());
    EXPECT_EQ(d->OKBtn->ModalResult(), mrOk);
    EXPECT_FALSE(d->OKBtn->GlyphSvg().empty());
    EXPECT_TRUE(d->CancelBtn->Cancel());
    EXPECT_EQ(d->CancelBtn->ModalResult(), mrCancel);
    d->RadioGroup1->SetItemIndex(0);
    std::vector<TWinControl*> order;
    env.AnswerModal(d.get(), [&](TForm& f) {
        for (int i = 0; i < 3; ++i) {
            order.push_back(Focused(&f));
            PressTab(&f);
        }
        f.Close();
    });
    d->ShowModal();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], d->OKBtn);
    EXPECT_EQ(order[1], d->CancelBtn);
    // Focus may rest on the group or on one of the radio buttons inside it; either counts as the
    // third stop.
    EXPECT_TRUE(order[2] == d->RadioGroup1 || order[2]->Parent() == d->RadioGroup1);
}

// OK on a full disk or past the file-size limit: the I/O error box, the
// dialog closes, and the file on the disk is the one before, alone.
TEST_F(Dialogs, SaveThatCannotBeWrittenShowsDiskFullAndKeepsTheOlderFile) {
    auto confirm = [this] {
        // Drops earlier messages, so the comparison below sees only those of this save.
        env.ClearRecords();
        env.AnswerModal(DlgOptions, [](TForm&) {
            Click(DlgOptions->RadioGroup1->Button(3));
            Click(DlgOptions->OKBtn);
        });
        bool closed = DlgOptions->ShowModal() == mrOk;
        return closed && env.MessageTexts() == std::vector<std::string>{"Disk full."} &&
               env.messages[0].title == "Tarnwick";
    };
    // The limit of 40 bytes stops the 84-byte record part-way. The child has its own copy of
    // Settings, so the parent still holds an accuracy of 4 afterwards.
    EXPECT_EQ(RunInChild([&] { return confirm() ? 0 : 1; }, {.fileSizeLimit = 40}), 0);
    EXPECT_EQ(IniBytes(), saved);
    EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"tarnwick.INI"});

    SmallFileSystem disk;
    // The file-size half of the test has already been checked when this skips the rest.
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    SetSettingsProgramPath(disk.Path() + "/tarnwick");
    ini = disk.Path() + "/tarnwick.INI";
    // Saved while there is still room; the parent's record is unchanged, so this file equals the
    // bytes in saved.
    SaveSettings();
    disk.FillLeaving(0);
    EXPECT_TRUE(confirm());
    // The choice stays in memory although it did not reach the disk.
    EXPECT_EQ(Settings.ListAccuracy, 6);
    EXPECT_EQ(IniBytes(), saved);
    EXPECT_EQ(FolderEntries(disk.Path()), (std::vector<std::string>{".filler", "tarnwick.INI"}));
}
