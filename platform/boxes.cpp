// Boxes: edit boxes, combo boxes and list boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QValidator>
#include <algorithm>

#include "platform/qt_internal.h"

using namespace platform_detail;

namespace {

// What the user puts into a box is one line: a paste or a drop keeps its
// text up to its first line break, and no other control character stays.
// A text the program writes is held as it is given.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    // While this is set, validate leaves the text untouched and just remembers it. ProgramWrite
    // sets it, as a program's text may hold line breaks that the user's input may not.
    bool programWrites = false;

    // The field takes over what this does to text and pos. The answer is Acceptable in both modes,
    // so a bad paste is trimmed rather than refused. Example: the field holds "abcd" and an "X", a
    // line feed and a "Y" are pasted after the "b", so pos is 5. The scan gives start 2, put
    // shrinks to "X", the text becomes "abXcd" and pos becomes 3.
    State validate(QString& text, int& pos) const override {
        if (!programWrites) {
            // The text put in ends at the cursor and starts where the text held before differs.
            qsizetype start = 0;
            while (start < pos && start < held_.size() && held_[start] == text[start]) ++start;
            QString put = text.mid(start, pos - start);
            auto lineBreak = [](QChar c) {
                return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                       c == QChar(0x85);
            };
            // Cutting comes before the removal of control characters: carriage return and line
            // feed are control characters themselves, and removing them first would join the lines
            // instead of dropping what follows the first.
            put.truncate(std::find_if(put.cbegin(), put.cend(), lineBreak) - put.cbegin());
            put.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
            text = text.left(start) + put + text.mid(pos);
            pos = int(start + put.size());
        }
        // Remembered in both modes, so the next change by the user is compared with what the field
        // held just before it, even if the program wrote that.
        held_ = text;
        return Acceptable;
    }

private:
    mutable QString held_;
};

// While it lives the program writes into the box's field; when it ends the
// field shows its text from the first character, with no selection, as a
// text set by the program is shown.
class ProgramWrite {
public:
    // Accepts null, which a combo box without an edit field hands in; the object then does
    // nothing. The cast is needed because the field returns its validator as const, while the flag
    // has to change.
    explicit ProgramWrite(QLineEdit* w)
        : field_(w),
          validator_(w ? const_cast<SingleLineValidator*>(dynamic_cast<const SingleLineValidator*>(w->validator()))
                       : nullptr) {
        if (!validator_) return;
        // Writes nest: TComboBox::HandOver holds one while WriteEditText makes another for the
        // same field. Restoring the earlier value, not false, keeps the outer write in force after
        // the inner one ends.
        before_ = validator_->programWrites;
        validator_->programWrites = true;
    }
    ~ProgramWrite() {
        if (validator_) validator_->programWrites = before_;
        if (field_) field_->setCursorPosition(0);
    }
    ProgramWrite(const ProgramWrite&) = delete;
    ProgramWrite& operator=(const ProgramWrite&) = delete;

private:
    QLineEdit* field_;
    SingleLineValidator* validator_;
    bool before_ = false;
};

// An edit box; with hide-selection off it keeps its selection, shown, when
// the focus moves to another control.
class EditWidget : public QLineEdit {
public:
    explicit EditWidget(QWidget* parent) : QLineEdit(parent) { setValidator(new SingleLineValidator(this)); }
    bool keepSelection = false;

protected:
    void focusOutEvent(QFocusEvent* e) override {
        // Read before the base handler, which may drop the selection. start is -1 when nothing is
        // selected, and the selection is set again just when the base really removed it.
        int start = selectionStart(), length = int(selectedText().size());
        QLineEdit::focusOutEvent(e);
        if (keepSelection && start >= 0 && length > 0 && !hasSelectedText()) setSelection(start, length);
    }
};

}  // namespace

// ---------------------------------------------------------------- TEdit

