// The help's worked examples and the messages it says an input gives, each
// done in its window with keys and clicks as the reader would do it, and
// compared with the line of the shipped help file that tells it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/app_test_support.h"
#include "calculators/arcs/arcs.h"
#include "calculators/bend/bendallw.h"
#include "calculators/bhc/bhc.h"
#include "calculators/bhc/holecirerr.h"
#include "calculators/bhc/holecirerr2.h"
#include "calculators/compound/compound.h"
#include "calculators/csink/csink.h"
#include "calculators/dovetail/exdove.h"
#include "calculators/dovetail/indove.h"
#include "calculators/drillchart/drillchart.h"
#include "calculators/feeds/feedsped.h"
#include "calculators/material/materialcalc.h"
#include "calculators/shdata/shdata.h"
#include "calculators/sinebar/sinebar.h"
#include "calculators/sprocket/sprokmain.h"
#include "calculators/taper/taper.h"
#include "calculators/trig/trig.h"
#include "platform/helpfile.h"
#include "settings/dialogs.h"

using namespace testing_platform;

namespace {

// Reads the help file from the distribution folder and parses it afresh on each call, so the
// examples are held against the text that ships. A failed parse is recorded as a test failure but
// does not stop the run here: whatever was parsed is returned, and Check then stops at the first
// quote it cannot find.
HelpFileContents ShippedHelp() {
    std::ifstream in(std::string(TARNWICK_DIST_DIR) + "/tarnwick.hlp");
    // The empty braces make the end-of-stream iterator, so the whole file is taken, line ends
    // included. A file that could not be opened gives an empty text.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    HelpFileContents help;
    EXPECT_TRUE(ParseHelpFile(text, help));
    return help;
}

// The words as the reader sees them: no Markdown emphasis.
std::string Plain(std::string s) {
    // Each pass removes one pair of asterisks and searches again from the start until no pair is
    // left, so "**5.0000000**" becomes "5.0000000". A single asterisk stays.
    for (size_t at; (at = s.find("**")) != std::string::npos;) s.erase(at, 2);
    return s;
}

// The paragraph, list item or table row of the topic that holds the quote.
std::string LineOf(const HelpFileContents& help, int topic, const std::string& quote) {
    // The quote has to stand within one physical line of the topic's text, and the first line that
    // holds it wins. Emphasis is stripped before the search, so a quote may run across bold words
    // but must itself be written without asterisks. An unknown topic and an unmatched quote both
    // give an empty string, which Check takes as "not found".
    auto it = help.topics.find(topic);
    if (it == help.topics.end()) return {};
    std::istringstream in(it->second.text);
    for (std::string line; std::getline(in, line);)
        if (Plain(line).find(quote) != std::string::npos) return Plain(line);
    return {};
}

// The cast matters for help texts with signs such as "°": their bytes can be negative as plain
// char, and std::isdigit is undefined for negative values other than EOF.
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The text stands in the line on its own, not as a piece of a longer number.
bool Stands(const std::string& line, const std::string& text) {
    // Looks at each place where the text occurs, moving on by one character, and accepts the first
    // that is not part of a longer number. In front, a digit rules the place out, and so does a
    // point or minus sign if the text starts with a digit: "5" is refused in "15", "0.5" and "-5".
    // A line with "15" and later a separate "5" still passes.
    for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + 1)) {
        const size_t end = at + text.size();
        const bool before = at > 0 && (Digit(line[at - 1]) || (line[at - 1] == '.' && Digit(text[0])) ||
                                       (line[at - 1] == '-' && Digit(text[0])));
        // A point behind the text counts as part of the number if a digit follows it. So "10" is
        // refused in "10.5" but accepted in "a radius of 10." at the end of a sentence.
        const bool after = end < line.size() && (Digit(line[end]) || (line[end] == '.' && end + 1 < line.size() &&
                                                                      Digit(line[end + 1])));
        if (!before && !after) return true;
    }
    return false;
}

// An error box's text as the help writes it: a text quoted from a box stands
// as '…' (or 'abc'), so only the words after the quote are compared.
std::string MessageWords(const std::string& message) {
    // The last quote mark followed by a blank ends the quoted text, because the quoted text may
    // hold quotes or blanks itself. For "' ' is not a valid floating point value." a search from
    // the front would stop at the opening quote; from the back it leaves "is not a valid floating
    // point value." A message that does not begin with a quote is compared whole.
    if (message.empty() || message[0] != '\'') return message;
    size_t close = message.rfind("' ");
    return close == std::string::npos ? message : message.substr(close + 2);
}

// What one example saw in its window, to be found again in the help's line.
class Example {
public:
    // Keeps a reference to the test's environment, which must outlive the example. The message
    // list behind it is shared with the fixture, so clearing it here clears it for both.
    explicit Example(TestEnvironment& env) : env_(env) {}
    // The text shown is the help's text, exactly.
    void Expect(const std::string& shown, const std::string& help) {
        // Two separate checks start here: the window against the expected text at once, and the
        // expected text against the help line later in Check. The expected text is what gets
        // stored, so a wrong window does not also show up as a wrong help line.
        EXPECT_EQ(shown, help);
        seen_.push_back(help);
    }
    // Chosen when the first argument is a pointer to a control; a std::string goes to the overload
    // above. Anything with a Text() method will do, so edit boxes and combo boxes are read alike.
    template <class Box>
    void Expect(Box* box, const std::string& help) {
        Expect(box->Text(), help);
    }
    // The number shown, rounded to the decimals the help gives it with.
    template <class Box>
    void ExpectAbout(Box* box, const std::string& help) {
        // The expected text sets the precision: "10.5041666667" has ten characters after the
        // point, so the box is rounded to ten decimals, while "90" has no point and rounds to a
        // whole number. Use this where the help gives fewer digits than the window shows.
        const size_t point = help.find('.');
        const int decimals = point == std::string::npos ? 0 : int(help.size() - point - 1);
        char rounded[64] = "";
        // std::stold throws on an empty box or on a word such as "Overflow". The exception is
        // swallowed so that the comparison below fails with the shown text in its message, instead
        // of the exception ending the test.
        try {
            std::snprintf(rounded, sizeof rounded, "%.*Lf", decimals, std::stold(box->Text()));
        } catch (const std::exception&) {
        }
        EXPECT_EQ(std::string(rounded), help) << "shown: " << box->Text();
        seen_.push_back(help);
    }
    // The one error box of the example, and its words in the help.
    void ExpectMessage(const std::string& message) {
        // Comparing the whole list means that no box, or a second one, fails just as a wrong
        // wording does.
        EXPECT_EQ(env_.MessageTexts(), std::vector<std::string>{message});
        seen_.push_back(MessageWords(message));
        // With the list emptied, a later ExpectNoMessage in the same example covers just what
        // happened after this box.
        env_.messages.clear();
    }
    // Covers the time since the list was last cleared, by Check before the example or by
    // ExpectMessage within it. It adds nothing to the texts looked up in the help.
    void ExpectNoMessage() {
        EXPECT_TRUE(env_.messages.empty()) << (env_.messages.empty() ? "" : env_.messages[0].text);
    }
    // A window of its own that the example brought up, by its heading.
    void ExpectWindow(bool shown, const std::string& heading) {
        // The heading is stored whether or not the window came up, so a changed caption is still
        // compared with the help.
        EXPECT_TRUE(shown) << heading;
        seen_.push_back(heading);
    }
    const std::vector<std::string>& Seen() const { return seen_; }
    // For examples that have to prepare an answer to a modal window before they cause it to open.
    TestEnvironment& env() { return env_; }

private:
    TestEnvironment& env_;
    std::vector<std::string> seen_;
};

// One claim of the help and the code that carries it out. Several entries may share a quote, which
// is how a sentence that names more than one case gets each case tried.
struct HelpExample {
    int topic;
    const char* quote;  // words of the help's line that tell the example
    // Receives the Example that collects the expected texts; Check looks them up in the quoted
    // line after this returns.
    std::function<void(Example&)> run;
};

// The launcher's part in opening a calculator: the unit into its units button.
void Open(TForm& f, PlovikButton* units = nullptr, const std::string& unit = "Inch") {
    // The caption is set before Show, so the unit is already in place for whatever the window does
    // on being shown. Windows without a units button pass none and the unit is ignored.
    if (units) units->SetCaption(unit);
    f.Show();
}

// Each text typed into its box, then the last box left with Tab.
void Fill(TForm& f, std::initializer_list<std::pair<TWinControl*, std::string>> boxes) {
    // The boxes are typed into in the order listed. The closing Tab matters for the last one:
    // without it that box would still have the focus and its value would not have been left.
    for (const auto& [box, text] : boxes) FillThroughDesktop(box, text);
    KeyThroughDesktop(&f, VK_TAB);
}

void Press(TControl* button) { ClickThroughDesktop(button); }

// A list item chosen as with the keyboard: a click into the list, then Down
// until it shows.
void Choose(TComboBox* list, const std::string& item) {
    // At most one more Down than there are items is sent, enough to walk the whole list from
    // before its first item. An item that is not in the list therefore ends the loop and fails the
    // check below instead of looping forever.
    ClickThroughDesktop(list);
    for (size_t i = 0; i <= list->Items().size() && list->Text() != item; ++i)
        KeyThroughDesktop(list->Form(), VK_DOWN);
    EXPECT_EQ(list->Text(), item);
}

