#pragma once
// DDE client conversations and the servers they reach. This desktop has one
// server, "ProgMan": the Program Manager stand-in, which turns the group and
// item commands into menu folders and launcher entries under the XDG base
// directories. Tests install a recording server instead.
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

// The server side of a conversation.
class DdeServer {
public:
    virtual ~DdeServer() = default;
    // Opens a conversation on the topic; false when the server cannot take it.
    virtual bool Connect(const std::string& topic) = 0;
    // Starts an execute transaction; false when the server refuses it.
    virtual bool Execute(const std::string& command) = 0;
    // True while the last execute transaction is still being worked on.
    virtual bool Busy() = 0;
};

// Makes a server reachable under its service name (nullptr removes it, so that
// "ProgMan" is the desktop menu stand-in again).
void RegisterDdeServer(const std::string& service, std::shared_ptr<DdeServer> server);
// The server of a service, or nullptr when none answers.
std::shared_ptr<DdeServer> FindDdeServer(const std::string& service);

enum class TDataMode { ddeAutomatic, ddeManual };
using enum TDataMode;

// The client end of a conversation. In automatic mode the link opens as soon
// as service and topic are set.
class TDdeClientConv : public TObject {
public:
    explicit TDdeClientConv(TForm* owner);
    ~TDdeClientConv() override;
    TDdeClientConv(const TDdeClientConv&) = delete;
    TDdeClientConv& operator=(const TDdeClientConv&) = delete;

    void SetConnectMode(TDataMode m) { mode_ = m; }
    // Sets service and topic together; in automatic mode opens the link.
    bool SetLink(const std::string& service, const std::string& topic);
    bool OpenLink();
    void CloseLink();
    bool Connected() const { return server_ != nullptr; }

    // Sends the zero-terminated command as one execute transaction. Fails at
    // once when no link is open or a transaction is still pending. With
    // waitFlg the call returns only when the server has finished.
    bool ExecuteMacro(const char* cmd, bool waitFlg);
    // True while an execute transaction is pending.
    bool WaitStat() const;

private:
    std::string service_, topic_;
    TDataMode mode_ = ddeAutomatic;
    std::shared_ptr<DdeServer> server_;
};

// ---------------------------------------------------------------- the desktop menu stand-in

// Understands "[CreateGroup(name)]", "[ShowGroup(name,n)]" and
// "[AddItem(path,caption)]" (one command per transaction, names case-blind).
// A group is a menu folder: $XDG_CONFIG_HOME/menus/applications-merged/<id>.menu
// and $XDG_DATA_HOME/desktop-directories/<id>.directory; an item is a launcher
// entry $XDG_DATA_HOME/applications/<id>-<item>.desktop in the last group
// created or shown. An executable item runs in its own folder; any other file
// opens with the desktop's opener. A relative path is taken against the
// current folder.
class DesktopMenuServer : public DdeServer {
public:
    // Only the topic "ProgMan", and only when the menu folders can be written.
    bool Connect(const std::string& topic) override;
    bool Execute(const std::string& command) override;
    bool Busy() override { return false; }

    // Where the files go (from the environment, with the XDG defaults).
    static std::string DataHome();
    static std::string ConfigHome();

private:
    bool CreateGroup(const std::string& name);
    bool ShowGroup(const std::string& name);
    bool AddItem(const std::string& path, const std::string& caption);
    std::string group_;
};

// A value of a desktop entry string key, escaped so that it stays on its line
// and reads back as given.
std::string DesktopEntryValue(const std::string& s);
// One argument of an Exec key: quoted, with its reserved characters escaped
// (the result still goes through DesktopEntryValue).
std::string DesktopExecArgument(const std::string& s);
// A name made of letters, digits and '-' only, for file names and categories.
std::string DesktopFileId(const std::string& s);

// ---------------------------------------------------------------- test double

// Records what arrives; answers Busy() with true busyPolls times after each
// execute, as a slow server would.
class RecordingDdeServer : public DdeServer {
public:
    bool acceptConnection = true;
    int busyPolls = 0;
    std::vector<std::string> topics;    // one per connection made
    std::vector<std::string> commands;  // the texts as they arrived
    int pollsSeen = 0;

    bool Connect(const std::string& topic) override;
    bool Execute(const std::string& command) override;
    bool Busy() override;

private:
    int busy_left_ = 0;
};
