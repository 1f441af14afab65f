// The message boxes as the desktop shows them: a short one is still as wide
// as its title needs in a window manager's title bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/services.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

TEST(MessageBoxes, AShortBoxIsAsWideAsItsTitleNeeds) {
    TestEnvironment env;
    Services recording = CurrentServices();
    InstallRealServices();
    std::shared_ptr<MessageService> real = CurrentServices().messages;
    CurrentServices() = recording;
    struct Case {
        std::string title, text;
    };
    const Case cases[] = {{"Tarnwick", "Disk full."}, {"Tarnwick", "Range check error."}, {"Error", "x."},
                          {"Setup", "File not found."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + ": " + c.text);
        MessageRequest r;
        r.title = c.title;
        r.text = c.text;
        r.icon = TMsgBoxIcon::Stop;
        r.buttons = mbOK;
        r.buttonCaptions = {"OK"};
        int width = 0;
        QFont titleFont;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            titleFont = box->font();
            box->defaultButton()->click();
        });
        EXPECT_EQ(real->Show(r), mrOk);
        // The title's text in a bold title font a size up, beside the window's
        // icon and its minimise, maximise and close buttons.
        titleFont.setBold(true);
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
        QFontMetrics fm(titleFont);
        EXPECT_GE(width, fm.horizontalAdvance(QString::fromStdString(c.title)) + 4 * (fm.height() + 10));
    }
}

}  // namespace
