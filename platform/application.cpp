// TApplication and the dispatcher every handler runs through.
#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <utility>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/form_impl.h"
#include "platform/services.h"
#include "platform/sysutils.h"

TApplication* Application = nullptr;

namespace platform_detail {

namespace {
bool g_testing = false;
// How many handlers run now, one inside the other.
int g_running = 0;
}  // namespace

bool g_shutting_down = false;

bool TestingMode() { return g_testing; }
void SetTestingMode(bool on) { g_testing = on; }

ModalHook& TestModalHook() {
    static ModalHook hook;
    return hook;
}

bool RunHandler(const std::function<void()>& handler, Raised raised) {
    if (raised == Raised::ByCode && g_running > 0) {
        handler();
        return true;
    }
    ++g_running;
    ClearFPUStatus();
    try {
        handler();
    } catch (const std::exception& e) {
        --g_running;
        OutsideHandlers box;  // the error box runs a message loop
        Application->ShowException(e);
        return false;
    }
    --g_running;
    return true;
}

OutsideHandlers::OutsideHandlers() : saved_(std::exchange(g_running, 0)) {}
OutsideHandlers::~OutsideHandlers() { g_running = saved_; }

namespace {

// An icon of the style, loaded on first paint. A menu bar asks for its
// overflow button's icon when it is made, and loading it brings in the image
// format plugins, though the button shows only when the menu does not fit.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(QStyle::StandardPixmap which) : which_(which) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(p, r, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return Icon().pixmap(size, mode, state); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(which_); }

private:
    QIcon& Icon() {
        // The style in force now: the application's style may have been replaced.
        if (icon_.isNull()) {
            QStyle* style = QApplication::style();
            if (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
            icon_ = style->standardIcon(which_);
        }
        return icon_;
    }
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

class AppStyle : public QProxyStyle {
public:
    AppStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIconEngine(which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

}  // namespace platform_detail

using namespace platform_detail;

// ---------------------------------------------------------------- TApplication

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
    g_shutting_down = true;
    while (!forms_.empty()) forms_.pop_back();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize(int& argc, char** argv) {
    FailWritesBeyondTheFileSizeLimit();
    if (!QApplication::instance()) {
        QApplication::setDesktopSettingsAware(false);
        NoDisplayEndsTheProgram display(argc, argv);
        new QApplication(argc, argv);
    }
    QApplication::setStyle(new AppStyle);
    InitDecimalSeparator();
    static bool watching = false;
    if (!watching) {
        watching = true;
        WatchKeysAndFocus();
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState s) {
            if (s != Qt::ApplicationActive) {
                g_app_inactive = true;
            }
        });
    }
    if (!g_testing) InstallRealServices();
}

void TApplication::SetTitle(const std::string& t) {
    title_ = t;
    // Only the program name: a display name would be appended to every window caption.
    QGuiApplication::setApplicationName(Q(t));
}

bool TApplication::HelpCommand(THelpCommand command, int data) {
    auto help = CurrentServices().help;
    if (!help) return false;
    if (command == THelpCommand::HELP_CONTENTS) return help->Contents(help_file_);
    return help->Topic(help_file_, data);
}

int TApplication::Run() {
    if (main_form_) main_form_->Show();
    if (terminated_) return 0;
    return QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QApplication::quit();
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TApplication::ShowException(const std::exception& e) {
    MessageRequest r;
    r.title = title_.substr(0, 63);
    r.text = std::string(e.what()) + ".";
    r.icon = TMsgBoxIcon::Stop;
    r.buttons = mbOK;
    r.buttonCaptions = {"OK"};
    if (auto m = CurrentServices().messages) m->Show(r);
}

void TApplication::Dispatch(const std::function<void()>& handler) { RunHandler(handler); }
