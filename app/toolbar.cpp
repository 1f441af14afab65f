/*
 * Builds the launcher window and answers its fifteen picture buttons and its Help menu. The
 * pictures are SVG strings made once at program start, and the constructor pairs them with
 * positions, hints and click handlers in a single table. The default unit travels from the
 * settings through UnitsText to the units button of a calculator just before that calculator is
 * shown. UnitsText is rewritten on activation and after OK in the options dialog, so both places
 * must turn the stored number into text in the same way. The calculator windows have to exist
 * before a launcher button is clicked, because the handlers use their global pointers directly.
 */
#include "app/toolbar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/aboutbox.h"
#include "calculators/arcs/arcs.h"
#include "calculators/bend/bendallw.h"
#include "calculators/bhc/bhc.h"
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
#include "settings/dialogs.h"
#include "settings/settings.h"
#include "shared/conventions.h"

TToolbar* Toolbar = nullptr;
// The current default unit as text, "Inch" or "mm". It stays empty until the first activation
// whose load succeeds, or until the options dialog is closed with OK.
std::string UnitsText;
const std::string VersionText = "4.2";

namespace {

// ---------------------------------------------------------------- the pictures
// Black line drawings in the old sixteen colours; sections are dark grey.

std::string Svg(int w, int h, const std::string& body) {
    // The viewBox has the same numbers as the width and height, so one drawing unit is one pixel
    // at natural size. Black stroke, width 1.3 and no fill are set on the root element and
    // inherited, so a shape in the body states only what differs from that.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\" stroke=\"#000\" stroke-width=\"1.3\" stroke-linejoin=\"round\" fill=\"none\">" + body + "</svg>";
}

const std::string RightTriangle = Svg(32, 32,
    "<path d='M4 28 V4 L28 28 Z' fill='#ffff00'/>"
    "<path d='M4 23 H9 V28' stroke-width='1'/>");

const std::string CompoundAngle = Svg(32, 32,
    "<path d='M4 28 L29 28 M4 28 L26 8 M4 28 L12 3' stroke-width='1.6'/>"
    "<path d='M14 28 A10 10 0 0 0 11.4 21.3' stroke-width='1'/>"
    "<path d='M9.6 19.9 A10 10 0 0 0 7.2 18.5' stroke-width='1'/>");

const std::string BoltCircle = Svg(32, 32,
    "<circle cx='16' cy='16' r='10.5' stroke-width='0.8' stroke-dasharray='2,1.5'/>"
    "<path d='M16 9 V23 M9 16 H23' stroke-width='1'/>"
    "<circle cx='8.6' cy='8.6' r='3.6' fill='#fff'/><circle cx='23.4' cy='8.6' r='3.6' fill='#fff'/>"
    "<circle cx='8.6' cy='23.4' r='3.6' fill='#fff'/><circle cx='23.4' cy='23.4' r='3.6' fill='#fff'/>");

const std::string SineBar = Svg(32, 32,
    "<path d='M1 30.5 H31' stroke-width='1.6'/>"
    "<rect x='21' y='20' width='8' height='10.5' fill='#808080'/>"
    "<circle cx='6' cy='27' r='3.3' fill='#fff'/><circle cx='25' cy='16.5' r='3.3' fill='#fff'/>"
    "<path d='M2 22.6 L29.5 7.4 L31 10.2 L3.5 25.4 Z' fill='#c0c0c0' stroke-width='1.4'/>");

const std::string ArcChord = Svg(32, 32,
    "<path d='M3 25 A13.2 13.2 0 0 1 29 25 Z' fill='#00ffff'/>"
    "<path d='M16 25 V14.4' stroke-width='0.9' stroke-dasharray='2,1.5'/>");

const std::string BendStrip = Svg(32, 32,
    "<path d='M4 3 V19 A10 10 0 0 0 14 29 H30 V24 H14 A5 5 0 0 1 9 19 V3 Z' fill='#c0c0c0' stroke-width='1.4'/>");

// Builds the path for the cutter outline: three points for each of eight teeth, 45 degrees apart.
// The first tooth goes from (23.20, 11.50) on the inner radius to (25.93, 12.70) on the outer one
// and back in to (21.34, 16.33), just short of where the next tooth starts.
std::string CutterTeeth() {
    // A toothed disc: eight teeth leaning the way it turns.
    std::string d;
    // The centre and the hole drawn in MillingCutter share the point (16, 11.5), so move both
    // together. With an outer radius of 10 the teeth end just above y = 21.5, where the grey
    // workpiece begins.
    const double cx = 16, cy = 11.5, outer = 10, inner = 7.2, pi = std::acos(-1.0);
    for (int i = 0; i < 8; ++i) {
        double a = i * pi / 4;
        char buf[96];
        // Only the first point starts the path with M; later teeth continue it with L, which keeps
        // the outline a single closed shape that can be filled. Six coordinates of two decimals
        // take about 40 characters, well within the buffer.
        std::snprintf(buf, sizeof buf, "%s%.2f %.2f L%.2f %.2f L%.2f %.2f ", i ? "L" : "M",
                      cx + inner * std::cos(a), cy + inner * std::sin(a), cx + outer * std::cos(a + 0.12),
                      cy + outer * std::sin(a + 0.12), cx + inner * std::cos(a + pi / 4 - 0.05),
                      cy + inner * std::sin(a + pi / 4 - 0.05));
        d += buf;
    }
    return d + "Z";
}

const std::string MillingCutter = Svg(32, 32,
    "<rect x='1.5' y='21.5' width='29' height='9' fill='#808080'/>"
    "<path d='" + CutterTeeth() + "' fill='#fff'/>"
    "<circle cx='16' cy='11.5' r='2.2' fill='#000'/>");

const std::string TapAndDrill = Svg(46, 46,
    // tap: square drive, shank, threaded body, point
    "<rect x='8' y='2' width='6' height='5' fill='#808080'/>"
    "<rect x='8.5' y='7' width='5' height='14' fill='#fff'/>"
    "<path d='M7 21 H15 V38 L11 43 L7 38 Z' fill='#c0c0c0'/>"
    "<path d='M7 24 L15 22.5 M7 27 L15 25.5 M7 30 L15 28.5 M7 33 L15 31.5 M7 36 L15 34.5 M7.8 39 L14.2 37.5'"
    " stroke-width='1'/>"
    // twist drill: shank, fluted body, point
    "<rect x='29' y='2' width='8' height='14' fill='#fff'/>"
    "<path d='M29 16 H37 V37 L33 44 L29 37 Z' fill='#c0c0c0'/>"
    "<path d='M29 19 Q33 21 37 25 M29 25 Q33 27 37 31 M29 31 Q33 33 37 37' stroke-width='1.1'/>");

const std::string TaperBalls = Svg(32, 32,
    "<path d='M1.5 3 H8 L13 30 H1.5 Z M30.5 3 H24 L19 30 H30.5 Z' fill='#808080'/>"
    "<circle cx='16' cy='10.5' r='6.6' fill='#fff'/>"
    "<circle cx='16' cy='23.4' r='3.5' fill='#fff'/>");

const std::string Countersink = Svg(32, 32,
    "<path d='M1.5 8 H9 L13.5 13.5 V25 H1.5 Z M30.5 8 H23 L18.5 13.5 V25 H30.5 Z' fill='#808080'/>"
    "<path d='M16 4 V29' stroke-width='0.8' stroke-dasharray='3,1.5,1,1.5'/>");

const std::string SocketHead = Svg(32, 32,
    "<rect x='8' y='2' width='16' height='11' fill='#808080'/>"
    "<rect x='13' y='2' width='6' height='6' fill='#fff'/>"
    "<rect x='11.5' y='13' width='9' height='17' fill='#808080'/>"
    "<path d='M11.5 17 L20.5 18 M11.5 20 L20.5 21 M11.5 23 L20.5 24 M11.5 26 L20.5 27' stroke-width='0.9'/>"
    "<path d='M16 0.5 V31.5' stroke-width='0.8' stroke-dasharray='3,1.5,1,1.5'/>");

// Builds the wheel outline from twelve teeth, 30 degrees apart. A tooth is a short straight tip
// followed by a curve through the gap to the next tooth.
std::string SprocketTeeth() {
    // Twelve rounded tooth gaps around the wheel.
    std::string d;
    const double c = 16, tip = 14.5, root = 11.2, pi = std::acos(-1.0);
    const int n = 12;
    for (int i = 0; i < n; ++i) {
        // With twelve teeth, half is 15 degrees. The tip runs from a - 3.75 to a + 3.75 degrees,
        // and the curve ends at a + 26.25, which is exactly where the next tip starts, because the
        // next a is 30 degrees on. Changing one of the factors 0.25 and 1.75 alone would break
        // that join.
        double a = i * 2 * pi / n, half = pi / n;
        char buf[160];
        // The Q control point lies at radius 9.7 in the middle of the gap. A quadratic curve goes
        // only halfway towards its control point, so the gap bottoms out near radius 12 and not at
        // 9.7.
        std::snprintf(buf, sizeof buf, "%s%.2f %.2f L%.2f %.2f Q%.2f %.2f %.2f %.2f ", i ? "L" : "M",
                      c + tip * std::cos(a - 0.25 * half), c + tip * std::sin(a - 0.25 * half),
                      c + tip * std::cos(a + 0.25 * half), c + tip * std::sin(a + 0.25 * half),
                      c + (root - 1.5) * std::cos(a + half), c + (root - 1.5) * std::sin(a + half),
                      c + tip * std::cos(a + 1.75 * half), c + tip * std::sin(a + 1.75 * half));
        d += buf;
    }
    return d + "Z";
}

const std::string Sprocket = Svg(32, 32,
    "<path d='" + SprocketTeeth() + "' fill='#c0c0c0'/>"
    "<circle cx='16' cy='16' r='6' fill='#fff' stroke-width='1'/>"
    "<circle cx='16' cy='16' r='2.4' fill='#000'/>");

const std::string BarStock = Svg(32, 32,
    // three blocks drawn in oblique view, large to small
    "<path d='M2 30 V18 H14 V30 Z' fill='#c0c0c0'/><path d='M2 18 L6 14 H18 L14 18 Z' fill='#fff'/>"
    "<path d='M14 18 L18 14 V26 L14 30 Z' fill='#808080'/>"
    "<path d='M19 30 V22 H27 V30 Z' fill='#c0c0c0'/><path d='M19 22 L22 19 H30 L27 22 Z' fill='#fff'/>"
    "<path d='M27 22 L30 19 V27 L27 30 Z' fill='#808080'/>"
    "<path d='M9 12 V6 H15 V12 Z' fill='#c0c0c0'/><path d='M9 6 L11 4 H17 L15 6 Z' fill='#fff'/>"
    "<path d='M15 6 L17 4 V10 L15 12 Z' fill='#808080'/>");

const std::string FemaleDovetail = Svg(42, 25,
    "<path d='M1.5 3 H15 L9 16 H33 L27 3 H40.5 V23.5 H1.5 Z' fill='#808080'/>");

const std::string MaleDovetail = Svg(42, 25,
    "<path d='M1.5 23.5 V15 H13 L7.5 2.5 H34.5 L29 15 H40.5 V23.5 Z' fill='#808080'/>");

// The unit the launcher hands to a calculator, which converts its boxes to it.
void SetUnitsCaption(TControl* unitsButton) { HandUnitsTo(unitsButton, UnitsText); }

// Does not return until the calculator is closed, so the units have to be handed over before this
// call.
void ShowModalCalculator(TForm* form) { form->ShowModal(); }

// Returns at once and leaves the launcher usable, so its button can be clicked again while the
// window is open. Show has no further effect then, and BringToFront is what makes the window come
// up from behind others.
void ShowModelessCalculator(TForm* form) {
    form->Show();
    form->BringToFront();
}

}  // namespace

