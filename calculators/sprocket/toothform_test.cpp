// The DXF drawing of one tooth space: its lines, its name, how it is
// written and what a real DXF reader makes of it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "calculators/sprocket/test_support.h"
#include "calculators/sprocket/toothform.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/sysutils.h"
#include "platform/testing_files.h"

using namespace testing_platform;
using sprocket_test::ReadAll;
using sprocket_test::Window;

namespace {

// Button1 clears the window first, so repeated calls on the one shared window don't inherit the
// previous case's boxes. Button2 comes last, when the four inputs are in place.
void Solve(Tsprokmain& w, const std::string& pitch, const std::string& roller, const std::string& teeth,
           const std::string& name) {
    Click(w.Button1);
    Type(w.Edit1, pitch);
    Type(w.Edit3, roller);
    Type(w.Edit2, teeth);
    Type(w.Edit4, name);
    Click(w.Button2);
}

// Text left after the last CR LF is kept with a marker in front, so a missing final line end shows
// up as a wrong line instead of vanishing. For example, "a" CR LF "b" gives "a" and
// "<unterminated>b".
std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    if (at != text.size()) lines.push_back("<unterminated>" + text.substr(at));
    return lines;
}

// Gives the 16 lines of one arc: eight group codes, each followed by its value. Line below also
// gives 16, and the index sums in the tests rely on that equal length.
std::vector<std::string> Arc(const char* x, const char* y, const char* r, const char* a1, const char* a2) {
    return {"  0", "ARC", "  8", "0", " 10", x, " 20", y, " 30", "0.0", " 40", r, " 50", a1, " 51", a2};
}
std::vector<std::string> Line(const char* x1, const char* y1, const char* x2, const char* y2) {
    return {"  0", "LINE", "  8", "0", " 10", x1, " 20", y1, " 30", "0.0", " 11", x2, " 21", y2, " 31", "0.0"};
}

// Tries the system interpreter before whichever python3 is first on the path, and takes the first
// one that can import ezdxf. An empty result tells the caller to skip its ezdxf check.
std::string PythonWithEzdxf() {
    for (const char* py : {"/usr/bin/python3", "python3"}) {
        std::string probe = std::string(py) + " -c 'import ezdxf' >/dev/null 2>&1";
        if (std::system(probe.c_str()) == 0) return py;
    }
    return {};
}

TEST(ToothDrawing, Chain40With20TeethLineByLine) {
    TestEnvironment env;
    ScratchDir dir{ScratchDir::Enter};
    Tsprokmain& w = Window();
    Solve(w, "0.5", "0.312", "20", "chain40");
    ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;
    const std::string text = ReadAll(dir.Path() + "/CHAIN40.DXF");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // no bare line feed before the first CR LF
    std::vector<std::string> lines = SplitCrLf(text);
    // Four header lines, seven entities of 16 lines and four closing lines make 120.
    ASSERT_EQ(lines.size(), 120u);
    // With 120 lines already split at CR LF, the same number of line feeds leaves no room for a
    // bare one inside a line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 120);

    // The working-curve centres are only known as each other's mirror images.
    const std::string x3 = lines[4 + 32 + 5], y3 = lines[4 + 32 + 7];
    // Entity k, counted from zero, starts at 4 + 16k, with its x value at offset 5 and its y value
    // at offset 7. The third entity therefore starts at 36 and the fifth at 68. These are the two
    // working curves, whose centres differ only in the sign of x.
    EXPECT_EQ(lines[4 + 64 + 5], "-" + x3);
    EXPECT_EQ(lines[4 + 64 + 7], y3);
    std::vector<std::string> expected = {"  0", "SECTION", "  2", "ENTITIES"};
    // The numbers follow from the formulas. The seating radius is (1.005 * 0.312 + 0.003) / 2 =
    // 0.15828, the working radius is 1.3025 * 0.312 + 0.0015 = 0.40788, and the angles come from A
    // = 38 and B = 15.2, such as 38 - 15.2 = 22.8.
    for (const auto& e : {Arc("-0.4314223", "1.5297827", "0.2571796", "22.8000000", "52.4195037"),
                          Line("-0.1943379", "1.6294438", "-0.1793221", "1.5937226"),
                          Arc(x3.c_str(), y3.c_str(), "0.4078800", "202.8000000", "218.0000000"),
                          Arc("0.0000000", "1.5981133", "0.1582800", "218.0000000", "322.0000000"),
                          Arc(("-" + x3).c_str(), y3.c_str(), "0.4078800", "322.0000000", "337.2000000"),
                          Line("0.1793221", "1.5937226", "0.1943379", "1.6294438"),
                          Arc("0.4314223", "1.5297827", "0.2571796", "127.5804963", "157.2000000")})
        expected.insert(expected.end(), e.begin(), e.end());
    expected.insert(expected.end(), {"  0", "ENDSEC", "  0", "EOF"});
    EXPECT_EQ(lines, expected);
}

