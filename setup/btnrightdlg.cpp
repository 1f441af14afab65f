/*
 * Lets the user pick the install folder by drive and directory. A change runs one way, from the
 * drive box to the folder list to the label, so the label shows the folder that
 * TForm1::BitBtn3Click reads after mrOk. The form is reused, so a later visit starts where the
 * last one ended.
 */
#include "setup/btnrightdlg.h"

TBtnRightDlg* BtnRightDlg = nullptr;

TBtnRightDlg::TBtnRightDlg() : TForm("BtnRightDlg") {
    SetCaption("Install To");
    SetClientSize(330, 204);
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(TFormPosition::poScreenCenter);
    SetFont(TFont{"MS Sans Serif", -14, clBlack, true});

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetBounds(12, 6, 200, 17);

    OKBtn = new TBitBtn(this);
    OKBtn->SetName("OKBtn");
    OKBtn->SetBounds(225, 34, 95, 33);
    OKBtn->SetKind(bkOK);

    CancelBtn = new TBitBtn(this);
    CancelBtn->SetName("CancelBtn");
    CancelBtn->SetBounds(225, 97, 95, 33);
    CancelBtn->SetKind(bkCancel);

    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->SetName("DirectoryListBox1");
    DirectoryListBox1->SetBounds(6, 24, 205, 133);
    DirectoryListBox1->SetItemHeight(16);

    DriveComboBox1 = new TDriveComboBox(this);
    DriveComboBox1->SetName("DriveComboBox1");
    DriveComboBox1->SetBounds(6, 168, 205, 22);

    OKBtn->SetTabOrder(0);
    CancelBtn->SetTabOrder(1);
    DirectoryListBox1->SetTabOrder(2);
    DriveComboBox1->SetTabOrder(3);

    DirectoryListBox1->OnChange = [this](TObject* s) { DirectoryListBox1Change(s); };
    DriveComboBox1->OnChange = [this](TObject* s) { DriveComboBox1Change(s); };
    SetActiveControl(OKBtn);
    // Comes last because FormCreate uses the label, the list and the drive box.
    Application->Dispatch([this] { FormCreate(this); });
}

void TBtnRightDlg::FormCreate(TObject*) {
    DriveComboBox1->SetDrive("/");
    DirectoryListBox1->SetDirectory("/");
    // Set directly, so the first caption does not depend on the list reporting a change.
    Label1->SetCaption(DirectoryListBox1->Directory());
}

void TBtnRightDlg::DirectoryListBox1Change(TObject*) { Label1->SetCaption(DirectoryListBox1->Directory()); }

// Leaves the label alone: the list's own change handler updates it.
void TBtnRightDlg::DriveComboBox1Change(TObject*) { DirectoryListBox1->SetDrive(DriveComboBox1->Drive()); }
