#pragma once
// Helpers the sprocket tests share: the windows as the program creates them.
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


inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace sprocket_test
