// Printing end to end: a CUPS server of the test's own, with a cups-pdf
// queue as its default printer, receives the window pressed Print on; the
// PDF that arrives must hold one page with the window's image on it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "calculators/bhc/bhc.h"
#include "calculators/bhc/holecirerr.h"
#include "calculators/bhc/holecirerr2.h"
#include "platform/testing_printing.h"
#include "settings/dialogs.h"

using namespace testing_platform;

namespace {

using BhcPrinting = PrintingTest;

TEST_F(BhcPrinting, PrintReachesTheDefaultCupsPrinterAsOnePageWithTheWindow) {
    if (!HoleCirErr1) HoleCirErr1 = new THoleCirErr1;
    if (!HoleCirErr2) HoleCirErr2 = new THoleCirErr2;
    if (!DlgOptions) DlgOptions = new TDlgOptions;
    TFormBHC form;
    FormBHC = &form;
    form.Show();
    for (auto [box, text] : {std::pair{form.Edit1, "8"}, {form.Edit3, "2"}, {form.Edit6, "0.5"}}) Enter(box, text);
    Click(form.Button1);
    ASSERT_EQ(form.Edit7->Text().empty(), false);
    Click(form.Button7);
    EXPECT_TRUE(env.messages.empty()) << env.messages[0].text;

    const auto printed = cups.WaitForOnePage(std::chrono::seconds(90), 50);
    ASSERT_EQ(printed.problem, "");

    // The image: not blank, the window's proportions, fitted to the page's
    // width, with the silver panel and the black pattern in it.
    const PageImage* img = &printed.image;
    const Ink& ink = printed.ink;
    const double w = ink.Width(), h = ink.Height();
    EXPECT_NEAR(w / h, 626.0 / 406.0, 0.1) << w << " x " << h;
    EXPECT_GT(w, 0.85 * img->width) << "not fitted to the page";
    EXPECT_GT(double(ink.silver), 0.2 * w * h);
    EXPECT_GT(ink.dark, 50);

    // Without a default printer, Print tells so in the error box.
    RunResult removed = cups.RemoveQueue();
    ASSERT_EQ(removed.status, 0) << removed.output;
    Click(form.Button7);
    EXPECT_EQ(env.MessageTexts(), (std::vector<std::string>{"There is no default printer currently selected."}));
    FormBHC = nullptr;
}

}  // namespace
