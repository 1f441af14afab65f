#pragma once
// The installer's main window and its install sequence.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/setup/dde.h"
#include "platform/setup/setupcontrols.h"

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

    TLabel* Label1;
    TEdit* Edit1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TBitBtn* BitBtn3;
    TLabel* Label2;
    TGauge* Gauge1;
    std::unique_ptr<TDdeClientConv> DdeClientConv1;

    std::string AppName;
    std::string DefaultDir;
    std::vector<std::string> InstallFiles;
    std::vector<std::string> ItemCaptions;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);

    void InstallApp(const std::string& Group, const std::string& DestDir, const std::vector<std::string>& Files,
                    const std::vector<std::string>& Captions);
    void SCopyFile(const std::string& Src, const std::string& DestDir);
};

extern TForm1* Form1;

extern std::int32_t TotalBytes;
extern std::int32_t CopiedBytes;
constexpr std::int32_t CopyBufferSize = 8192;

// Size of a file or folder, -1 when there is none.
std::int32_t FileSizeOf(const std::string& Name);
// True when every bit of Attr is among the old attribute bits of Name
// (0x01 read-only, 0x10 directory, 0x20 archive); a failing look-up reports
// its negative error code, whose bits then count.
bool FileHasAttr(const std::string& Name, int Attr);
constexpr int faDirectory = 0x10;

// What the installer takes from its surroundings; tests put in their own.
struct SetupSurroundings {
    std::function<std::string()> programPath;  // the installer's own file
    std::function<void()> quit;                // the quit request to the message loop
    std::function<std::string()> startFolder;  // the current folder Setup was started in
};
SetupSurroundings& Surroundings();