namespace {
// The text as the edit field holds it: valid UTF-8, at most maxLength characters.
QString EditText(const std::string& s, int maxLength) {
    QString q = Q(s);
    return q.size() > maxLength ? q.left(maxLength) : q;
}
Qt::Alignment EditAlignment(TAlignment a) {
    return a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
}
}  // namespace

TEdit::TEdit(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    SetBounds(0, 0, 121, 25);
    MakeWidgetIfParentHasOne();
}

QWidget* TEdit::NewWidget(QWidget* parent) { return new EditWidget(parent); }

// Passes the kept state to the new widget, from which the getters read from then on; text_ and the
// selection fields are not updated any more.
void TEdit::HandOver() {
    auto* w = W_<EditWidget>(this);
    w->setFrame(true);
    if (max_length_ != 32767) w->setMaxLength(max_length_);
    if (read_only_) w->setReadOnly(true);
    if (alignment_) w->setAlignment(EditAlignment(*alignment_));
    w->keepSelection = keep_selection_;
    {
        ProgramWrite writing(w);
        w->setText(Q(text_));
    }
    // The selection comes after the ProgramWrite block, whose end moves the cursor to 0 and would
    // clear it.
    if (sel_length_ > 0) w->setSelection(sel_start_, sel_length_);
    // textEdited comes from the user's changes and not from setText, so SetText raises OnChange
    // itself and one change gives one event.
    QObject::connect(w, &QLineEdit::textEdited, [this](const QString&) { Fire(OnChange, this); });
}

std::string TEdit::Text() const {
    if (auto* w = Made<QLineEdit>(this)) return Utf8(w->text());
    return text_;
}

void TEdit::SetText(const std::string& s) {
    if (auto* w = Made<QLineEdit>(this)) {
        if (Utf8(w->text()) == s) return;
        ProgramWrite writing(w);
        w->setText(Q(s));
    } else {
        if (text_ == s) return;
        text_ = Utf8(EditText(s, max_length_));
        sel_start_ = -1;
        sel_length_ = 0;
    }
    Fire(OnChange, this);
}

bool TEdit::ReadOnly() const {
    if (auto* w = Made<QLineEdit>(this)) return w->isReadOnly();
    return read_only_;
}
void TEdit::SetReadOnly(bool v) {
    read_only_ = v;
    if (auto* w = Made<QLineEdit>(this)) w->setReadOnly(v);
}
void TEdit::SetHideSelection(bool v) {
    keep_selection_ = !v;
    if (auto* w = Made<EditWidget>(this)) w->keepSelection = !v;
}
void TEdit::SetMaxLength(int n) {
    // Zero or less gives 32767, which is the field's own default, so HandOver need not set it.
    max_length_ = n > 0 ? n : 32767;
    if (auto* w = Made<QLineEdit>(this)) return w->setMaxLength(max_length_);
    // The field cuts its text to the new length and drops the selection.
    text_ = Utf8(EditText(text_, max_length_));
    sel_start_ = -1;
    sel_length_ = 0;
}
void TEdit::SetAlignment(TAlignment a) {
    alignment_ = a;
    if (auto* w = Made<QLineEdit>(this)) w->setAlignment(EditAlignment(a));
}
void TEdit::SelectAll() {
    if (auto* w = Made<QLineEdit>(this)) return w->selectAll();
    // Empty text gives start -1 and length 0, the field's own answer for no selection; "abc" gives
    // 0 and 3.
    int length = int(Q(text_).size());
    sel_start_ = length > 0 ? 0 : -1;
    sel_length_ = length;
}
int TEdit::SelStart() const {
    if (auto* w = Made<QLineEdit>(this)) return w->selectionStart();
    return sel_start_;
}
int TEdit::SelLength() const {
    if (auto* w = Made<QLineEdit>(this)) return int(w->selectedText().size());
    return sel_length_;
}

// ---------------------------------------------------------------- TComboBox
// Until its widget is made the box keeps its items, chosen item and edit
// text itself, changing them as the drop-down list would.

