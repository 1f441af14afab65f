#pragma once
// The fault cases of a calculator window, each in a window of its own: the
// boxes filled as the user fills them, then the solve stops with one error
// box, the boxes keep what they showed then, and the focus stays off Clear.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/testing.h"

namespace testing_platform {

struct FaultCase {
    const char* what;
    std::vector<std::string> in, after;  // the boxes as typed, and once the error box has shown
    std::string message;                 // the error box's text
};

// fill types a case's texts into a fresh window; texts reads its boxes back.
template <class Window, class Button>
void ExpectEachFault(std::span<const FaultCase> cases,
                     void (*fill)(std::type_identity_t<Window>&, const std::vector<std::string>&),
                     std::vector<std::string> (*texts)(std::type_identity_t<Window>&), Button* Window::*clear) {
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnvironment env;
        Window f;
        fill(f, c.in);
        EXPECT_EQ(texts(f), c.after);
        EXPECT_EQ(env.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_NE(Focused(&f), f.*clear);
    }
}

}  // namespace testing_platform
