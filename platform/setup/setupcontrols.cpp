// Gauge, drive list and directory list.
#include "platform/setup/setupcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/qt_internal.h"

using namespace platform_detail;

namespace {

// A static inside the function is built on first use. An empty list means no override, so
// MountedDrives asks the system again.
std::vector<std::string>& TestDrives() {
    static std::vector<std::string> drives;
    return drives;
}

// An empty string stays empty instead of turning into "/", which would name the root file system.
std::string WithSlash(const std::string& root) {
    if (root.empty() || root.back() == '/') return root;
    return root + "/";
}

// What the drive list shows: the root as "/", the others without the slash.
std::string DriveText(const std::string& root) {
    return root == "/" ? root : root.substr(0, root.size() - 1);
}

// Both sides end in "/" when compared, so "/media/usb/" holds "/media/usb" and "/media/usb/photos"
// but not "/media/usbx".
bool Contains(const std::string& root, const std::string& path) {
    return root == "/" || WithSlash(path).compare(0, root.size(), root) == 0;
}

class GaugeWidget : public QWidget {
public:
    using QWidget::QWidget;
    TGauge* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner) return;
        QPainter p(this);
        // drawRect with a one-pixel pen paints one pixel beyond the rectangle's width and height,
        // so the frame is made one smaller to stay inside the widget.
        QRect frame = rect().adjusted(0, 0, -1, -1);
        p.setPen(Qt::black);
        p.setBrush(ToQColor(owner->BackColor()));
        p.drawRect(frame);
        QRect inner = rect().adjusted(1, 1, -1, -1);
        // The bar is measured inside the frame: a widget 100 wide leaves 98, and 50 percent fills
        // 49 of them.
        int filled = inner.width() * owner->PercentDone() / 100;
        QRect bar(inner.left(), inner.top(), filled, inner.height());
        p.fillRect(bar, ToQColor(owner->ForeColor()));
        // The percentage: in the bar's colour over the empty part, in the
        // background's colour over the bar.
        QString text = QString::number(owner->PercentDone()) + "%";
        p.setFont(ToQFont(owner->Font()));
        // The same text is drawn twice in the same place. The two clips meet at the bar's end, so
        // a digit lying across it changes colour there.
        p.setClipRect(inner.adjusted(filled, 0, 0, 0));
        p.setPen(ToQColor(owner->ForeColor()));
        p.drawText(inner, Qt::AlignCenter, text);
        p.setClipRect(bar);
        p.setPen(ToQColor(owner->BackColor()));
        p.drawText(inner, Qt::AlignCenter, text);
    }
};

}  // namespace

std::vector<std::string> MountedDrives() {
    if (!TestDrives().empty()) return TestDrives();
    std::vector<std::string> roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        roots.push_back(WithSlash(Utf8(v.rootPath())));
    }
    // unique drops only neighbouring duplicates, so the sort has to come first. The test for "/"
    // below relies on the order too.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    // "/" sorts first of all absolute paths already; make sure it is there.
    if (roots.empty() || roots.front() != "/") roots.insert(roots.begin(), "/");
    return roots;
}

void SetMountedDrivesForTesting(const std::vector<std::string>& roots) {
    TestDrives().clear();
    for (const auto& r : roots) TestDrives().push_back(WithSlash(r));
}

std::string DriveOfPath(const std::string& path) {
    std::string best = "/";
    for (const std::string& root : MountedDrives()) {
        // Mounts can be nested, so the longest match wins. With no match the answer stays "/".
        if (Contains(root, path) && root.size() > best.size()) best = root;
    }
    return best;
}

// ---------------------------------------------------------------- TGauge

TGauge::TGauge(TWinControl* parent) : TControl(parent) {
    SetBounds(0, 0, 100, 100);
    // Called here and not left to the base constructor, because virtual calls made from there
    // would not reach this class's NewWidget and HandOver.
    MakeWidgetIfParentHasOne();
}

QWidget* TGauge::NewWidget(QWidget* parent) { return new GaugeWidget(parent); }
// The cast relies on NewWidget having made a GaugeWidget. Until the owner is set, paintEvent draws
// nothing.
void TGauge::HandOver() { static_cast<GaugeWidget*>(Widget())->owner = this; }

void TGauge::SetMinValue(int v) {
    min_ = v;
    UpdateIfMade(this);
}

void TGauge::SetMaxValue(int v) {
    max_ = v;
    UpdateIfMade(this);
}

void TGauge::SetProgress(int v) {
    // Setting the present value again neither repaints nor runs OnChange.
    if (v < min_ || v > max_ || v == progress_) return;
    progress_ = v;
    Repaint();
    Fire(OnChange, this);
}

