#pragma once
// Operating-system services: message dialogs, help engine, program start,
// shell open, printer, save dialog. Each is an interface with a real
// implementation installed at start and a recording double for tests
// (platform/testing.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;

// ---------------------------------------------------------------- message dialogs

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbHelp = 16, mbAbort = 32, mbRetry = 64, mbIgnore = 128, mbAll = 256 };
using TMsgDlgButtons = unsigned;
enum class TMsgBoxIcon { None, Stop, Exclamation, Information, Question };

struct MessageRequest {
    std::string title;
    std::string text;
    TMsgBoxIcon icon = TMsgBoxIcon::None;
    TMsgDlgButtons buttons = mbOK;
    std::vector<std::string> buttonCaptions;  // as shown, e.g. "&OK"
    int helpContext = 0;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows a modal box; returns the modal result of the button pressed (mrOk ...).
    virtual int Show(const MessageRequest& request) = 0;
};

// The platform's message dialog: the type's caption (or the given one), its icon,
// the buttons. Returns the modal result.
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
// As MessageDlg with its own caption ("Error" for the error type by default).
int MessageDlgCaption(const std::string& caption, const std::string& msg, TMsgDlgType type,
                      TMsgDlgButtons buttons, int helpContext);
// A plain box titled with the application title.
int MessageBox(const std::string& text, const std::string& caption, TMsgBoxIcon icon, TMsgDlgButtons buttons);

// ---------------------------------------------------------------- help engine

class HelpService {
public:
    virtual ~HelpService() = default;
    // Contents of the file, or one topic. Returns false when the file cannot be shown.
    virtual bool Contents(const std::string& helpFile) = 0;
    virtual bool Topic(const std::string& helpFile, int topic) = 0;
};

// ---------------------------------------------------------------- program start and shell

enum { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

class ProcessService {
public:
    virtual ~ProcessService() = default;
    // Starts a program without a shell: program and its arguments.
    virtual bool Start(const std::string& program, const std::vector<std::string>& args) = 0;
    // Opens a file or address with the desktop's opener. Returns false when
    // there is none or it cannot start; an opener that ends in failure later
    // calls failedLater then.
    virtual bool Open(const std::string& target, std::function<void()> failedLater) = 0;
};

// The desktop's opener, a program given the file or address as its one
// argument ("xdg-open"); a test may put another in its place.
void SetDesktopOpener(const std::string& program);
// Hands a file or address to the desktop's opener. When there is none, or it
// fails (at once or when it ends), a message box names what could not be
// opened. Returns false when it failed at once.
bool OpenWithDesktop(const std::string& target);

// Splits the command line into program and arguments (blanks separate them,
// double quotes group) and starts it; NOTEPAD.EXE opens its file in this
// desktop's text editor (OpenWithDesktop). Returns a value above 31 on
// success, as the original did.
unsigned WinExec(const std::string& commandLine, int show);
// The shell's "open" verb: the desktop's opener (OpenWithDesktop), no shell
// in between.
unsigned ShellExecute(TForm* parent, const std::string& operation, const std::string& file,
                      const std::string& parameters, const std::string& directory, int show);

// ---------------------------------------------------------------- printer

enum class PrintScaling { None, Proportional, Fit };

struct PrintRequest {
    std::string formName;
    std::string caption;
    PrintScaling scaling = PrintScaling::Proportional;
    int width = 0, height = 0;  // pixels of the window image
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
};

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // Prints on the default printer, no dialog; throws EPrinter on failure.
    virtual void Print(const PrintRequest& request) = 0;
};

// ---------------------------------------------------------------- save dialog

struct SaveDialogRequest {
    std::string title;
    std::string fileName;      // initial name
    std::string defaultExt;    // without the point
    std::string filter;        // "DXF (*.DXF)|*.dxf"
    bool overwritePrompt = false;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Returns the chosen name, or an empty text on Cancel.
    virtual std::string Save(const SaveDialogRequest& request) = 0;
};

class TSaveDialog {
public:
    std::string FileName;
    std::string DefaultExt;
    std::string Filter;
    std::string Title;
    bool OverwritePrompt = false;
    // True when the user accepted a name, now in FileName.
    bool Execute();
};

// ---------------------------------------------------------------- installing the services

struct Services {
    std::shared_ptr<MessageService> messages;
    std::shared_ptr<HelpService> help;
    std::shared_ptr<ProcessService> process;
    std::shared_ptr<PrinterService> printer;
    std::shared_ptr<FileDialogService> fileDialogs;
};

// The services in use; the real ones unless a test installed its doubles.
Services& CurrentServices();
// Installs the real implementations (Application->Initialize does this).
void InstallRealServices();