using Boxes = std::vector<TWinControl*>;
using Given = std::vector<std::pair<int, std::string>>;  // a box by its place in the window's list, and its text

// A calculator as the examples drive it: a window of its own, opened as the
// launcher opens it; each given text typed into its box; then finished as its
// page says (Tab out of the last box, or a button) and handed on to be read.
template <class Form>
struct Calculator {
    // Runs first, on the fresh window. It must leave the window visible and on the right page,
    // since typing goes through the desktop.
    std::function<void(Form&)> open;
    std::function<Boxes(Form&)> boxes;
    // Used unless a calculator brings its own. The second argument is the number of boxes typed
    // into, for windows where the way to finish depends on it.
    std::function<void(Form&, size_t given)> finish = [](Form& f, size_t) { KeyThroughDesktop(&f, VK_TAB); };

    // Nothing runs yet: this packs the given texts and the reading step into a function for the
    // table. The calculator is copied into it because many are temporaries, as in
    // SineBar("Inch")({...}), and are gone by the time Check runs the example.
    std::function<void(Example&)> operator()(Given given, std::function<void(Form&, Example&)> then) const {
        return [calculator = *this, given, then](Example& r) {
            // A new window for each run, destroyed at its end, so values typed by one example
            // cannot reach the next. The reading step must not keep pointers into it.
            Form f;
            calculator.open(f);
            const Boxes boxes = calculator.boxes(f);
            // Texts go in by the order of the list, not by box number: {{2, "5"}, {1, "6"}} fills
            // the bar length first and the height second. A number outside the window's list
            // throws from at().
            for (const auto& [box, text] : given) FillThroughDesktop(boxes.at(size_t(box)), text);
            calculator.finish(f, given.size());
            then(f, r);
        };
    }
};

// The example's one error box.
auto Shows(const std::string& message) {
    // Stands in for the reading step when the message is all that is expected. The first parameter
    // is generic so that the same helper fits the window type of any calculator.
    return [message](auto&, Example& r) { r.ExpectMessage(message); };
}
// ExpectMessage compares the complete text, so these must match the error box down to the final
// full stop.
const std::string kZero = "Floating point division by zero.", kInvalid = "Invalid floating point operation.";

// The calculators, each box list in the order of the page's table or picture.
const Calculator<TFormTrig> kRight{[](TFormTrig& f) { Open(f, f.Button2); },
                                   [](TFormTrig& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5}; }};
// Left, right, base; the angles at the top, lower left, lower right.
const Calculator<TFormTrig> kOblique{[](TFormTrig& f) {
                                         // The same window class serves kRight, which clicks no
                                         // tab. Tab index 1, the second, is chosen after the
                                         // window is shown and before any box is filled, because
                                         // the boxes used here are Edit7 to Edit12.
                                         Open(f, f.Button5);
                                         Application->Dispatch([&] { f.TabSet1->ClickTab(1); });
                                     },
                                     [](TFormTrig& f) { return Boxes{f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11, f.Edit12}; }};
// Box numbers for the examples: 0 holes, 1 angle, 2 radius, 3 X Coord., 4 Y Coord., 5 Hole Dia., 6
// Web Dist., 7 X Cen., 8 Y Cen. This window is finished with a button instead of Tab, whatever the
// number of boxes.
const Calculator<TFormBHC> kBoltCircle{
    [](TFormBHC& f) { Open(f, f.Button3); },
    [](TFormBHC& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6, f.Edit7, f.Edit8, f.Edit9}; },
    [](TFormBHC& f, size_t) { Press(f.Button1); }};
// Angle, chord height, radius, chord, arc length.
const Calculator<TFormArcs> kArcs{[](TFormArcs& f) { Open(f, f.Button3); },
                                  [](TFormArcs& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5}; }};
// Angle, height, bar length (the 5 inch or 127 mm bar unless typed).
Calculator<TFormSine> SineBar(const std::string& unit) {
    // A function instead of a constant because the unit is fixed when the window opens. The third
    // box is a combo box; the list holds TWinControl pointers so that both kinds fit.
    return {[unit](TFormSine& f) { Open(f, f.Button3, unit); },
            [](TFormSine& f) { return Boxes{f.Edit1, f.Edit2, f.ComboBox1}; }};
}
// Box numbers: 0 large ball, 1 small ball, 2 distance, 3 taper. The taper counts as degrees unless
// the open step switches the window's taper unit, as perFoot does further down.
const Calculator<TFormtaper> kTaper{[](TFormtaper& f) { Open(f, f.Button3); },
                                    [](TFormtaper& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4}; }};
// Wide width, measurement, narrow width, angle, depth, pin. Three values are
// solved with Calculate, four on leaving the last box.
template <class Form>
Calculator<Form> Dovetail() {
    // One recipe for the external and the internal window, which name their boxes and buttons
    // alike.
    return {[](Form& f) { Open(f, f.Button3); },
            [](Form& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6}; },
            [](Form& f, size_t given) {
                // The count includes each text given, whichever box it is for. Narrow width, angle
                // and depth make three and need the button; two widths or measurements with depth
                // and pin make four and are finished with Tab.
                if (given == 3) Press(f.Button2);
                else KeyThroughDesktop(&f, VK_TAB);
            }};
}
// Examples read both windows through TDovetailForm&, so a reading step can be written the same way
// for either.
const Calculator<TFormExDove> kExternal = Dovetail<TFormExDove>();
const Calculator<TFormInDove> kInternal = Dovetail<TFormInDove>();
// Angle, depth, diameter.
const Calculator<TCSink> kCountersink{[](TCSink& f) { Open(f, f.Button2); },
                                      [](TCSink& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3}; }};
// Box numbers: 0 sheet thickness, 1 bend radius, 2 bend angle.
const Calculator<TBendallw> kBend{[](TBendallw& f) { Open(f, f.Button1); },
                                  [](TBendallw& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3}; }};
// The sheet of the page's example, bent to the angle given.
std::function<void(Example&)> Bend(const std::string& angle, std::function<void(TBendallw&, Example&)> then) {
    // Thickness 0.0625 and radius 0.125 stay fixed, so set-back figures in the examples rest on
    // their sum, 0.1875.
    return kBend({{0, "0.0625"}, {1, "0.125"}, {2, angle}}, then);
}
// The boxes in the order of the page's table.
Calculator<Tfeedsped> Feeds(const std::string& unit, bool tap) {
    return {[=](Tfeedsped& f) {
                Open(f, f.Button4, unit);
                // A click toggles the box, so this relies on a newly made window starting outside
                // tap mode. It comes before the typing because box 4 then means threads per inch,
                // or the pitch in mm, instead of the feed per tooth.
                if (tap) Press(f.CheckBox1);
            },
            [](Tfeedsped& f) { return Boxes{f.DiaEdit, f.SfpmEdit, f.RpmEdit, f.TeethEdit, f.FptEdit, f.IpmEdit}; }};
}
// Major, pitch, % thread, minor, after Clear; then Calculate.
Calculator<TDrillchart> Thread(const std::string& unit) {
    return {[unit](TDrillchart& f) {
                Open(f, f.Button1, unit);
                // Clears the window before typing. The % thread is not blank afterwards, since 1/4
                // and 20 alone are solved at 75 %; an example that wants the percentage worked out
                // has to empty that box with {2, ""}.
                Press(f.Button2);
            },
            [](TDrillchart& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4}; },
            [](TDrillchart& f, size_t) { Press(f.Button4); }};
}
// The drill the chart marks, by its fraction or size, and its decimal.
void ExpectMarked(TDrillchart& f, Example& r, const std::string& size, const std::string& decimal = "") {
    // Columns 0 and 1 hold the fraction and the number or letter. Joining them gives the name for
    // drills that have one of the two, as "13/64" or "09". A drill with both would read "1/4E", so
    // such a row has to be compared cell by cell.
    const int row = f.StringGrid1->Row();
    r.Expect(f.StringGrid1->Cell(0, row) + f.StringGrid1->Cell(1, row), size);
    if (!decimal.empty()) r.Expect(f.StringGrid1->Cell(2, row), decimal);
}
// A sprocket of 20 teeth on a 0.5 pitch with the roller given, executed.
std::function<void(Example&)> Sprocket(const std::string& roller, std::function<void(Tsprokmain&, Example&)> then) {
    // Edit3 stands before Edit2 on purpose: box 1 is the roller diameter and box 2 the number of
    // teeth. There is no units button to set.
    const Calculator<Tsprokmain> sprocket{[](Tsprokmain& f) { Open(f); },
                                          [](Tsprokmain& f) { return Boxes{f.Edit1, f.Edit3, f.Edit2}; },
                                          [](Tsprokmain& f, size_t) { Press(f.Button2); }};
    return sprocket({{0, "0.5"}, {1, roller}, {2, "20"}}, then);
}
// Nominal diameter, head diameter, head height, counterbore, clearance hole, key.
const Calculator<TSHData> kSocketHead{[](TSHData& f) { Open(f, f.Button4); },
                                      [](TSHData& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4, f.Edit5, f.Edit6}; }};
