// Printing end to end: Print sends the whole window, at its size on a
// 96 pixels per inch screen, to the default printer (a cups-pdf queue of a
// CUPS server of the test's own).
#include <gtest/gtest.h>

#include <chrono>

#include "calculators/compound/compound.h"
#include "platform/testing_printing.h"

using namespace testing_platform;

namespace {

using CompoundPrinting = PrintingTest;

TEST_F(CompoundPrinting, PrintPutsTheWholeWindowOnOnePageAtItsScreenSize) {
    TCompound form;
    form.Show();
    ASSERT_EQ(form.PageControl1->PageIndex(), 0);
    Enter(form.Edit1, "30");
    Enter(form.Edit2, "60");
    PressTab(&form);
    ASSERT_FALSE(form.Edit3->Text().empty());
    Click(form.Button4);
    ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;

    // At 96 dots per inch the window comes back at its own size in pixels.
    const auto printed = cups.WaitForOnePage(std::chrono::seconds(90), 96);
    ASSERT_EQ(printed.problem, "");
    const PageImage* page = &printed.image;
    const Ink& ink = printed.ink;
    EXPECT_NEAR(ink.Width(), 535, 4) << ink.Width() << " x " << ink.Height();
    EXPECT_NEAR(ink.Height(), 445, 4) << ink.Width() << " x " << ink.Height();
    EXPECT_GT(LikenessToWindow(*page, ink, &form), 0.9);
    EXPECT_GT(ink.dark, 500);
}

}  // namespace