TToolbar::TToolbar() : TForm("Toolbar") {
    SetCaption("Tarnwick");
    // The button table below fills this area exactly: two rows 50 high, each with widths that add
    // up to 400. A change of size here needs matching changes there.
    SetClientSize(400, 100);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetColor(clSilver);
    SetFont(TFont{"System", -17, clWindowText});
    SetPosition(TFormPosition::poScreenCenter);
    SetShowHint(true);
    SetHint("Press F1 from any screen for Help");
    // The same topic number is given to the Help menu item below, so F1 in the launcher asks for
    // topic 1.
    SetHelpContext(1);
    // Runs on every activation, not just the first: coming back from a calculator or from another
    // program reloads the settings too.
    OnActivate = [this](TObject* s) { FormActivate(s); };

    // One row of the button table. The button field points at the member pointer of the form,
    // which lets the loop below store the new button in it, and click names the handler as a
    // member function.
    struct Place {
        TSpeedButton** button;
        int left, top, width;
        const char* hint;
        const std::string* picture;
        int pictureW, pictureH;
        void (TToolbar::*click)(TObject*);
    };
    // Rows follow the position on screen, not the button numbers: SpeedButton9 comes after
    // SpeedButton5. The upper row is 8 x 50 = 400 wide and the lower one 5 x 50 + 2 x 75 = 400.
    // The picture size must agree with the size given to Svg: 46 x 46 for the tap and drill, 42 x
    // 25 for the dovetails, 32 x 32 for the rest.
    const Place places[] = {
        {&SpeedButton1, 0, 0, 50, "Right Triangles", &RightTriangle, 32, 32, &TToolbar::SpeedButton1Click},
        {&SpeedButton2, 50, 0, 50, "Compound Angles", &CompoundAngle, 32, 32, &TToolbar::SpeedButton2Click},
        {&SpeedButton3, 100, 0, 50, "Bolt Hole Circle", &BoltCircle, 32, 32, &TToolbar::SpeedButton3Click},
        {&SpeedButton4, 150, 0, 50, "Sine Bar", &SineBar, 32, 32, &TToolbar::SpeedButton4Click},
        {&SpeedButton5, 200, 0, 50, "Arcs & Chords", &ArcChord, 32, 32, &TToolbar::SpeedButton5Click},
        {&SpeedButton9, 250, 0, 50, "Bend Allowance", &BendStrip, 32, 32, &TToolbar::SpeedButton9Click},
        {&SpeedButton10, 300, 0, 50, "Feeds & Speeds", &MillingCutter, 32, 32, &TToolbar::SpeedButton10Click},
        {&SpeedButton12, 350, 0, 50, "Tap Drill Chart", &TapAndDrill, 46, 46, &TToolbar::SpeedButton12Click},
        {&SpeedButton7, 0, 50, 50, "Tapers", &TaperBalls, 32, 32, &TToolbar::SpeedButton7Click},
        {&SpeedButton14, 50, 50, 50, "Counter Sink Calc", &Countersink, 32, 32, &TToolbar::SpeedButton14Click},
        {&SpeedButton13, 100, 50, 50, "Socket Head Data", &SocketHead, 32, 32, &TToolbar::SpeedButton13Click},
        {&SpeedButton11, 150, 50, 50, "Sprocket Calc", &Sprocket, 32, 32, &TToolbar::SpeedButton11Click},
        {&SpeedButton15, 200, 50, 50, "Material Calculator", &BarStock, 32, 32, &TToolbar::SpeedButton15Click},
        {&SpeedButton8, 250, 50, 75, "Internal Dovetail", &FemaleDovetail, 42, 25, &TToolbar::SpeedButton8Click},
        {&SpeedButton6, 325, 50, 75, "External Dovetail", &MaleDovetail, 42, 25, &TToolbar::SpeedButton6Click},
    };
    for (const Place& p : places) {
        auto* b = new TSpeedButton(this);
        b->SetBounds(p.left, p.top, p.width, 50);
        b->SetHint(p.hint);
        b->SetGlyphSvg(*p.picture, p.pictureW, p.pictureH);
        // Copied out of the row because the table is local to the constructor. The handler runs
        // long after the table is gone, so it must not capture p.
        auto click = p.click;
        b->OnClick = [this, click](TObject* s) { (this->*click)(s); };
        *p.button = b;
    }

    MainMenu1 = std::make_unique<TMainMenu>(this);
    // A top-level entry that holds the other three items; it has a help topic but no click handler
    // of its own.
    Help1 = MainMenu1->Add(" Help  F1");
    Help1->SetHelpContext(1);
    Contents1 = Help1->Add("&Contents");
    option1 = Help1->Add("Options");
    About1 = Help1->Add("&About...");
    Contents1->OnClick = [this](TObject* s) { Contents1Click(s); };
    option1->OnClick = [this](TObject* s) { option1Click(s); };
    About1->OnClick = [this](TObject* s) { About1Click(s); };
}