// The size label without its inch sign.
std::string SizeShown(TSHData& f) {
    // Takes off one closing inch sign, so that 1 1/4" compares as "1 1/4" with the help. A size
    // without the sign, or an empty one, comes back unchanged.
    std::string s = f.Edit7->Text();
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}
// Finished length, allowance, pieces, the kerf (the default unless typed).
const Calculator<TMaterialCalc> kMaterial{[](TMaterialCalc& f) { Open(f, f.Button3); },
                                          [](TMaterialCalc& f) { return Boxes{f.Edit1, f.Edit2, f.Edit4, f.Edit3}; }};
// Leaves the kerf box alone, so results depend on the default kerf in Settings at the moment the
// window opens. Note the numbering of kMaterial: box 2 is pieces (Edit4) and box 3 the kerf
// (Edit3).
std::function<void(Example&)> Cut(const std::string& length, const std::string& allowance, const std::string& pieces,
                                  std::function<void(TMaterialCalc&, Example&)> then) {
    return kMaterial({{0, length}, {1, allowance}, {2, pieces}}, then);
}
// Type 1: front, side, section, top view. Type 2: front, side, section.
const Calculator<TCompound> kType1{[](TCompound& f) { Open(f); },
                                   [](TCompound& f) { return Boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4}; }};
// The second page has its boxes in the reverse of their names: front view is Edit7, side view
// Edit6, section Edit5.
const Calculator<TCompound> kType2{[](TCompound& f) {
                                       Open(f);
                                       Application->Dispatch([&] { f.TabControl1->ClickTab(1); });
                                   },
                                   [](TCompound& f) { return Boxes{f.Edit7, f.Edit6, f.Edit5}; }};

// Each test below hands one table to Check. Examples within a test share the fixture, including
// Settings; between tests SetUp starts them over.
class HelpExamples : public WindowTest {
protected:
    void SetUp() override {
        // Must come first: it points the settings at the test's own folder and resets them, so
        // that the load below does not touch another settings file.
        WindowTest::SetUp();
        LoadSettings();  // the settings every reader starts with
        // Drops whatever was recorded while windows were created and settings loaded.
        env.ClearRecords();
    }
    // For each entry: find the line of the help that holds the quote, run the example, then
    // require that each text the example expected stands in that same line. A figure changed in
    // the help but not in the program fails here, and the other way round.
    void Check(const std::vector<HelpExample>& examples) {
        const HelpFileContents help = ShippedHelp();
        for (const HelpExample& e : examples) {
            SCOPED_TRACE("topic " + std::to_string(e.topic) + ": " + e.quote);
            const std::string line = LineOf(help, e.topic, e.quote);
            // An ASSERT returns from Check, so the entries after a lost quote are not run until
            // the quote is found again.
            ASSERT_FALSE(line.empty()) << "the help no longer says this";
            // Cleared for each entry, so a box left by one example is not counted against the
            // next.
            env.ClearRecords();
            Example seen(env);
            e.run(seen);
            for (const std::string& s : seen.Seen()) EXPECT_TRUE(Stands(line, s)) << "\"" << s << "\" not in: " << line;
        }
    }
};

}  // namespace

TEST_F(HelpExamples, HowTheCalculatorsWork) {
    // Types an angle into the sine bar window and reads it back from the same box, which shows it
    // in decimal degrees after Tab. 10°30'15" is 10 + 30/60 + 15/3600 = 10.5041666667, while "10
    // 30 15" is taken as 10 degrees and 3015 minutes, 10 + 50.25 = 60.25.
    auto angle = [](const std::string& typed, const std::string& read) {
        return SineBar("Inch")({{0, typed}}, [read](TFormSine& f, Example& r) {
            r.ExpectNoMessage();
            r.ExpectAbout(f.Edit1, read);
        });
    };
    Check({
        {1, "Both read as 10.5041666667 degrees", angle("10°30'15\"", "10.5041666667")},
        {1, "Both read as 10.5041666667 degrees", angle("10 30'15\"", "10.5041666667")},
        {1, "10 30 alone means 10°30', 10.5 degrees", angle("10 30", "10.5")},
        {1, "so 10 30 15 reads as 10 degrees and 3015 minutes, 60.25 degrees", angle("10 30 15", "60.25")},
        {1, "-10°30'0\" is -10.5 degrees", angle("-10°30'0\"", "-10.5")},
        {1, "90 deg reads as 90 degrees", Bend("90 deg", [](TBendallw& f, Example& r) {
             r.ExpectNoMessage();
             r.ExpectAbout(f.Edit3, "90");
         })},
        {1, "An angle box that holds nothing but a blank reads as 0 degrees, without a message", angle(" ", "0")},
        {1, "a lone blank in a length box", SineBar("Inch")({{1, " "}}, Shows("' ' is not a valid floating point value."))},
        {1, "A count (holes, pieces) must be a whole number", Cut("10", "0", "2.5", Shows("'2.5' is not a valid integer value."))},
        {1, "a side longer than the hypotenuse, a chord longer than the circle allows", kRight({{0, "6"}, {2, "5"}}, Shows(kInvalid))},
        {1, "a side longer than the hypotenuse, a chord longer than the circle allows", kArcs({{2, "5"}, {3, "11"}}, Shows(kInvalid))},
        {1, "so an arc of 1E30 degrees on a radius of 1E30 is too long",
         kArcs({{0, "1E30"}, {2, "1E30"}}, Shows("Floating point overflow."))},
        {1, "A count too large to work with", kBoltCircle({{0, "40000"}, {2, "1"}}, Shows("Range check error."))},
        {1, "a radius of 2 inches left in the arcs window reads 50.8000000 after the units button",
         kArcs({{2, "2"}}, [](TFormArcs& f, Example& r) {
             // The units button converts the value in the box, not just the caption: 2 inches
             // times 25.4 is 50.8 mm.
             Press(f.Button3);
             r.Expect(f.Edit3, "50.8000000");
         })},
        {1, "a machine-screw number such as #10 (0.190 inch)",
         kSocketHead({{0, "#10"}}, [](TSHData& f, Example& r) { r.Expect(f.Edit1, "0.190"); })},
    });
}

// In the right triangle boxes 0 and 1 are the legs, 2 is the hypotenuse, and angles 3 and 4 lie
// opposite legs 0 and 1. In the oblique one the top angle lies opposite the base, the lower left
// opposite the right side, and the lower right opposite the left side.
TEST_F(HelpExamples, Triangles) {
    Check({
        {3, "Legs 3 and 4 give a hypotenuse of 5.0000000",
         kRight({{0, "3"}, {1, "4"}}, [](TFormTrig& f, Example& r) {
             // The angle opposite the leg of 3 is arctan(3/4) = 36.87 degrees; the two angles add
             // up to 90.
             r.Expect(f.Edit3, "5.0000000");
             r.Expect(f.Edit4, "36.8698976458");
             r.Expect(f.Edit5, "53.1301023542");
         })},
        {3, "A hypotenuse of 10 with 30 degrees",
         kRight({{2, "10"}, {3, "30"}}, [](TFormTrig& f, Example& r) {
             // 10 × sin 30 = 5 for the leg opposite the angle, and 10 × cos 30 = 8.660254 for the
             // other.
             r.Expect(f.Edit1, "5.0000000");
             r.Expect(f.Edit2, "8.6602540");
         })},
        {3, "A leg is longer than the hypotenuse", kRight({{0, "6"}, {2, "5"}}, Shows(kInvalid))},
        {3, "A leg equal to the hypotenuse", kRight({{0, "5"}, {2, "5"}}, Shows(kZero))},
        {3, "two legs one of which is 0", kRight({{0, "3"}, {1, "0"}}, Shows(kZero))},
        {3, "an angle of 0 given with the leg opposite it", kRight({{0, "3"}, {3, "0"}}, Shows(kZero))},
        {3, "an angle of 0 given with the leg opposite it", kRight({{1, "4"}, {4, "0"}}, Shows(kZero))},
        {3, "(an angle box holding only a blank counts as 0)", kRight({{0, "3"}, {3, " "}}, Shows(kZero))},
        {3, "The box quoted holds no number", kRight({{0, "3O"}, {1, "4"}}, Shows("'3O' is not a valid floating point value."))},
        {3, "A side of 0 given with an angle gives no message",
         kRight({{0, "0"}, {3, "30"}}, [](TFormTrig& f, Example& r) {
             // The silence is part of the claim: 0 divided by sin 30 is a plain 0, unlike the
             // cases above where the angle itself is 0.
             r.ExpectNoMessage();
             for (TEdit* side : {f.Edit1, f.Edit2, f.Edit3}) r.Expect(side, "0.0000000");
         })},

        {2, "Sides 3, 4 and 5 on the left, right and bottom sides",
         kOblique({{0, "3"}, {1, "4"}, {2, "5"}}, [](TFormTrig& f, Example& r) {
             // 3, 4, 5 puts the right angle at the top, opposite the base of 5. The help writes it
             // as 90 without decimals, hence ExpectAbout for that box.
             r.Expect(f.Edit11, "53.1301023542");
             r.ExpectAbout(f.Edit10, "90");
             r.Expect(f.Edit12, "36.8698976458");
         })},
        {2, "the window says so with \"No triangle has these sides and angle\"",
         kOblique({{0, "1"}, {2, "0.5"}, {3, "60"}}, [](TFormTrig& f, Example& r) {
             // By the law of sines the lower right angle would need a sine of 1 × sin 60 / 0.5 =
             // 1.73, which no angle has.
             r.ExpectMessage("No triangle has these sides and angle");
             // The side to be found has to stay empty. Checked directly, as the quoted line need
             // not mention it.
             EXPECT_EQ(f.Edit8->Text(), "");
         })},
        {2, "When they come to more than 180 degrees", kOblique({{3, "100"}, {4, "90"}}, Shows("Sum of Angles greater than 180"))},
        {2, "Exactly 180 is allowed", kOblique({{3, "90"}, {4, "90"}}, [](TFormTrig&, Example& r) { r.ExpectNoMessage(); })},
        {2, "(0, 4 and 5 on the left, right and bottom sides)", kOblique({{0, "0"}, {1, "4"}, {2, "5"}}, Shows(kInvalid))},
        {2, "two sides with an angle of 0 between them", kOblique({{0, "3"}, {1, "4"}, {3, "0"}}, Shows(kInvalid))},
        {2, "two sides with an angle of 0 between them", kOblique({{1, "3"}, {2, "4"}, {5, "0"}}, Shows(kInvalid))},
        {2, "three sides with a base of 0", kOblique({{0, "3"}, {1, "4"}, {2, "0"}}, Shows(kZero))},
        {2, "a left side of 3 and a base of 4 with 0 at the top", kOblique({{0, "3"}, {2, "4"}, {3, "0"}}, Shows(kZero))},
        {2, "a base of 10 with 0 at the top and 60 at the lower left", kOblique({{2, "10"}, {3, "0"}, {4, "60"}}, Shows(kZero))},
        {2, "An angle of 0 that is not opposite the side given gives no message",
         kOblique({{2, "10"}, {4, "0"}, {5, "60"}}, [](TFormTrig& f, Example& r) {
             // The top angle is 180 - 0 - 60 = 120. The left side is 10 × sin 60 / sin 120 = 10,
             // and the right side, opposite the angle of 0, comes to 0.
             r.ExpectNoMessage();
             r.Expect(f.Edit7, "10.0000000");
             r.Expect(f.Edit8, "0.0000000");
             r.ExpectAbout(f.Edit10, "120");
         })},
    });
}