// The boxes follow the region; the file keeps the point its format fixes, so
// a CAD program reads the same drawing whatever region wrote it.
TEST(ToothDrawing, CommaRegionWritesTheFileWithPoints) {
    TestEnvironment env;
    ScratchDir dir{ScratchDir::Enter};
    RegionalSeparator comma(',');
    Tsprokmain& w = Window();
    Solve(w, "0,5", "0,312", "20", "comma");
    ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;
    // This is the pitch diameter, 0.5 / sin 9 degrees, shown with the region's comma while the
    // file below must have points.
    EXPECT_EQ(w.Edit5->Text(), "3,1962266");
    const std::vector<std::string> lines = SplitCrLf(ReadAll(dir.Path() + "/COMMA.DXF"));
    ASSERT_EQ(lines.size(), 120u);
    EXPECT_EQ(lines[9], "-0.4314223");
    EXPECT_EQ(lines[13], "0.0");
    EXPECT_EQ(lines[19], "52.4195037");
    for (const std::string& l : lines) EXPECT_EQ(l.find(','), std::string::npos) << l;

    // The interpreter is looked up only after the byte checks, so those still run on a machine
    // without ezdxf.
    const std::string python = PythonWithEzdxf();
    if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is missing (Debian: apt-get install python3-ezdxf)";
    // The script exits with 0 only if the first entity's centre x and end angle match within 1e-9,
    // so the exit status is the whole result.
    const std::string read = python + " -c 'import ezdxf, sys; a = list(ezdxf.readfile(sys.argv[1]).modelspace())[0]; "
                                      "sys.exit(0 if abs(a.dxf.center.x + 0.4314223) < 1e-9 and abs(a.dxf.end_angle - "
                                      "52.4195037) < 1e-9 else 1)' " + dir.Path() + "/COMMA.DXF";
    EXPECT_EQ(std::system(read.c_str()), 0);
}

TEST(ToothDrawing, NameRulesAndReplacingATypedName) {
    TestEnvironment env;
    ScratchDir dir{ScratchDir::Enter};
    Tsprokmain& w = Window();
    // The old file is longer than any drawing of 120 short lines. If it were overwritten without
    // being truncated, the leftover x characters would add an unterminated line and break the
    // count of 120.
    std::ofstream(dir.Path() + "/OLD.DXF") << std::string(5000, 'x');
    // A lower-case folder is found although the name is upper-cased.
    const std::string absolute = dir.Path() + "/abs";
    struct Case {
        std::string typed, shown;
    };
    // The suffix test looks at the whole typed text. "part.dwg" therefore gains a second
    // extension, while "c:\a.dxf\b" gains none because its folder already contains ".DXF". The
    // accented name checks that upper-casing reaches beyond ASCII.
    for (const Case& c : {Case{"part", "PART.DXF"}, Case{"c:\\cad\\gear.dxf", "C:\\CAD\\GEAR.DXF"},
                          Case{"part.dwg", "PART.DWG.DXF"}, Case{"c:\\a.dxf\\b", "C:\\A.DXF\\B"},
                          Case{"zahnrad-\xC3\xA4", "ZAHNRAD-\xC3\x84.DXF"}, Case{"old.dxf", "OLD.DXF"},
                          Case{absolute, AnsiUpperCase(absolute) + ".DXF"}}) {
        Solve(w, "0.5", "0.312", "20", c.typed);
        EXPECT_EQ(w.Edit4->Text(), c.shown);
        EXPECT_EQ(w.Button2->Caption(), "Complete") << c.typed;
        // The shown name goes through the same case matching that the writer uses, so the file is
        // looked for where it was really put.
        EXPECT_EQ(SplitCrLf(ReadAll(MatchFileNameCase(c.shown))).size(), 120u) << c.typed;
    }
    // The typed path was upper-cased as a whole, yet the file has to land in the existing scratch
    // folder, with only its own name in capitals.
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/ABS.DXF"));
    EXPECT_TRUE(env.messages.empty());
}

