// The help engine: shows the topics of a help file in a viewer of ours.
#include <QMessageBox>

#include "platform/files.h"
#include "platform/qt_internal.h"
#include "platform/services.h"

using namespace platform_detail;

namespace {

class SimpleHelp : public HelpService {
public:
    bool Contents(const std::string& file) override { return Show(file, 0); }
    bool Topic(const std::string& file, int topic) override { return Show(file, topic); }

private:
    bool Show(const std::string& file, int topic) {
        std::string path = file;
        if (!path.empty() && path[0] != '/') path = ExtractFileDir(ProgramFilePath()) + "/" + file;
        if (!FileExists(path)) {
            QMessageBox::warning(nullptr, "Help", Q("Cannot find the help file " + file + "."));
            return false;
        }
        QMessageBox::information(nullptr, "Help", Q("Help topic " + std::to_string(topic) + " of " + file + "."));
        return true;
    }
};

}  // namespace

std::shared_ptr<HelpService> CreateHelpService() { return std::make_shared<SimpleHelp>(); }
