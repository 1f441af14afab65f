// Printing end to end: Print sends the window, scaled to fit the page, to
// the default printer (a cups-pdf queue of a CUPS server of the test's own).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "calculators/dovetail/exdove.h"
#include "platform/testing_printing.h"

using namespace testing_platform;

namespace {

using DovetailPrinting = PrintingTest;

TEST_F(DovetailPrinting, PrintFitsTheWindowToThePageOnOnePage) {
    TFormExDove form;
    form.Show();
    for (auto [box, text] : {std::pair{form.Edit3, "1"}, {form.Edit4, "60"}, {form.Edit5, "0.5"}}) box->SetText(text);
    Click(form.Button2);
    ASSERT_FALSE(form.Edit1->Text().empty());
    Click(form.Button4);
    ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;

    const auto printed = cups.WaitForOnePage(std::chrono::seconds(90), 100);
    ASSERT_EQ(printed.problem, "");
    const PageImage* page = &printed.image;
    const Ink& ink = printed.ink;
    const double w = ink.Width(), h = ink.Height();
    EXPECT_NEAR(w / h, 517.0 / 304.0, 0.05) << w << " x " << h;
    // Fitted: as wide as the page allows or as tall, whichever comes first.
    EXPECT_GT(std::max(w / page->width, h / page->height), 0.85) << w << " x " << h << " on "
                                                                  << page->width << " x " << page->height;
    EXPECT_GT(LikenessToWindow(*page, ink, &form), 0.9);
}

}  // namespace
