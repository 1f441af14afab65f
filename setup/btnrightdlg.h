/*
 * Declares the modal form whose directory list the main window reads into its own edit box after
 * an OK; BtnRightDlg must be set before Browse is clicked.
 */
#pragma once
// The folder chooser "Install To".
#include "platform/controls.h"
#include "platform/setup/setupcontrols.h"

class TBtnRightDlg : public TForm {
public:
    TBtnRightDlg();
    TLabel* Label1;
    TDirectoryListBox* DirectoryListBox1;
    TDriveComboBox* DriveComboBox1;
    TBitBtn* OKBtn;
    TBitBtn* CancelBtn;

    void FormCreate(TObject* Sender);
    void DirectoryListBox1Change(TObject* Sender);
    void DriveComboBox1Change(TObject* Sender);
};

extern TBtnRightDlg* BtnRightDlg;