TEST(ToothDrawing, FailuresShowTheIoErrorLeaveNoPartialFileAndKeepExecute) {
    TestEnvironment env;
    ScratchDir dir{ScratchDir::Enter};
    Tsprokmain& w = Window();
    // A folder already holding the output name makes opening the file fail, and the test checks at
    // the end that it is still a folder.
    std::filesystem::create_directory(dir.Path() + "/FOLDER.DXF");
    SmallFileSystem disk;
    if (disk.Mounted()) {
        // The link puts the small disk inside the scratch folder under an upper-case name, so the
        // typed "disk/full" reaches it after upper-casing.
        std::filesystem::create_directory_symlink(disk.Path(), dir.Path() + "/DISK");
        disk.FillLeaving(0);
    }
    struct Case {
        std::string typed, shown, message;
        // For "full" the limit is 400 bytes, less than a drawing needs, so the file is created and
        // a write then fails. The other cases fail without a limit.
        rlim_t sizeLimit;
    };
    // Each in a process of its own, as the program runs it: under a file-size
    // limit its start-up has made a write past the limit a write error.
    for (const Case& c : {Case{"nofolder/part", "NOFOLDER/PART.DXF", "File not found.", RLIM_INFINITY},
                          Case{"folder.dxf", "FOLDER.DXF", "Invalid filename.", RLIM_INFINITY},
                          Case{"full", "FULL.DXF", "Disk full.", 400},
                          Case{"disk/full", "DISK/FULL.DXF", "Disk full.", RLIM_INFINITY}}) {
        // Where the small disk could not be mounted, this one case is left out and the rest still
        // run.
        if (c.typed == "disk/full" && !disk.Mounted()) {
            std::printf("skipped the full disk: %s\n", disk.Why().c_str());
            continue;
        }
        // The child reports through its exit status, because a failed expectation inside it would
        // not be counted by the test in this process.
        int status = RunInChild(
            [&] {
                env.ClearRecords();
                Solve(w, "0.5", "0.312", "20", c.typed);
                // The failure has to come after the calculation: the name box is already
                // upper-cased and the pitch diameter is shown, but the button still says "Execute"
                // and can be pressed again.
                bool ok = env.messages.size() == 1 && env.messages[0].text == c.message &&
                          w.Edit4->Text() == c.shown && w.Edit5->Text() == "3.1962266" &&
                          w.Button2->Caption() == "Execute" && w.Button2->Enabled();
                return ok ? 0 : 1;
            },
            {.fileSizeLimit = c.sizeLimit});
        EXPECT_EQ(status, 0) << c.typed;
    }
    // The limited write had already created this file, so its absence shows that WriteToothDrawing
    // discarded the partial drawing.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/FULL.DXF"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/FOLDER.DXF"));
    if (disk.Mounted()) {
        // On the full disk only the file that used up the space may remain, not even an empty
        // drawing.
        EXPECT_EQ(FolderEntries(disk.Path()), std::vector<std::string>{".filler"});
    }
}

// TipAngle reads just W, S and K, so the other fields can stay unset. With W equal to S, dx is 0
// and the direction is straight up, 90 degrees.
TEST(ToothDrawing, TipAngleWithoutDividingWhenTheTipIsAboveTheCentre) {
    TestEnvironment env;
    ToothForm t;
    t.W = Real48(0.3L);
    t.S = Real48(0.3L);
    t.K = Real48(0.2L);
    ClearFPUStatus();
    EXPECT_EQ(FormatFixed(TipAngle(t), 15, 7), "90.0000000");
    // Here dx is 0.3 - 0.5 = -0.2 and K is 0.2, which points up and to the left at 135 degrees.
    t.S = Real48(0.5L);  // beyond the centre: the angle opens past 90 degrees
    EXPECT_EQ(FormatFixed(TipAngle(t), 15, 7), "135.0000000");
}

