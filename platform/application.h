#pragma once
// The application object: title, help file, the form list, the message loop
// and the error box.
#include <exception>

#include "platform/form.h"

enum class THelpCommand { HELP_CONTENTS, HELP_CONTEXT };

class TApplication {
public:
    TApplication();
    ~TApplication();
    // Sets up the toolkit; call once before creating forms.
    void Initialize(int& argc, char** argv);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& t);
    const std::string& HelpFile() const { return help_file_; }
    void SetHelpFile(const std::string& f) { help_file_ = f; }
    // Asks the help engine (services.h) for a topic or the contents of HelpFile().
    bool HelpCommand(THelpCommand command, int data);
    bool HelpContext(int topic) { return HelpCommand(THelpCommand::HELP_CONTEXT, topic); }
    TForm* MainForm() const { return main_form_; }
    // Creates a form; the first becomes the main form.
    template <class T>
    void CreateForm(T*& ref) {
        ref = new T();
        if (!main_form_) main_form_ = ref;
        forms_.emplace_back(ref);
    }
    // Shows the main form and runs the message loop until it closes.
    int Run();
    void Terminate();
    void ProcessMessages();
    // The class library's error box: title Title() (63 characters at most),
    // stop icon, OK, the message with a full stop added.
    void ShowException(const std::exception& e);
    // Runs a handler as every event does: floating-point status cleared, and an
    // exception shown in the error box.
    void Dispatch(const std::function<void()>& handler);
    const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

private:
    std::string title_;
    std::string help_file_;
    TForm* main_form_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
};

extern TApplication* Application;