int TGauge::PercentDone() const {
    if (max_ <= min_) return 0;
    // Multiplying in long long keeps large ranges from overflowing, and the division drops the
    // fraction: 20 in 10..50 gives 10 * 100 / 40 = 25, and 1 in 0..3 gives 33. An empty range has
    // returned above, before it could divide by zero.
    return int((long long)(progress_ - min_) * 100 / (max_ - min_));
}

void TGauge::SetForeColor(TColor c) {
    fore_ = c;
    UpdateIfMade(this);
}

// ---------------------------------------------------------------- TDriveComboBox

TDriveComboBox::TDriveComboBox(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    // The list is taken once, at construction. SetDrive and the user's picks are checked against
    // this copy, so a drive mounted later is not in it.
    drives_ = MountedDrives();
    ChooseDrive(DriveOfPath(GetCurrentDir()), false);
    SetBounds(0, 0, 145, 24);
    MakeWidgetIfParentHasOne();
}

QWidget* TDriveComboBox::NewWidget(QWidget* parent) { return new QComboBox(parent); }

void TDriveComboBox::HandOver() {
    auto* w = static_cast<QComboBox*>(Widget());
    w->setEditable(false);
    {
        // Adding the first item makes QComboBox select it. The blocker keeps that and the real
        // selection below from sending signals.
        QSignalBlocker block(w);
        for (const auto& d : drives_) w->addItem(Q(DriveText(d)));
        w->setCurrentIndex(index_);
    }
    // QComboBox sends activated for the user's picks and not for setCurrentIndex, so choices made
    // by the program do not come back through here.
    QObject::connect(w, QOverload<int>::of(&QComboBox::activated), [this](int i) {
        if (i >= 0 && i < int(drives_.size())) ChooseDrive(drives_[i], true);
    });
}

void TDriveComboBox::ChooseDrive(const std::string& root, bool notify) {
    auto it = std::find(drives_.begin(), drives_.end(), root);
    // The index and the widget are brought into line even when the drive stays the same; a root
    // that is not in the list gives -1, no selection.
    index_ = it == drives_.end() ? -1 : int(it - drives_.begin());
    if (auto* w = Made<QComboBox>(this)) {
        QSignalBlocker block(w);
        w->setCurrentIndex(index_);
    }
    if (root == drive_) return;
    drive_ = root;
    if (notify) Fire(OnChange, this);
}

void TDriveComboBox::SetDrive(const std::string& root) {
    std::string r = WithSlash(root);
    // Checked before anything is changed, so a refused drive leaves the old choice in place.
    if (std::find(drives_.begin(), drives_.end(), r) == drives_.end()) throw EInOutError(15);
    ChooseDrive(r, true);
}

void TDriveComboBox::SelectItemAsUser(int i) {
    if (i >= 0 && i < int(drives_.size())) ChooseDrive(drives_[i], true);
}

// ---------------------------------------------------------------- TDirectoryListBox

TDirectoryListBox::TDirectoryListBox(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    std::string here = GetCurrentDir();
    drive_ = DriveOfPath(here);
    // A drive root keeps its slash and other folders have none. SetDirectory keeps the same form,
    // and Fill depends on it when it cuts the drive off the path.
    directory_ = WithSlash(here) == drive_ ? drive_ : here;
    last_folder_[drive_] = directory_;
    // The lists are filled before a widget can exist, so that HandOver has rows to show.
    Fill();
    MakeWidgetIfParentHasOne();
}

QWidget* TDirectoryListBox::NewWidget(QWidget* parent) { return new QListWidget(parent); }

void TDirectoryListBox::HandOver() {
    auto* w = static_cast<QListWidget*>(Widget());
    w->setUniformItemSizes(true);
    FillWidget();
    QObject::connect(w, &QListWidget::itemDoubleClicked, [this, w](QListWidgetItem* item) {
        // The row is read first because opening the folder refills the list, which deletes the
        // item.
        int row = w->row(item);
        OpenItemAsUser(row);
    });
}

void TDirectoryListBox::SetDrive(const std::string& root) {
    std::string r = WithSlash(root);
    if (r == drive_) return;
    auto it = last_folder_.find(r);
    std::string target = it == last_folder_.end() ? r : it->second;
    std::string old_drive = drive_;
    // Set before SetDirectory, which keeps the current drive if it contains the folder. As "/"
    // contains every absolute path, a move from "/" to "/media/usb/" would otherwise stay on "/".
    drive_ = r;
    try {
        SetDirectory(target);
    } catch (...) {
        drive_ = old_drive;
        throw;
    }
}

