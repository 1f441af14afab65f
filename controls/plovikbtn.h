#pragma once
// The push button of the calculator windows: the platform's bitmap button
// with a face in its own colour.
#include "platform/controls.h"

using PlovikButtonKind = TBitBtnKind;

class PlovikButton : public TBitBtn {
public:
    explicit PlovikButton(TWinControl* parent);
    // The face colour follows the parent's until set.
    TRect PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style, bool isRounded,
                          bool isDown, bool isFocused, TColor FaceColor);
    TRect PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style, bool isRounded,
                          bool isDown, bool isFocused) override;
};

// A button placed on its parent with its click handler; calculator buttons
// other than Calculate stay out of the tab order.
PlovikButton* NewPlovikButton(TWinControl* parent, const std::string& caption, int left, int top, int width, int height,
                              TNotifyEvent onClick, bool tabStop = false);