TToolbar::~TToolbar() = default;

// This window has two units buttons, and both get the unit before it opens. Handing it to one
// alone would leave the other on the unit of an earlier use.
void TToolbar::SpeedButton1Click(TObject*) {
    SetUnitsCaption(FormTrig->Button2);
    SetUnitsCaption(FormTrig->Button5);
    ShowModalCalculator(FormTrig);
}
// Opens without a unit being handed over, as does the sprocket window below.
void TToolbar::SpeedButton2Click(TObject*) { ShowModalCalculator(Compound); }
void TToolbar::SpeedButton3Click(TObject*) {
    SetUnitsCaption(FormBHC->Button3);
    ShowModalCalculator(FormBHC);
}
void TToolbar::SpeedButton4Click(TObject*) {
    SetUnitsCaption(FormSine->Button3);
    ShowModalCalculator(FormSine);
}
void TToolbar::SpeedButton5Click(TObject*) {
    SetUnitsCaption(FormArcs->Button3);
    ShowModalCalculator(FormArcs);
}
// The two dovetail windows are modeless. A click while one is open hands it the current unit again
// and raises the same window, without making a second one.
void TToolbar::SpeedButton6Click(TObject*) {
    SetUnitsCaption(FormExDove->Button3);
    ShowModelessCalculator(FormExDove);
}
void TToolbar::SpeedButton7Click(TObject*) {
    SetUnitsCaption(Formtaper->Button3);
    ShowModalCalculator(Formtaper);
}
void TToolbar::SpeedButton8Click(TObject*) {
    SetUnitsCaption(FormInDove->Button3);
    ShowModelessCalculator(FormInDove);
}
void TToolbar::SpeedButton9Click(TObject*) {
    SetUnitsCaption(Bendallw->Button1);
    ShowModalCalculator(Bendallw);
}
void TToolbar::SpeedButton10Click(TObject*) {
    SetUnitsCaption(feedsped->Button4);
    ShowModalCalculator(feedsped);
}
void TToolbar::SpeedButton11Click(TObject*) { ShowModalCalculator(sprokmain); }
void TToolbar::SpeedButton12Click(TObject*) {
    SetUnitsCaption(Drillchart->Button1);
    ShowModalCalculator(Drillchart);
}
void TToolbar::SpeedButton13Click(TObject*) {
    SetUnitsCaption(SHData->Button4);
    ShowModalCalculator(SHData);
}
void TToolbar::SpeedButton14Click(TObject*) {
    SetUnitsCaption(CSink->Button2);
    ShowModalCalculator(CSink);
}
void TToolbar::SpeedButton15Click(TObject*) {
    SetUnitsCaption(MaterialCalc->Button3);
    ShowModalCalculator(MaterialCalc);
}

