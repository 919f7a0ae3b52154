// Names for the cases of parameterized tests. GoogleTest accepts only
// letters, digits and underscores in a case's name; a name made from the
// case's own values is the same in every build, so `ctest -R` and the test
// history can use it (the default, the bytes of the parameter, holds heap
// addresses).
#pragma once

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// The words joined by underscores, each run of characters that are no ASCII
// letter or digit turned into one underscore, none at either end ("-dpi 192"
// and "400x300" make "dpi_192_400x300").
inline std::string CaseName(std::initializer_list<std::string> words) {
    std::string name;
    bool gap = false;
    for (const std::string& word : words) {
        for (const char c : word + " ") {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x80 && std::isalnum(u) != 0) {
                if (gap && !name.empty()) {
                    name += '_';
                }
                name += c;
                gap = false;
            } else {
                gap = true;
            }
        }
    }
    return name;
}

// A host server's arguments as one word.
inline std::string CaseName(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& a : arguments) {
        joined += a + " ";
    }
    return CaseName({joined});
}

}  // namespace testsupport