TEST_F(HelpExamples, CirclesAndAngles) {
    // A Too Much Information! window, shown and closed with its OK button.
    auto tooMuch = [](TForm* window, TLabel* heading, Given given) {
        // Builds an example for the bolt circle's two modal windows. Captures by value, since the
        // example runs after this lambda has returned; the window pointers are the shared ones
        // made in SetUp.
        return [=](Example& r) {
            bool shown = false;
            // The answer is registered before the calculator runs, because the modal window opens
            // during the press of the Calculate button. If it does not come up, the flag stays
            // false and ExpectWindow fails.
            r.env().AnswerModal(window, [&](TForm& w) {
                shown = w.Showing();
                Press(w.DefaultButton());
            });
            // There is nothing to read from the calculator itself, so the reading step is empty.
            kBoltCircle(given, [](TFormBHC&, Example&) {})(r);
            r.ExpectWindow(shown, heading->Caption());
        };
    };
    Check({
        {5, "X Coord. -3 and Y Coord. -4 give a radius of 5.0000000",
         kBoltCircle({{3, "-3"}, {4, "-4"}}, [](TFormBHC& f, Example& r) {
             // The radius is the root of 9 + 16. Both coordinates are negative, so the angle lies
             // in the third quadrant: 180 + 53.1301024.
             r.Expect(f.Edit3, "5.0000000");
             r.Expect(f.Edit2, "233.1301024");
         })},
        {5, "so Radius 5 with X Coord. 6 gives an angle of 0.0000000",
         kBoltCircle({{0, "4"}, {2, "5"}, {3, "6"}}, [](TFormBHC& f, Example& r) {
             r.ExpectNoMessage();
             r.Expect(f.Edit2, "0.0000000");
         })},
        {5, "and with Y Coord. 6 an angle of 90.0000000",
         kBoltCircle({{0, "4"}, {2, "5"}, {4, "6"}}, [](TFormBHC& f, Example& r) {
             r.ExpectNoMessage();
             r.Expect(f.Edit2, "90.0000000");
         })},
        {5, "Radius 10, Hole Dia. 1 and Web Dist. 2 give 21 holes",
         kBoltCircle({{2, "10"}, {5, "1"}, {6, "2"}}, [](TFormBHC& f, Example& r) {
             // With 21 holes the centres are 20 × sin(180/21) = 2.9808453 apart; less the hole
             // diameter of 1 that leaves the web of 1.9808453 written back in place of the 2
             // typed.
             r.Expect(f.Edit1, "21");
             r.Expect(f.Edit7, "1.9808453");
         })},
        {5, "Radius 1, Hole Dia. 0.1 and Web Dist. -0.05 give 62 holes",
         kBoltCircle({{2, "1"}, {5, "0.1"}, {6, "-0.05"}}, [](TFormBHC& f, Example& r) {
             r.ExpectNoMessage();
             r.Expect(f.Edit1, "62");
         })},
        {5, "Four holes at an angle of 45 on a radius of 2 around X Cen. 10 and Y Cen. 5",
         [](Example& r) {
             // The hole list is written as TEMP.TXT in the current folder, so the example works
             // inside a scratch folder. It has to live until the file has been read, which is why
             // the calculator is run within this scope.
             ScratchDir here(ScratchDir::Enter);
             kBoltCircle({{0, "4"}, {1, "45"}, {2, "2"}, {5, "0.5"}, {7, "10"}, {8, "5"}}, [&](TFormBHC& f, Example& r) {
                 Press(f.Button5);
                 std::ifstream list(here.File("TEMP.TXT"));
                 std::vector<std::string> lines;
                 // Cuts the carriage return that std::getline leaves on a line ended by CR LF.
                 // Without one, find gives npos and the line stays whole.
                 for (std::string line; std::getline(list, line);) lines.push_back(line.substr(0, line.find('\r')));
                 // Guards lines[6]. It leaves just this reading step; the table goes on with the
                 // next entry.
                 ASSERT_GT(lines.size(), 6u);
                 // The first hole at 45 degrees: 2 × cos 45 = 1.4142 added to the centre, 10 for X
                 // and 5 for Y. Six lines come before it in the list.
                 r.Expect(lines[6], "X11.4142 Y6.4142");
             })(r);
         }},
        {5, "Three or four of them bring up the window Too Much Information!",
         tooMuch(HoleCirErr1, HoleCirErr1->Label1, {{1, "30"}, {2, "5"}, {3, "1"}})},
        {5, "With all four filled the window Too Much Information! asks you to leave one of them empty",
         tooMuch(HoleCirErr2, HoleCirErr2->Label1, {{0, "6"}, {2, "5"}, {5, "1"}, {6, "1"}})},
        {5, "Holes must be a whole number", kBoltCircle({{0, "2.5"}, {2, "1"}}, Shows("'2.5' is not a valid integer value."))},
        {5, "too many holes, more than 32767", kBoltCircle({{0, "32768"}, {2, "1"}}, Shows("Range check error."))},
        {5, "or a web of exactly minus the hole diameter", kBoltCircle({{2, "1"}, {5, "0.1"}, {6, "-0.1"}}, Shows("Range check error."))},
        {5, "a radius of 0.01 for a hole of 1", kBoltCircle({{2, "0.01"}, {5, "1"}}, Shows(kZero))},
        {5, "such as -0.05 for a hole of 1", kBoltCircle({{2, "-0.05"}, {5, "1"}}, Shows(kZero))},
        {5, "an angle of 0 with Y Coord.", kBoltCircle({{0, "4"}, {1, "0"}, {4, "3"}}, Shows(kZero))},
        {5, "a Y Coord. equal to minus the radius", kBoltCircle({{0, "4"}, {2, "5"}, {4, "-5"}}, Shows(kZero))},
        {5, "(Radius 5 with X Coord. -6)", kBoltCircle({{0, "4"}, {2, "5"}, {3, "-6"}}, Shows(kInvalid))},
        {5, "a radius below 0 (-1 for a hole of 0.1)",
         kBoltCircle({{2, "-1"}, {5, "0.1"}}, Shows("The hole count cannot be found from these values."))},
        {5, "a web below minus the hole diameter (-0.2 for a hole of 0.1)",
         kBoltCircle({{2, "1"}, {5, "0.1"}, {6, "-0.2"}}, Shows("The hole count cannot be found from these values."))},

        {7, "An angle of 90 degrees on a radius of 10",
         kArcs({{0, "90"}, {2, "10"}}, [](TFormArcs& f, Example& r) {
             // Height 10 × (1 - cos 45), chord 20 × sin 45, and arc length 10 × π/2.
             r.Expect(f.Edit2, "2.9289322");
             r.Expect(f.Edit4, "14.1421356");
             r.Expect(f.Edit5, "15.7079633");
         })},
        {7, "A chord height of 2 on a chord of 8 gives a radius of 5.0000000",
         kArcs({{1, "2"}, {3, "8"}}, [](TFormArcs& f, Example& r) { r.Expect(f.Edit3, "5.0000000"); })},
        {7, "A chord height of 8 on a chord of 8 gives 253.739795292 degrees",
         kArcs({{1, "8"}, {3, "8"}}, [](TFormArcs& f, Example& r) {
             // The radius is (8² + 4²) / (2 × 8) = 5. The height is larger than the radius, so the
             // arc is more than half a circle; the same chord and radius given without the height
             // yield the smaller arc of 106.26 degrees.
             r.Expect(f.Edit1, "253.739795292");
             r.Expect(f.Edit3, "5.0000000");
             r.Expect(f.Edit5, "22.1429744");
         })},
        {7, "a chord of 8 on a radius of 5 gives 106.260204708 degrees",
         kArcs({{2, "5"}, {3, "8"}}, [](TFormArcs& f, Example& r) { r.Expect(f.Edit1, "106.260204708"); })},
        {7, "a chord height of half the chord", kArcs({{1, "4"}, {3, "8"}}, Shows(kZero))},
        {7, "or equal to the radius", kArcs({{1, "5"}, {2, "5"}}, Shows(kZero))},
        {7, "a chord of twice the radius", kArcs({{2, "5"}, {3, "10"}}, Shows(kZero))},
        {7, "a chord height of 0 with the chord", kArcs({{1, "0"}, {3, "8"}}, Shows(kZero))},
        {7, "an angle of 0 with the arc length, the chord height or the chord", kArcs({{0, "0"}, {4, "5"}}, Shows(kZero))},
        {7, "an angle of 0 with the arc length, the chord height or the chord", kArcs({{0, "0"}, {1, "1"}}, Shows(kZero))},
        {7, "an angle of 0 with the arc length, the chord height or the chord", kArcs({{0, "0"}, {3, "8"}}, Shows(kZero))},
        {7, "or a radius of 0 with the arc length", kArcs({{2, "0"}, {4, "5"}}, Shows(kZero))},
        {7, "(11 on a radius of 5)", kArcs({{1, "11"}, {2, "5"}}, Shows(kInvalid))},
        {7, "(11 on a radius of 5)", kArcs({{2, "5"}, {3, "11"}}, Shows(kInvalid))},
        {7, "An angle of 0 with the radius gives no message",
         kArcs({{0, "0"}, {2, "5"}}, [](TFormArcs& f, Example& r) {
             // Height, chord and arc length all shrink to 0 without a division by the angle, so no
             // box appears.
             r.ExpectNoMessage();
             for (TEdit* e : {f.Edit2, f.Edit4, f.Edit5}) r.Expect(e, "0.0000000");
         })},
        {7, "the box quoted holds no number", kArcs({{0, "90"}, {2, "ten"}}, Shows("'ten' is not a valid floating point value."))},

        {4, "Front and side views at 45 degrees each give a section angle of 35.264389683",
         kType1({{0, "45"}, {1, "45"}}, [](TCompound& f, Example& r) {
             r.Expect(f.Edit3, "35.264389683");
             r.Expect(f.Edit4, "45.000000000");
         })},
        {4, "A front-view angle of 30 and a side-view angle of 45 give a section angle of 26.565051177",
         kType2({{0, "30"}, {1, "45"}}, [](TCompound& f, Example& r) { r.Expect(f.Edit5, "26.565051177"); })},
        {4, "on Type 1 an angle of 0", kType1({{0, "0"}, {1, "45"}}, Shows(kZero))},
        {4, "on Type 1 an angle of 0", kType1({{2, "30"}, {3, "0"}}, Shows(kZero))},
        {4, "or a section angle equal to the view angle given with it", kType1({{0, "45"}, {2, "45"}}, Shows(kZero))},
        {4, "on Type 2 a side-view or section angle of 0 when the front-view angle is to be found", kType2({{1, "0"}, {2, "30"}}, Shows(kZero))},
        {4, "on Type 2 a side-view or section angle of 0 when the front-view angle is to be found", kType2({{1, "45"}, {2, "0"}}, Shows(kZero))},
        {4, "on Type 1 a section angle larger than the front-view or side-view angle given with it",
         kType1({{0, "30"}, {2, "45"}}, Shows(kInvalid))},
        {4, "on Type 1 a section angle larger than the front-view or side-view angle given with it",
         kType1({{1, "30"}, {2, "45"}}, Shows(kInvalid))},
        {4, "on Type 2 a section angle larger than the side-view angle", kType2({{1, "30"}, {2, "45"}}, Shows(kInvalid))},
        {4, "the box quoted holds no number", kType1({{0, "45"}, {1, "45x"}}, Shows("'45x' is not a valid floating point value."))},
    });
}

