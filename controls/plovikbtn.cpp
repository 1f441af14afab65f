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
