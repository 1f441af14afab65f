#include "controls/plovikbtn.h"

PlovikButton::PlovikButton(TWinControl* parent) : TBitBtn(parent) {
    SetBounds(0, 0, 89, 33);
    SetTabStop(true);
}

TRect PlovikButton::PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style,
                                    bool isRounded, bool isDown, bool isFocused) {
    return PaintButtonFace(canvas, client, bevelWidth, style, isRounded, isDown, isFocused, Color());
}

TRect PlovikButton::PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle, bool isRounded,
                                    bool isDown, bool isFocused, TColor FaceColor) {
    return PaintOldButtonFace(canvas, client, bevelWidth, isRounded, isDown, isFocused, FaceColor);
}

PlovikButton* NewPlovikButton(TWinControl* parent, const std::string& caption, int left, int top, int width, int height,
                              TNotifyEvent onClick, bool tabStop) {
    auto* b = new PlovikButton(parent);
    b->SetBounds(left, top, width, height);
    b->SetCaption(caption);
    b->SetTabStop(tabStop);
    b->OnClick = std::move(onClick);
    return b;
}
