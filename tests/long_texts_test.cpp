// Number texts longer than 63 characters typed into a window are read whole,
// as a short text is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/trig/trig.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

using Texts = std::vector<std::string>;

TEST(LongTexts, AreReadWholeByTheSolve) {
    const std::string junkAfterBlanks = "3" + std::string(70, ' ') + "x";
    struct Case {
        const char* what;
        std::string a;
        Texts boxes;   // a, b, c after the solve (b given as 1)
        Texts errors;  // the error boxes
    };
    const Case cases[] = {
        {"seventy ones", std::string(70, '1'), {"1.11111111111111E69", "1.0000000", "1.11111111111111E69"}, {}},
        {"three hundred nines", std::string(300, '9'), {"1E300", "1.0000000", "1E300"}, {}},
        {"zeros and blanks before", std::string(40, ' ') + std::string(40, '0') + "3", {"3.0000000", "1.0000000", "3.1622777"}, {}},
        {"junk after seventy blanks", junkAfterBlanks, {junkAfterBlanks, "1", ""},
         {"'" + junkAfterBlanks + "' is not a valid floating point value."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnvironment env;
        TFormTrig w;
        w.Show();
        EnterEachThenTab(&w, {w.Edit1, w.Edit2}, {c.a, "1"});
        EXPECT_EQ(TextsOf({w.Edit1, w.Edit2, w.Edit3}), c.boxes);
        EXPECT_EQ(env.MessageTexts(), c.errors);
        w.Hide();
    }
}

}  // namespace