namespace {
// The program writes the edit field's text: shown from its first character.
void WriteEditText(QComboBox* w, const QString& text) {
    if (!w->isEditable()) return;
    ProgramWrite writing(w->lineEdit());
    w->setEditText(text);
}
}  // namespace

TComboBox::TComboBox(TWinControl* parent, Style style) : TWinControl(parent), style_(style) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    SetBounds(0, 0, 145, 24);
    MakeWidgetIfParentHasOne();
}

QWidget* TComboBox::NewWidget(QWidget* parent) { return new QComboBox(parent); }

void TComboBox::HandOver() {
    auto* w = W_<QComboBox>(this);
    w->setEditable(style_ == csDropDown);
    w->setInsertPolicy(QComboBox::NoInsert);
    if (w->isEditable()) w->setValidator(new SingleLineValidator(w));
    {
        QSignalBlocker block(w);
        for (const auto& s : items_) w->addItem(Q(s));
        ProgramWrite writing(w->lineEdit());
        // Needed even for -1, because adding to an empty QComboBox chooses the first item by
        // itself. Choosing an item also writes its text into the edit field, so the kept edit
        // text, which may differ, goes in afterwards.
        w->setCurrentIndex(item_index_);
        WriteEditText(w, Q(edit_text_));
    }
    if (w->lineEdit()) {
        // Typing a text of one's own leaves no item chosen.
        QObject::connect(w->lineEdit(), &QLineEdit::textEdited, [this, w](const QString& text) {
            {
                QSignalBlocker block(w);
                // Dropping the chosen item empties the field, and writing the text back moves the
                // cursor to its end, so both are restored. With "10" chosen and a 5 typed in the
                // middle, the box ends with index -1, text "150" and the cursor after the 5.
                int cursor = w->lineEdit()->cursorPosition();
                w->setCurrentIndex(-1);
                w->setEditText(text);
                w->lineEdit()->setCursorPosition(cursor);
            }
            Fire(OnChange, this);
        });
    }
    // activated reports the user's choice and not a setCurrentIndex by code, which keeps
    // SetItemIndex free of OnChange.
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), [this](int) { Fire(OnChange, this); });
}

std::vector<std::string> TComboBox::Items() const {
    auto* w = Made<QComboBox>(this);
    if (!w) return items_;
    std::vector<std::string> out;
    for (int i = 0; i < w->count(); ++i) out.push_back(Utf8(w->itemText(i)));
    return out;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        items_.clear();
        for (const auto& s : items) items_.push_back(ListText(s));
        item_index_ = -1;  // the edit text stays
        return;
    }
    QSignalBlocker block(w);
    // clear() wipes the edit field along with the items. The text is taken first and written back
    // last, after the index is dropped, so it outlives the list as in the branch above.
    QString text = w->currentText();
    w->clear();
    for (const auto& s : items) w->addItem(Q(s));
    w->setCurrentIndex(-1);
    WriteEditText(w, text);
}

void TComboBox::AddItem(const std::string& s) {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        items_.push_back(ListText(s));
        return;
    }
    QSignalBlocker block(w);
    QString text = w->currentText();
    // In an empty box addItem would choose the new item. Putting back -1 prevents that, and the
    // text is then rewritten since the index change may have altered it.
    int index = w->currentIndex();
    w->addItem(Q(s));
    w->setCurrentIndex(index);
    WriteEditText(w, text);
}

void TComboBox::ClearItems() {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        items_.clear();
        item_index_ = -1;
        return;
    }
    QSignalBlocker block(w);
    QString text = w->currentText();
    w->clear();
    WriteEditText(w, text);
}

// A text written by code keeps the chosen item, as the old drop-down list did.
int TComboBox::ItemIndex() const {
    if (auto* w = Made<QComboBox>(this)) return w->currentIndex();
    return item_index_;
}

