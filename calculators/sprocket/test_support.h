#pragma once
// Helpers the sprocket tests share: the windows as the program creates them
// and a scratch folder that is the current folder while it lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calculators/sprocket/lookup.h"
#include "calculators/sprocket/sprokmain.h"
#include "platform/testing.h"

namespace sprocket_test {

// The two windows live to the end of the program, as in the application;
// each test starts from a cleared sprocket window.
inline Tsprokmain& Window() {
    if (!Lookupform1) Lookupform1 = new TLookupform1;
    if (!sprokmain) sprokmain = new Tsprokmain;
    Application->Dispatch([] { sprokmain->Button1Click(sprokmain->Button1); });
    return *sprokmain;
}

class ScratchDir {
public:
    ScratchDir() {
        char tmpl[] = "/tmp/sprocket-test-XXXXXX";
        path_ = mkdtemp(tmpl);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScratchDir() {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::filesystem::path old_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace sprocket_test