void TDirectoryListBox::SetDirectory(const std::string& path) {
    std::string base = directory_.empty() ? GetCurrentDir() : directory_;
    std::string abs = !path.empty() && path[0] == '/' ? path : WithSlash(base) + path;
    // cleanPath resolves "." and ".." and drops the trailing slash. An empty path therefore
    // reopens the open folder.
    abs = Utf8(QDir::cleanPath(Q(abs)));
    // The change of folder comes before any member is touched, so a failure leaves the list as it
    // was.
    if (::chdir(abs.c_str()) != 0) throw InOutErrorFromErrno(errno);
    std::string drive = Contains(drive_, abs) ? drive_ : DriveOfPath(abs);
    std::string dir = WithSlash(abs) == drive ? drive : abs;
    bool changed = dir != directory_;
    drive_ = drive;
    directory_ = dir;
    last_folder_[drive_] = directory_;
    // The list is refilled even for the same folder, which picks up new subfolders. OnChange runs
    // last and sees the finished state.
    Fill();
    if (changed) Fire(OnChange, this);
}

void TDirectoryListBox::Fill() {
    paths_.clear();
    std::vector<std::string> names;
    paths_.push_back(drive_);
    names.push_back(DriveText(drive_));
    // The open folder's path below the drive root, one item per folder.
    std::string rest = directory_.size() > drive_.size() ? directory_.substr(drive_.size()) : "";
    std::string walked = drive_;
    size_t pos = 0;
    // For drive "/media/usb/" and folder "/media/usb/a/b" the rest is "a/b". The paths become
    // "/media/usb/", "/media/usb/a" and "/media/usb/a/b", and the open item is 2.
    while (pos < rest.size()) {
        size_t slash = rest.find('/', pos);
        std::string part = rest.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (!part.empty()) {
            walked = WithSlash(walked) + part;
            paths_.push_back(walked);
            names.push_back(part);
        }
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    open_item_ = int(paths_.size()) - 1;
    QDir dir(Q(directory_));
    // Hidden folders are left out, since QDir::Hidden is not asked for.
    const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        paths_.push_back(WithSlash(directory_) + Utf8(s));
        names.push_back(Utf8(s));
    }
    names_ = names;
    current_row_ = open_item_;
    if (HandleAllocated()) FillWidget();
}

void TDirectoryListBox::FillWidget() {
    auto* w = static_cast<QListWidget*>(Widget());
    QSignalBlocker block(w);
    w->clear();
    int level = open_item_ + 1;
    QIcon open = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    QIcon closed = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (size_t i = 0; i < names_.size(); ++i) {
        // Rows down to the open folder are indented by their depth, and its subfolders share one
        // level more. With open item 2, row 1 gets two spaces and each subfolder six.
        int indent = int(i) <= open_item_ ? int(i) : level;
        auto* item = new QListWidgetItem(int(i) <= open_item_ ? open : closed,
                                         QString(indent * 2, ' ') + Q(names_[i]));
        item->setSizeHint(QSize(item->sizeHint().width(), item_height_));
        w->addItem(item);
    }
    w->setCurrentRow(current_row_);
}

std::vector<std::string> TDirectoryListBox::Items() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < paths_.size(); ++i) {
        // Names are taken from the paths, so they lack the indentation of the widget's rows.
        out.push_back(i == 0 ? DriveText(drive_) : ExtractFileName(paths_[i]));
    }
    return out;
}

std::string TDirectoryListBox::ItemPath(int i) const {
    return i >= 0 && i < int(paths_.size()) ? paths_[i] : std::string();
}

int TDirectoryListBox::ItemIndex() const {
    // Once there is a widget its row counts, because the user's moves are not copied back to
    // current_row_.
    if (auto* w = Made<QListWidget>(this)) return w->currentRow();
    return current_row_;
}

void TDirectoryListBox::SetItemIndex(int i) {
    current_row_ = i >= 0 && i < int(names_.size()) ? i : -1;
    if (auto* w = Made<QListWidget>(this)) {
        QSignalBlocker block(w);
        w->setCurrentRow(i);
    }
}

void TDirectoryListBox::SetItemHeight(int h) {
    item_height_ = h;
    // Refilling applies the height to new items, but it also reads the folder again and moves the
    // highlight back to the open folder.
    Fill();
}

void TDirectoryListBox::SelectItemAsUser(int i) {
    SetItemIndex(i);
    Fire(OnClick, this);
}

void TDirectoryListBox::OpenItemAsUser(int i) {
    if (i < 0 || i >= int(paths_.size())) return;
    SetItemIndex(i);
    // Copied because SetDirectory rebuilds paths_ while the handler runs.
    std::string target = paths_[i];
    RunHandler([this, target] { SetDirectory(target); });
}