TEST_F(HelpExamples, SetUpsAndGauging) {
    // A copy of kTaper with the open step replaced; the box list and the closing Tab stay as they
    // are.
    Calculator<TFormtaper> perFoot = kTaper;
    perFoot.open = [](TFormtaper& f) {
        Open(f, f.Button3);
        Press(f.Button4);
        // Two presses step the taper unit to inches per foot. The caption check makes a changed
        // order of units visible, as 0.75 would otherwise be read in another unit. The expected
        // 8.2539053 fits a half angle of arctan(0.75/24): 0.25 / sin 1.79 + 0.25.
        Press(f.Button4);
        EXPECT_EQ(f.Button4->Caption(), "In/Ft");
    };
    Check({
        {6, "A 5 inch bar at 30 degrees needs 2.5000000 inches of blocks",
         SineBar("Inch")({{0, "30"}}, [](TFormSine& f, Example& r) { r.Expect(f.Edit2, "2.5000000"); })},
        {6, "1 inch of blocks under a 5 inch bar gives 11.5369590328 degrees",
         SineBar("Inch")({{1, "1"}}, [](TFormSine& f, Example& r) { r.Expect(f.Edit1, "11.5369590328"); })},
        {6, "A 127 mm bar at 10 degrees needs 22.0533186 mm",
         SineBar("mm")({{0, "10"}}, [](TFormSine& f, Example& r) { r.Expect(f.Edit2, "22.0533186"); })},
        {6, "the 5 inch bar with 1 inch of blocks becomes the 127.000 mm bar with 25.4000000 mm",
         SineBar("Inch")({{1, "1"}}, [](TFormSine& f, Example& r) {
             // Pressed after the angle has been solved. The bar and the blocks are both scaled by
             // 25.4, so the angle stays valid.
             Press(f.Button3);
             r.Expect(f.ComboBox1, "127.000");
             r.Expect(f.Edit2, "25.4000000");
         })},
        {6, "the height is larger than the bar length", SineBar("Inch")({{2, "5"}, {1, "6"}}, Shows(kInvalid))},
        {6, "the height equals the bar length (a bar standing upright)", SineBar("Inch")({{2, "5"}, {1, "5"}}, Shows(kZero))},
        {6, "the box quoted holds no number", SineBar("Inch")({{0, "3O"}}, Shows("'3O' is not a valid floating point value."))},

        {8, "Large ball 1, small ball 0.5 and a taper of 7 degrees give a distance of 4.3451021",
         kTaper({{0, "1"}, {1, "0.5"}, {3, "7"}}, [](TFormtaper& f, Example& r) { r.Expect(f.Edit3, "4.3451021"); })},
        {8, "a taper of 0.75 inch per foot with the same balls gives 8.2539053",
         perFoot({{0, "1"}, {1, "0.5"}, {3, "0.75"}}, [](TFormtaper& f, Example& r) { r.Expect(f.Edit3, "8.2539053"); })},
        {8, "the large-ball box holds a diameter no larger than the small ball's",
         kTaper({{0, "0.5"}, {1, "1"}, {3, "7"}}, Shows("Top Dia. is Smaller Than Bottom Dia."))},
        {8, "the large-ball box holds a diameter no larger than the small ball's",
         kTaper({{0, "1"}, {1, "1"}, {3, "7"}}, Shows("Top Dia. is Smaller Than Bottom Dia."))},
        {8, "a distance equal to the difference of the diameters", kTaper({{0, "1"}, {1, "0.5"}, {2, "0.5"}}, Shows(kZero))},
        {8, "or a taper of 0", kTaper({{0, "1"}, {1, "0.5"}, {3, "0"}}, Shows(kZero))},
        {8, "or a taper of 0", kTaper({{1, "0.5"}, {2, "1"}, {3, "0"}}, Shows(kZero))},
        {8, "the box quoted holds no number", kTaper({{0, "1"}, {1, "½"}, {3, "7"}}, Shows("'½' is not a valid floating point value."))},
        {8, "a distance shorter than the difference of the diameters", kTaper({{0, "1"}, {1, "0.5"}, {2, "0.25"}}, Shows(kInvalid))},

        {9, "An external dovetail with a narrow width of 1, an angle of 60 and a depth of 0.5",
         kExternal({{2, "1"}, {3, "60"}, {4, "0.5"}}, [](TDovetailForm& f, Example& r) {
             // The wide width is 1 + 2 × 0.5 / tan 60. No pin was given, so the window picks
             // 0.375, and the measurement over pins is 1 + 0.375 × (1 + 1 / tan 30) = 2.0245191.
             r.Expect(f.Edit1, "1.5773503");
             r.ExpectAbout(f.Edit6, "0.375");
             r.Expect(f.Edit2, "2.0245191");
         })},
        {9, "the same internal slot measures 0.5528312 between the pins",
         kInternal({{2, "1"}, {3, "60"}, {4, "0.5"}}, [](TDovetailForm& f, Example& r) { r.Expect(f.Edit2, "0.5528312"); })},
        {9, "Type the angle in decimal degrees (30°30' is 30.5)",
         kExternal({{2, "1"}, {3, "30°30'"}, {4, "0.5"}}, [](TDovetailForm& f, Example& r) {
             // This box takes decimal degrees, unlike the sine bar's. The minute sign ends the
             // quoted text, which gives two quote marks in a row in the message.
             r.ExpectMessage("'30°30'' is not a valid floating point value.");
             // The calculator's finish step has already been used up by the failed try, so the
             // corrected angle needs its own press of the button.
             FillThroughDesktop(f.Edit4, "30.5");
             Press(f.Button2);
             r.ExpectNoMessage();
             r.ExpectAbout(f.Edit4, "30.5");
         })},
        {9, "an angle of 0;", kExternal({{2, "1"}, {3, "0"}, {4, "0.5"}}, Shows(kZero))},
        {9, "the two widths equal when the angle is to be found from them and the depth",
         kExternal({{0, "1"}, {2, "1"}, {4, "0.5"}}, Shows(kZero))},
        {9, "a measurement equal to the narrow width plus one pin (external)",
         kExternal({{1, "1.375"}, {2, "1"}, {4, "0.5"}, {5, "0.375"}}, Shows(kZero))},
        {9, "or the wide width less one pin (internal)",
         kInternal({{0, "1.5"}, {1, "1.125"}, {4, "0.5"}, {5, "0.375"}}, Shows(kZero))},
        {9, "or a pin whose radius equals the depth", kExternal({{0, "2"}, {1, "2.5"}, {4, "0.5"}, {5, "1"}}, Shows(kZero))},
        {9, "or a pin whose radius equals the depth", kInternal({{1, "1"}, {2, "1"}, {4, "0.5"}, {5, "1"}}, Shows(kZero))},
        {9, "a pin too large to touch its corner", kExternal({{0, "1"}, {1, "2"}, {4, "0.6"}, {5, "1"}}, Shows(kInvalid))},
        {9, "a pin too large to touch its corner", kInternal({{1, "1"}, {2, "2"}, {4, "0.6"}, {5, "1"}}, Shows(kInvalid))},

        {15, "An 82-degree countersink 0.1 deep is 0.17386 across",
         kCountersink({{0, "82"}, {1, "0.1"}}, [](TCSink& f, Example& r) { r.Expect(f.Edit3, "0.17386"); })},
        {15, "to be 0.5 across it must go 0.28759 deep",
         kCountersink({{0, "82"}, {2, "0.5"}}, [](TCSink& f, Example& r) { r.Expect(f.Edit2, "0.28759"); })},
        {15, "A depth of 0.25 for a diameter of 0.5 is a 90-degree countersink",
         kCountersink({{1, "0.25"}, {2, "0.5"}}, [](TCSink& f, Example& r) { r.ExpectAbout(f.Edit1, "90"); })},
        {15, "an angle of 0, or a depth of 0, given with the diameter", kCountersink({{0, "0"}, {2, "0.5"}}, Shows(kZero))},
        {15, "an angle of 0, or a depth of 0, given with the diameter", kCountersink({{1, "0"}, {2, "0.5"}}, Shows(kZero))},
        {15, "the box quoted holds no number",
         kCountersink({{0, "82"}, {1, ".1 in"}}, Shows("'.1 in' is not a valid floating point value."))},
    });
}

