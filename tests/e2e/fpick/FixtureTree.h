// A small directory tree made afresh for each test and mapped to drive D:, so
// that paths in the tests are short and the same on every machine.
#ifndef FPICK_TESTS_FIXTURETREE_H
#define FPICK_TESTS_FIXTURETREE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fpicktest {

// D:\ holds WORK\ and ROOT.TXT; D:\WORK holds A.TXT, B.TXT, SUB\ (with
// F.TXT), "NAME WITH BLANKS.TXT", a name with bytes above 127, a hidden
// .HIDDEN, a dangling link, and host names holding '\\' and ':' that DOS
// cannot spell.
struct FixtureTree {
    FixtureTree();
    std::string root;  // the host folder behind D:\ .
    // The drive map that puts root at D: (and the host's / at C:).
    std::string Drives() const;
    // Makes a host file or folder below root ("WORK/NEW.TXT", "BIG/").
    void Make(const std::string& relative) const;
    // A folder below root holding count files named F00000.TXT on.
    void MakeMany(const std::string& relative, int count) const;
};

// A test in-process on the fixture tree: D: mapped to it and D:\WORK the
// current directory, the host's current directory and drive map back after.
class AtWork : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    FixtureTree tree;
    std::string previous;
};

// The name in WORK made of bytes above 127 (Latin-1 "ÉTÉ.TXT").
extern const char* const highBytesName;

// The DOS spelling of a host path on C: ("/a/b" is "C:\\a\\b").
std::string OnDriveC(const std::string& hostPath);

}  // namespace fpicktest

#endif
