#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// A scratch path that no other test process uses at the same moment. ctest runs every test in a
// process of its own, several at once; the pid tells them apart on the desktop but not under node,
// where every process reads the same pid, so the running test's own name is part of the path too.
inline std::filesystem::path TestTempPath(const std::string& prefix, const std::string& suffix = "") {
    std::string name = prefix + std::to_string(::getpid());
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests have slashes in their names
    return std::filesystem::temp_directory_path() / (name + suffix);
}