TEST_F(HelpExamples, SheetMetalAndMachining) {
    auto overflow = [](TBendallw& f, Example& r) {
        // Past the limit the word stands in the result boxes and no error box appears. Edit4 is
        // left out, as the claim concerns the other three.
        r.ExpectNoMessage();
        for (TEdit* e : {f.Edit5, f.Edit6, f.Edit7}) r.Expect(e, "Overflow");
    };
    // The four results in a fixed order, to compare two runs as a whole.
    auto results = [](TBendallw& f) { return TextsOf({f.Edit4, f.Edit5, f.Edit6, f.Edit7}); };
    Check({
        {10, "A sheet of 0.0625 with a radius of 0.125 bent 90 degrees",
         Bend("90", [](TBendallw& f, Example& r) {
             // Set back 0.1875 × tan 45 = 0.1875. Edit6 is twice the set back less the allowance,
             // 0.375 - 0.2402245 = 0.1347755, and Edit7 is minus half of that.
             r.Expect(f.Edit4, "0.2402245");
             r.Expect(f.Edit5, "0.1875000");
             r.Expect(f.Edit6, "0.1347755");
             r.Expect(f.Edit7, "-0.0673877");
         })},
        {10, "An angle of 179.99 is still worked out, with a set back of 2148.5917160",
         Bend("179.99", [](TBendallw& f, Example& r) { r.Expect(f.Edit5, "2148.5917160"); })},
        {10, "from just above 179.99 (179.995, say) up to 180", Bend("179.995", overflow)},
        {10, "from just above 179.99 (179.995, say) up to 180", Bend("180", overflow)},
        {10, "An angle over 180 empties the results",
         Bend("180.5", [&](TBendallw& f, Example& r) {
             r.ExpectNoMessage();
             // Four empty strings: the boxes must be cleared, not left with figures or the word
             // Overflow.
             EXPECT_EQ(results(f), std::vector<std::string>(4, ""));
         })},
        {10, "A negative angle gives the same results with their signs reversed down to -179.99",
         [&](Example& r) {
             // Runs the window with an angle and with its negative and compares all four results.
             // No figure is passed to Expect, so for this entry the help is checked for the quote
             // alone.
             for (const std::string angle : {"90", "179.99"}) {
                 std::vector<std::string> positive, negative;
                 Bend(angle, [&](TBendallw& f, Example&) { positive = results(f); })(r);
                 Bend("-" + angle, [&](TBendallw& f, Example&) { negative = results(f); })(r);
                 // Flips the sign in the text itself, "-0.0673877" to "0.0673877" and "0.1875000"
                 // to "-0.1875000", so the digits must match exactly.
                 for (std::string& t : positive) t = t[0] == '-' ? t.substr(1) : "-" + t;
                 EXPECT_EQ(negative, positive) << angle;
             }
             // No list was cleared between the runs, so this covers both angles with both signs.
             r.ExpectNoMessage();
         }},
        {10, "so -200 gives Overflow where 200 empties the results", Bend("-200", overflow)},
        {10, "a bend angle above 179.99 and up to 180 degrees (179.995, 180), or below -179.99 (-179.995, -200)",
         Bend("-179.995", overflow)},
        {10, "the box quoted holds no number", Bend("9O", Shows("'9O' is not a valid floating point value."))},

        {11, "A 0.5 inch cutter at 300 feet per minute runs at 2291.8312 RPM",
         Feeds("Inch", false)({{0, "0.5"}, {1, "300"}}, [](Tfeedsped& f, Example& r) { r.Expect(f.RpmEdit, "2291.8312"); })},
        {11, "1000 RPM with 4 teeth at 0.002 gives 8.000000 inches per minute",
         Feeds("Inch", false)({{2, "1000"}, {3, "4"}, {4, "0.002"}}, [](Tfeedsped& f, Example& r) { r.Expect(f.IpmEdit, "8.000000"); })},
        {11, "a 1/4-20 tap at 30 feet per minute runs at 458.3662 RPM",
         Feeds("Inch", true)({{0, "1/4"}, {1, "30"}, {4, "20"}}, [](Tfeedsped& f, Example& r) {
             // 30 × 12 / (π × 0.25) = 458.3662 RPM, and a tap of 20 threads per inch advances
             // 458.3662 / 20 inches per minute.
             r.Expect(f.RpmEdit, "458.3662");
             r.Expect(f.IpmEdit, "22.918310");
             Press(f.Button1);
             // The button replaces the speed with a rounder one and the feed follows it: 440 / 20
             // = 22.
             r.Expect(f.RpmEdit, "440.0000");
             r.Expect(f.IpmEdit, "22.000000");
         })},
        {11, "An M6 tap at 10 metres per minute runs at 530.5165 RPM",
         Feeds("mm", true)({{0, "6"}, {1, "10"}, {4, "1"}}, [](Tfeedsped& f, Example& r) {
             // In metric, 10 × 1000 / (π × 6) = 530.5165. With a pitch of 1 mm the feed equals the
             // speed, so both read 520 after the button.
             r.Expect(f.RpmEdit, "530.5165");
             Press(f.Button1);
             r.Expect(f.RpmEdit, "520.0000");
             r.Expect(f.IpmEdit, "520.000000");
         })},
        {11, "with a pitch of 0.35 also 520.0000 RPM",
         Feeds("mm", true)({{0, "6"}, {1, "10"}, {4, "0.35"}}, [](Tfeedsped& f, Example& r) {
             Press(f.Button1);
             r.Expect(f.RpmEdit, "520.0000");
         })},
        {11, "with a pitch of 0.907 only 530.0000 RPM",
         Feeds("mm", true)({{0, "6"}, {1, "10"}, {4, "0.907"}}, [](Tfeedsped& f, Example& r) {
             Press(f.Button1);
             r.Expect(f.RpmEdit, "530.0000");
         })},
        {11, "the feed needs the spindle speed first",
         Feeds("Inch", false)({{3, "4"}, {4, "0.002"}}, Shows("'' is not a valid floating point value."))},
        {11, "a spindle speed of 0 when the diameter is to be found", Feeds("Inch", false)({{1, "300"}, {2, "0"}}, Shows(kZero))},
        {11, "or in tap mode a thread count of 0", Feeds("Inch", true)({{2, "500"}, {4, "0"}}, Shows(kZero))},
        {11, "or a feed rate of 0 when the thread count is to be found", Feeds("Inch", true)({{2, "500"}, {5, "0"}}, Shows(kZero))},

        {12, "The 1/4-20 tap stands beside number drill 07 (0.2010)",
         [](Example& r) {
             TDrillchart f;
             Open(f, f.Button1);
             // Builds the help's own wording from the chart's cells, so a moved tap, drill or
             // decimal breaks the sentence. Column 1 is the drill number, 2 its decimal, and 3 and
             // 4 hold taps.
             auto beside = [&](int col, int row) {
                 return f.StringGrid1->Cell(col, row) + " tap stands beside number drill " + f.StringGrid1->Cell(1, row) +
                        " (" + f.StringGrid1->Cell(2, row) + ")";
             };
             r.Expect(beside(3, 86), "1/4-20 tap stands beside number drill 07 (0.2010)");
             r.Expect(beside(4, 70), "#10-32 tap stands beside number drill 21 (0.1590)");
         }},
        {12, "1/4 and the letter E are the same drill, 0.2500",
         [](Example& r) {
             TDrillchart f;
             Open(f, f.Button1);
             r.Expect(f.StringGrid1->Cell(0, 100) + " and the letter " + f.StringGrid1->Cell(1, 100) +
                          " are the same drill, " + f.StringGrid1->Cell(2, 100),
                      "1/4 and the letter E are the same drill, 0.2500");
         }},
        {12, "holds a chart of 178 twist drills, from number drill 80 (0.0135 inch) to 1 27/64 inch",
         [](Example& r) {
             TDrillchart f;
             Open(f, f.Button1);
             // Rows 1 to 178 hold the drills; the two taken off are the heading row 0 and one row
             // after the last drill.
             r.Expect(std::to_string(f.StringGrid1->RowCount() - 2), "178");
             r.Expect(f.StringGrid1->Cell(1, 1) + " (" + f.StringGrid1->Cell(2, 1) + " inch)", "80 (0.0135 inch)");
             r.Expect(f.StringGrid1->Cell(0, 178), "1 27/64");
         }},
        {12, "the drills beside the taps give from 61.24 % (9/16-18, 5/8-18) to 73.01 % (#0-80) of thread",
         [](Example& r) {
             TDrillchart f;
             Open(f, f.Button1);
             std::string lowest, highest;
             // Start values outside the range of a percentage, so the first tap found replaces
             // both.
             double low = 101, high = -1;
             for (int row = 1; row <= 178; ++row)
                 for (int col = 3; col <= 4; ++col) {
                     const std::string tap = f.StringGrid1->Cell(col, row);
                     if (tap.empty()) continue;
                     // Split at the last hyphen: "9/16-18" gives 9/16 and 18, "#10-32" gives #10
                     // and 32.
                     std::string major = tap.substr(0, tap.rfind('-'));
                     // The chart writes the one-inch size with an inch sign, which is taken off
                     // before it is typed into the major diameter box.
                     if (major == "1\"") major = "1";
                     Press(f.Button2);
                     const Boxes boxes{f.Edit1, f.Edit2, f.Edit3, f.Edit4};
                     // The empty third text blanks the % thread, so the window works it out from
                     // the drill's decimal in the fourth.
                     const std::string given[] = {major, tap.substr(tap.rfind('-') + 1), "", f.StringGrid1->Cell(2, row)};
                     for (size_t i = 0; i < boxes.size(); ++i) FillThroughDesktop(boxes[i], given[i]);
                     Press(f.Button4);
                     const double pct = std::stod(f.Edit3->Text());
                     // Comparing for equality is sound here, since both numbers come from texts
                     // shown with the same few decimals. Ties are added in chart order, which
                     // gives "9/16-18, 5/8-18" as the help has it.
                     if (pct < low) low = pct, lowest = f.Edit3->Text() + " % (" + tap;
                     else if (pct == low) lowest += ", " + tap;
                     if (pct > high) high = pct, highest = f.Edit3->Text() + " % (" + tap;
                 }
             r.ExpectNoMessage();
             // The texts were collected with an open parenthesis; closing it here completes the
             // help's wording.
             r.Expect(lowest + ")", "61.24 % (9/16-18, 5/8-18)");
             r.Expect(highest + ")", "73.01 % (#0-80)");
         }},
        {12, "the 1/4-20 tap drill, number 07, gives 69.08 %, where the calculator, asked for 75 %, marks number 09",
         [](Example& r) {
             // Two runs for one line of the help: first the percentage from the drill, then the
             // drill from the default percentage. The outer Example is passed to both, so their
             // texts are looked up together.
             Thread("Inch")({{0, "1/4"}, {1, "20"}, {2, ""}, {3, "0.2010"}}, [](TDrillchart& f, Example& r) {
                 r.Expect(f.Edit3, "69.08");
             })(r);
             Thread("Inch")({{0, "1/4"}, {1, "20"}}, [](TDrillchart& f, Example& r) {
                 r.ExpectAbout(f.Edit3, "75");
                 ExpectMarked(f, r, "09");
             })(r);
         }},

        {18, "A 1/4-20 thread at 75 % needs a hole of 0.195873",
         Thread("Inch")({{0, "1/4"}, {1, "20"}}, [](TDrillchart& f, Example& r) {
             // The hole is 0.25 - 1.082532 / 20 = 0.195873 and the marked drill is the one of
             // 0.1960. The metric example follows the same sum: 6 - 1.082532 × 1 = 4.917468.
             r.Expect(f.Edit4, "0.195873");
             r.Expect(f.Edit5, "0.217524");
             ExpectMarked(f, r, "09", "0.1960");
         })},
        {18, "M6 × 1 at 75 % needs 4.917468",
         Thread("mm")({{0, "6"}, {1, "1"}}, [](TDrillchart& f, Example& r) { r.Expect(f.Edit4, "4.917468"); })},
        {18, "20 threads per inch is 1.2700000 mm",
         Thread("Inch")({{1, "20"}}, [](TDrillchart& f, Example& r) {
             // Changing the unit turns threads per inch into a pitch: 25.4 / 20 = 1.27 mm.
             Press(f.Button1);
             r.Expect(f.Edit2, "1.2700000");
         })},
        {18, "number drill 07, 0.2010, in a 1/4-20 thread gives 69.08 % and marks 13/64",
         Thread("Inch")({{0, "1/4"}, {1, "20"}, {2, ""}, {3, "0.2010"}}, [](TDrillchart& f, Example& r) {
             r.Expect(f.Edit3, "69.08");
             ExpectMarked(f, r, "13/64");
         })},
        {18, "a pitch of 0 threads per inch", Thread("Inch")({{0, "0.25"}, {1, "0"}}, Shows(kZero))},
        {18, "(typed as 0.0: a lone 0 is emptied)", Thread("Inch")({{0, "0.25"}, {2, "0.0"}, {3, "0.2"}}, Shows(kZero))},
        {18, "in inches, a minor diameter equal to the major one when the pitch is to be found",
         Thread("Inch")({{0, "0.25"}, {3, "0.25"}}, Shows(kZero))},
        {18, "With the pitch given, a minor diameter equal to the major one is no fault: it gives 12.50 %",
         Thread("Inch")({{0, "0.25"}, {1, "20"}, {2, ""}, {3, "0.25"}}, [](TDrillchart& f, Example& r) {
             r.ExpectNoMessage();
             r.Expect(f.Edit3, "12.50");
         })},
        {18, "In millimetres a pitch of 0 gives no message",
         Thread("mm")({{0, "6"}, {1, "0"}}, [](TDrillchart& f, Example& r) {
             // With a pitch of 0 nothing is taken off the major diameter, so both results equal
             // it. They are compared with the text of Edit1 because the help names no figure.
             r.ExpectNoMessage();
             EXPECT_EQ(f.Edit4->Text(), f.Edit1->Text());
             EXPECT_EQ(f.Edit5->Text(), f.Edit1->Text());
         })},
        {18, "the box quoted holds no number or size",
         Thread("Inch")({{0, "1/4"}, {1, "2O"}}, Shows("'2O' is not a valid floating point value."))},

        {13, "A sprocket of 20 teeth for number 40 chain (pitch 0.5, rollers 0.312)",
         Sprocket("0.312", [](Tsprokmain& f, Example& r) {
             // The pitch diameter is 0.5 / sin(180/20) = 3.1962266.
             r.Expect(f.Edit5, "3.1962266");
             r.Expect(f.Edit6, "3.5149166");
         })},
        {13, "a roller diameter of 0", Sprocket("0", Shows(kInvalid))},
        {13, "(0.5 on a pitch of 0.5)", Sprocket("0.5", Shows(kInvalid))},
        {13, "the box quoted holds no number", Sprocket("5/16", Shows("'5/16' is not a valid floating point value."))},
    });
}