void TComboBox::SetItemIndex(int i) {
    auto* w = Made<QComboBox>(this);
    if (!w) {
        bool valid = i >= 0 && i < int(items_.size());
        // An index outside the list means none, and with an edit field it also empties the text.
        // With two items, 1 is kept and 2 becomes -1.
        item_index_ = valid ? i : -1;
        if (style_ == csDropDown) edit_text_ = valid ? items_[i] : std::string();
        return;
    }
    QSignalBlocker block(w);
    if (i < 0 || i >= w->count()) {
        w->setCurrentIndex(-1);
        if (w->isEditable()) w->setEditText("");
    } else {
        ProgramWrite writing(w->lineEdit());
        w->setCurrentIndex(i);
    }
}

std::string TComboBox::Text() const {
    if (auto* w = Made<QComboBox>(this)) return Utf8(w->currentText());
    if (style_ == csDropDown) return edit_text_;
    return item_index_ >= 0 ? items_[item_index_] : std::string();
}

void TComboBox::SetText(const std::string& s) {
    if (auto* w = Made<QComboBox>(this)) {
        QSignalBlocker block(w);
        if (w->isEditable()) {
            WriteEditText(w, Q(s));
        } else {
            // A list can show just its items, so the text chooses the equal one, or none: with "a"
            // and "b", "b" gives 1 and "c" gives -1.
            w->setCurrentIndex(w->findText(Q(s)));
        }
    } else if (style_ == csDropDown) {
        edit_text_ = ListText(s);
    } else {
        auto it = std::find(items_.begin(), items_.end(), ListText(s));
        item_index_ = it == items_.end() ? -1 : int(it - items_.begin());
    }
    // Unlike TEdit, this fires even when the text was already there.
    Fire(OnChange, this);
}

void TComboBox::SelectItemAsUser(int i) {
    SetItemIndex(i);
    Fire(OnChange, this);
}

// ---------------------------------------------------------------- TListBox

TListBox::TListBox(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    MakeWidgetIfParentHasOne();
}

QWidget* TListBox::NewWidget(QWidget* parent) { return new QListWidget(parent); }

void TListBox::HandOver() {
    auto* w = W_<QListWidget>(this);
    {
        QSignalBlocker block(w);
        for (const auto& s : items_) w->addItem(Q(s));
        w->setCurrentRow(item_index_);
    }
    // The signals are connected after the items and the row are in. Both come from the mouse, so
    // code that sets the row raises no OnClick.
    QObject::connect(w, &QListWidget::itemClicked, [this](QListWidgetItem*) { Fire(OnClick, this); });
    QObject::connect(w, &QListWidget::itemDoubleClicked, [this](QListWidgetItem*) { Fire(OnDblClick, this); });
}

std::vector<std::string> TListBox::Items() const {
    auto* w = Made<QListWidget>(this);
    if (!w) return items_;
    std::vector<std::string> out;
    for (int i = 0; i < w->count(); ++i) out.push_back(Utf8(w->item(i)->text()));
    return out;
}

void TListBox::SetItems(const std::vector<std::string>& items) {
    auto* w = Made<QListWidget>(this);
    if (!w) {
        items_.clear();
        for (const auto& s : items) items_.push_back(ListText(s));
        item_index_ = -1;
        return;
    }
    QSignalBlocker block(w);
    w->clear();
    for (const auto& s : items) w->addItem(Q(s));
}

int TListBox::ItemIndex() const {
    if (auto* w = Made<QListWidget>(this)) return w->currentRow();
    return item_index_;
}

void TListBox::SetItemIndex(int i) {
    auto* w = Made<QListWidget>(this);
    if (!w) {
        item_index_ = i >= 0 && i < int(items_.size()) ? i : -1;
        return;
    }
    QSignalBlocker block(w);
    w->setCurrentRow(i);
}

void TListBox::SelectItemAsUser(int i) {
    SetItemIndex(i);
    Fire(OnClick, this);
}
