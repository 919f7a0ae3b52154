// A small directory tree under the system's temporary directory, with the
// kinds of entries the DOS layer treats differently, mapped as drive T.
#ifndef CORVEX_TESTS_PLATFORM_DOS_TEMPTREE_H
#define CORVEX_TESTS_PLATFORM_DOS_TEMPTREE_H

#include <string>

#include <gtest/gtest.h>

// root/
//   Alpha.TXT  beta.txt (6 bytes)  gamma  crlf.txt  readonly.txt (mode 0444)
//   .hidden  back\slash  co:lon  dangling -> nowhere  pipe (a fifo)
//   Sub/  (inner.c, !bang)   sub2.d/   .hiddendir/   data/
class TempTree : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to root/relative, replacing what was there.
    void Write(const std::string& relative, const std::string& bytes) const;
    // The bytes of root/relative.
    std::string Read(const std::string& relative) const;

    std::string root;         // resolved host path of the tree
    std::string previousCwd;  // restored at the end
};

#endif