TEST_F(HelpExamples, ScrewsAndStock) {
    Check({
        {14, "A nominal diameter of 0.3 shows the 1/4 screw",
         kSocketHead({{0, "0.3"}}, [](TSHData& f, Example& r) { r.Expect(SizeShown(f), "1/4"); })},
        {14, "a key of 3/8 shows the 1/2 screw", kSocketHead({{5, "3/8"}}, [](TSHData& f, Example& r) { r.Expect(SizeShown(f), "1/2"); })},
        {14, "switching from the 1 1/4 inch screw shows M48",
         kSocketHead({{0, "1 1/4"}}, [](TSHData& f, Example& r) {
             // Makes sure the inch screw was found before the switch, so that M48 really comes
             // from 1 1/4.
             EXPECT_EQ(SizeShown(f), "1 1/4");
             Press(f.Button4);
             // Keeps what stands before the decimal point and puts the M in front, as the help
             // writes metric sizes.
             r.Expect("M" + f.Edit7->Text().substr(0, f.Edit7->Text().find('.')), "M48");
         })},
        {14, "It also sets Dimensions = to the unit of the new series",
         kSocketHead({{0, "1/4"}}, [](TSHData& f, Example&) {
             // Sets the dimension unit apart from the series before each change of series. The
             // second check of Button5 for "Inch" would fail if changing the series merely toggled
             // the dimension unit instead of setting it.
             Press(f.Button5);
             ASSERT_EQ(f.Button5->Caption(), "mm");
             Press(f.Button4);
             EXPECT_EQ(f.Button4->Caption(), "mm");
             Press(f.Button5);
             ASSERT_EQ(f.Button5->Caption(), "Inch");
             Press(f.Button4);
             EXPECT_EQ(f.Button4->Caption(), "Inch");
             EXPECT_EQ(f.Button5->Caption(), "Inch");
         })},
        {14, "the box quoted holds no number or size", kSocketHead({{1, "abc"}}, Shows("'abc' is not a valid floating point value."))},

        {16, "Twelve parts of 10 inches with 0.125 allowance and the 0.040 kerf",
         Cut("10", "0.125", "12", [](TMaterialCalc& f, Example& r) {
             // The kerf was not typed, so this is the default. One cut is 10 + 0.125 + 0.040 =
             // 10.165 inches; twelve make 121.98 inches, or 10.165 feet.
             r.Expect(f.Edit3, "0.040");
             r.Expect(f.Edit12, "10.1650");
             r.Expect(f.Edit8, "121.98");
             r.Expect(f.Edit9, "10.165");
             // A 10-foot bar holds 120 / 10.165, so 11 whole parts, and twelve parts need 2 bars.
             // The waste is in feet: 20 - 10.165 = 9.835. The 12-foot bar holds 14, so one is
             // enough and 12 - 10.165 = 1.835 is left.
             r.Expect(f.Edit5, "2");
             r.Expect(f.Edit16, "11");
             r.Expect(f.Edit19, "9.835");
             r.Expect(f.Edit6, "1");
             r.Expect(f.Edit17, "14");
             r.Expect(f.Edit20, "1.835");
         })},
        {16, "a default kerf of 0.0625 shows as 0.063",
         [](Example& r) {
             // Set before the window opens so that it shows up as the default kerf. The change
             // lasts until the end of this test, since SetUp is what resets Settings; an example
             // that counts on the 0.040 kerf has to stand before this one.
             Settings.DefaultKerfIn = 0.0625L;
             Cut("10", "0", "1", [](TMaterialCalc& f, Example& r) {
                 r.Expect(f.Edit3, "0.063");
                 r.Expect(f.Edit12, "10.0630");
             })(r);
             // The rounding to 0.063 is in the window; the stored setting keeps its full value.
             r.Expect(FormatGeneral(Settings.DefaultKerfIn, 15), "0.0625");
         }},
        {16, "an allowance of 0.125 goes to 3.175 mm and comes back as 0.13",
         Cut("10", "0.125", "12", [](TMaterialCalc& f, Example& r) {
             Press(f.Button3);
             r.Expect(f.Edit2, "3.175");
             Press(f.Button3);
             r.Expect(f.Edit2, "0.13");
         })},
        {16, "A round steel bar 2 across and 12 long",
         kMaterial({{2, "12"}}, [](TMaterialCalc& f, Example& r) {
             // Shape and material are chosen before the sizes are typed, and Fill's closing Tab
             // then brings the results up to date. Edit12, the cut length in other examples, is
             // typed over here as the length of the bar.
             Choose(f.ComboBox1, "Round");
             Choose(f.ComboBox2, "Steel");
             Fill(f, {{f.Edit10, "2"}, {f.Edit12, "12"}});
             // Volume π × 1² × 12, then the surface with both ends, 2π × 12 + 2π. Edit15 is the
             // weight of one piece in Edit14 times the 12 pieces given at the start.
             r.Expect(f.Edit23, "37.699112");
             r.Expect(f.Edit22, "81.681409");
             r.Expect(f.Edit14, "10.680158");
             r.Expect(f.Edit15, "128.161900");
         })},
        {16, "(a part of 150 inches against the 10-foot bar)", Cut("150", "0", "1", Shows(kZero))},
        {16, "or a cut length of 0", kMaterial({{3, "0"}, {0, "0"}, {1, "0"}, {2, "5"}}, Shows(kZero))},
        {16, "the number of pieces must be a whole number", Cut("10", "0", "2.5", Shows("'2.5' is not a valid integer value."))},
        {16, "the box quoted holds no number", Cut("ten", "0", "2", Shows("'ten' is not a valid floating point value."))},
    });
}