// Reads each drawing with ezdxf and checks the outline: seven entities on
// layer 0, joined end to end, the flanks tangent to the curves they meet,
// every arc short of half a turn (for few teeth too), and the ends at the
// tooth tips (1e-6 inch).
const char* const kReadBack = R"PY(
import math, sys
import ezdxf

TOL = 1e-6
fails = 0
checked = 0
arcs = 0

def close(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1]) <= TOL

def tangent(line, arc, at, far):
    # the line's far end lies on the arc's tangent at the meeting point
    c = arc.dxf.center
    nx, ny = at[0] - c.x, at[1] - c.y
    return abs(((far[0] - at[0]) * nx + (far[1] - at[1]) * ny) / math.hypot(nx, ny)) <= TOL

def arcs_tangent(a, b):
    # internally tangent circles: centre distance is the difference of radii
    d = math.hypot(a.dxf.center.x - b.dxf.center.x, a.dxf.center.y - b.dxf.center.y)
    return abs(d - abs(a.dxf.radius - b.dxf.radius)) <= TOL

for spec in open(sys.argv[1]):
    name, teeth, tx, ty = spec.split()
    teeth = int(teeth)
    tip = (float(tx), float(ty))
    problems = []
    es = list(ezdxf.readfile(name).modelspace())
    kinds = [e.dxftype() for e in es]
    if kinds != ["ARC", "LINE", "ARC", "ARC", "ARC", "LINE", "ARC"]:
        problems.append("entities %s" % kinds)
    else:
        a1, l2, a3, a4, a5, l6, a7 = es
        if any(e.dxf.layer != "0" for e in es):
            problems.append("layer")
        s = lambda a: (a.start_point.x, a.start_point.y)
        e = lambda a: (a.end_point.x, a.end_point.y)
        ls = lambda l: (l.dxf.start.x, l.dxf.start.y)
        le = lambda l: (l.dxf.end.x, l.dxf.end.y)
        # Below four teeth the working curves run from their seating end to
        # their flank end, the short way between the same points.
        if teeth >= 4:
            working = [("line 2/arc 3", le(l2), s(a3)), ("arc 3/arc 4", e(a3), s(a4)),
                       ("arc 4/arc 5", e(a4), s(a5)), ("arc 5/line 6", e(a5), ls(l6))]
        else:
            working = [("line 2/arc 3", le(l2), e(a3)), ("arc 3/arc 4", s(a3), s(a4)),
                       ("arc 4/arc 5", e(a4), e(a5)), ("arc 5/line 6", s(a5), ls(l6))]
        joins = [("arc 1/line 2", s(a1), ls(l2)), ("line 6/arc 7", le(l6), e(a7)),
                 ("left tip", e(a1), (-tip[0], tip[1])), ("right tip", s(a7), tip)] + working
        problems += ["gap at " + j for j, p, q in joins if not close(p, q)]
        if not tangent(l2, a1, s(a1), le(l2)): problems.append("line 2 not tangent to arc 1")
        if not tangent(l2, a3, le(l2), ls(l2)): problems.append("line 2 not tangent to arc 3")
        if not tangent(l6, a5, ls(l6), le(l6)): problems.append("line 6 not tangent to arc 5")
        if not tangent(l6, a7, e(a7), ls(l6)): problems.append("line 6 not tangent to arc 7")
        if not arcs_tangent(a3, a4): problems.append("arc 3 not tangent to arc 4")
        if not arcs_tangent(a4, a5): problems.append("arc 4 not tangent to arc 5")
        for i, a in enumerate(es):
            if a.dxftype() != "ARC": continue
            sweep = (a.dxf.end_angle - a.dxf.start_angle) % 360
            if not 0 < sweep < 180: problems.append("arc %d sweeps %.3f" % (i + 1, sweep))
            arcs += 1
    for p in problems:
        print("FAIL %s: %s" % (name, p))
    fails += len(problems)
    checked += 1
