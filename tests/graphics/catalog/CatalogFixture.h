// A scratch tree for catalog tests: a current directory, two PATH directories
// and an empty data directory, so that only the files a test writes are found.
#ifndef CORVEX_TESTS_GRAPHICS_CATALOGFIXTURE_H
#define CORVEX_TESTS_GRAPHICS_CATALOGFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class CatalogFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes (taken as they are, NULs included) to dir/name.
    void Write(const std::filesystem::path& dir, const std::string& name, const std::string& bytes);
    // Copies tests/graphics/inputs/input into dir under name.
    void CopyInput(const std::filesystem::path& dir, const std::string& name,
                   const std::string& input);

    std::filesystem::path root;
    std::filesystem::path cwd;     // the current directory during the test
    std::filesystem::path first;   // first PATH entry
    std::filesystem::path second;  // second PATH entry
    std::filesystem::path data;    // the data directory, last on the DOS PATH

  private:
    std::filesystem::path savedCwd;
    std::string savedPath;
    std::string savedData;
    bool hadData = false;
};

#endif