// These need the windows as mended alongside this help: the launcher
// converting what a window holds to a new default unit, the sine bar keeping
// a typed bar length through its units button, and the cut list counting a
// bar filled exactly. Enabled once those windows are in.
TEST_F(HelpExamples, LauncherConvertsTheBoxesToANewDefaultUnit) {
    Check({
        {1, "and also when the window next opens with the default unit MM",
         [](Example& r) {
             // Through the launcher: the arcs window used in inches, the
             // default set to MM in Help > Options, the window opened again.
             Toolbar->Show();
             SwitchBackTo(Toolbar);
             // Answers are set up before the press that opens the window. This uses the program's
             // one shared FormArcs, not a fresh window, because the point is what it still holds
             // when opened a second time.
             r.env().AnswerModal(FormArcs, [](TForm& f) {
                 Press(FormArcs->Button2);
                 Fill(f, {{FormArcs->Edit3, "2"}});
                 f.Close();
             });
             Press(Toolbar->SpeedButton5);
             // The button at index 1 of the group selects MM as the default unit.
             r.env().AnswerModal(Options1, [](TForm&) {
                 Click(Options1->RadioGroup1->Button(1));
                 Click(Options1->OKBtn);
             });
             Application->Dispatch([] { Toolbar->option1Click(Toolbar); });
             SwitchBackTo(Toolbar);
             std::string radius;
             // The radius is copied while the window is open. Should the window not open, the text
             // stays empty and the check below fails.
             r.env().AnswerModal(FormArcs, [&](TForm& f) {
                 radius = FormArcs->Edit3->Text();
                 f.Close();
             });
             Press(Toolbar->SpeedButton5);
             r.Expect(radius, "50.8000000");
             // The launcher is shared by all window tests, so it is hidden again as it was found.
             Toolbar->Hide();
         }},
    });
}

TEST_F(HelpExamples, SineBarConvertsATypedBarLength) {
    Check({
        {6, "a 3 inch bar with 1.5 inches of blocks becomes a bar of 76.2 mm with 38.1000000 mm",
         SineBar("Inch")({{2, "3"}, {1, "1.5"}}, [](TFormSine& f, Example& r) {
             // The bar of 3 was typed before the height, so it replaces the 5 inch default. Both
             // values are then scaled by 25.4: 76.2 and 38.1.
             Press(f.Button3);
             r.ExpectAbout(f.ComboBox1, "76.2");
             r.Expect(f.Edit2, "38.1000000");
         })},
    });
}

TEST_F(HelpExamples, MaterialCalculatorCountsAnExactFitWhole) {
    Check({
        {16, "and on the 10-foot row 100 of them fit a bar, so 1 bar is needed, with a waste of 0.000",
         Cut("1.16", "0", "100", [](TMaterialCalc& f, Example& r) {
             // 1.16 + 0.040 = 1.2 inches a cut, and 120 / 1.2 is exactly 100. Binary fractions
             // cannot hold 1.2 exactly, so a quotient cut off just below 100 would give 99 parts
             // and a second bar. Relies on the default kerf, which SetUp has restored.
             r.Expect(f.Edit12, "1.2000");
             r.Expect(f.Edit16, "100");
             r.Expect(f.Edit5, "1");
             r.Expect(f.Edit19, "0.000");
         })},
    });
}
