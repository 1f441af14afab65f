/*
 * Starts the application, creates the main window and its two modal dialogs, then runs the message
 * loop.
 */
#include "platform/controls.h"
#include "setup/btnbottomdlg.h"
#include "setup/btnrightdlg.h"
#include "setup/mainform.h"

int main(int argc, char** argv) {
    TApplication app;
    app.Initialize(argc, argv);
    app.SetTitle("Setup");
    app.CreateForm(Form1);
    app.CreateForm(BtnBottomDlg);
    app.CreateForm(BtnRightDlg);
    return app.Run();
}
