// File names are found as a case-blind file system finds them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/files.h"

TEST(MatchFileNameCase, TakesTheCaseOnDiskUpToTheFirstMissingPart) {
    char tmpl[] = "/tmp/namecase-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    std::filesystem::create_directories(root + "/Cad/parts");
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(root);
    struct Case {
        std::string given, expected;
    };
    for (const Case& c : {Case{AnsiUpperCase(root) + "/CAD/PARTS/GEAR.DXF", root + "/Cad/parts/GEAR.DXF"},
                          Case{"CAD/PARTS", "Cad/parts"}, Case{"cad/NEW/PARTS/X", "Cad/NEW/PARTS/X"},
                          Case{"./CAD/../CAD", "./Cad/../Cad"}, Case{"GEAR.DXF", "GEAR.DXF"}})
        EXPECT_EQ(MatchFileNameCase(c.given), c.expected) << c.given;
    std::filesystem::current_path(old);
    std::filesystem::remove_all(root);
}
