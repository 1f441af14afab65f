#pragma once
// The program's main block: names the application, creates every window and
// runs the message loop until the launcher closes.
int RunTarnwick(int argc, char** argv);
// Creates every window of the program in start-up order (tests use it too).
void CreateAllWindows();
