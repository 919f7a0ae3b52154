// The record of CR-LF ends against a plain list of flags, through random edits from texts whose
// ends are all LF, all CR-LF, or mixed: the record counts ends that are all alike and keeps a
// flag for each once they differ, and must answer the same either way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LineEnds.h"

namespace {

TEST(LineEnds, AgreesWithAPlainListThroughRandomEdits) {
    const char* const files[] = {"a\nb\nc\n", "a\r\nb\r\nc\r\n", "a\r\nb\nc\r\n", ""};
    std::mt19937 random(5);
    for (const char* file : files) {
        std::string bytes = file;
        LineEnds ends;
        ends.Fold(&bytes[0], bytes.size());
        std::vector<bool> model;
        for (std::size_t i = 0; file[i] != '\0'; ++i) {
            if (file[i] == '\n') {
                model.push_back(i > 0 && file[i - 1] == '\r');
            }
        }
        for (int step = 0; step < 400; ++step) {
            const std::size_t at = random() % (model.size() + 2);
            const std::size_t n = random() % 4;
            switch (random() % 3) {
                case 0: {
                    // The inserted ends take the end of the line they split, or the one before.
                    const std::size_t first = at < model.size() ? at : model.size();
                    bool style = false;
                    if (first < model.size()) {
                        style = model[first];
                    } else if (first > 0) {
                        style = model[first - 1];
                    }
                    model.insert(model.begin() + static_cast<std::ptrdiff_t>(first), n, style);
                    ends.Inserted(at, n);
                    break;
                }
                case 1:
                    if (at < model.size()) {
                        const std::size_t last = at + n < model.size() ? at + n : model.size();
                        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at),
                                    model.begin() + static_cast<std::ptrdiff_t>(last));
                    }
                    ends.Deleted(at, n);
                    break;
                default: {
                    const bool crlf = random() % 2 == 0;
                    if (at < model.size()) {
                        model[at] = crlf;
                    }
                    ends.Set(at, crlf);
                    break;
                }
            }
            ASSERT_EQ(ends.Count(), model.size()) << file << " step " << step;
            for (std::size_t i = 0; i <= model.size(); ++i) {
                ASSERT_EQ(ends.IsCrLf(i), i < model.size() && model[i])
                    << file << " step " << step << " end " << i;
            }
            ASSERT_EQ(ends.Flags(0, model.size()), model) << file << " step " << step;
        }
    }
}

}  // namespace
