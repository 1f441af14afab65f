// DDE conversations, and the Program Manager stand-in that writes this
// desktop's menu entries.
#include "platform/setup/dde.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/files.h"

namespace {

// The cast matters because std::toupper is undefined for a negative char, which a byte above 0x7F
// can be.
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Registered servers, keyed by the upper-cased service name so that lookups ignore case. The map
// is built on first use and lasts for the whole process, so a registration stays until it is
// replaced or removed.
std::map<std::string, std::shared_ptr<DdeServer>>& Servers() {
    static std::map<std::string, std::shared_ptr<DdeServer>> servers;
    return servers;
}

// An empty HOME counts as unset; the user's passwd entry comes next and "/" is the last resort, so
// the result is never empty through a missing variable.
std::string HomeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// An XDG base directory: the variable when it holds an absolute path, else the default.
std::string BaseDirectory(const char* variable, const std::string& fallback) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
    return HomeFolder() + "/" + fallback;
}

// Creates each missing folder from the top down: for "/a/b" the search starts at index 1, which
// skips the leading slash, and makes "/a", then "/a/b". The last round, where no slash is found,
// takes the whole path.
bool MakePath(const std::string& path) {
    std::string part;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        part = path.substr(0, pos);
        if (part.empty()) continue;
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST above also covers a plain file of that name, and an existing folder may be read-only,
    // so the end result is checked rather than assumed.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
}

// Turns the exception of a failed write into false, which the group and item commands pass on as a
// refused transaction.
bool WriteText(const std::string& path, const std::string& text) {
    try {
        ReplaceFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Desktop entries hold UTF-8 text; control characters other than the escaped
// three cannot be written at all.
bool Writable(const std::string& s) {
    QByteArray bytes(s.data(), qsizetype(s.size()));
    // Bytes that are not valid UTF-8 decode to replacement characters, so the round trip gives
    // different bytes and the text is refused. A lone 0xFF fails this way.
    if (QString::fromUtf8(bytes).toUtf8() != bytes) return false;
    for (unsigned char c : s) {
        if ((c < 0x20 && c != '\n' && c != '\t' && c != '\r') || c == 0x7F) return false;
    }
    return true;
}

// These folders are worked out from the environment on every call, so a changed XDG variable takes
// effect at once.
std::string ApplicationsFolder() { return DesktopMenuServer::DataHome() + "/applications"; }
std::string DirectoriesFolder() { return DesktopMenuServer::DataHome() + "/desktop-directories"; }
std::string MenusFolder() { return DesktopMenuServer::ConfigHome() + "/menus/applications-merged"; }

// Used for file names only: "My Tools" becomes "my-tools", and a group named in another case finds
// the same files.
std::string LowerId(const std::string& s) {
    std::string id = DesktopFileId(s);
    for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

}  // namespace

void RegisterDdeServer(const std::string& service, std::shared_ptr<DdeServer> server) {
    if (server) {
        Servers()[Upper(service)] = std::move(server);
    } else {
        Servers().erase(Upper(service));
    }
}

std::shared_ptr<DdeServer> FindDdeServer(const std::string& service) {
    auto it = Servers().find(Upper(service));
    if (it != Servers().end()) return it->second;
    if (Upper(service) == "PROGMAN") return std::make_shared<DesktopMenuServer>();
    return nullptr;
}

// ---------------------------------------------------------------- TDdeClientConv

TDdeClientConv::TDdeClientConv(TForm*) {}

TDdeClientConv::~TDdeClientConv() { CloseLink(); }

// Any earlier link is dropped first, even if the new one then fails. In manual mode the result is
// true without contacting a server; OpenLink does that later.
bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic) {
    CloseLink();
    service_ = service;
    topic_ = topic;
    if (mode_ == ddeAutomatic) return OpenLink();
    return true;
}

bool TDdeClientConv::OpenLink() {
    CloseLink();
    std::shared_ptr<DdeServer> server = FindDdeServer(service_);
    // The server is kept only once it has accepted the topic, so Connected() also means that
    // Connect succeeded.
    if (server && server->Connect(topic_)) server_ = std::move(server);
    return Connected();
}

void TDdeClientConv::CloseLink() {
    server_.reset();
}

// The result is the server's answer to Execute, not the outcome of the waiting. The wait loop
// keeps handling application events and tests server_ on each round, because an event handler may
// close the link meanwhile.
bool TDdeClientConv::ExecuteMacro(const char* cmd, bool waitFlg) {
    if (!server_ || !cmd || server_->Busy()) return false;
    bool ok = server_->Execute(std::string(cmd));
    if (waitFlg) {
        while (server_ && server_->Busy()) QApplication::processEvents();
    }
    return ok;
}

bool TDdeClientConv::WaitStat() const { return server_ && server_->Busy(); }

// ---------------------------------------------------------------- escaping

std::string DesktopEntryValue(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case ' ':
                // Blanks at either end would be trimmed by a reader.
                if (i == 0 || i + 1 == s.size()) {
                    out += "\\s";
                } else {
                    out += ' ';
                }
                break;
            default: out += c;
        }
    }
    return out;
}