print("checked %d drawings, %d arcs" % (checked, arcs))
sys.exit(1 if fails else 0)
)PY";

// Writes 14 chains with 8 tooth counts each, listing each drawing in a manifest with its tooth
// count and expected tip, then lets the Python script check them in one run.
TEST(ToothDrawing, EveryChainReadsBackAsAClosedTangentOutline) {
    TestEnvironment env;
    const std::string python = PythonWithEzdxf();
    if (python.empty()) GTEST_SKIP() << "python3 with ezdxf is missing (Debian: apt-get install python3-ezdxf)";
    ScratchDir dir{ScratchDir::Enter};
    // Each pair is pitch and roller diameter in inches, kept as text because ParseNumber reads
    // them as it would a typed box.
    const char* chains[][2] = {{"0.250", "0.130"}, {"0.375", "0.200"}, {"0.500", "0.306"}, {"0.500", "0.312"},
                               {"0.625", "0.400"}, {"0.750", "0.469"}, {"1.000", "0.625"}, {"1.250", "0.750"},
                               {"1.500", "0.875"}, {"1.750", "1.000"}, {"2.000", "1.125"}, {"2.250", "1.406"},
                               {"2.500", "1.562"}, {"3.000", "1.875"}};
    std::ofstream manifest("manifest.txt");
    int files = 0, fewTeeth = 0;
    for (int c = 0; c < 14; ++c) {
        // The small counts matter most: 2 and 3 teeth make B negative and swap the working-curve
        // ends, while 4 is the first count where B is positive, 18 - 56 / 4 = 4.
        for (int n : {2, 3, 4, 5, 6, 12, 20, 60}) {
            Application->Dispatch([&] {
                ToothForm t = ComputeToothForm(Real48(ParseNumber(chains[c][0])), Real48(Extended(n)),
                                               Real48(ParseNumber(chains[c][1])));
                if (t.W - t.S <= 0) ++fewTeeth;
                const std::string name = "chain" + std::to_string(c) + "-" + std::to_string(n) + ".dxf";
                WriteToothDrawing(name, ToothDrawingLines(t));
                char tip[100];
                // The right topping curve is centred at (W, Rp - V) and the tip lies K above that
                // height at x = S. Twelve decimals keep the manifest's own rounding far below the
                // script's tolerance of 1e-6.
                std::snprintf(tip, sizeof tip, "%.12Lf %.12Lf", Extended(t.S), t.Rp - t.V + t.K);
                manifest << dir.Path() << "/" << name << " " << n << " " << tip << "\n";
                // Counted last, so a combination that fails at any earlier step leaves the total
                // short of 112.
                ++files;
            });
        }
    }
    // The manifest must be closed before Python opens it, or its last lines could still be in the
    // stream's buffer.
    manifest.close();
    ASSERT_TRUE(env.messages.empty()) << env.messages[0].text;
    ASSERT_EQ(files, 14 * 8);
    EXPECT_GE(fewTeeth, 14 * 3);  // 2 to 4 teeth put the tip beyond the topping-curve centre
    // The unnamed stream is destroyed at the end of this statement, so the script is complete on
    // disk before it is run.
    std::ofstream("readback.py") << kReadBack;

    // Joining standard error to the output puts a Python traceback into the report as well.
    const std::string cmd = python + " readback.py manifest.txt 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string report;
    char buf[512];
    while (std::fgets(buf, sizeof buf, out)) report += buf;
    // pclose waits for the script and returns its status. The loop above has by then read the
    // output to its end, so the script can't be stuck on a full pipe.
    const int status = pclose(out);
    EXPECT_EQ(status, 0) << report;
    // 14 * 8 = 112 drawings with 5 arcs each make 560. An arc is counted only when its drawing has
    // the expected entity sequence, so this also catches a script that checked too little.
    EXPECT_NE(report.find("checked 112 drawings, 560 arcs"), std::string::npos) << report;
}

}  // namespace
