#pragma once
// A test that prints for real: the test's own CUPS server with a cups-pdf
// queue as the default printer, and the real printer service in place of the
// recording one. Where CUPS cannot run the test is skipped; where it ran and
// could not be set up the test fails.
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/testing_cups.h"

namespace testing_platform {

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto started = cups.Start();
        if (!started.skipped.empty()) GTEST_SKIP() << "CUPS cannot start here, printing not checked: " << started.skipped;
        ASSERT_EQ(started.failed, "");
        UseRealPrinter();
    }
    PrivateCups cups;
    TestEnvironment env;
};

}  // namespace testing_platform