// A percent sign is doubled because Exec reserves it for field codes such as %f. The two layers of
// escaping add up: a$b becomes "a\$b" here and "a\\$b" after DesktopEntryValue, and a reader
// undoes them in reverse order.
std::string DesktopExecArgument(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '%') {
            out += "%%";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A run of other characters becomes one '-', and none is kept at either end: "C++ Tools" gives
// "C-Tools". The 0x80 test keeps the result ASCII whatever the locale says about higher bytes.
// Different names can share one id.
std::string DesktopFileId(const std::string& s) {
    std::string id;
    for (unsigned char c : s) {
        if (std::isalnum(c) && c < 0x80) {
            id += char(c);
        } else if (!id.empty() && id.back() != '-') {
            id += '-';
        }
    }
    while (!id.empty() && id.back() == '-') id.pop_back();
    return id.empty() ? "item" : id;
}

// ---------------------------------------------------------------- DesktopMenuServer

std::string DesktopMenuServer::DataHome() { return BaseDirectory("XDG_DATA_HOME", ".local/share"); }
std::string DesktopMenuServer::ConfigHome() { return BaseDirectory("XDG_CONFIG_HOME", ".config"); }

// Refuses the conversation unless all three folders exist and are writable, creating them as
// needed, so the later commands can write into them directly.
bool DesktopMenuServer::Connect(const std::string& topic) {
    if (Upper(topic) != "PROGMAN") return false;
    return MakePath(ApplicationsFolder()) && MakePath(DirectoriesFolder()) && MakePath(MenusFolder());
}

bool DesktopMenuServer::Execute(const std::string& command) {
    // One command: "[" name "(" arguments ")]"; the name ends at the first
    // parenthesis, so no argument can change which command runs.
    if (command.size() < 4 || command.front() != '[' || command.compare(command.size() - 2, 2, ")]") != 0)
        return false;
    size_t open = command.find('(');
    // Makes sure the opening parenthesis lies before the final ")]", since the length computed for
    // the arguments is unsigned and would wrap around otherwise.
    if (open == std::string::npos || open + 2 > command.size() - 1) return false;
    std::string name = Upper(command.substr(1, open - 1));
    std::string args = command.substr(open + 1, command.size() - 2 - (open + 1));
    // The last comma divides the arguments, so a path may contain commas but a caption may not:
    // "/a,b/c.txt,Notes" gives "/a,b/c.txt" and "Notes". CreateGroup ignores the comma and takes
    // the whole text as its name.
    size_t comma = args.rfind(',');
    if (name == "CREATEGROUP") return CreateGroup(args);
    // The number after the comma is required but not used.
    if (name == "SHOWGROUP") return comma != std::string::npos && ShowGroup(args.substr(0, comma));
    if (name == "ADDITEM") {
        if (comma == std::string::npos) return AddItem(args, ExtractFileName(args));
        return AddItem(args.substr(0, comma), args.substr(comma + 1));
    }
    return false;
}

bool DesktopMenuServer::CreateGroup(const std::string& name) {
    if (name.empty() || !Writable(name)) return false;
    std::string id = LowerId(name);
    std::string directory = "[Desktop Entry]\nType=Directory\nName=" + DesktopEntryValue(name) + "\n";
    // The id and category go into the XML unescaped, which works because DesktopFileId leaves only
    // letters, digits and '-'. The X- category is the sole tie between the group and its items, so
    // AddItem has to build it the same way.
    std::string menu =
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>" + id + "</Name>\n"
        "    <Directory>" + id + ".directory</Directory>\n"
        "    <Include>\n"
        "      <Category>X-" + DesktopFileId(name) + "</Category>\n"
        "    </Include>\n"
        "  </Menu>\n"
        "</Menu>\n";
    if (!WriteText(DirectoriesFolder() + "/" + id + ".directory", directory)) return false;
    if (!WriteText(MenusFolder() + "/" + id + ".menu", menu)) return false;
    // The group becomes current only after both files are written; on failure the earlier group
    // stays current.
    group_ = name;
    return true;
}

bool DesktopMenuServer::ShowGroup(const std::string& name) {
    if (name.empty()) return false;
    // A group made in an earlier conversation is recognised by its .directory file. An unknown
    // name leaves the current group as it was.
    if (name == group_ || FileExists(DirectoriesFolder() + "/" + LowerId(name) + ".directory")) {
        group_ = name;
        return true;
    }
    return false;
}

bool DesktopMenuServer::AddItem(const std::string& path, const std::string& caption) {
    if (group_.empty() || path.empty() || caption.empty() || !Writable(path) || !Writable(caption)) return false;
    std::string file = ExpandFileName(path);
    struct stat st {};
    // The regular-file test is needed because folders usually carry the execute bit too. A file
    // that does not exist counts as a document and still gets an entry.
    bool program = ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
    std::string exec = program ? DesktopExecArgument(file) : "xdg-open " + DesktopExecArgument(file);
    // A program starts in its own folder, as Program Manager's items did.
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + DesktopEntryValue(caption) +
                        "\nExec=" + DesktopEntryValue(exec) +
                        (program ? "\nPath=" + DesktopEntryValue(ExtractFileDir(file)) : std::string()) +
                        "\nTerminal=false\nCategories=X-" + DesktopFileId(group_) + ";\n";
    // Caption "True" in group "Tools" gives tools-true.desktop, so adding a caption again in the
    // same group writes to the same entry.
    return WriteText(ApplicationsFolder() + "/" + LowerId(group_) + "-" + LowerId(caption) + ".desktop", entry);
}

// ---------------------------------------------------------------- RecordingDdeServer

bool RecordingDdeServer::Connect(const std::string& topic) {
    // Noted before the answer is given, so refused attempts are listed too.
    topics.push_back(topic);
    return acceptConnection;
}

bool RecordingDdeServer::Execute(const std::string& command) {
    commands.push_back(command);
    // Restarts the countdown that Busy() works off: with busyPolls at 2 the next two polls answer
    // true and the third false.
    busy_left_ = busyPolls;
    return true;
}

// Each call uses up one busy answer, so WaitStat and the pending check in ExecuteMacro shorten the
// wait as well.
bool RecordingDdeServer::Busy() {
    ++pollsSeen;
    if (busy_left_ > 0) {
        --busy_left_;
        return true;
    }
    return false;
}
