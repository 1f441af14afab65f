#pragma once
// The installer's controls: a progress gauge, and the drive and directory
// lists of a folder chooser. A drive is a mounted file system, named by its
// root folder with a trailing "/" ("/", "/media/usb/"); the root file system
// comes first.
#include <map>
#include <string>
#include <vector>

#include "platform/controls.h"

// The mounted file systems, the root one first.
std::vector<std::string> MountedDrives();
// Lets a test choose the drives (an empty list brings back the real ones).
void SetMountedDrivesForTesting(const std::vector<std::string>& roots);
// The drive holding a folder: the longest drive root that contains it.
std::string DriveOfPath(const std::string& path);

// A horizontal bar gauge with its percentage written in the middle.
class TGauge : public TControl {
public:
    explicit TGauge(TWinControl* parent);
    void SetMinValue(int v);
    void SetMaxValue(int v);
    int Progress() const { return progress_; }
    // A value outside MinValue..MaxValue is ignored. The gauge repaints at
    // once, also while its program processes no messages.
    void SetProgress(int v);
    int PercentDone() const;
    TColor ForeColor() const { return fore_; }
    void SetForeColor(TColor c);
    TColor BackColor() const { return back_; }
    // Runs whenever Progress changes.
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    int min_ = 0, max_ = 100, progress_ = 0;
    TColor fore_ = clBlack, back_ = clWhite;
};

// The drives to choose from.
class TDriveComboBox : public TWinControl {
public:
    explicit TDriveComboBox(TWinControl* parent);
    const std::vector<std::string>& Drives() const { return drives_; }
    // The chosen drive's root folder.
    const std::string& Drive() const { return drive_; }
    // Chooses a drive by its root (a trailing "/" may be left out); OnChange
    // runs when this changes the drive. An unknown drive is "Invalid drive".
    void SetDrive(const std::string& root);
    bool CanFocusKind() const override { return true; }
    // The user picks the i-th drive.
    void SelectItemAsUser(int i);
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    void ChooseDrive(const std::string& root, bool notify);
    std::vector<std::string> drives_;
    std::string drive_;
    int index_ = -1;
};

// The folders of one drive: the open folder's path from the drive root down,
// then its subfolders. Opening a folder makes it the program's current folder.
class TDirectoryListBox : public TWinControl {
public:
    explicit TDirectoryListBox(TWinControl* parent);
    const std::string& Drive() const { return drive_; }
    // Moves to the folder last opened on that drive (its root the first time).
    void SetDrive(const std::string& root);
    // The open folder, absolute; a drive root keeps its trailing "/".
    const std::string& Directory() const { return directory_; }
    // Opens a folder (relative ones against the open folder) and makes it the
    // current folder; OnChange runs when the open folder changes. A folder
    // that cannot be opened raises EInOutError and changes nothing.
    void SetDirectory(const std::string& path);
    std::vector<std::string> Items() const;
    // The folder an item stands for.
    std::string ItemPath(int i) const;
    int ItemIndex() const;
    void SetItemIndex(int i);
    void SetItemHeight(int h);
    bool CanFocusKind() const override { return true; }
    // The user highlights an item (nothing opens), or double-clicks it (it opens).
    void SelectItemAsUser(int i);
    void OpenItemAsUser(int i);
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    void Fill();
    void FillWidget();
    std::vector<std::string> names_;   // the items' texts
    int current_row_ = -1;
    std::string drive_, directory_;
    std::vector<std::string> paths_;   // one per item
    int open_item_ = 0;                // the item of the open folder
    int item_height_ = 16;
    std::map<std::string, std::string> last_folder_;  // per drive
};
