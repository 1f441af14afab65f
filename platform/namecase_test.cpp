// File names are found as a case-blind file system finds them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/testing.h"

// Looks up names typed in the wrong case against folders made in a scratch directory, both from
// the root and relative to the current folder.
TEST(MatchFileNameCase, TakesTheCaseOnDiskUpToTheFirstMissingPart) {
    testing_platform::ScratchDir scratch(testing_platform::ScratchDir::Enter);
    const std::string root = scratch.Path();
    std::filesystem::create_directories(root + "/Cad/parts");
    struct Case {
        std::string given, expected;
    };
    // In "cad/NEW/PARTS/X" only cad is on disk and becomes Cad; from NEW on, the name stays as
    // given.
    for (const Case& c : {Case{AnsiUpperCase(root) + "/CAD/PARTS/GEAR.DXF", root + "/Cad/parts/GEAR.DXF"},
                          Case{"CAD/PARTS", "Cad/parts"}, Case{"cad/NEW/PARTS/X", "Cad/NEW/PARTS/X"},
                          Case{"./CAD/../CAD", "./Cad/../Cad"}, Case{"GEAR.DXF", "GEAR.DXF"}})
        EXPECT_EQ(MatchFileNameCase(c.given), c.expected) << c.given;
}
