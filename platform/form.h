#pragma once
// Windows: TForm.
#include "platform/canvas.h"
#include "platform/control.h"

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using enum TBorderStyle;

enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8
};

enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum class TPrintScale { poNone, poProportional, poPrintToFit };
using enum TPrintScale;
enum class TFormPosition { poDesigned, poScreenCenter };

class TButtonControl;

class TForm : public TWinControl {
public:
    explicit TForm(const std::string& name);
    ~TForm() override;

    // Window look.
    void SetClientSize(int width, int height);
    void SetBorderStyle(TBorderStyle b);
    TBorderStyle BorderStyle() const { return border_style_; }
    void SetBorderIcons(unsigned icons);
    void SetPosition(TFormPosition p) { position_ = p; }
    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool v) { key_preview_ = v; }
    void SetCaption(const std::string& s) override;

    // Showing.
    void Show();  // modeless: visible and brought to the front
    void Hide();
    void Close();  // hides (calculators are never freed); a modal loop ends with mrCancel
    int ShowModal();
    bool Modal() const;
    int ModalResult() const { return modal_result_; }
    void SetModalResult(int r);
    void BringToFront();

    // Focus.
    TWinControl* ActiveControl() const { return active_control_; }
    void SetActiveControl(TWinControl* c);
    // Next focusable tab stop after c (wrapping), or nullptr.
    TWinControl* FindNextControl(TWinControl* c, bool forward) const;
    void SelectNext(TWinControl* c, bool forward);

    // Events.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;

    // The window's own canvas, painted under its controls; with OnPaint each
    // paint starts from the window's colour, as a paint box's does.
    TCanvas* Canvas();

    // Printing of the window's image on the default printer, no dialog.
    void SetPrintScale(TPrintScale s) { print_scale_ = s; }
    void Print();

    // Default and cancel buttons are found by the form when Enter and Escape arrive.
    void RegisterButton(TButtonControl* b);
    void UnregisterButton(TButtonControl* b);
    TButtonControl* DefaultButton() const;
    TButtonControl* CancelButton() const;

    platform_detail::FormImpl* FormImplementation() const { return form_impl_.get(); }

protected:
    QWidget* NewWidget(QWidget* parent) override;

private:
    friend struct platform_detail::FormImpl;
    friend class TWinControl;
    std::unique_ptr<platform_detail::FormImpl> form_impl_;
    TWinControl* active_control_ = nullptr;
    TBorderStyle border_style_ = bsSizeable;
    std::optional<unsigned> border_icons_;  // set after the border style
    TFormPosition position_ = TFormPosition::poDesigned;
    bool key_preview_ = false;
    int modal_result_ = 0;
    TPrintScale print_scale_ = poProportional;
    std::vector<TButtonControl*> buttons_;
    std::unique_ptr<TCanvas> canvas_;
};