void TToolbar::Contents1Click(TObject*) {
    // Set again before the call, so that the contents shown are those of the program's own help
    // even if another help file was set in the meantime.
    Application->SetHelpFile("tarnwick.hlp");
    Application->HelpCommand(THelpCommand::HELP_CONTENTS, 0);
}

void TToolbar::option1Click(TObject*) {
    // The radio group clamps: above the last item selects "MM", below 0 selects none (stored as -1).
    Options1->RadioGroup1->SetItemIndex(Settings.DefaultUnits);
    // Leaving the dialog in any way other than OK ends here, with the settings, the file and
    // UnitsText untouched.
    if (Options1->ShowModal() != mrOk) return;
    // The index goes back as the group gives it, so a stored value outside the list is replaced on
    // OK: 7 is shown as the last item and becomes 1, while -3 shows no choice and becomes -1.
    Settings.DefaultUnits = static_cast<std::int16_t>(Options1->RadioGroup1->ItemIndex());
    SaveSettings();
    // Only 0 means inches. Any other value, the -1 of an empty choice included, gives "mm", the
    // same rule as in FormActivate.
    UnitsText = Settings.DefaultUnits == 0 ? "Inch" : "mm";
}

void TToolbar::About1Click(TObject*) { AboutBox1->ShowModal(); }

void TToolbar::FormActivate(TObject*) {
    // An I/O error in the load stops here: help file and units stay as they were.
    SetCaption("Tarnwick " + VersionText);
    // Overwrites the settings in memory with those in the file, so values a dialog changed without
    // saving are lost here. It has to come before UnitsText is worked out, or the text would
    // follow the old unit.
    LoadSettings();
    Application->SetHelpFile("tarnwick.hlp");
    UnitsText = Settings.DefaultUnits == 0 ? "Inch" : "mm";
}
