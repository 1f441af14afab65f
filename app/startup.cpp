/*
 * Starts the program: sets up the application object, gives it a title and a help file, creates
 * the windows and runs the message loop. The windows are kept in global pointers, through which
 * the launcher's handlers reach the calculators, so they must exist before the loop starts. Window
 * creation goes through the global Application, so the application object has to be set up first.
 */
#include "app/startup.h"

#include "app/aboutbox.h"
#include "app/toolbar.h"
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
#include "calculators/sprocket/lookup.h"
#include "calculators/sprocket/sprokmain.h"
#include "calculators/taper/taper.h"
#include "calculators/trig/trig.h"
#include "platform/files.h"
#include "settings/dialogs.h"

void CreateAllWindows() {
    // The launcher comes first, so it is the main window.
    Application->CreateForm(Toolbar);
    Application->CreateForm(FormTrig);
    Application->CreateForm(FormArcs);
    Application->CreateForm(FormSine);
    Application->CreateForm(Formtaper);
    Application->CreateForm(FormInDove);
    Application->CreateForm(FormExDove);
    Application->CreateForm(FormBHC);
    Application->CreateForm(DlgOptions);
    Application->CreateForm(AboutBox1);
    Application->CreateForm(HoleCirErr1);
    Application->CreateForm(Bendallw);
    Application->CreateForm(feedsped);
    Application->CreateForm(sprokmain);
    Application->CreateForm(Lookupform1);
    Application->CreateForm(HoleCirErr2);
    Application->CreateForm(Drillchart);
    Application->CreateForm(MaterialCalc);
    Application->CreateForm(MatCalcOptDlg);
    Application->CreateForm(SHData);
    Application->CreateForm(CSink);
    Application->CreateForm(Compound);
    Application->CreateForm(Options1);
}

int RunTarnwick(int argc, char** argv) {
    // A local object, so the application lasts as long as this function and is destroyed after Run
    // has given its result.
    TApplication app;
    app.Initialize(argc, argv);
    // Message boxes carry this title too; the tests recognise the error box by it.
    app.SetTitle("Tarnwick");
    // Until the launcher's first activation names it alone, the help file beside the program.
    app.SetHelpFile(ExtractFileDir(ProgramFilePath()) + "/tarnwick.hlp");
    // The title and help file are already in place here, should a window's constructor ask for
    // them.
    CreateAllWindows();
    return app.Run();
}
