#pragma once
// Compound angles: a block's corner cut by a sloping plane (Type 1) and a
// sloping face in three views (Type 2).
#include "controls/plovikbtn.h"

class TCompound : public TForm {
public:
    TCompound();

    TTabSet* TabControl1;
    TNotebook* PageControl1;
    TImage* Image1;
    TImage* Image2;
    TEdit *Edit1, *Edit2, *Edit3, *Edit4;  // Type 1: A1, A2, A3, A4
    TEdit *Edit5, *Edit6, *Edit7;          // Type 2: X, S, F
    PlovikButton *Button2, *Button3, *Button4;  // Type 1: Clear, angle form, Print
    PlovikButton *Button5, *Button6, *Button1;  // Type 2: Clear, angle form, Print

    void FormCreate(TObject* Sender);
    void TabControl1Click(TObject* Sender);
    void FormKeyPress(TObject* Sender, char& Key);
    int Boxest1() const;
    int Whichonet1() const;
    int Boxest2() const;
    int Whichonet2() const;
    void Edit1Exit(TObject* Sender);
    void Edit5Exit(TObject* Sender);
    void Calculatet1();
    void Calculatet2();
    void Button2Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button6Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button1Click(TObject* Sender);
};

extern TCompound* Compound;
